// Preloaded by the setup's tests: flock fails with the error number in TEST_FLOCK_ERRNO, in
// every process or, after ":NAME", only in the program NAME. Never part of a shipped program.
#include <dlfcn.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

extern "C" int flock(int fd, int operation) {
  const char* failure = std::getenv("TEST_FLOCK_ERRNO");
  const char* only = failure ? std::strchr(failure, ':') : nullptr;
  if (failure && (!only || std::strcmp(only + 1, program_invocation_short_name) == 0))
    return errno = std::atoi(failure), -1;
  static const auto system = reinterpret_cast<int (*)(int, int)>(dlsym(RTLD_NEXT, "flock"));
  return system(fd, operation);
}

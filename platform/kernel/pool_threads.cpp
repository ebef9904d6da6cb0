#include "platform/pool_threads.h"

#include <dirent.h>

#include <fstream>
#include <string>

#include "platform/clock.h"

namespace platform {
namespace {

// The name Qt gives the threads of a pool without a name of its own, as the
// kernel keeps it (at most 15 characters).
constexpr char kPoolThreadName[] = "Thread (pooled)";

bool PoolThreadLeft() {
  DIR* tasks = opendir("/proc/self/task");
  if (tasks == nullptr) return false;
  bool left = false;
  while (const dirent* task = readdir(tasks)) {
    if (task->d_name[0] == '.') continue;
    std::ifstream comm(std::string("/proc/self/task/") + task->d_name + "/comm");
    std::string name;
    if (std::getline(comm, name) && name == kPoolThreadName) {
      left = true;
      break;
    }
  }
  closedir(tasks);
  return left;
}

}  // namespace

bool WaitForPoolThreadsToEnd(int64_t boundMillis) {
  const int64_t deadline = MonotonicMicros() + boundMillis * 1000;
  while (PoolThreadLeft()) {
    if (MonotonicMicros() >= deadline) return false;
    SleepMillis(1);
  }
  return true;
}

}  // namespace platform

#include "platform/read_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <cstdint>
#include <functional>

namespace platform {

namespace {

// Opens a regular file for reading; -1 with `failure` set for anything else.
int OpenRegular(const std::string& path, struct stat& st, int& failure) {
  // Non-blocking, so that opening a pipe without a writer cannot wait.
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    failure = errno;
    return -1;
  }
  if (fstat(fd, &st) != 0) {
    failure = errno;
  } else if (!S_ISREG(st.st_mode)) {
    failure = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
  } else {
    return fd;
  }
  close(fd);
  return -1;
}

// Hands the file's bytes from the current place to `take` until it returns
// false or the file ends; false with `failure` set when a read fails.
bool ReadPieces(int fd, const std::function<bool(const char*, size_t)>& take, int& failure) {
  char buffer[65536];
  for (;;) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n == 0) return true;
    if (n < 0) {
      if (errno == EINTR) continue;
      failure = errno;
      return false;
    }
    if (!take(buffer, static_cast<size_t>(n))) return true;
  }
}

// Reads a regular file up to `limit` bytes; `whole` refuses a longer one
// (EFBIG), otherwise the rest is left unread and `cut` set.
bool ReadBounded(const std::string& path, std::string& content, int* error, size_t limit,
                 bool whole, bool& cut) {
  content.clear();
  cut = false;
  int failure = 0;
  struct stat st {};
  const int fd = OpenRegular(path, st, failure);
  bool ok = fd >= 0;
  if (ok && whole && static_cast<uint64_t>(st.st_size) > limit) {
    ok = false;
    failure = EFBIG;
  }
  // Takes what fits; more than the bound (or a file that grew while read)
  // ends the reading, cut or refused.
  const auto append = [&](const char* bytes, size_t n) {
    const size_t room = limit - content.size();
    if (n <= room) {
      content.append(bytes, n);
      return true;
    }
    if (whole) {
      failure = EFBIG;
    } else {
      content.append(bytes, room);
      cut = true;
    }
    return false;
  };
  if (ok) {
    content.reserve(std::min(static_cast<size_t>(st.st_size), limit));
    ok = ReadPieces(fd, append, failure) && failure == 0;
  }
  if (fd >= 0) close(fd);
  if (!ok) {
    content.clear();
    if (error != nullptr) *error = failure;
  }
  return ok;
}

}  // namespace

bool ReadWholeFile(const std::string& path, std::string& content, int* error, size_t limit) {
  bool cut = false;
  return ReadBounded(path, content, error, limit, true, cut);
}

bool ReadFileHead(const std::string& path, std::string& content, size_t limit, bool& cut,
                  int* error) {
  return ReadBounded(path, content, error, limit, false, cut);
}

bool ReadFilePieces(const std::string& path, const std::function<bool(const char*, size_t)>& take,
                    int* error) {
  int failure = 0;
  struct stat st {};
  const int fd = OpenRegular(path, st, failure);
  const bool ok = fd >= 0 && ReadPieces(fd, take, failure);
  if (fd >= 0) close(fd);
  if (!ok && error != nullptr) *error = failure;
  return ok;
}

}  // namespace platform

#include "platform/owner_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace platform {
namespace {

// True when `name` in `dir` is still the file open as `fd`.
bool StillNamed(int dir, const char* name, int fd, bool follow) {
  struct stat held, named;
  return fstat(fd, &held) == 0 &&
         fstatat(dir, name, &named, follow ? 0 : AT_SYMLINK_NOFOLLOW) == 0 &&
         held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

// flock, again when a signal interrupts it.
int Flock(int fd, int operation) {
  int locked;
  while ((locked = flock(fd, operation)) != 0 && errno == EINTR) {
  }
  return locked;
}

// What a lock that failed with `error` (not EWOULDBLOCK) tells.
OwnerLock FailedLock(int error) {
  return error == ENOLCK || error == EOPNOTSUPP ? OwnerLock::kNoLocks : OwnerLock::kFailed;
}

}  // namespace

OwnerLock LockAsOwner(int fd, int dir, const char* name, bool wait, bool follow) {
  if (Flock(fd, LOCK_EX | (wait ? 0 : LOCK_NB)) != 0) {
    if (errno == EWOULDBLOCK) return OwnerLock::kBusy;
    return FailedLock(errno);
  }
  if (StillNamed(dir, name, fd, follow)) return OwnerLock::kHeld;
  flock(fd, LOCK_UN);
  return OwnerLock::kLost;
}

OwnerLock ProbeLocks(const char* path) {
  const int fd = open(path, O_RDONLY | O_DIRECTORY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return OwnerLock::kHeld;
  OwnerLock found = OwnerLock::kHeld;  // taken, or held by another process
  if (Flock(fd, LOCK_SH | LOCK_NB) != 0 && errno != EWOULDBLOCK) found = FailedLock(errno);
  close(fd);  // drops the lock
  return found;
}

int ClaimOrphan(int dir, const char* name, int flags) {
  const int fd = openat(dir, name, flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return -1;
  if (flock(fd, LOCK_EX | LOCK_NB) == 0 && StillNamed(dir, name, fd, false)) return fd;
  close(fd);
  return -1;
}

}  // namespace platform

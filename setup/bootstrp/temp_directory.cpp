#include "temp_directory.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

#include "boot_messages.h"
#include "platform/owner_lock.h"
#include "platform/tempfiles.h"

namespace vanstall {
namespace {

using platform::OwnerLock;

constexpr int kFolders = 10;
constexpr time_t kStaleSeconds = 3600;
constexpr const char* kFallbackPrefix = "RVSETUP.";

std::string InRoot(const std::string& root, const std::string& name) {
  return root + (root.back() == '/' ? "" : "/") + name;
}

bool Writable(const std::string& root) {
  const std::string probe = InRoot(root, "~vxqtest.tmp");
  const int fd = open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0600);
  if (fd < 0) return false;
  const char bytes[16] = {};
  const bool ok = write(fd, bytes, sizeof bytes) == static_cast<ssize_t>(sizeof bytes);
  close(fd);
  unlink(probe.c_str());
  return ok;
}

std::string FolderName(const std::string& root, int n) {
  return InRoot(root, "RVSETUP" + std::to_string(n) + ".TMP");
}

// Deletes the files (not the folders) in the folder open as `folder`.
void EmptyFolder(int folder) {
  const int listed = dup(folder);
  DIR* dir = listed >= 0 ? fdopendir(listed) : nullptr;
  if (!dir) {
    if (listed >= 0) close(listed);
    return;
  }
  while (const dirent* entry = readdir(dir)) {
    struct stat info;
    if (fstatat(folder, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISDIR(info.st_mode)) {
      unlinkat(folder, entry->d_name, 0);
    }
  }
  closedir(dir);
}

// Gives a folder of ours whose owner lost its rights to it (mode 000) mode
// 0700 back, so that it can be opened; never through a link.
void RestoreOwnerRights(const std::string& path) {
  struct stat info;
  if (lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == geteuid() &&
      (info.st_mode & S_IRWXU) != S_IRWXU) {
    fchmodat(AT_FDCWD, path.c_str(), 0700, AT_SYMLINK_NOFOLLOW);
  }
}

// A folder of ours that no running loader holds (every loader locks its
// folder from its making to its removal): emptied when old, removed when
// empty. Where the file system has no locks, only the age tells a leftover
// from a running loader's folder: an old one is emptied and removed, a
// recent one stays. Never through a link nor into a folder of another user.
void CleanLeftover(const std::string& path, time_t now) {
  RestoreOwnerRights(path);
  const int folder =
      open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (folder < 0) return;
  const OwnerLock claim = platform::LockAsOwner(folder, AT_FDCWD, path.c_str(), false);
  struct stat info;
  if ((claim == OwnerLock::kHeld || claim == OwnerLock::kNoLocks) && fstat(folder, &info) == 0 &&
      info.st_uid == geteuid()) {
    fchmod(folder, 0700);
    const bool old = now - info.st_mtime >= kStaleSeconds;
    if (old) EmptyFolder(folder);
    if (old || claim == OwnerLock::kHeld) rmdir(path.c_str());
  }
  close(folder);
}

// The fallback folders RVSETUP.XXXXXX under `root`.
std::vector<std::string> FallbackFolders(const std::string& root) {
  std::vector<std::string> found;
  if (DIR* dir = opendir(root.c_str())) {
    while (const dirent* entry = readdir(dir)) {
      if (platform::IsTempName(entry->d_name, kFallbackPrefix))
        found.push_back(InRoot(root, entry->d_name));
    }
    closedir(dir);
  }
  return found;
}

// Locks the folder just made at `path` for this loader; where the file
// system has no locks it stays unlocked. False when another loader took or
// removed it in the moment before, or when the lock failed: then
// `lockError` holds the error and the folder is removed again.
bool Hold(const std::string& path, int& lock, int& lockError) {
  lock = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (lock < 0) return false;
  const OwnerLock held = platform::LockAsOwner(lock, AT_FDCWD, path.c_str(), false);
  if (held == OwnerLock::kHeld || held == OwnerLock::kNoLocks) return true;
  if (held == OwnerLock::kFailed) {
    lockError = errno;
    rmdir(path.c_str());
  }
  close(lock);
  lock = -1;
  return false;
}

}  // namespace

std::string TemporaryRoot() {
  for (const char* name : {"TEMP", "TMP"}) {
    const char* value = std::getenv(name);
    if (value && *value) return value;
  }
  const char* tmpdir = std::getenv("TMPDIR");
  if (tmpdir && *tmpdir && Writable(tmpdir)) return tmpdir;
  return "/tmp";
}

std::string CreateTempDirectory(int& lock) {
  const std::string root = TemporaryRoot();
  // Leftovers are cleaned only where locks tell them from running loaders'
  // folders, or where there are none; a lock that fails touches none of them
  // and is named below, when this loader's own folder cannot be locked.
  if (platform::ProbeLocks(root.c_str()) != OwnerLock::kFailed) {
    const time_t now = std::time(nullptr);
    for (int n = 0; n < kFolders; ++n) CleanLeftover(FolderName(root, n), now);
    for (const std::string& folder : FallbackFolders(root)) CleanLeftover(folder, now);
  }
  std::string tried;
  int failure = EEXIST, lockError = 0;
  for (int n = 0; n < kFolders && failure == EEXIST && !lockError; ++n) {
    tried = FolderName(root, n);
    if (mkdir(tried.c_str(), 0700) != 0) {
      failure = errno;
    } else if (Hold(tried, lock, lockError)) {
      return tried;
    }
  }
  // Every name taken (by running or killed setups, or by another user's
  // folders): a fresh folder of a unique name under the same root.
  for (int attempt = 0; attempt < kFolders && failure == EEXIST && !lockError; ++attempt) {
    tried = InRoot(root, std::string(kFallbackPrefix) + "XXXXXX");
    if (!mkdtemp(tried.data())) break;
    if (Hold(tried, lock, lockError)) return tried;
  }
  // A lock that failed is named: the folder could not be kept from others.
  if (lockError) tried += ": cannot lock it: " + std::string(std::strerror(lockError));
  BootError(FormatText("ERROR B111: Cannot create temporary directory:\n%s", {tried}));
  return "";
}

}  // namespace vanstall

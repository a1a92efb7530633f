#include "common/files/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <iterator>

#include "common/signals/signal_pipe.h"
#include "console/escaped_text.h"

namespace tessalum {

namespace {

// The temporary file to remove if a signal ends the program while it exists;
// kept where a signal handler may read it.
char pending_path[4096];
volatile std::sig_atomic_t pending = 0;

// Links followed before the path counts as a loop, as the kernel counts them.
constexpr int kMostLinks = 40;

extern "C" void RemovePendingAndEnd(int signal_number) {
  if (pending != 0) ::unlink(pending_path);
  std::signal(signal_number, SIG_DFL);
  std::raise(signal_number);
}

// What each ending signal did before the watch, given back after it: a
// program that writes while it runs (the player's progress) keeps its own
// handlers.
struct sigaction actions_before[kEndingSignals.size()];
bool watching = false;

void WatchForEndingSignals(const std::filesystem::path& path) {
  const std::string& text = path.native();
  if (text.size() >= sizeof pending_path) return;
  std::memcpy(pending_path, text.c_str(), text.size() + 1);
  pending = 1;
  watching = true;
  struct sigaction* before = actions_before;
  for (const int signal_number : kEndingSignals) {
    struct sigaction action {};
    action.sa_handler = RemovePendingAndEnd;
    sigemptyset(&action.sa_mask);
    ::sigaction(signal_number, &action, before++);
  }
}

void StopWatching() {
  pending = 0;
  if (!watching) return;
  watching = false;
  const struct sigaction* before = actions_before;
  for (const int signal_number : kEndingSignals) ::sigaction(signal_number, before++, nullptr);
}

std::string Failure(const std::string& what, const std::filesystem::path& path, int error_number) {
  return what + " " + EscapedBytes(path.string()) + ": " + std::strerror(error_number);
}

// Writes all of `bytes` to `fd`; the errno of the failed write otherwise
// (ENOSPC for a write that took nothing).
int WriteAll(int fd, const std::string& bytes) {
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t count = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) return count < 0 ? errno : ENOSPC;
    written += static_cast<std::size_t>(count);
  }
  return 0;
}

// The file that `path` names once its symbolic links are followed, each
// relative one from the folder of its link; a dangling link gives the name
// it points to, where the new file will be.
bool FollowLinks(const std::filesystem::path& path, std::filesystem::path& followed, int& failure) {
  followed = path;
  for (int links = 0; links <= kMostLinks; ++links) {
    std::error_code code;
    if (!std::filesystem::is_symlink(followed, code)) return true;
    const std::filesystem::path next = std::filesystem::read_symlink(followed, code);
    if (code) {
      failure = code.value();
      return false;
    }
    followed = next.is_absolute() ? next : followed.parent_path() / next;
  }
  failure = ELOOP;
  return false;
}

std::string KindOf(mode_t mode) {
  if (S_ISLNK(mode)) return "a symbolic link";
  if (S_ISDIR(mode)) return "a folder";
  return "not a regular file";
}

// `replaced` is the file there now, whose permissions the new one keeps (a
// progress file made private stays private); null for a new name.
bool WriteReplacing(const std::filesystem::path& path, const std::string& bytes, const struct stat* replaced,
                    std::string& error) {
  TemporaryBeside temporary(path);
  if (!temporary.Created(error)) return false;
  if (replaced != nullptr) temporary.SetPermissions(replaced->st_mode & 07777);
  return temporary.Write(bytes, error) && temporary.Commit(error);
}

// A FIFO or a device: opened as it stands and written in order.
bool WriteInPlace(const std::filesystem::path& path, const std::string& bytes, std::string& error) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    error = Failure("cannot write", path, errno);
    return false;
  }
  int failure = WriteAll(fd, bytes);
  if (::close(fd) != 0 && failure == 0 && errno != EINTR) failure = errno;
  if (failure == 0) return true;
  error = Failure("cannot write", path, failure);
  return false;
}

}  // namespace

TemporaryBeside::TemporaryBeside(const std::filesystem::path& target) : target_(target), path_(target) {
  path_ += ".tmp" + std::to_string(::getpid());
  // Watched before it exists, so that no moment leaves it behind.
  WatchForEndingSignals(path_);
  fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd_ < 0) {
    create_errno_ = errno;
    StopWatching();
  }
}

TemporaryBeside::~TemporaryBeside() {
  if (fd_ < 0) return;
  ::close(fd_);
  ::unlink(path_.c_str());
  StopWatching();
}

bool TemporaryBeside::Created(std::string& error) const {
  if (fd_ >= 0) return true;
  error = Failure("cannot create", path_, create_errno_);
  return false;
}

bool TemporaryBeside::Write(const std::string& bytes, std::string& error) {
  const int failure = WriteAll(fd_, bytes);
  if (failure == 0) return true;
  error = Failure("cannot write", target_, failure);
  return false;
}

void TemporaryBeside::SetPermissions(unsigned mode) {
  if (fd_ >= 0) ::fchmod(fd_, static_cast<mode_t>(mode));
}

bool TemporaryBeside::Commit(std::string& error) {
  const int fd = fd_;
  fd_ = -1;
  // On the disk before its name is: a crash just after the rename must not
  // leave an empty file where the old one was whole.
  // (A file system that cannot sync says EINVAL: the bytes are then as safe
  // as it makes them.)
  const bool synced = ::fsync(fd) == 0 || errno == EINVAL;
  const int sync_errno = errno;
  const bool closed = ::close(fd) == 0 && synced;
  const int close_errno = synced ? errno : sync_errno;
  if (!closed || ::rename(path_.c_str(), target_.c_str()) != 0) {
    error = Failure("cannot write", target_, closed ? errno : close_errno);
    ::unlink(path_.c_str());
    StopWatching();
    return false;
  }
  StopWatching();
  return true;
}

bool WriteFileWhole(const std::filesystem::path& path, const std::string& bytes, OutputTarget target,
                    std::string& error) {
  std::filesystem::path file = path;
  int failure = 0;
  if (target == OutputTarget::kAnyFile && !FollowLinks(path, file, failure)) {
    error = Failure("cannot write", path, failure);
    return false;
  }
  struct stat status {};
  if (::lstat(file.c_str(), &status) != 0) {
    if (errno == ENOENT) return WriteReplacing(file, bytes, nullptr, error);
    error = Failure("cannot write", path, errno);
    return false;
  }
  if (S_ISREG(status.st_mode)) return WriteReplacing(file, bytes, &status, error);
  if (target == OutputTarget::kAnyFile && !S_ISDIR(status.st_mode)) return WriteInPlace(file, bytes, error);
  error = "will not replace " + EscapedBytes(path.string()) + ": it is " + KindOf(status.st_mode) +
          "; give a regular file or a new name";
  return false;
}

}  // namespace tessalum

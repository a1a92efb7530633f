#include "authoring/file_bytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <iterator>
#include <system_error>

namespace tessalum::authoring {

namespace {

// The temporary file to remove if a signal ends the program while it exists;
// kept where a signal handler may read it.
char pending_path[4096];
volatile std::sig_atomic_t pending = 0;

constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

extern "C" void RemovePendingAndEnd(int signal_number) {
  if (pending != 0) ::unlink(pending_path);
  std::signal(signal_number, SIG_DFL);
  std::raise(signal_number);
}

void WatchForEndingSignals(const std::filesystem::path& path) {
  const std::string& text = path.native();
  if (text.size() >= sizeof pending_path) return;
  std::memcpy(pending_path, text.c_str(), text.size() + 1);
  pending = 1;
  for (const int signal_number : kEndingSignals) {
    struct sigaction action {};
    action.sa_handler = RemovePendingAndEnd;
    sigemptyset(&action.sa_mask);
    ::sigaction(signal_number, &action, nullptr);
  }
}

void StopWatching() { pending = 0; }

std::string Failure(const std::string& what, const std::filesystem::path& path, int error_number) {
  return what + " " + path.string() + ": " + std::strerror(error_number);
}

}  // namespace

std::optional<std::string> ReadFileBytes(const std::filesystem::path& path) {
  std::optional<std::ifstream> in = OpenRegularFile(path);
  if (!in) return std::nullopt;
  std::string bytes((std::istreambuf_iterator<char>(*in)), std::istreambuf_iterator<char>());
  if (in->bad()) return std::nullopt;
  return bytes;
}

std::optional<std::ifstream> OpenRegularFile(const std::filesystem::path& path) {
  std::error_code code;
  if (!std::filesystem::is_regular_file(path, code)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return in;
}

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
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t count = ::write(fd_, bytes.data() + written, bytes.size() - written);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) {
      error = Failure("cannot write", target_, count < 0 ? errno : ENOSPC);
      return false;
    }
    written += static_cast<std::size_t>(count);
  }
  return true;
}

bool TemporaryBeside::Commit(std::string& error) {
  const int fd = fd_;
  fd_ = -1;
  const bool closed = ::close(fd) == 0;
  const int close_errno = errno;
  if (!closed || ::rename(path_.c_str(), target_.c_str()) != 0) {
    error = Failure("cannot write", target_, closed ? errno : close_errno);
    ::unlink(path_.c_str());
    StopWatching();
    return false;
  }
  StopWatching();
  return true;
}

bool MayReplace(const std::filesystem::path& path, std::string& error) {
  struct stat status {};
  if (::lstat(path.c_str(), &status) != 0) {
    if (errno == ENOENT) return true;
    error = Failure("cannot write", path, errno);
    return false;
  }
  if (S_ISREG(status.st_mode)) return true;
  error = "will not replace " + path.string() + ": it is " +
          (S_ISLNK(status.st_mode)   ? "a symbolic link"
           : S_ISDIR(status.st_mode) ? "a folder"
                                     : "not a regular file") +
          "; give a regular file or a new name";
  return false;
}

bool WriteFileWhole(const std::filesystem::path& path, const std::string& bytes, std::string& error) {
  if (!MayReplace(path, error)) return false;
  TemporaryBeside temporary(path);
  return temporary.Created(error) && temporary.Write(bytes, error) && temporary.Commit(error);
}

}  // namespace tessalum::authoring

#include "common/progress/progress_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <system_error>

#include "console/escaped_text.h"

namespace tessalum {

namespace {

// The process number of a name FILE.tmpPID, or 0 for any other name.
pid_t TemporaryOwner(const std::string& name, const std::string& file_name) {
  const std::string prefix = file_name + ".tmp";
  if (!name.starts_with(prefix) || name.size() == prefix.size() || name.size() > prefix.size() + 9) return 0;
  pid_t pid = 0;
  for (const char digit : name.substr(prefix.size())) {
    if (digit < '0' || digit > '9') return 0;
    pid = pid * 10 + (digit - '0');
  }
  return pid;
}

void RemoveStaleTemporaries(const std::filesystem::path& file) {
  const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
  std::error_code code;
  for (const auto& entry : std::filesystem::directory_iterator(folder, code)) {
    const pid_t owner = TemporaryOwner(entry.path().filename().string(), file.filename().string());
    // The lock says no player of FILE runs; the process check spares a file
    // that something else is writing under that name all the same.
    if (owner == 0 || owner == ::getpid() || ::kill(owner, 0) == 0 || errno != ESRCH) continue;
    std::error_code ignored;
    if (entry.is_regular_file(ignored)) std::filesystem::remove(entry.path(), ignored);
  }
}

}  // namespace

ProgressLock::~ProgressLock() {
  if (fd_ >= 0) ::close(fd_);
}

std::string ProgressLock::Take(const std::filesystem::path& file) {
  std::filesystem::path lock_path = file;
  lock_path += ".lock";
  const std::string name = EscapedBytes(file.string());
  // Closed at the hand-off's exec as well: the main program holds nothing.
  fd_ = ::open(lock_path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
  if (fd_ < 0) {
    return "cannot keep the progress in " + name + ": cannot open " + EscapedBytes(lock_path.string()) + ": " +
           std::strerror(errno);
  }
  while (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    const int error = errno;
    ::close(fd_);
    fd_ = -1;
    if (error == EWOULDBLOCK) {
      return name +
             " is in use by another player that is running; it is left as it is: end that one, or give "
             "another --progress";
    }
    return "cannot keep the progress in " + name + ": cannot lock " + EscapedBytes(lock_path.string()) + ": " +
           std::strerror(error);
  }
  RemoveStaleTemporaries(file);
  return "";
}

}  // namespace tessalum

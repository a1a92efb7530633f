#include "common/progress/progress_file.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

#include "common/files/output_file.h"
#include "common/signals/signal_pipe.h"
#include "console/escaped_text.h"
#include "console/run_end.h"
#include "shell/progress.h"

namespace tessalum {

namespace {

// The signals that end a run wait while the file is written: the front-end's
// own handlers then see them, and the file is whole either way.
class EndingSignalsHeld {
 public:
  // Blocks the signals for the calling thread alone and saves its former mask, so that one blocked
  // before stays blocked afterwards.
  EndingSignalsHeld() {
    sigset_t held;
    sigemptyset(&held);
    for (const int signal_number : kEndingSignals) sigaddset(&held, signal_number);
    ::pthread_sigmask(SIG_BLOCK, &held, &before_);
  }
  // A signal that came meanwhile is pending, and can be delivered once the old mask is back.
  ~EndingSignalsHeld() { ::pthread_sigmask(SIG_SETMASK, &before_, nullptr); }
  EndingSignalsHeld(const EndingSignalsHeld&) = delete;
  EndingSignalsHeld& operator=(const EndingSignalsHeld&) = delete;

 private:
  sigset_t before_{};
};

// What is at FILE, as far as a progress text goes.
struct FileRead {
  enum class Found {
    kNothing,     // no file of that name
    kText,        // a regular file, `text` all of it
    kOther,       // a link, a FIFO, a device, or larger than any progress text
    kUnreadable,  // `error` says why
  };
  Found found = Found::kNothing;
  std::string text;
  int error = 0;
};

// Reads at most one byte past the longest progress text, from a regular
// file only: a FIFO or a device never holds up the start.
FileRead ReadProgressFile(const std::filesystem::path& path) {
  using Found = FileRead::Found;
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return {};
    if (errno == ELOOP) return {Found::kOther, "", 0};
    return {Found::kUnreadable, "", errno};
  }
  FileRead read{Found::kText, "", 0};
  struct stat status {};
  if (::fstat(fd, &status) != 0) {
    read = {Found::kUnreadable, "", errno};
  } else if (S_ISDIR(status.st_mode)) {
    read = {Found::kUnreadable, "", EISDIR};
  } else if (!S_ISREG(status.st_mode)) {
    read.found = Found::kOther;
  }
  char buffer[16384];
  while (read.found == Found::kText && read.text.size() <= kLongestProgressText) {
    const ssize_t count = ::read(fd, buffer, sizeof buffer);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) read = {Found::kUnreadable, "", errno};
    if (count <= 0) break;
    read.text.append(buffer, static_cast<std::size_t>(count));
  }
  if (read.text.size() > kLongestProgressText) read = {Found::kOther, "", 0};
  ::close(fd);
  return read;
}

}  // namespace

std::optional<std::string> ProgressFile::SavedProgress() {
  FileRead read = ReadProgressFile(path_);
  if (read.found != FileRead::Found::kText) return std::nullopt;
  return std::move(read.text);
}

void ProgressFile::Keep(const std::string& progress) {
  std::string error;
  bool written = false;
  {
    // The inner scope gives the old mask back before the result is judged, so RunEnd is never
    // thrown with the signals still held.
    const EndingSignalsHeld held;
    written = WriteFileWhole(path_, progress, OutputTarget::kRegularOnly, error);
  }
  if (!written) throw RunEnd{kExitFatal, "cannot keep the progress: " + error};
}

void ProgressFile::Dropped(const std::string& reason) {
  notice_ = EscapedBytes(path_.string()) + ": " + reason;
  if (notice_time_ == DroppedNotice::kAtOnce) WriteNotice();
}

void ProgressFile::DisplayReleased() { WriteNotice(); }

void ProgressFile::WriteNotice() {
  if (notice_.empty()) return;
  std::fprintf(stderr, "tessalum: %s\n", notice_.c_str());
  notice_.clear();
}

std::optional<std::filesystem::path> ProgressFileNamed(const char* path) {
  if (path == nullptr) return std::nullopt;
  return std::filesystem::path(path);
}

std::optional<ProgressFile> KeeperFor(const std::optional<std::filesystem::path>& path, DroppedNotice notice) {
  if (!path) return std::nullopt;
  return ProgressFile(*path, notice);
}

std::string CheckProgressFile(const std::filesystem::path& path) {
  const std::string name = EscapedBytes(path.string());
  const std::string left = "; it is left as it is: give another --progress";
  const FileRead read = ReadProgressFile(path);
  switch (read.found) {
    case FileRead::Found::kNothing: return "";
    case FileRead::Found::kUnreadable: return name + " cannot be read (" + std::strerror(read.error) + ")" + left;
    case FileRead::Found::kText:
      if (ReadProgress(read.text, "").fit != SavedProgress::Fit::kNotProgress) return "";
      break;
    case FileRead::Found::kOther: break;
  }
  return name + " is not a progress file (damaged, or another file)" + left;
}

}  // namespace tessalum

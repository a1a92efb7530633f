/*
 * Keeps the student's progress in one file: judged before the front-end starts, read back for the
 * run and replaced as the run goes on. CheckProgressFile must come first, since Keep replaces the
 * contents without looking at them. A failed read just gives no text, whereas a failed write ends
 * the run through RunEnd.
 */
#include "common/progress/progress_file.h"

#include <pthread.h>

#include <csignal>
#include <fstream>
#include <iterator>
#include <system_error>

#include "common/files/output_file.h"
#include "common/signals/signal_pipe.h"
#include "console/escaped_text.h"
#include "console/run_end.h"
#include "shell/progress.h"

namespace tessalum {

namespace {

// Far more than any attempt's keys; a larger file is something else.
constexpr std::uintmax_t kLargestProgressFile = 1 << 20;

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

std::optional<std::string> ReadSmallFile(const std::filesystem::path& path) {
  std::error_code code;
  if (!std::filesystem::is_regular_file(path, code)) return std::nullopt;
  // The size is asked for first, which sets `code` for the second test. A file of exactly
  // 1,048,576 bytes still passes.
  if (std::filesystem::file_size(path, code) > kLargestProgressFile || code) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The iterators read the buffer directly and leave the stream's state alone, so a file that
  // could not be opened shows here as a failed stream.
  if (!in || in.bad()) return std::nullopt;
  return text;
}

}  // namespace

std::optional<std::string> ProgressFile::SavedProgress() { return ReadSmallFile(path_); }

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

std::optional<std::filesystem::path> ProgressFileNamed(const char* path) {
  if (path == nullptr) return std::nullopt;
  return std::filesystem::path(path);
}

std::optional<ProgressFile> KeeperFor(const std::optional<std::filesystem::path>& path) {
  if (!path) return std::nullopt;
  return ProgressFile(*path);
}

std::string CheckProgressFile(const std::filesystem::path& path, std::string& notice) {
  const std::string name = EscapedBytes(path.string());
  std::error_code code;
  // Does not follow links: a symbolic link is neither missing nor regular, so its target is not
  // read.
  const std::filesystem::file_status status = std::filesystem::symlink_status(path, code);
  if (status.type() == std::filesystem::file_type::not_found) return "";
  const std::optional<std::string> text =
      status.type() == std::filesystem::file_type::regular ? ReadSmallFile(path) : std::nullopt;
  // The fingerprint is taken of the current folder, so the process must already be in the folder
  // the run plays in.
  const SavedProgress saved = text ? ReadProgress(*text, CourseFingerprint(".")) : SavedProgress{};
  switch (saved.fit) {
    case SavedProgress::Fit::kFits: return "";
    case SavedProgress::Fit::kOtherCourse:
      notice = name + " was saved on other lesson files; starting at the main menu";
      return "";
    case SavedProgress::Fit::kNotProgress: break;
  }
  return name + " is not a progress file (damaged, or another file); it is left as it is: give another --progress";
}

}  // namespace tessalum

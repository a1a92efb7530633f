// Fuzz target: arbitrary bytes become a lesson file and the keys typed at it,
// and the whole program runs headless on them, from start-up until the keys
// are used up or the run ends.
//
// An input is the keys up to its first line feed, then the lesson file's
// bytes (all of the input is keys when it has no line feed). Each key byte is
// one key, except 0, which makes an extended key of the byte after it. The
// lesson is found under all five lesson names, so whichever way the keys go
// through the menu, they play it. No program "VAQ" exists, so a hand-off
// always fails and the failure screen follows.
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "console/cell_view.h"
#include "headless/headless_platform.h"
#include "shell/program.h"

namespace {

namespace fs = std::filesystem;

using tessalum::Key;

// More keys than any lesson needs to be walked through; the rest of a long
// key line is ignored so that one input cannot run for long.
constexpr std::size_t kMaxKeys = 2000;
constexpr const char* kLessonNames[] = {"AA", "AB", "BAA", "BBB", "BCC"};
constexpr const char* kLessonFile = "lesson";

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "lesson_fuzzer: %s\n", what);
  std::abort();
}

// The folder the program runs in, made once per process: the lesson file and
// the five names that lead to it.
class LessonFolder {
 public:
  LessonFolder() {
    std::string pattern = (fs::temp_directory_path() / "tessalum-fuzz-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) Fail("cannot make a folder for the lesson");
    path_ = pattern;
    Write({});
    for (const char* name : kLessonNames) fs::create_symlink(kLessonFile, path_ / name);
  }
  ~LessonFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  LessonFolder(const LessonFolder&) = delete;
  LessonFolder& operator=(const LessonFolder&) = delete;

  const fs::path& path() const { return path_; }

  void Write(std::string_view bytes) const {
    std::ofstream file(path_ / kLessonFile, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!file.flush()) Fail("cannot write the lesson file");
  }

  // The program only ever reads: the folder must hold what was put there.
  void CheckUnchanged(std::size_t lesson_size) const {
    std::size_t entries = 0;
    for ([[maybe_unused]] const fs::directory_entry& entry : fs::directory_iterator(path_)) ++entries;
    if (entries != std::size(kLessonNames) + 1) Fail("the run created or removed a file");
    if (fs::file_size(path_ / kLessonFile) != lesson_size) Fail("the run changed the lesson file");
  }

 private:
  fs::path path_;
};

std::vector<Key> KeysOf(std::string_view bytes) {
  std::vector<Key> keys;
  for (std::size_t i = 0; i < bytes.size() && keys.size() < kMaxKeys; ++i) {
    if (bytes[i] == '\0' && i + 1 < bytes.size()) {
      keys.push_back(tessalum::ExtendedKey(static_cast<unsigned char>(bytes[++i])));
    } else {
      keys.push_back(tessalum::CharacterKey(static_cast<unsigned char>(bytes[i])));
    }
  }
  return keys;
}

// A run ends either well, silently, or on the one fatal path, with a report.
void CheckRunEnd(const tessalum::RunEnd& end) {
  const bool well = end.exit_status == 0 && end.report.empty();
  const bool fatal = end.exit_status == tessalum::kExitFatal && !end.report.empty();
  if (!well && !fatal) Fail("the run ended in an undefined way");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const LessonFolder folder;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t line_end = input.find('\n');
  const std::string_view key_bytes = input.substr(0, line_end);
  const std::string_view lesson = line_end == std::string_view::npos ? std::string_view() : input.substr(line_end + 1);
  folder.Write(lesson);

  tessalum::HeadlessPlatform platform(KeysOf(key_bytes));
  tessalum::Program program(platform, folder.path());
  const tessalum::RunEnd end = program.Run();
  CheckRunEnd(end);
  // The headless dump of whatever the run left on the screen: 25 lines, whatever the cells hold.
  const std::string dump = tessalum::ScreenText(program.console().screen());
  if (std::count(dump.begin(), dump.end(), '\n') != tessalum::Screen::kRows) Fail("the screen dump is not 25 lines");
  folder.CheckUnchanged(lesson.size());
  return 0;
}

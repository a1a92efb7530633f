// Lesson files as they arrive damaged: empty, cut short, of the wrong kind,
// unreadable, or changed while the lesson plays. Each one ends in a defined
// way: the lesson plays, the file is reported as not found, or the run ends
// on the fatal path with a report that names the record.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <utility>

#include "common/key_scripts/key_script.h"
#include "tests/robustness/outcome.h"
#include "tests/support/scenario.h"

namespace tessalum {
namespace {

namespace fs = std::filesystem;
using testing::Expected;
using testing::ExpectRun;
using testing::FatalInBaa;
using testing::kContinuePromptRow;
using testing::kRowPastTheScreen;
using testing::LessonBytes;
using testing::Plays;
using testing::Scenario;

const std::string kNotFound = "                           LESSON FILE BAA NOT FOUND";
const std::string kMenuPrompt = "                            SELECT ONE OF THE ABOVE";

// Gives this process an unprivileged effective user while it lives, when it
// runs as root: root reads a file whatever its mode, so only then does the
// mode decide. Elsewhere it changes nothing.
class UnprivilegedUser {
 public:
  static constexpr uid_t kNobody = 65534;
  UnprivilegedUser() : was_root_(::geteuid() == 0) { dropped_ = !was_root_ || ::seteuid(kNobody) == 0; }
  ~UnprivilegedUser() {
    if (was_root_ && dropped_ && ::seteuid(0) != 0) std::perror("seteuid back to root");
  }
  UnprivilegedUser(const UnprivilegedUser&) = delete;
  UnprivilegedUser& operator=(const UnprivilegedUser&) = delete;
  bool dropped() const { return dropped_; }

 private:
  bool was_root_;
  bool dropped_;
};

struct FileCase {
  std::string name;
  std::function<void(const fs::path& folder)> make_lesson;  // BAA, or whatever stands in its place
  std::string keys;                                         // after B A, which plays BAA
  Expected expected;
};

void WriteFile(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

std::function<void(const fs::path&)> Lesson(std::string bytes) {
  return [bytes](const fs::path& folder) { WriteFile(folder / "BAA", bytes); };
}

TEST(DamagedLessonFileTest, EachDamageEndsInADefinedWay) {
  const std::vector<FileCase> cases = {
      // Every record reads as NUL characters, each an empty text line one row
      // lower, until the 26th has no row to go to.
      {"an empty file", Lesson(""), "", FatalInBaa("record 26: " + kRowPastTheScreen)},
      {"only the end tag, 3 bytes", Lesson(":ET"), "", Plays({{1, ""}, {22, kContinuePromptRow}})},
      {"one text record cut short", Lesson("HALF A LINE"), "", FatalInBaa("record 26: " + kRowPastTheScreen)},
      {"a last record cut short to its tag", Lesson(LessonBytes({"WHOLE LINE", ":RA"}) + ":ET"), "<Space>",
       Plays({{1, ""}, {2, ""}, {22, kContinuePromptRow}})},
      {"a directory", [](const fs::path& folder) { fs::create_directory(folder / "BAA"); }, "",
       Plays({{12, kNotFound}, {22, kContinuePromptRow}})},
      {"a link to nowhere", [](const fs::path& folder) { fs::create_symlink("nowhere", folder / "BAA"); }, "",
       Plays({{12, kNotFound}})},
      {"a link to a lesson elsewhere",
       [](const fs::path& folder) {
         fs::create_directory(folder / "elsewhere");
         WriteFile(folder / "elsewhere" / "lesson", LessonBytes({"FROM ELSEWHERE", ":ET"}));
         fs::create_symlink("elsewhere/lesson", folder / "BAA");
       },
       "", Plays({{1, "FROM ELSEWHERE"}, {22, kContinuePromptRow}})},
      // Opening a pipe would wait for a writer that never comes.
      {"a named pipe", [](const fs::path& folder) { ASSERT_EQ(::mkfifo((folder / "BAA").c_str(), 0644), 0); }, "",
       Plays({{12, kNotFound}})},
      {"a device", [](const fs::path& folder) { fs::create_symlink("/dev/zero", folder / "BAA"); }, "",
       Plays({{12, kNotFound}})},
      // A file that opens but whose reads fail, as on a damaged disk: the
      // bytes at the start of this process's memory are never mapped.
      {"a file whose reads fail", [](const fs::path& folder) { fs::create_symlink("/proc/self/mem", folder / "BAA"); },
       "", FatalInBaa("record 26: " + kRowPastTheScreen)},
      {"not found, then the space bar", [](const fs::path&) {}, "X <Space>", Plays({{12, ""}, {22, kMenuPrompt}})},
  };
  for (const FileCase& c : cases) {
    Scenario scenario;
    c.make_lesson(scenario.folder().path());
    scenario.Run("B A " + c.keys);
    ExpectRun(scenario.end(), scenario.screen(), c.expected, c.name);
    EXPECT_EQ(scenario.lesson().state().LessonFileName, "BAA") << c.name;
  }
}

TEST(DamagedLessonFileTest, AnUnreadableFileIsReportedAsNotFound) {
  Scenario scenario;
  const fs::path folder = scenario.folder().path();
  const fs::path lesson = scenario.folder().Write("BAA", LessonBytes({"SECRET", ":ET"}));
  fs::permissions(folder, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
  fs::permissions(lesson, fs::perms::none);
  {
    UnprivilegedUser user;
    if (!user.dropped()) GTEST_SKIP() << "running as root without a way to give up the right to read every file";
    scenario.Run("B A");
  }
  ExpectRun(scenario.end(), scenario.screen(), Plays({{1, ""}, {12, kNotFound}}), "mode 000");
  EXPECT_EQ(fs::status(lesson).permissions(), fs::perms::none) << "the file is left as it was";
}

// The headless front-end, with a change made to the folder just before a
// chosen key is handed out: the change lands while the lesson waits there.
class ChangingPlatform final : public Platform {
 public:
  ChangingPlatform(std::string_view key_script, std::size_t change_before_key, std::function<void()> change)
      : headless_(ParseKeyScript(key_script).keys), change_before_key_(change_before_key), change_(std::move(change)) {}

  void Present(const Screen& screen) override { headless_.Present(screen); }
  Key WaitForKey() override {
    if (keys_given_++ == change_before_key_) change_();
    return headless_.WaitForKey();
  }
  void SoundBell() override { headless_.SoundBell(); }
  bool GetCapsLock() override { return headless_.GetCapsLock(); }
  void SwitchCapsLockOn() override { headless_.SwitchCapsLockOn(); }
  void EndIfInterrupted() override { headless_.EndIfInterrupted(); }
  void ReleaseDisplay() override { headless_.ReleaseDisplay(); }
  void RestoreDisplay() override { headless_.RestoreDisplay(); }

 private:
  HeadlessPlatform headless_;
  std::size_t keys_given_ = 0;
  std::size_t change_before_key_;
  std::function<void()> change_;
};

struct ChangeCase {
  std::string name;
  std::function<void(const fs::path& folder)> change;
  Expected expected;
};

TEST(DamagedLessonFileTest, ALessonFileChangedWhileItPlays) {
  const std::string first = LessonBytes({"OLD PAGE ONE", ":RA", "OLD PAGE TWO", ":ET"});
  const std::string second = LessonBytes({"NEW PAGE ONE", ":RA", "NEW PAGE TWO", ":ET"});
  const std::vector<ChangeCase> cases = {
      // The file open for the lesson is the one it goes on reading.
      {"a new file renamed over it",
       [&](const fs::path& folder) {
         WriteFile(folder / "replacement", second);
         fs::rename(folder / "replacement", folder / "BAA");
       },
       Plays({{2, "OLD PAGE TWO"}, {22, kContinuePromptRow}})},
      {"removed", [](const fs::path& folder) { fs::remove(folder / "BAA"); },
       Plays({{2, "OLD PAGE TWO"}, {22, kContinuePromptRow}})},
      // Written in place, the same file holds the new records from then on.
      {"rewritten in place", [&](const fs::path& folder) { WriteFile(folder / "BAA", second); },
       Plays({{2, "NEW PAGE TWO"}, {22, kContinuePromptRow}})},
      // Cut to nothing: what follows reads as NUL records, empty lines down
      // from row 2 until the 26th row, which is not on the screen.
      {"cut to nothing", [](const fs::path& folder) { fs::resize_file(folder / "BAA", 0); },
       FatalInBaa("record 27: " + kRowPastTheScreen)},
  };
  for (const ChangeCase& c : cases) {
    testing::TemporaryFolder folder;
    WriteFile(folder.path() / "BAA", first);
    // Keys: B, A, then the space bar at the pause of page one: the change comes before it.
    ChangingPlatform platform("B A <Space>", 2, [&] { c.change(folder.path()); });
    Program program(platform, folder.path());
    const RunEnd end = program.Run();
    ExpectRun(end, program.console().screen(), c.expected, c.name);
  }
}

TEST(DamagedLessonFileTest, TheNextTimeTheLessonIsChosenItsNewContentPlays) {
  testing::TemporaryFolder folder;
  WriteFile(folder.path() / "BAA", LessonBytes({"OLD", ":ET"}));
  // B A plays the old lesson; the new one arrives at its end prompt; the
  // space bar leaves it and A plays it again.
  ChangingPlatform platform("B A <Space> A", 2, [&] {
    WriteFile(folder.path() / "replacement", LessonBytes({"NEW", ":ET"}));
    fs::rename(folder.path() / "replacement", folder.path() / "BAA");
  });
  Program program(platform, folder.path());
  ExpectRun(program.Run(), program.console().screen(), Plays({{1, "NEW"}, {22, kContinuePromptRow}}), "renamed over");
}

}  // namespace
}  // namespace tessalum

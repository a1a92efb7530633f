// Progress that lasts: the text a student's place is kept in, the check
// against the course it was made on, and the attempt replayed from it. The
// main test stops a run of the exercise lesson after every key in turn and
// resumes it, and every resumed run must end exactly as the run in one
// sitting did: the screen, the counts and the results reported.
#include "shell/progress.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <future>
#include <iterator>
#include <tuple>

#include "common/key_scripts/key_script.h"
#include "console/cell_view.h"
#include "headless/headless_platform.h"
#include "lesson/lesson_kinds.h"
#include "lesson/record.h"
#include "shell/program.h"
#include "tests/support/run_binary.h"

namespace tessalum {
namespace {

using namespace std::literals;

// A mistake in a test's own script fails here with the parser's message, before it can show up as
// a puzzling screen.
std::vector<Key> Keys(std::string_view script) {
  KeyScript parsed = ParseKeyScript(script);
  EXPECT_EQ(parsed.error, "");
  return parsed.keys;
}

TEST(ProgressTextTest, KeysRoundTripInTheirShortForm) {
  const std::vector<Key> keys = {CharacterKey('B'),  kSpaceKey,          kBackKey,
                                 CharacterKey('~'),  CharacterKey('^'),  ExtendedKey(scan_code::kF1),
                                 CharacterKey(0xe1), CharacterKey('\0'), ExtendedKey(0)};
  const std::string text = ProgressText("0123456789abcdef", keys);
  // Printable characters stand for themselves, a space included. Other characters are written as ~
  // and two hex digits, and extended keys as ^ and the scan code. The marks ~ and ^ are themselves
  // escaped, to ~7e and ~5e, so that neither can be read as the start of a code; ~00 and ^00 keep
  // the null character apart from extended key 0.
  EXPECT_EQ(text, "tessalum progress 1 0123456789abcdef B ~08~7e~5e^3b~e1~00^00\n");
  const SavedProgress saved = ReadProgress(text, "0123456789abcdef");
  EXPECT_EQ(saved.fit, SavedProgress::Fit::kFits);
  EXPECT_EQ(saved.keys, keys);
}

TEST(ProgressTextTest, OnlyAWholeProgressTextOfThisCourseFits) {
  using Fit = SavedProgress::Fit;
  const struct {
    std::string_view text;
    Fit fit;
  } cases[] = {
      {"tessalum progress 1 0123456789abcdef BC", Fit::kFits},
      {"tessalum progress 1 0123456789abcdef BC\r\n", Fit::kFits},
      {"tessalum progress 1 0123456789abcdef BC\r", Fit::kNotProgress},
      {"tessalum progress 1 0123456789abcdef B\0C\n"sv, Fit::kNotProgress},
      {"tessalum progress 1 0123456789abcdef BC\n\0"sv, Fit::kNotProgress},
      {"tessalum progress 1 0123456789abcdef \n", Fit::kFits},
      {"tessalum progress 1 fedcba9876543210 BC\n", Fit::kOtherCourse},
      {"tessalum progress 2 0123456789abcdef BC\n", Fit::kNotProgress},
      {"tessalum progress 1 0123456789abcde BC\n", Fit::kNotProgress},
      {"tessalum progress 1 0123456789abcdeX BC\n", Fit::kNotProgress},
      {"tessalum progress 1 0123456789abcdefBC\n", Fit::kNotProgress},
      {"tessalum progress 1 0123456789abcdef B~0\n", Fit::kNotProgress},
      {"tessalum progress 1 0123456789abcdef B~0G\n", Fit::kNotProgress},
      {"tessalum progress 1 0123456789abcdef B\tC\n", Fit::kNotProgress},
      {"tessalum progress 1 0123456789abcdef BC\n\n", Fit::kNotProgress},
      {":ET the start of a lesson file", Fit::kNotProgress},
      {"", Fit::kNotProgress},
  };
  for (const auto& c : cases) EXPECT_EQ(ReadProgress(c.text, "0123456789abcdef").fit, c.fit) << c.text;
}

TEST(ProgressTextTest, NoTextPastTheLimitIsRead) {
  const std::string header = "tessalum progress 1 0123456789abcdef ";
  const std::string longest = header + std::string(kLongestProgressText - header.size() - 1, 'B') + "\n";
  EXPECT_EQ(ReadProgress(longest, "0123456789abcdef").fit, SavedProgress::Fit::kFits);
  EXPECT_EQ(ReadProgress(longest + "B", "0123456789abcdef").fit, SavedProgress::Fit::kNotProgress);
}

TEST(CourseFingerprintTest, ChangesWithAnyByteOrFileOfTheCourseOnly) {
  testing::TemporaryFolder folder;
  const std::string empty = CourseFingerprint(folder.path());
  folder.Write("BAA", "");
  const std::string with_empty_file = CourseFingerprint(folder.path());
  EXPECT_NE(with_empty_file, empty) << "an empty lesson file is not a missing one";
  folder.Write("BAA", "|TEXT");
  const std::string with_text = CourseFingerprint(folder.path());
  EXPECT_NE(with_text, with_empty_file);
  // A file that is not one of the course's lessons must not cost students their place.
  folder.Write("notes.txt", "not a lesson");
  EXPECT_EQ(CourseFingerprint(folder.path()), with_text);
  // The new text has the same length and differs in one byte, so comparing sizes would not be
  // enough.
  folder.Write("BAA", "|TEXU");
  EXPECT_NE(CourseFingerprint(folder.path()), with_text);
  EXPECT_EQ(CourseFingerprint(folder.path()).size(), 16u);
}

// The player opens only regular files: a FIFO (which would hold up any
// reader until something wrote to it) is a missing lesson to the digest too.
TEST(CourseFingerprintTest, AFifoIsAMissingLessonFileAndHoldsNothingUp) {
  testing::TemporaryFolder folder;
  const std::string without = CourseFingerprint(folder.path());
  const std::filesystem::path fifo = folder.path() / "BAA";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  auto digest = std::async(std::launch::async, [&] { return CourseFingerprint(folder.path()); });
  if (digest.wait_for(10s) != std::future_status::ready) {
    // Lets the reader go, so that the test can end.
    const int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
    if (writer >= 0) ::close(writer);
    FAIL() << "the digest waited on the FIFO";
  }
  EXPECT_EQ(digest.get(), without);
}

// A keeper in memory, as a learning management system keeps progress.
class MemoryKeeper : public ProgressKeeper {
 public:
  // Holds the latest text kept, and nothing until the first Keep. Passing the same keeper to a
  // second Play is what makes that run resume.
  std::optional<std::string> saved;
  std::vector<std::string> dropped;
  // Answers are added up over all runs that share the keeper, so one reported again during a
  // replay shows as an extra entry.
  std::vector<std::tuple<std::string, int, char, char, bool>> answers;
  std::vector<std::tuple<int, int, int>> scores;
  int attempts_ended = 0;

  std::optional<std::string> SavedProgress() override { return saved; }
  void Keep(const std::string& progress) override { saved = progress; }
  void Dropped(const std::string& reason) override { dropped.push_back(reason); }
  void AnswerJudged(const JudgedAnswer& a) override {
    answers.emplace_back(a.lesson, a.question_no, a.given, a.correct, a.right);
  }
  void ScoreShown(const ShownScore& s) override { scores.emplace_back(s.correct, s.incorrect, s.unanswered); }
  void AttemptEnded() override { ++attempts_ended; }
};

// How a run ended, as far as the student can tell.
struct Played {
  std::string screen;
  std::array<int, 3> counts{};  // section 0: unanswered, correct, incorrect
  int bells = 0;
  bool operator==(const Played&) const = default;
};

// Starts nothing and returns false, so that a key at the closing screen cannot replace the test
// process.
bool NoProgramStarts(const std::filesystem::path&, const std::function<void()>&) { return false; }

// Plays the keys until they run out and returns what was left. Platform and program are new on
// each call, so only the keeper carries anything from one run to the next, and the bells are those
// of this run alone. Without a keeper the run starts at the main menu.
Played Play(const std::filesystem::path& course, std::vector<Key> keys, MemoryKeeper* keeper) {
  HeadlessPlatform platform(std::move(keys));
  Program program(platform, course, NoProgramStarts, keeper);
  program.Run();
  Played played{ScreenText(program.console().screen()), {}, platform.bells()};
  for (int i = 0; i < 3; ++i) played.counts[i] = program.lesson().state().ScoreTable[0].counts[i];
  return played;
}

// The keys of the kept text, in their short form.
std::string SavedKeys(const MemoryKeeper& keeper) {
  // The keys start after 20 characters of heading, 16 of fingerprint and one space, at offset 37.
  // With no keys the text is 38 long, because of its newline, and the result is empty.
  const std::size_t header = std::string_view("tessalum progress 1 ").size() + 16 + 1;
  const std::string text = keeper.saved.value_or("");
  EXPECT_TRUE(text.size() > header && text.ends_with('\n')) << text;
  return text.substr(header, text.size() - header - 1);
}

const std::filesystem::path kCourse = TESSALUM_COURSE_DIR;

// The number of questions of the built exercise lesson.
int ExerciseQuestions() {
  std::ifstream in(kCourse / "BCC", std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  int questions = 0;
  // Records have a fixed length and no separators are looked for, so the file is read as binary to
  // keep the offsets true. Each question record adds 1.
  for (std::size_t at = 0; at < bytes.size(); at += kRecordLength) {
    questions += IsQuestionRecord(std::string_view(bytes).substr(at, kRecordLength));
  }
  return questions;
}

// The exercise lesson from the main page: questions answered right, wrong
// and omitted, a key refused, the review of the omitted ones (one omitted
// again), the summary and the detail page after it.
std::string ExerciseScript() {
  std::string script = "B C X <Space>";
  // Questions 5, 10 and 15 are omitted; of the others, multiples of 3 get A and the rest E. So the
  // keys begin E, E, A, E, O. Each answer needs a Space to go on, an omission does not.
  for (int q = 1; q <= ExerciseQuestions(); ++q) {
    if (q % 5 == 0 && q <= 15) {  // three omitted, as the review's keys below expect
      script += " O";
    } else {
      script += std::string(" ") + (q % 3 == 0 ? 'A' : 'E') + " <Space>";
    }
  }
  // In the review the three omitted questions get A, O and D in that order. A fourth omission
  // above would put these keys out of step. The last A is pressed at the detail page.
  return script + " <Space> U A <Space> O D <Space> <Space> <Space> A";
}

TEST(ResumeTest, StoppingAfterAnyKeyAndResumingEndsAsOneSittingDoes) {
  const std::vector<Key> keys = Keys(ExerciseScript());
  MemoryKeeper whole;
  const Played in_one_sitting = Play(kCourse, keys, &whole);
  ASSERT_EQ(whole.scores.size(), 1u) << in_one_sitting.screen;
  // Guards the loop below: with a course that has hardly any questions it would pass while testing
  // little.
  ASSERT_GE(whole.answers.size(), 15u);
  // Both ends count: at 0 the first run gets no keys, and at keys.size() the second gets none and
  // has to rebuild the end from the kept text alone.
  for (std::size_t stop = 0; stop <= keys.size(); ++stop) {
    MemoryKeeper keeper;
    const Played first = Play(kCourse, {keys.begin(), keys.begin() + static_cast<long>(stop)}, &keeper);
    const Played resumed = Play(kCourse, {keys.begin() + static_cast<long>(stop), keys.end()}, &keeper);
    EXPECT_EQ(resumed.screen, in_one_sitting.screen) << "stopped after " << stop << " keys";
    EXPECT_EQ(resumed.counts, in_one_sitting.counts) << "stopped after " << stop << " keys";
    // The first run has already rung for the refused keys, so the sum is right only if replaying
    // them is silent.
    EXPECT_EQ(first.bells + resumed.bells, in_one_sitting.bells) << "a replay rings no bell";
    // The keeper has seen both runs, so an answer lost at the stop or reported again by the replay
    // would make the lists differ.
    EXPECT_EQ(keeper.answers, whole.answers) << "each answer reported once, stopped after " << stop;
    EXPECT_EQ(keeper.scores, whole.scores) << "stopped after " << stop;
    EXPECT_TRUE(keeper.dropped.empty());
  }
}

TEST(ResumeTest, AResumedRunShowsTheScreenLeftAtOnce) {
  MemoryKeeper keeper;
  // D is wrong for the second question, whose answer is A, so the run stops on a page that shows
  // the correct answer.
  const std::vector<Key> keys = Keys("B C <Space> E <Space> D");
  const Played left = Play(kCourse, keys, &keeper);
  const Played resumed = Play(kCourse, {}, &keeper);
  EXPECT_EQ(resumed.screen, left.screen);
  EXPECT_NE(resumed.screen.find("THE CORRECT ANSWER IS"), std::string::npos) << resumed.screen;
  EXPECT_EQ(resumed.bells, 0);
}

// The kept keys are those that lead from the main page to the present place, so the text does not
// grow with each lesson played. Leaving a lesson cuts it back to the key of its detail page, and
// the main page empties it.
TEST(ResumeTest, TheRecordStartsAgainAtEachMenuPage) {
  MemoryKeeper keeper;
  Play(kCourse, Keys("B C <Space> E"), &keeper);
  EXPECT_EQ(SavedKeys(keeper), "BC E");
  Play(kCourse, Keys("M"), &keeper);
  EXPECT_EQ(SavedKeys(keeper), "B") << "the detail page after the lesson";
  Play(kCourse, Keys("M A A <Space> M"), &keeper);
  EXPECT_EQ(SavedKeys(keeper), "A");
  Play(kCourse, Keys("M"), &keeper);
  EXPECT_EQ(SavedKeys(keeper), "");
  EXPECT_EQ(Play(kCourse, {}, &keeper), Play(kCourse, {}, nullptr));
}

TEST(ResumeTest, QuitConfirmedEndsTheAttempt) {
  MemoryKeeper keeper;
  Play(kCourse, Keys("B C <Space> E Q N"), &keeper);
  // A declined quit stays in the record as ordinary keys; the replay answers the question with N
  // again.
  EXPECT_EQ(SavedKeys(keeper), "BC EQN");
  EXPECT_EQ(keeper.attempts_ended, 0);
  Play(kCourse, Keys("Q Y"), &keeper);
  EXPECT_EQ(keeper.attempts_ended, 1);
  EXPECT_EQ(SavedKeys(keeper), "") << "kept at the closing screen's wait";
  EXPECT_EQ(Play(kCourse, {}, &keeper), Play(kCourse, {}, nullptr)) << "the next start is at the main menu";
}

TEST(ResumeTest, ProgressOfAnotherCourseOrDamagedIsDroppedWithItsReason) {
  testing::TemporaryFolder course;
  for (const std::string_view lesson : CourseLessonNames()) std::filesystem::copy(kCourse / lesson, course.path());
  MemoryKeeper keeper;
  Play(course.path(), Keys("B C <Space> E"), &keeper);
  course.Write("AA", "|CHANGED");
  const Played resumed = Play(course.path(), {}, &keeper);
  EXPECT_EQ(resumed, Play(course.path(), {}, nullptr));
  ASSERT_EQ(keeper.dropped.size(), 1u);
  EXPECT_NE(keeper.dropped[0].find("other lesson files"), std::string::npos) << keeper.dropped[0];
  EXPECT_EQ(SavedKeys(keeper), "BC E") << "kept until a key is typed on this course";
  Play(course.path(), Keys("B"), &keeper);
  EXPECT_EQ(SavedKeys(keeper), "B") << "replaced by the new attempt";
  keeper.saved = "tessalum progress 1 not hex";
  Play(course.path(), {}, &keeper);
  ASSERT_EQ(keeper.dropped.size(), 3u);
  EXPECT_NE(keeper.dropped[2].find("damaged"), std::string::npos) << keeper.dropped[2];
  EXPECT_EQ(keeper.saved, "tessalum progress 1 not hex");
}

// A text longer than any that is read back is never kept: the place stays
// where the record last fitted, and is kept again once it fits.
TEST(ResumeTest, APlaceIsNeverKeptPastTheLongestTextThatIsRead) {
  MemoryKeeper keeper;
  const std::string header = "tessalum progress 1 " + CourseFingerprint(kCourse) + " ";
  // Keys refused at the main page, up to the limit exactly.
  const std::string longest = header + std::string(kLongestProgressText - header.size() - 1, 'Z') + "\n";
  keeper.saved = longest;
  Play(kCourse, Keys("Z Z"), &keeper);
  EXPECT_TRUE(keeper.dropped.empty());
  EXPECT_EQ(keeper.saved.value_or("").size(), longest.size());
  EXPECT_TRUE(keeper.saved == longest) << "kept as it last fitted";
  Play(kCourse, Keys("B"), &keeper);
  EXPECT_EQ(SavedKeys(keeper), "B");
}

TEST(ResumeTest, OnlyTheScoredLessonReportsItsAnswers) {
  MemoryKeeper keeper;
  // The guided examples (B B) answer questions too.
  Play(kCourse, Keys("B B <Space> <Space> <Space> A B C D E M C <Space> B"), &keeper);
  ASSERT_EQ(keeper.answers.size(), 1u);
  EXPECT_EQ(keeper.answers[0], std::make_tuple(std::string("BCC"), 1, 'B', 'A', false));
  Play(kCourse, Keys("<Space> E"), &keeper);
  ASSERT_EQ(keeper.answers.size(), 2u);
  EXPECT_EQ(keeper.answers[1], std::make_tuple(std::string("BCC"), 2, 'E', 'C', false));
}

}  // namespace
}  // namespace tessalum

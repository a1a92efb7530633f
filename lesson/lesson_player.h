// The lesson player: reads a lesson file record by record as a script of text
// lines and commands, stops at its prompts, keeps the question bookkeeping,
// and reviews unanswered questions and shows the score afterwards.
//
// The prompts are stages of the reading loop: each stage hands the next step
// back to ReadOn's loop rather than calling it, so paging back and forth for
// hours never deepens the stack.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "console/console.h"
#include "console/run_end.h"
#include "lesson/commands.h"
#include "lesson/figure_descriptions.h"
#include "lesson/lesson_events.h"
#include "lesson/lesson_file.h"
#include "lesson/lesson_kinds.h"
#include "lesson/lesson_state.h"

namespace tessalum {

// The prompt of row kPromptRow that waits for the space bar: after a page, a
// verdict, and the message that a lesson file is missing.
inline const std::string kContinuePrompt = "PRESS SPACE BAR TO CONTINUE";

// How a lesson play ended.
enum class LessonOutcome {
  kNotFound,     // the file could not be opened; a notice was shown and acknowledged
  kEnded,        // the lesson came to its end
  kLeftForMenu,  // the student pressed M
};

// How the review of unanswered questions ended.
enum class ReviewOutcome { kDone, kRestartAsked };

class LessonPlayer {
 public:
  // `confirm_quit` asks whether the student really wishes to quit; it
  // returns only when the answer is no.
  LessonPlayer(Console& console, LessonFile& file, std::filesystem::path directory, std::function<void()> confirm_quit);
  LessonPlayer(const LessonPlayer&) = delete;
  LessonPlayer& operator=(const LessonPlayer&) = delete;

  // Plays the lesson from its first record until it ends or the student
  // leaves it; the file stays open.
  LessonOutcome PlayLesson(const LessonKind& lesson);
  // Offers to present each unanswered question once more.
  ReviewOutcome ReviewUnanswered();
  // The counts of section 0, until the space bar.
  void ScoreSummary();
  // Where the answers and the score of the lesson that ends with a score
  // are told; nowhere until this is called.
  void ReportTo(LessonEvents& events) { events_ = &events; }
  // No lesson is chosen any more.
  void ForgetLessonChoice() { state_.DetailChoice = AlgebraLesson::kNone; }

  const LessonState& state() const { return state_; }

 private:
  // What the reading loop does next.
  enum class Step {
    kReadNext,
    kDispatch,
    kContinuePrompt,
    kQuestionPrompt,
    kNextPage,
    kLeaveLesson,
    kStepBack,
    kRestart,
    // ReadOn returns: the last three say why.
    kReturn,
    kReturnToMenu,
    kReturnRestarted,
  };
  // Why ReadOn returned.
  enum class ReadOnEnd { kReturned, kLeftForMenu, kRestarted };

  ReadOnEnd ReadOn();
  // Takes one step of the reading and gives the next.
  Step TakeStep(Step step);
  Step ReadNext();
  Step Dispatch();
  // Carries out the command of the record just read.
  void PerformCommand(Command command);
  Step NextPage(bool leaving);
  Step StepBack();
  Step RestartLesson();
  [[noreturn]] void FatalEnd();
  [[noreturn]] void LessonFault(const std::string& problem);
  void AddLessonContext(RunEnd& end) const;

  Step ContinuePrompt();
  Step QuestionPrompt();
  Step Omit();
  Step Answer(const Key& key);
  Step NavigationKeys(const Key& key);

  void ReadRecord();
  void RegisterQuestion();
  int SectionOf(const std::string& record);
  QuestionEntry& Entry(int question_no);
  SectionScore& Section(int section_no);
  void ResetBookkeeping();
  void ShowNotFound();
  void PrintOnRow(int row, const std::string& text);
  // Waits at `prompt` for a key that `accepts` takes, ringing the bell for
  // every other; the lesson file may have changed while the student read.
  Key AwaitKey(Prompt prompt, const std::function<bool(const Key&)>& accepts);
  void EndLesson();
  bool ReviewHasUnanswered();
  ReadOnEnd ReviewQuestion(int question_no);

  Console& console_;
  LessonFile& file_;
  FigureDescriptions figure_descriptions_;  // the open lesson's, kept beside it
  std::filesystem::path directory_;
  std::function<void()> confirm_quit_;
  LessonState state_;
  LessonEvents no_events_;
  LessonEvents* events_ = &no_events_;
  bool scored_ = false;  // the lesson playing ends with a score
};

}  // namespace tessalum

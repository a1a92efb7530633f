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
#include "lesson/lesson_file.h"
#include "lesson/question_book.h"

namespace tessalum {

class LessonPlayer {
 public:
  // `confirm_quit` asks whether the student really wishes to quit; it
  // returns only when the answer is no.
  LessonPlayer(Console& console, LessonFile& file, std::filesystem::path directory, std::function<void()> confirm_quit);
  LessonPlayer(const LessonPlayer&) = delete;
  LessonPlayer& operator=(const LessonPlayer&) = delete;

  // Plays the lesson named by LessonFileName from its first record until it
  // ends (LastKey " ") or the student leaves it (LastKey "M"); the file stays
  // open. False when the file could not be opened: a notice has then been
  // shown and acknowledged, and nothing was played.
  bool PlayLesson();
  // Offers to present each unanswered question once more.
  void ReviewUnanswered();
  // The counts of section 0, until the space bar.
  void ScoreSummary();

  std::string LessonFileName;  // two or three letters; a trailing blank is not part of the name
  std::string LessonRecord;
  int RecordNo = 0;
  std::string CommandTag;
  int LessonEnded = 0;

  int QuestionNo = 0;
  int SectionNo = 0;
  QuestionTableType QuestionTable{};
  ScoreTableType ScoreTable{};
  int AnswerSettled = 0;
  int ReviewState = 0;        // 0 normal play; 1 reviewing, question open; 2 reviewing, question settled
  std::string CorrectAnswer;  // column 4 of the answer record at the question prompt
  std::string DetailChoice;   // "B" plays questions as guided examples

 private:
  // What the reading loop does next.
  enum class Step {
    kReadNext,
    kDispatch,
    kContinuePrompt,
    kQuestionPrompt,
    kNavigationKeys,
    kNextPage,
    kStepBack,
    kRestart,
    kReturn,
  };

  void ReadOn();
  Step Perform(Step step);
  Step ReadNext();
  Step Dispatch();
  Step DispatchOther();
  Step NextPage();
  Step StepBack();
  Step RestartLesson();
  [[noreturn]] void FatalEnd();
  [[noreturn]] void LessonFault(const std::string& problem);
  void AddLessonContext(RunEnd& end) const;

  Step ContinuePrompt();
  Step QuestionPrompt();
  Step Omit();
  Step Answer();
  Step NavigationKeys();

  void ReadRecord();
  void RegisterQuestion();
  int SectionOf(const std::string& record);
  QuestionEntry& Entry(int question_no);
  SectionScore& Section(int section_no);
  void ResetBookkeeping();
  void ShowNotFound();
  void PrintOnRow(int row, const std::string& text);
  // Waits for a key; the lesson file may have changed while the student read.
  void AwaitKey();
  bool ReviewHasUnanswered();
  void ReviewQuestion(int question_no);

  Console& console_;
  LessonFile& file_;
  std::filesystem::path directory_;
  std::function<void()> confirm_quit_;
};

}  // namespace tessalum

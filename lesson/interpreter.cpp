// The reading loop: records forward, the dispatch of command records, the
// page turn, the step back and the restart.
#include "console/escaped_text.h"
#include "console/run_end.h"
#include "lesson/commands.h"
#include "lesson/figures.h"
#include "lesson/lesson_player.h"
#include "lesson/record.h"

namespace tessalum {

// The console and the file are held by reference and must outlive the player.
LessonPlayer::LessonPlayer(Console& console, LessonFile& file, std::filesystem::path directory,
                           std::function<void()> confirm_quit)
    : console_(console), file_(file), directory_(std::move(directory)), confirm_quit_(std::move(confirm_quit)) {}

LessonOutcome LessonPlayer::PlayLesson(const LessonKind& lesson) {
  // The name is stored before the file is opened because the path, the notice of ShowNotFound and
  // the fault reports are all built from it.
  state_.LessonFileName = lesson.file_name;
  state_.DetailChoice = lesson.detail_choice;
  scored_ = lesson.review_after;
  console_.ShowNavHintOf(lesson.nav_hint);
  console_.screen().ClearScreen();
  if (!file_.Open(directory_ / state_.LessonFileName)) {
    ShowNotFound();
    return LessonOutcome::kNotFound;
  }
  figure_descriptions_ = ReadFigureDescriptions(directory_ / state_.LessonFileName);
  try {
    console_.ClearLessonArea();
    // The returned step is dropped: what counts here is the reset, and the loop below starts the
    // reading itself.
    RestartLesson();
    // Only a question record that this play has read itself is registered,
    // whatever an earlier play or review left in the buffer.
    for (;;) {
      const ReadOnEnd end = ReadOn();
      // The end is tested before the record is looked at. After a restart LessonEnded is false
      // again, so the loop simply reads on from record 1.
      if (state_.LessonEnded) {
        console_.ClearTextHalf();
        return end == ReadOnEnd::kLeftForMenu ? LessonOutcome::kLeftForMenu : LessonOutcome::kEnded;
      }
      if (IsQuestionRecord(state_.LessonRecord)) RegisterQuestion();
    }
  } catch (RunEnd& end) {
    // The exception is caught by reference and rethrown with a bare throw, so the caller receives
    // the same object with the record number added.
    AddLessonContext(end);
    throw;
  }
}

void LessonPlayer::AddLessonContext(RunEnd& end) const {
  // A fault while a lesson plays is reported with the record that caused it.
  if (end.source == RunEndSource::kLessonContent) {
    end.report = state_.LessonFileName + ": record " + std::to_string(state_.RecordNo) + ": " + end.report;
  }
}

void LessonPlayer::ShowNotFound() {
  PrintOnRow(12, "LESSON FILE " + state_.LessonFileName + " NOT FOUND");
  PrintOnRow(kPromptRow, kContinuePrompt);
  console_.WaitSpace();
}

Key LessonPlayer::AwaitKey(Prompt prompt, const std::function<bool(const Key&)>& accepts) {
  state_.WaitingAt = prompt;
  const Key key = console_.WaitForKeyIn(accepts);
  state_.WaitingAt = Prompt::kNone;
  file_.Forget();
  return key;
}

void LessonPlayer::EndLesson() {
  state_.LessonEnded = true;
  console_.MoveCursor(0, console_.CursorCol());
}

void LessonPlayer::PrintOnRow(int row, const std::string& text) { console_.PrintCentred(row, text); }

void LessonPlayer::RegisterQuestion() {
  ++state_.QuestionNo;
  // The count is raised first, so question 46 is reported here as one too many, before Entry would
  // call it outside the table.
  if (state_.QuestionNo > kMaxQuestions) LessonFault(TooManyQuestions());
  Entry(state_.QuestionNo).QuestionRecordNo = state_.RecordNo;
  state_.SectionNo = SectionOf(state_.LessonRecord);
}

int LessonPlayer::SectionOf(const std::string& record) {
  const int section = FieldWhole(record, field::kSection);
  // Called only for its range check: a section that the score table lacks ends in LessonFault, so
  // callers can index with the number returned.
  Section(section);
  return section;
}

QuestionEntry& LessonPlayer::Entry(int question_no) {
  if (question_no < 0 || question_no > kMaxQuestions) {
    LessonFault("question " + std::to_string(question_no) + " is outside the question table");
  }
  return state_.QuestionTable[static_cast<std::size_t>(question_no)];
}

SectionScore& LessonPlayer::Section(int section_no) {
  if (!IsSectionNo(section_no)) {
    LessonFault("question section " + std::to_string(section_no) + " is outside " + SectionRange());
  }
  return state_.ScoreTable[static_cast<std::size_t>(section_no)];
}

void LessonPlayer::ReadRecord() {
  // Checked at every record, so a long stretch without a prompt, forward or back, can still be
  // interrupted.
  console_.EndIfInterrupted();
  file_.Read(state_.RecordNo, state_.LessonRecord);
  // A description holds for its page's figure until the page is cleared.
  const auto description = figure_descriptions_.find(state_.RecordNo);
  if (description != figure_descriptions_.end()) console_.screen().DescribeFigure(description->second);
  state_.CommandTag = state_.LessonRecord.substr(0, field::kTag.width);
  // The flag is set on reading, not on dispatch, so it also holds when ReadNext returns to a
  // review without dispatching the record.
  if (state_.CommandTag == tag::kEnd) EndLesson();
}

LessonPlayer::ReadOnEnd LessonPlayer::ReadOn() {
  Step step = Step::kReadNext;
  for (;;) {
    switch (step) {
      case Step::kReturn: return ReadOnEnd::kReturned;
      case Step::kReturnToMenu: return ReadOnEnd::kLeftForMenu;
      case Step::kReturnRestarted: return ReadOnEnd::kRestarted;
      default: step = TakeStep(step);
    }
  }
}

LessonPlayer::Step LessonPlayer::TakeStep(Step step) {
  switch (step) {
    case Step::kReadNext: return ReadNext();
    case Step::kDispatch: return Dispatch();
    case Step::kContinuePrompt: return ContinuePrompt();
    case Step::kQuestionPrompt: return QuestionPrompt();
    case Step::kNextPage: return NextPage(false);
    case Step::kLeaveLesson: return NextPage(true);
    case Step::kStepBack: return StepBack();
    case Step::kRestart: return RestartLesson();
    case Step::kReturn:
    case Step::kReturnToMenu:
    case Step::kReturnRestarted: break;
  }
  return Step::kReturn;
}

LessonPlayer::Step LessonPlayer::ReadNext() {
  ++state_.RecordNo;
  ReadRecord();
  // In a review, the first record read after the question is settled ends the reading. It is
  // neither printed nor performed, and the stage goes back to open for the next question.
  if (state_.ReviewState == ReviewStage::kQuestionSettled) {
    state_.ReviewState = ReviewStage::kQuestionOpen;
    return Step::kReturn;
  }
  if (IsCommandRecord(state_.LessonRecord)) return Step::kDispatch;
  // The cursor row is that of the last text line, so text goes one below it: row 0 after a kToTop
  // command gives row 1, and kRowAfterPageTurn gives row 2.
  console_.LocateCursor(console_.CursorRow() + 1, 1);
  console_.screen().PutLine(state_.LessonRecord);
  return Step::kReadNext;
}

LessonPlayer::Step LessonPlayer::Dispatch() {
  const CommandRule* rule = CommandRuleOf(state_.LessonRecord);
  // FatalEnd throws, so rule is not null from here on.
  if (rule == nullptr) FatalEnd();
  // The row must be set before PerformCommand, which writes a label at the cursor's current row.
  if (rule->row == RowEffect::kToTop) console_.MoveCursor(0, console_.CursorCol());
  if (rule->row == RowEffect::kToLabelRow) {
    console_.MoveCursor(FieldWhole(state_.LessonRecord, field::kLabelRow), console_.CursorCol());
  }
  PerformCommand(rule->command);
  switch (rule->stop) {
    case Stop::kReadsOn: return Step::kReadNext;
    case Stop::kContinuePrompt: return Step::kContinuePrompt;
    case Stop::kQuestionPrompt: return Step::kQuestionPrompt;
    // ReadOn returns with the question still in LessonRecord, which is where PlayLesson looks to
    // register it.
    case Stop::kQuestionRecord: return Step::kReturn;
  }
  return Step::kReadNext;
}

void LessonPlayer::PerformCommand(Command command) {
  Screen& screen = console_.screen();
  const std::string& record = state_.LessonRecord;
  switch (command) {
    case Command::kQuestion: console_.ClearTextHalf(); break;
    case Command::kClear: console_.ClearLessonArea(); break;
    // The record's own points are drawn as a polyline besides the fixed circle.
    case Command::kCircle:
      DrawFixedCircle(screen);
      DrawPolyline(screen, record);
      break;
    case Command::kPolyline: DrawPolyline(screen, record); break;
    case Command::kGrid: DrawGrid(screen, record); break;
    case Command::kLabel:
      console_.OverlayText(console_.CursorRow(), FieldWhole(record, field::kLabelColumnOffset) + kLabelColumnOrigin,
                           FieldText(record, field::kLabelText));
      break;
    case Command::kHome: console_.MoveCursor(console_.CursorRow(), 1); break;
    case Command::kEnd: EndLesson(); break;
    case Command::kPause:
    case Command::kAnswer:
    case Command::kTop: break;
  }
}

LessonPlayer::Step LessonPlayer::NextPage(bool leaving) {
  if (leaving || state_.CommandTag == tag::kEnd) EndLesson();
  console_.ClearLessonArea();
  // Both ways of ending clear the page; only the step tells PlayLesson whether the student left or
  // the lesson ran out.
  if (state_.LessonEnded) return leaving ? Step::kReturnToMenu : Step::kReturn;
  console_.LocateCursor(kRowAfterPageTurn, console_.CursorCol());
  return Step::kReadNext;
}

// With page ends at records 10, 20 and 30 and the student at 30, reading goes back past 20 and
// stops at 10. ReadNext then counts up to 11, so the page from 11 to 20 is shown again. From 20 it
// passes 10 and reaches 0, and the lesson starts again at record 1.
LessonPlayer::Step LessonPlayer::StepBack() {
  // Back past the start of this page and the whole page before it, to the
  // record that ended the page before that.
  int page_ends_passed = 0;
  console_.ClearLessonArea();
  for (;;) {
    --state_.RecordNo;
    if (state_.RecordNo == 0) {
      console_.ClearLessonArea();
      console_.MoveCursor(0, console_.CursorCol());
      return Step::kReadNext;
    }
    ReadRecord();
    if (state_.CommandTag == tag::kTop || state_.CommandTag == tag::kClear) console_.screen().ClearScreen();
    if (IsQuestionRecord(state_.LessonRecord)) {
      state_.SectionNo = SectionOf(state_.LessonRecord);
      // Passing a question backwards undoes it: its outcome leaves the section's count and its
      // number is freed, so that reading forward registers it under the same number. Entry needs
      // the number before it is lowered. AnswerSettled speaks only for the latest question, which
      // may not be counted yet; those further back are taken as settled, hence the true below.
      if (state_.AnswerSettled) {
        TakeOneOff(Section(state_.SectionNo).counts[static_cast<std::size_t>(Entry(state_.QuestionNo).Outcome)]);
      }
      --state_.QuestionNo;
      state_.AnswerSettled = true;
    }
    if (!IsPageEnd(state_.LessonRecord)) {
      console_.MoveCursor(0, console_.CursorCol());
      continue;
    }
    if (page_ends_passed == 1) {
      console_.ClearLessonArea();
      return Step::kReadNext;
    }
    page_ends_passed = 1;
  }
}

LessonPlayer::Step LessonPlayer::RestartLesson() {
  console_.ClearLessonArea();
  // Restarting from an open review question only ends the review. The tables and RecordNo stay as
  // they are, and kRestarted tells the caller what happened.
  if (state_.ReviewState == ReviewStage::kQuestionOpen) {
    state_.ReviewState = ReviewStage::kNotReviewing;
    return Step::kReturnRestarted;
  }
  console_.ShowStatusLines();
  console_.ClearLessonArea();
  ResetBookkeeping();
  return Step::kReturnRestarted;
}

void LessonPlayer::ResetBookkeeping() {
  state_.QuestionTable = {};
  state_.ScoreTable = {};
  state_.SectionNo = 0;
  // ReadNext counts up before it reads, so 0 makes record 1 the next one.
  state_.RecordNo = 0;
  state_.LessonEnded = false;
  state_.QuestionNo = 0;
  state_.ReviewState = ReviewStage::kNotReviewing;
}

void LessonPlayer::FatalEnd() { LessonFault("unrecognised command '" + EscapedBytes(state_.CommandTag) + "'"); }

// The problem text need not name the record: kLessonContent as the source makes AddLessonContext
// put the file name and record number in front of it. The file is closed before the throw, so
// nothing more can be read from it afterwards.
void LessonPlayer::LessonFault(const std::string& problem) {
  Screen& screen = console_.screen();
  screen.ClearScreen();
  screen.SetCursor(1, 1);
  screen.PutLine(" 0");
  file_.Close();
  throw RunEnd{kExitFatal, problem, RunEndSource::kLessonContent};
}

}  // namespace tessalum

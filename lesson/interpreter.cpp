// The reading loop: records forward, the dispatch of command records, the
// page turn, the step back and the restart.
#include "console/escaped_text.h"
#include "console/run_end.h"
#include "lesson/figures.h"
#include "lesson/lesson_player.h"
#include "lesson/record.h"

namespace tessalum {

namespace {

// Trailing blanks are not part of a file name.
std::string FileNameOf(const std::string& lesson_file_name) {
  const std::size_t end = lesson_file_name.find_last_not_of(' ');
  return end == std::string::npos ? std::string() : lesson_file_name.substr(0, end + 1);
}

}  // namespace

LessonPlayer::LessonPlayer(Console& console, LessonFile& file, std::filesystem::path directory,
                           std::function<void()> confirm_quit)
    : console_(console), file_(file), directory_(std::move(directory)), confirm_quit_(std::move(confirm_quit)) {}

bool LessonPlayer::PlayLesson() {
  console_.screen().ClearScreen();
  if (!file_.Open(directory_ / FileNameOf(LessonFileName))) {
    ShowNotFound();
    return false;
  }
  try {
    console_.ClearLessonArea();
    console_.LastKey = CharacterKey('R');
    RestartLesson();
    for (;;) {
      if (LessonEnded == 1) {
        console_.ClearTextHalf();
        return true;
      }
      if (IsQuestionRecord(LessonRecord)) RegisterQuestion();
      ReadOn();
    }
  } catch (RunEnd& end) {
    AddLessonContext(end);
    throw;
  }
}

void LessonPlayer::AddLessonContext(RunEnd& end) const {
  // A fault while a lesson plays is reported with the record that caused it.
  if (end.exit_status == kExitFatal) {
    end.report = FileNameOf(LessonFileName) + ": record " + std::to_string(RecordNo) + ": " + end.report;
  }
}

void LessonPlayer::ShowNotFound() {
  PrintOnRow(12, "LESSON FILE " + FileNameOf(LessonFileName) + " NOT FOUND");
  PrintOnRow(22, "PRESS SPACE BAR TO CONTINUE");
  console_.WaitSpace();
}

void LessonPlayer::AwaitKey() {
  console_.WaitKey();
  file_.Forget();
}

void LessonPlayer::PrintOnRow(int row, const std::string& text) {
  console_.CursorRow = row - 1;
  console_.LineText = text;
  console_.PrintCentred();
}

void LessonPlayer::RegisterQuestion() {
  ++QuestionNo;
  if (QuestionNo > kMaxQuestions) LessonFault("more than 45 questions");
  Entry(QuestionNo).QuestionRecordNo = RecordNo;
  SectionNo = SectionOf(LessonRecord);
}

int LessonPlayer::SectionOf(const std::string& record) {
  const int section = FieldWhole(record, field::kSection);
  Section(section);
  return section;
}

QuestionEntry& LessonPlayer::Entry(int question_no) {
  if (question_no < 0 || question_no > kMaxQuestions) {
    LessonFault("question " + std::to_string(question_no) + " is outside the question table");
  }
  return QuestionTable[static_cast<std::size_t>(question_no)];
}

SectionScore& LessonPlayer::Section(int section_no) {
  if (section_no < 0 || section_no >= kSections) {
    LessonFault("question section " + std::to_string(section_no) + " is outside 0 to 15");
  }
  return ScoreTable[static_cast<std::size_t>(section_no)];
}

void LessonPlayer::ReadRecord() {
  console_.EndIfInterrupted();
  file_.Read(RecordNo, LessonRecord);
  CommandTag = LessonRecord.substr(0, field::kTag.width);
  if (CommandTag == tag::kEnd) {
    LessonEnded = 1;
    console_.CursorRow = 0;
  }
}

void LessonPlayer::ReadOn() {
  Step step = Step::kReadNext;
  while (step != Step::kReturn) step = Perform(step);
}

LessonPlayer::Step LessonPlayer::Perform(Step step) {
  switch (step) {
    case Step::kReadNext: return ReadNext();
    case Step::kDispatch: return Dispatch();
    case Step::kContinuePrompt: return ContinuePrompt();
    case Step::kQuestionPrompt: return QuestionPrompt();
    case Step::kNavigationKeys: return NavigationKeys();
    case Step::kNextPage: return NextPage();
    case Step::kStepBack: return StepBack();
    case Step::kRestart: return RestartLesson();
    case Step::kReturn: break;
  }
  return Step::kReturn;
}

LessonPlayer::Step LessonPlayer::ReadNext() {
  ++RecordNo;
  ReadRecord();
  if (ReviewState == 2) {
    ReviewState = 1;
    return Step::kReturn;
  }
  if (IsCommandRecord(LessonRecord)) return Step::kDispatch;
  ++console_.CursorRow;
  console_.CursorCol = 1;
  console_.LocateCursor();
  console_.screen().PutLine(LessonRecord);
  return Step::kReadNext;
}

LessonPlayer::Step LessonPlayer::Dispatch() {
  Screen& screen = console_.screen();
  if (CommandTag == tag::kPause) {
    console_.CursorRow = 0;
    return Step::kContinuePrompt;
  }
  if (CommandTag == tag::kAnswer) {
    console_.CursorRow = 0;
    return Step::kQuestionPrompt;
  }
  if (IsQuestionRecord(LessonRecord)) {
    console_.ClearTextHalf();
    return Step::kReturn;
  }
  if (CommandTag == tag::kClear) {
    console_.ClearLessonArea();
    return Step::kReadNext;
  }
  if (CommandTag == tag::kTop) {
    console_.CursorRow = 0;
    return Step::kReadNext;
  }
  if (CommandTag == tag::kCircle) {
    DrawFixedCircle(screen);
    CommandTag = tag::kPolyline;
    console_.CursorRow = 0;
  }
  if (CommandTag == tag::kPolyline) {
    DrawPolyline(screen, LessonRecord);
    return Step::kReadNext;
  }
  if (CommandTag == tag::kGrid) {
    DrawGrid(screen, LessonRecord);
    return Step::kReadNext;
  }
  console_.CursorRow = 0;
  return DispatchOther();
}

LessonPlayer::Step LessonPlayer::DispatchOther() {
  if (CommandTag == tag::kLabel) {
    console_.CursorRow = FieldWhole(LessonRecord, field::kLabelRow);
    console_.CursorCol = FieldWhole(LessonRecord, field::kLabelColumnOffset) + kLabelColumnOrigin;
    console_.OverlayText(FieldText(LessonRecord, field::kLabelText));
    return Step::kReadNext;
  }
  if (CommandTag == tag::kHome) {
    console_.CursorCol = 1;
    return Step::kReadNext;
  }
  if (CommandTag == tag::kEnd) {
    LessonEnded = 1;
    console_.CursorRow = 0;
    return Step::kContinuePrompt;
  }
  FatalEnd();
}

LessonPlayer::Step LessonPlayer::NextPage() {
  if (console_.LastKey == CharacterKey('M') || CommandTag == tag::kEnd) {
    LessonEnded = 1;
    console_.CursorRow = 0;
  }
  console_.ClearLessonArea();
  if (LessonEnded == 1) return Step::kReturn;
  console_.CursorRow = 1;
  console_.LocateCursor();
  return Step::kReadNext;
}

LessonPlayer::Step LessonPlayer::StepBack() {
  // Back past the start of this page and the whole page before it, to the
  // record that ended the page before that.
  int page_ends_passed = 0;
  console_.ClearLessonArea();
  for (;;) {
    --RecordNo;
    if (RecordNo == 0) {
      console_.ClearLessonArea();
      console_.CursorRow = 0;
      return Step::kReadNext;
    }
    ReadRecord();
    if (CommandTag == tag::kTop || CommandTag == tag::kClear) console_.screen().ClearScreen();
    if (IsQuestionRecord(LessonRecord)) {
      SectionNo = SectionOf(LessonRecord);
      if (AnswerSettled == 1) {
        std::int16_t& count = Section(SectionNo).counts[static_cast<std::size_t>(Entry(QuestionNo).Outcome)];
        count = count > 0 ? static_cast<std::int16_t>(count - 1) : std::int16_t{0};
      }
      --QuestionNo;
      AnswerSettled = 1;
    }
    if (!IsPageEnd(LessonRecord)) {
      console_.CursorRow = 0;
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
  if (ReviewState == 1) {
    ReviewState = 0;
    return Step::kReturn;
  }
  console_.ShowStatusLines();
  console_.ClearLessonArea();
  ResetBookkeeping();
  return Step::kReturn;
}

void LessonPlayer::ResetBookkeeping() {
  QuestionTable = {};
  ScoreTable = {};
  SectionNo = 0;
  RecordNo = 0;
  LessonEnded = 0;
  QuestionNo = 0;
  ReviewState = 0;
}

void LessonPlayer::FatalEnd() { LessonFault("unrecognised command '" + EscapedBytes(CommandTag) + "'"); }

void LessonPlayer::LessonFault(const std::string& problem) {
  Screen& screen = console_.screen();
  screen.ClearScreen();
  screen.SetCursor(1, 1);
  screen.PutLine(" 0");
  file_.Close();
  throw RunEnd{kExitFatal, problem};
}

}  // namespace tessalum

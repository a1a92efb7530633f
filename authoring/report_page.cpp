/*
 * Builds the class report as one HTML string, each section made by its own function and joined in
 * reading order. ClassReportOfFiles drives the whole path: it reads the course, stops if that has
 * errors, reads the results against it, then makes the report and its page. The sections only read
 * the ClassReport, reaching the course, questions and student records through its pointers, so
 * those have to outlive the page's making. Text from files is escaped where a section puts it into
 * markup, not beforehand.
 */
#include "authoring/report_page.h"

#include <algorithm>
#include <array>

#include "authoring/html_text.h"

namespace tessalum::authoring {

namespace {

// Caps the table of common mistakes only; the table of each question still lists its wrong letters
// in full.
constexpr std::size_t kMostCommonShown = 10;
constexpr int kScoreBins = 10;  // of 10 percentage points each, the last with 100

// Goes into the style element as it stands. The print rules keep a table row on one sheet and a
// heading with what follows it.
constexpr std::string_view kStyle = R"(
body { font-family: sans-serif; margin: 2em auto; max-width: 60em; color: #000; background: #fff; line-height: 1.35; }
h1 { font-size: 1.6em; margin-bottom: 0.2em; }
h2 { font-size: 1.25em; margin-top: 1.6em; border-bottom: 1px solid #888; }
table { border-collapse: collapse; width: 100%; margin: 0.5em 0; }
th, td { border: 1px solid #aaa; padding: 0.25em 0.45em; text-align: left; vertical-align: top; }
th { background: #eee; }
td.number, th.number { text-align: right; white-space: nowrap; }
.question-text { color: #333; font-size: 0.9em; }
.unnamed { color: #555; font-style: italic; }
ul.choices { margin: 0; padding-left: 1.2em; }
svg text { font-family: sans-serif; }
@media print {
  body { margin: 0; max-width: none; font-size: 10pt; }
  h2 { break-after: avoid; }
  tr { break-inside: avoid; }
  th { background: none; }
}
)";

// A share as a whole percent, rounded half up; "-" of nothing.
std::string Percent(int part, int whole) {
  if (whole <= 0) return "-";
  // Adding half the divisor before dividing rounds without floating point: 1 of 8 gives (200 + 8)
  // / 16 = 13, for 12.5 percent.
  return std::to_string((part * 200 + whole) / (whole * 2)) + "%";
}

// `text` is taken as finished markup, so that a cell can hold a list or a line break. Anything
// that may contain '<' or '&' has to be escaped before it comes here.
std::string Cell(std::string_view text, bool number = false) {
  return std::string(number ? "<td class=\"number\">" : "<td>") + std::string(text) + "</td>";
}

// Returns markup with the topic already escaped, such as "12 (PERCENT)"; escaping it again would
// show the entities to the reader.
std::string QuestionName(const ExerciseQuestion& question) {
  return std::to_string(question.number) + (question.topic.empty() ? "" : " (" + HtmlEscaped(question.topic) + ")");
}

std::string MistakeText(const WrongChoice& choice) {
  if (choice.mistake.empty()) return "<span class=\"unnamed\">no mistake named in the source</span>";
  return HtmlEscaped(choice.mistake);
}

// Takes the rows in the order the report holds them and does no sorting, so the cut after the
// first ten relies on that order. The share is of the students who answered the question, not of
// the whole class.
std::string MostCommonMistakes(const ClassReport& report) {
  std::string html = "<h2>The most common mistakes</h2>\n";
  if (report.mistakes.empty()) return html + "<p>No wrong answer was given.</p>\n";
  html +=
      "<table><tr><th>Question</th><th>Letter</th><th class=\"number\">Chosen by</th><th>The mistake it "
      "shows</th></tr>\n";
  for (std::size_t i = 0; i < std::min(kMostCommonShown, report.mistakes.size()); ++i) {
    const ClassMistake& mistake = report.mistakes[i];
    html += "<tr>" + Cell(QuestionName(*mistake.question->question)) + Cell(std::string(1, mistake.choice.letter)) +
            Cell(std::to_string(mistake.choice.chosen) + " of " + std::to_string(mistake.question->answered) + " (" +
                     Percent(mistake.choice.chosen, mistake.question->answered) + ")",
                 true) +
            Cell(MistakeText(mistake.choice)) + "</tr>\n";
  }
  return html + "</table>\n";
}

// How many students scored in each tenth of the percentage scale.
std::array<int, kScoreBins> ScoreBins(const ClassReport& report) {
  std::array<int, kScoreBins> bins{};
  const int questions = static_cast<int>(report.course->questions.size());
  for (const StudentSummary& student : report.students) {
    // The percentage is of the course's questions, so one left unanswered lowers it, and the
    // fraction is cut off: 7 of 9 is 77 and lands in bin 7. A course without questions puts its
    // students in bin 0 instead of dividing by zero.
    const int percent = questions > 0 ? student.right * 100 / questions : 0;
    // A full score gives 100 / 10 = 10, one past the last bin, so it is held to bin 9 with the
    // nineties.
    ++bins[static_cast<std::size_t>(std::min(percent / 10, kScoreBins - 1))];
  }
  return bins;
}

std::string ScorePlot(const ClassReport& report) {
  const std::array<int, kScoreBins> bins = ScoreBins(report);
  // At least 1, so that a class without students does not make the bar heights divide by zero.
  const int most = std::max(1, *std::max_element(bins.begin(), bins.end()));
  constexpr int kLeft = 40, kTop = 20, kBarWidth = 48, kHeight = 160, kGap = 6;
  // With ten bins this is 40 + 10 * 54 + 10 = 590 pixels: the left margin, a bar and gap for each
  // bin, and a margin on the right.
  const int width = kLeft + kScoreBins * (kBarWidth + kGap) + 10;
  std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(width) + "\" height=\"" +
                    std::to_string(kTop + kHeight + 50) + "\" role=\"img\" aria-labelledby=\"plot-title\">\n";
  // The same counts in words, for readers who can't see the bars: aria-labelledby above names the
  // title element that holds them. It reads like "0 at 0-9%, 2 at 10-19%", ending in "90-100%".
  std::string described;
  for (int i = 0; i < kScoreBins; ++i) {
    described += (i ? ", " : "") + std::to_string(bins[static_cast<std::size_t>(i)]) + " at " + std::to_string(i * 10) +
                 (i + 1 < kScoreBins ? "-" + std::to_string(i * 10 + 9) : std::string("-100")) + "%";
  }
  svg += "<title id=\"plot-title\">Students by score: " + described + "</title>\n";
  svg += "<line x1=\"" + std::to_string(kLeft - 4) + "\" y1=\"" + std::to_string(kTop + kHeight) + "\" x2=\"" +
         std::to_string(width - 6) + "\" y2=\"" + std::to_string(kTop + kHeight) + "\" stroke=\"#000\"/>\n";
  svg += "<text x=\"4\" y=\"" + std::to_string(kTop + kHeight / 2) + "\" font-size=\"12\">" + "students</text>\n";
  for (int i = 0; i < kScoreBins; ++i) {
    const int count = bins[static_cast<std::size_t>(i)];
    // Heights are relative to the fullest bin, which takes all 160 pixels. If that bin has 4
    // students, a bin with 1 gets 40.
    const int bar = count * kHeight / most;
    const int x = kLeft + i * (kBarWidth + kGap);
    // SVG counts y downwards, so a bar starts at the baseline less its height: one of 40 pixels
    // starts at 20 + 160 - 40 = 140 and ends on the axis at 180.
    svg += "<rect x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(kTop + kHeight - bar) + "\" width=\"" +
           std::to_string(kBarWidth) + "\" height=\"" + std::to_string(bar) + "\" fill=\"#555\"/>\n";
    // The count sits 4 pixels above its bar. Over the tallest bar that is y 16, inside the top
    // margin, and an empty bin still shows its 0 just above the axis.
    svg += "<text x=\"" + std::to_string(x + kBarWidth / 2) + "\" y=\"" + std::to_string(kTop + kHeight - bar - 4) +
           "\" font-size=\"12\" text-anchor=\"middle\">" + std::to_string(count) + "</text>\n";
    svg += "<text x=\"" + std::to_string(x + kBarWidth / 2) + "\" y=\"" + std::to_string(kTop + kHeight + 16) +
           "\" font-size=\"11\" text-anchor=\"middle\">" + std::to_string(i * 10) + "-" +
           (i + 1 < kScoreBins ? std::to_string(i * 10 + 9) : std::string("100")) + "%</text>\n";
  }
  svg += "<text x=\"" + std::to_string(kLeft + kScoreBins * (kBarWidth + kGap) / 2) + "\" y=\"" +
         std::to_string(kTop + kHeight + 38) + "\" font-size=\"12\" text-anchor=\"middle\">score</text>\n";
  return "<h2>Scores</h2>\n<figure>\n" + svg + "</svg>\n</figure>\n";
}

// One row for each question summary. The share of right answers is out of those who answered, so a
// question nobody answered shows "-" and not 0%.
std::string Questions(const ClassReport& report) {
  std::string html =
      "<h2>Each question</h2>\n<table><tr><th>Question</th><th class=\"number\">Answered</th><th "
      "class=\"number\">Right</th><th>Each wrong letter: how many chose it, and the mistake it shows</th></tr>\n";
  for (const QuestionSummary& summary : report.questions) {
    std::string choices = "<ul class=\"choices\">";
    for (const WrongChoice& choice : summary.wrong) {
      // The count here is a plain number; MistakeText returns markup that is already escaped and
      // goes in as it is.
      choices += "<li>" + std::string(1, choice.letter) + ": " + std::to_string(choice.chosen) + " - " +
                 MistakeText(choice) + "</li>";
    }
    choices += "</ul>";
    html +=
        "<tr>" +
        Cell(QuestionName(*summary.question) + "<div class=\"question-text\">" + HtmlEscaped(summary.question->text) +
             " (answer " + std::string(1, summary.question->key) + ")</div>") +
        Cell(std::to_string(summary.answered), true) + Cell(Percent(summary.right, summary.answered), true) +
        Cell(choices) + "</tr>\n";
  }
  return html + "</table>\n";
}

std::string Topics(const ClassReport& report) {
  std::string html =
      "<h2>Each topic</h2>\n<table><tr><th>Topic</th><th class=\"number\">Questions</th><th "
      "class=\"number\">Answers</th><th class=\"number\">Right</th></tr>\n";
  for (const TopicSummary& topic : report.topics) {
    // Questions that name no topic have an empty topic string, which would otherwise leave the
    // cell blank.
    html += "<tr>" + Cell(topic.topic.empty() ? "(none named)" : HtmlEscaped(topic.topic)) +
            Cell(std::to_string(topic.questions), true) + Cell(std::to_string(topic.answered), true) +
            Cell(Percent(topic.right, topic.answered), true) + "</tr>\n";
  }
  return html + "</table>\n";
}

// The score is out of the course's questions, unlike the share in the opening paragraph: 6 right
// among 8 answers to a lesson of 10 shows 60% here, while that student alone would make 75% there.
std::string Students(const ClassReport& report) {
  const int questions = static_cast<int>(report.course->questions.size());
  std::string html =
      "<h2>Each student</h2>\n<table><tr><th>Student</th><th>From</th><th class=\"number\">Score</th><th>Wrong "
      "(the letter given)</th><th>Not answered</th></tr>\n";
  for (const StudentSummary& student : report.students) {
    std::string wrong;
    for (const StudentAnswer& answer : student.wrong) {
      wrong += (wrong.empty() ? "" : ", ") + std::to_string(answer.question_no) + " (" +
               HtmlEscaped(std::string(1, answer.given)) + ")";
    }
    std::string unanswered;
    for (const int q : student.unanswered) unanswered += (unanswered.empty() ? "" : ", ") + std::to_string(q);
    const StudentRecord& record = *student.student;
    std::string from = HtmlEscaped(record.source);
    if (!record.date.empty()) from += "<br>" + HtmlEscaped(record.date);
    // The answers of an unfinished play still count in the report; this line only tells the
    // teacher that the student had not yet reached the score.
    if (!record.finished) from += "<br>(score not yet shown)";
    html += "<tr>" + Cell(HtmlEscaped(record.name)) + Cell(from) +
            Cell(std::to_string(student.right) + " of " + std::to_string(questions) + " (" +
                     Percent(student.right, questions) + ")",
                 true) +
            Cell(wrong.empty() ? "-" : wrong) + Cell(unanswered.empty() ? "-" : unanswered) + "</tr>\n";
  }
  return html + "</table>\n";
}

// The heading is written even when nothing was left out, since the opening paragraph sends the
// reader to this section.
std::string LeftOutFiles(const ClassReport& report) {
  std::string html = "<h2>Left out</h2>\n";
  if (report.results->left_out.empty()) return html + "<p>Nothing: every file given was read whole.</p>\n";
  html += "<table><tr><th>File</th><th>Why</th></tr>\n";
  for (const LeftOut& left : report.results->left_out) {
    html += "<tr>" + Cell(HtmlEscaped(left.source)) + Cell(HtmlEscaped(left.why)) + "</tr>\n";
  }
  return html + "</table>\n";
}

std::string Overview(const ClassReport& report) {
  const int questions = static_cast<int>(report.course->questions.size());
  int right = 0;
  int answers = 0;
  for (const StudentSummary& student : report.students) {
    right += student.right;
    // Counts the answers given, not the questions asked, so the percentage below measures right
    // answers among those given and is "-" when there are none.
    answers += static_cast<int>(student.student->answers.size());
  }
  return "<p>" + std::to_string(report.students.size()) + " students, " + std::to_string(questions) + " questions; " +
         std::to_string(answers) + " answers, " + Percent(right, answers) + " of them right; " +
         std::to_string(report.results->left_out.size()) + " left out (see the end).</p>\n";
}

}  // namespace

// The title is escaped at both of its uses because it contains a file name, while the sections
// arrive as finished markup. The charset has to stay UTF-8, the encoding the question text was
// converted to.
std::string ClassReportPage(const ClassReport& report) {
  const std::string title = "Class report: " + report.course->exercises;
  return "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>" + HtmlEscaped(title) +
         "</title>\n<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<style>" +
         std::string(kStyle) + "</style>\n</head>\n<body>\n<h1>" + HtmlEscaped(title) + "</h1>\n" + Overview(report) +
         MostCommonMistakes(report) + ScorePlot(report) + Questions(report) + Topics(report) + Students(report) +
         LeftOutFiles(report) + "</body>\n</html>\n";
}

ClassReportFile ClassReportOfFiles(const std::vector<GivenFile>& course_files,
                                   const std::vector<GivenFile>& result_files,
                                   const std::filesystem::path& replay_folder) {
  ClassReportFile file;
  const ReportCourse course = CourseOfFiles(course_files);
  if (!course.errors.empty()) {
    // One error to a line, with no line end after the last. Returning here leaves the page empty
    // and both counts at 0, and no result file is read.
    for (const std::string& line : course.errors) file.error += (file.error.empty() ? "" : "\n") + line;
    return file;
  }
  const ClassResults results = ReadClassResults(course, result_files, replay_folder);
  // The report refers to `course` and `results` rather than owning them. Both are locals that live
  // until the page string is complete, and only that string and the counts leave the function.
  file.page = ClassReportPage(MakeClassReport(course, results));
  file.students = results.students.size();
  file.left_out = results.left_out.size();
  return file;
}

}  // namespace tessalum::authoring

/*
 * Turns a compiled lesson into a printable HTML page in two stages. The first walks the
 * fixed-length records, gathers a question's text lines until its answer record, splits them into
 * heading, stem and choices, and then joins on the source notes by question number. The second
 * writes a section for each exercise, cutting its figure out of the screen that stands at the
 * exercise's number less one. The exercises and the screens must therefore come from the same
 * lesson, in the same order.
 */
#include "authoring/exercise_handout.h"

#include <algorithm>
#include <sstream>

#include "authoring/display_image.h"
#include "authoring/html_text.h"
#include "common/png/png_image.h"
#include "console/cp437.h"
#include "lesson/question_book.h"
#include "lesson/record.h"

namespace tessalum::authoring {

namespace {

// Trailing blanks are cut before the conversion, so an all-blank record becomes an empty string,
// the form that ReadQuestionLines tests for when it skips blank lines.
std::string Utf8Line(std::string_view record) {
  const std::size_t end = record.find_last_not_of(' ');
  std::string text;
  for (const char code : record.substr(0, end == std::string_view::npos ? 0 : end + 1)) {
    AppendUtf8(text, Cp437ToUnicode(static_cast<unsigned char>(code)));
  }
  return text;
}

// Labels count as drawing too, so a question with nothing but a label still gets a picture.
bool Draws(std::string_view record) {
  const std::string_view tag = FieldText(record, field::kTag);
  return tag == tag::kPolyline || tag == tag::kCircle || tag == tag::kGrid || tag == tag::kLabel;
}

// "C. 6 ONLY": a choice line of a question, its letter first.
bool IsChoiceLine(std::string_view line) {
  const std::size_t first = line.find_first_not_of(' ');
  // The size test comes before the reads of the two characters after the letter, which keeps them
  // within the line. It also turns down a bare "A.", as Utf8Line has cut any blank after it.
  return first != std::string_view::npos && line.size() > first + 2 && IsAnswerLetter(line[first]) &&
         line[first + 1] == '.' && line[first + 2] == ' ';
}

std::string WithoutLeadingBlanks(const std::string& line) {
  const std::size_t first = line.find_first_not_of(' ');
  return first == std::string::npos ? "" : line.substr(first);
}

// The lines of a question's page, split into its heading, stem and choices.
void ReadQuestionLines(const std::vector<std::string>& lines, HandoutExercise& exercise) {
  std::size_t at = 0;
  while (at < lines.size() && lines[at].empty()) ++at;
  // The first line with text is the heading whatever it holds, so it is not tested as a choice.
  if (at < lines.size()) exercise.heading = WithoutLeadingBlanks(lines[at++]);
  std::vector<std::string> stem;
  for (; at < lines.size(); ++at) {
    if (IsChoiceLine(lines[at])) {
      exercise.choices.push_back(WithoutLeadingBlanks(lines[at]));
    } else if (exercise.choices.empty()) {
      // The stem ends at the first choice: a later line that is not itself a choice, such as the
      // second line of a long one, is dropped.
      stem.push_back(lines[at]);
    }
  }
  while (!stem.empty() && stem.back().empty()) stem.pop_back();
  while (!stem.empty() && stem.front().empty()) stem.erase(stem.begin());
  // The smallest indent is taken off every line, so the stem keeps its inner layout: indents of 5
  // and 8 become 0 and 3. Empty lines have no indent to measure and are passed over here and in
  // the cut below.
  std::size_t indent = std::string::npos;
  for (const std::string& line : stem) {
    if (!line.empty()) indent = std::min(indent, line.find_first_not_of(' '));
  }
  for (std::string& line : stem) line = line.empty() ? line : line.substr(indent);
  exercise.stem = std::move(stem);
}

}  // namespace

GreyImage FigurePicture(const Screen& screen) {
  const GreyImage display = DisplayImage(screen);
  const int left = display.width / 2;
  const int bottom = display.height * 20 / 25;  // the rows of the page
  // The bounds start inside out, so the first lit pixel sets all four. If right_lit is still -1
  // after the scan, nothing was lit.
  int top_lit = bottom, bottom_lit = -1, left_lit = display.width, right_lit = -1;
  for (int y = 0; y < bottom; ++y) {
    for (int x = left; x < display.width; ++x) {
      if (display.pixels[static_cast<std::size_t>(y * display.width + x)] == 0) continue;
      top_lit = std::min(top_lit, y), bottom_lit = std::max(bottom_lit, y);
      left_lit = std::min(left_lit, x), right_lit = std::max(right_lit, x);
    }
  }
  if (right_lit < 0) return {};
  constexpr int kMargin = 16;
  // The margin is clamped to the scanned area, so it cannot bring in the left half or the rows
  // below. Pixels lit over x 700 to 899 and y 100 to 299 give x 684 to 915 and y 84 to 315, a
  // picture of 232 by 232.
  top_lit = std::max(0, top_lit - kMargin), bottom_lit = std::min(bottom - 1, bottom_lit + kMargin);
  left_lit = std::max(left, left_lit - kMargin), right_lit = std::min(display.width - 1, right_lit + kMargin);
  GreyImage picture{right_lit - left_lit + 1, bottom_lit - top_lit + 1, {}};
  picture.pixels.reserve(static_cast<std::size_t>(picture.width * picture.height));
  for (int y = top_lit; y <= bottom_lit; ++y) {
    for (int x = left_lit; x <= right_lit; ++x) {
      picture.pixels.push_back(
          static_cast<std::uint8_t>(255 - display.pixels[static_cast<std::size_t>(y * display.width + x)]));
    }
  }
  return picture;
}

namespace {

constexpr std::string_view kStyle =
    "body{font-family:serif;color:#000;background:#fff;max-width:46em;margin:1.5em auto;padding:0 1em}"
    "h1{font-size:1.4em}section{break-inside:avoid;page-break-inside:avoid;border-top:1px solid #888;"
    "padding:.6em 0}h2{font-size:1.05em;margin:.2em 0}pre{font-family:monospace;"
    "white-space:pre-wrap;margin:.4em 0}ol.choices{list-style:none;padding-left:1.5em;margin:.4em 0}"
    "img{display:block;max-width:50%;height:auto;border:1px solid #888;margin:.4em 0}"
    ".key{font-weight:bold}.solution ol{margin:.2em 0}.mistakes{font-size:.9em}"
    ".answer-line{margin-top:.8em}";

// The PNG goes into the page itself as base64. When encoding gives nothing, the image is left out
// and the rest of the exercise is still written.
void WriteFigure(std::ostringstream& out, const HandoutExercise& exercise, const Screen& screen) {
  const std::optional<std::string> png = EncodePng(FigurePicture(screen));
  if (!png) return;
  out << "<img src=\"data:image/png;base64," << Base64(*png) << "\" alt=\"The figure of exercise " << exercise.number
      << "\">\n";
}

void WriteKey(std::ostringstream& out, const HandoutExercise& exercise) {
  out << "<p class=\"key\">Answer: " << exercise.key << "</p>\n";
  if (!exercise.solution.empty()) {
    out << "<div class=\"solution\"><p>Worked solution:</p><ol>\n";
    for (const std::string& step : exercise.solution) out << "<li>" << HtmlEscaped(step) << "</li>\n";
    out << "</ol></div>\n";
  }
  if (!exercise.mistakes.empty()) {
    out << "<div class=\"mistakes\"><p>What each wrong choice shows:</p><ul>\n";
    // The map is ordered by letter, so the mistakes are listed from A on, whatever their order in
    // the source.
    for (const auto& [letter, mistake] : exercise.mistakes) {
      out << "<li>" << letter << ": " << HtmlEscaped(mistake) << "</li>\n";
    }
    out << "</ul></div>\n";
  }
}

}  // namespace

std::vector<HandoutExercise> HandoutExercises(const CompiledLesson& lesson) {
  std::vector<HandoutExercise> exercises;
  std::vector<std::string> lines;  // of the question being read
  bool in_question = false;
  // A tail shorter than a whole record is not read. Text and drawing count only between a question
  // record and its answer record; what lies outside is passed over.
  for (std::size_t at = 0; at + kRecordLength <= lesson.bytes.size(); at += kRecordLength) {
    const std::string_view record = std::string_view(lesson.bytes).substr(at, kRecordLength);
    if (IsQuestionRecord(record)) {
      exercises.push_back({});
      // Numbered after the push, so the first is 1. A question that never meets an answer record
      // keeps its number but has no heading or choices, and later numbers still match the notes
      // and screens.
      exercises.back().number = static_cast<int>(exercises.size());
      lines.clear();
      in_question = true;
    } else if (!in_question) {
      continue;
    } else if (!IsCommandRecord(record)) {
      lines.push_back(Utf8Line(record));
    } else if (FieldText(record, field::kTag) == tag::kAnswer) {
      exercises.back().key = FieldText(record, field::kAnswerLetter)[0];
      ReadQuestionLines(lines, exercises.back());
      in_question = false;
    } else if (Draws(record)) {
      exercises.back().has_figure = true;
    }
  }
  for (const SourceNote& note : lesson.notes) {
    // The range test guards the index below, which is the question number less one.
    if (note.place.question_no < 1 || note.place.question_no > static_cast<int>(exercises.size())) continue;
    HandoutExercise& exercise = exercises[static_cast<std::size_t>(note.place.question_no - 1)];
    if (note.form == "solution") exercise.solution.push_back(note.text);
    // Solution notes add up in order, while a second mistake note for the same choice replaces the
    // first.
    if (note.form == "mistake") exercise.mistakes[note.choice] = note.text;
  }
  return exercises;
}

std::string LessonTitle(const CompiledLesson& lesson) {
  for (std::size_t at = 0; at + kRecordLength <= lesson.bytes.size(); at += kRecordLength) {
    const std::string_view record = std::string_view(lesson.bytes).substr(at, kRecordLength);
    if (IsCommandRecord(record)) continue;
    std::string line = WithoutLeadingBlanks(Utf8Line(record));
    if (!line.empty()) return line;
  }
  return "";
}

std::string HandoutHtml(const std::vector<HandoutExercise>& exercises, const std::vector<Screen>& question_screens,
                        const std::string& title, HandoutCopy copy) {
  const std::string heading = title + (copy == HandoutCopy::kTeachers ? ": the teacher's answer key" : "");
  std::ostringstream out;
  out << "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\"><title>" << HtmlEscaped(heading)
      << "</title>\n<style>" << kStyle << "</style></head>\n<body>\n<h1>" << HtmlEscaped(heading) << "</h1>\n";
  for (const HandoutExercise& exercise : exercises) {
    out << "<section id=\"exercise-" << exercise.number << "\">\n<h2>" << HtmlEscaped(exercise.heading) << "</h2>\n";
    const std::size_t shot = static_cast<std::size_t>(exercise.number - 1);
    // Exercise 3 takes question_screens[2]; with fewer screens than exercises, the later figures
    // are left out.
    if (exercise.has_figure && shot < question_screens.size()) WriteFigure(out, exercise, question_screens[shot]);
    out << "<pre>";
    for (const std::string& line : exercise.stem) out << HtmlEscaped(line) << "\n";
    out << "</pre>\n<ol class=\"choices\">\n";
    for (const std::string& choice : exercise.choices) out << "<li>" << HtmlEscaped(choice) << "</li>\n";
    out << "</ol>\n";
    if (copy == HandoutCopy::kTeachers) {
      WriteKey(out, exercise);
    } else {
      out << "<p class=\"answer-line\">Your answer: ____</p>\n";
    }
    out << "</section>\n";
  }
  out << "</body></html>\n";
  return out.str();
}

}  // namespace tessalum::authoring

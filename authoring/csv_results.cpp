/*
 * Turns a CSV export into student records. CsvRows splits the text, and the header row then
 * decides between two shapes: a row per attempt with numbered response columns, or a row per
 * answer. Both readers pass their answers to TakeAnswer, which checks the question and the letter
 * and lets a later answer replace an earlier one. What does not fit is gathered in one Misfits per
 * file and written to the left-out list at the end, so a long export gives a few lines rather than
 * one per row.
 */
#include "authoring/csv_results.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <map>
#include <optional>

#include "lesson/question_book.h"

namespace tessalum::authoring {

namespace {

// The UTF-8 mark some programs put at the start of a file; left in, it would become part of the
// first header.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string_view WithoutMark(std::string_view text) {
  return text.starts_with(kByteOrderMark) ? text.substr(kByteOrderMark.size()) : text;
}

// Picks the delimiter seen most often in the header line: "Name;Score, total;Date" has two
// semicolons and one comma, so it is split at semicolons. On a tie the earlier in the list wins,
// and a line with none gives a comma.
char DelimiterOf(std::string_view header_line) {
  char best = ',';
  std::size_t most = 0;
  for (const char delimiter : {',', ';', '\t'}) {
    const auto count = static_cast<std::size_t>(std::count(header_line.begin(), header_line.end(), delimiter));
    if (count > most) {
      best = delimiter;
      most = count;
    }
  }
  return best;
}

std::string Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return "";
  return std::string(text.substr(first, text.find_last_not_of(" \t") - first + 1));
}

// A header as compared: its letters and digits, in lower case.
std::string HeaderKey(std::string_view header) {
  // "Response 1" and "response_1" both become "response1", so spacing, case and punctuation do not
  // matter.
  std::string key;
  for (const char c : header) {
    if (std::isalnum(static_cast<unsigned char>(c)))
      key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return key;
}

// The column whose header is one of `names` (as HeaderKey gives them); -1 for none.
int ColumnNamed(const std::vector<std::string>& header, std::initializer_list<std::string_view> names) {
  // The order of `names` is a ranking: a column for an earlier name wins even when one for a later
  // name stands further left.
  for (const std::string_view name : names) {
    for (std::size_t i = 0; i < header.size(); ++i) {
      if (HeaderKey(header[i]) == name) return static_cast<int>(i);
    }
  }
  return -1;
}

// Gives an empty text for column -1 and for a row shorter than its header, so callers need not
// check for either.
std::string Field(const std::vector<std::string>& row, int column) {
  if (column < 0 || static_cast<std::size_t>(column) >= row.size()) return "";
  return Trimmed(row[static_cast<std::size_t>(column)]);
}

// What one file's rows did not give, counted by kind, with the first case.
class Misfits {
 public:
  void Add(const std::string& kind, const std::string& example) {
    Misfit& misfit = kinds_[kind];
    // The count is still 0 only at the first case of a kind, so later cases do not replace the
    // example.
    if (misfit.count++ == 0) misfit.example = example;
  }
  // Kinds come out in alphabetical order, the map's own, as in "rows with no learner: 3, the first
  // row 4".
  void Into(const std::string& source, ClassResults& into) const {
    for (const auto& [kind, misfit] : kinds_) {
      into.left_out.push_back({source, kind + ": " + std::to_string(misfit.count) +
                                           (misfit.count > 1 ? ", the first " : ", ") + misfit.example});
    }
  }

 private:
  struct Misfit {
    int count = 0;
    std::string example;
  };
  std::map<std::string, Misfit> kinds_;
};

bool AllDigits(std::string_view text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

// The question an interaction id names, or 0 when it names none of the exercises.
int QuestionOfId(const ReportCourse& course, std::string_view id) {
  // The last "-Q" is taken, so a lesson name may hold one itself: "Unit-Quiz-Q07" splits into
  // "Unit-Quiz" and "07", which is question 7.
  const std::size_t dash = id.rfind("-Q");
  if (dash == std::string_view::npos || HeaderKey(id.substr(0, dash)) != HeaderKey(course.exercises)) return 0;
  const std::string_view digits = id.substr(dash + 2);
  // The limit of two digits also keeps std::stoi from overflowing.
  if (!AllDigits(digits) || digits.size() > 2) return 0;
  const int number = std::stoi(std::string(digits));
  return number >= 1 && static_cast<std::size_t>(number) <= course.questions.size() ? number : 0;
}

// Adds one answer to `student`, or says why it does not fit.
void TakeAnswer(const ReportCourse& course, const std::string& id, const std::string& response,
                const std::string& where, StudentRecord& student, Misfits& misfits) {
  const int question = QuestionOfId(course, id);
  if (question == 0) {
    misfits.Add("answers to interactions that are not exercises of this course", where + ", '" + id + "'");
    return;
  }
  if (response.size() != 1 || !IsAnswerLetter(response[0])) {
    misfits.Add("responses that are not a letter " + AnswerLetterRange(), where + ", '" + response + "'");
    return;
  }
  // The answer taken last stands, so callers must pass a student's answers in the order they were
  // given.
  auto earlier = std::find_if(student.answers.begin(), student.answers.end(),
                              [question](const StudentAnswer& answer) { return answer.question_no == question; });
  if (earlier != student.answers.end()) {
    earlier->given = response[0];
  } else {
    student.answers.push_back({question, response[0]});
  }
}

// A lone dash counts as an empty cell.
bool IsEmptyCell(const std::string& value) { return value.empty() || value == "-"; }

void ReadMoodleShape(const ReportCourse& course, const GivenFile& file,
                     const std::vector<std::vector<std::string>>& rows, ClassResults& into) {
  const std::vector<std::string>& header = rows[0];
  const int name = ColumnNamed(header, {"name", "fullname"});
  const int first_name = ColumnNamed(header, {"firstname"});
  const int last_name = ColumnNamed(header, {"lastname", "surname"});
  const int attempt = ColumnNamed(header, {"attempt"});
  std::vector<std::array<int, 2>> interactions;  // the Question and Response column of each
  std::string missing;
  for (std::size_t i = 0; i < header.size(); ++i) {
    const std::string key = HeaderKey(header[i]);
    // "response" has 8 letters, and what follows must be a number: "Response 12" gives "12" and is
    // paired with the column "Question 12".
    if (!key.starts_with("response") || !AllDigits(std::string_view(key).substr(8))) continue;
    const std::string number = key.substr(8);
    const int question = ColumnNamed(header, {"question" + number});
    if (question < 0 && missing.empty()) missing = "Question " + number;
    interactions.push_back({question, static_cast<int>(i)});
  }
  // Either one full name column or both the first and the last name will do.
  if (name < 0 && (first_name < 0 || last_name < 0)) missing = missing.empty() ? "Name" : "Name, " + missing;
  if (!missing.empty()) {
    into.left_out.push_back({file.name, "an interactions report without its " + missing +
                                            " column: download it with the learner's name and 'Summary of "
                                            "question' shown, which give each response its learner and question"});
    return;
  }
  Misfits misfits;
  std::map<std::string, int> rows_of_name;
  // Names are counted before the rows are read, so that the first row of a repeated name gets its
  // attempt as well: two rows of "Ana Li" become "Ana Li (attempt 1)" and "Ana Li (attempt 2)".
  for (std::size_t r = 1; r < rows.size(); ++r) rows_of_name[Field(rows[r], name >= 0 ? name : first_name)]++;
  for (std::size_t r = 1; r < rows.size(); ++r) {
    const std::vector<std::string>& row = rows[r];
    // The header is row 1. CsvRows drops blank lines, so they are not counted.
    const std::string where = "row " + std::to_string(r + 1);
    StudentRecord student;
    student.name = name >= 0 ? Field(row, name) : Field(row, first_name) + " " + Field(row, last_name);
    if (rows_of_name[Field(row, name >= 0 ? name : first_name)] > 1 && !IsEmptyCell(Field(row, attempt))) {
      student.name += " (attempt " + Field(row, attempt) + ")";
    }
    student.source = file.name + ", " + where;
    student.finished = true;
    for (const auto& [question, response] : interactions) {
      const std::string id = Field(row, question);
      const std::string given = Field(row, response);
      // An unused pair of columns is passed over in silence; with just one of the two filled,
      // TakeAnswer records a misfit.
      if (IsEmptyCell(id) && IsEmptyCell(given)) continue;
      TakeAnswer(course, id, given, where, student, misfits);
    }
    if (student.answers.empty()) {
      misfits.Add("rows with no answer to the exercises", where + ", " + student.name);
    } else {
      into.students.push_back(std::move(student));
    }
  }
  misfits.Into(file.name, into);
}

void ReadRowPerAnswer(const ReportCourse& course, const GivenFile& file,
                      const std::vector<std::vector<std::string>>& rows, ClassResults& into) {
  const std::vector<std::string>& header = rows[0];
  const int learner = ColumnNamed(header, {"learner", "learnerid", "learnername", "user", "userid", "username",
                                           "student", "studentid", "studentname", "name"});
  const int id = ColumnNamed(header, {"interactionid", "interaction", "questionid", "question", "id"});
  const int response = ColumnNamed(header, {"response", "learnerresponse", "studentresponse", "answer"});
  const int time = ColumnNamed(header, {"time", "timestamp", "date"});
  std::string missing;
  for (const auto& [column, title] : {std::pair{learner, "learner"}, {id, "interaction id"}, {response, "response"}}) {
    if (column < 0) missing += (missing.empty() ? "" : ", ") + std::string(title);
  }
  if (!missing.empty()) {
    into.left_out.push_back({file.name, "a CSV without the columns it needs: " + missing + " (it has: " + [&header] {
                               std::string names;
                               for (const std::string& h : header) names += (names.empty() ? "" : ", ") + h;
                               return names;
                             }() + ")"});
    return;
  }
  // Sorting row indexes instead of the rows keeps the original row numbers for the messages. The
  // subtraction needs at least the header row, which ReadCsvResults has checked.
  std::vector<std::size_t> order(rows.size() - 1);
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i + 1;
  if (time >= 0) {
    // Times are compared as text, which is time order for stamps of fixed width with the year
    // first. Rows with equal times stay in file order.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return Field(rows[a], time) < Field(rows[b], time); });
  }
  Misfits misfits;
  std::vector<StudentRecord> students;
  std::map<std::string, std::size_t> index_of;
  for (const std::size_t r : order) {
    const std::string who = Field(rows[r], learner);
    const std::string where = "row " + std::to_string(r + 1);
    if (who.empty()) {
      misfits.Add("rows with no learner", where);
      continue;
    }
    // A new learner gets the index of the record pushed next; a known one keeps the old index.
    // Indexes stay good when `students` grows, which pointers would not.
    auto [at, added] = index_of.try_emplace(who, students.size());
    if (added) students.push_back({who, file.name + ", learner " + who, "", true, {}});
    StudentRecord& student = students[at->second];
    if (time >= 0) student.date = std::max(student.date, Field(rows[r], time));
    TakeAnswer(course, Field(rows[r], id), Field(rows[r], response), where, student, misfits);
  }
  // A learner without a fitting answer needs no entry here, as TakeAnswer has already counted each
  // refused answer as a misfit.
  for (StudentRecord& student : students) {
    if (!student.answers.empty()) into.students.push_back(std::move(student));
  }
  misfits.Into(file.name, into);
}

}  // namespace

// Reads character by character, with `quoted` telling whether delimiters and line ends are plain
// text. Rows may differ in length.
std::vector<std::vector<std::string>> CsvRows(std::string_view text) {
  text = WithoutMark(text);
  const char delimiter = DelimiterOf(text.substr(0, text.find('\n')));
  std::vector<std::vector<std::string>> rows;
  std::vector<std::string> row;
  std::string field;
  bool quoted = false;
  bool any = false;  // the row has begun
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      // Inside quotes a doubled quote stands for one, so "say ""hi""" in the file reads as say
      // "hi".
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
        field += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        field += c;
      }
    } else if (c == '"') {
      // Setting `any` here makes a line holding only an empty pair of quotes a row with one empty
      // field, not a blank line.
      quoted = any = true;
    } else if (c == delimiter) {
      row.push_back(std::move(field));
      field.clear();
      any = true;
    } else if (c == '\n' || c == '\r') {
      // A carriage return and line feed together end one row; either alone does too.
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      if (any || !field.empty()) {
        row.push_back(std::move(field));
        rows.push_back(std::move(row));
      }
      // Both may just have been moved from, which leaves their contents unspecified, so they are
      // cleared before reuse.
      row.clear();
      field.clear();
      any = false;
    } else {
      field += c;
      any = true;
    }
  }
  // Keeps a last row that has no line end, or whose quote is never closed.
  if (any || !field.empty()) {
    row.push_back(std::move(field));
    rows.push_back(std::move(row));
  }
  return rows;
}

bool LooksLikeCsv(std::string_view text) {
  text = WithoutMark(text);
  const std::string_view first = text.substr(0, text.find('\n'));
  if (first.find_first_of(",;\t") == std::string_view::npos) return false;
  // Control characters other than tab and carriage return rule a CSV out. Bytes from 0x80 up pass,
  // thanks to the unsigned cast, so headers in UTF-8 are accepted.
  return std::all_of(first.begin(), first.end(),
                     [](char c) { return c == '\t' || c == '\r' || static_cast<unsigned char>(c) >= ' '; });
}

void ReadCsvResults(const ReportCourse& course, const GivenFile& file, ClassResults& into) {
  const std::vector<std::vector<std::string>> rows = CsvRows(file.bytes);
  if (rows.size() < 2) {
    into.left_out.push_back({file.name, "a CSV with no row below its header"});
    return;
  }
  // One numbered response column is enough for the first shape; a plain "Response" has no digits
  // after it and leads to the row-per-answer reader.
  const bool moodle = std::any_of(rows[0].begin(), rows[0].end(), [](const std::string& h) {
    const std::string key = HeaderKey(h);
    return key.starts_with("response") && AllDigits(std::string_view(key).substr(8));
  });
  if (moodle) {
    ReadMoodleShape(course, file, rows, into);
  } else {
    ReadRowPerAnswer(course, file, rows, into);
  }
}

}  // namespace tessalum::authoring

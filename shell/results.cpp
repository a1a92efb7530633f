/*
 * Turns the results of one play of the lesson into lines of text and back, and gathers them while
 * the student plays. The recorder collects judged answers and the score in a StudentResults;
 * ResultsText writes that out, and ReadResults takes it apart line by line, refusing the whole
 * text at the first line it cannot accept. Writer and reader share the keyword constants and
 * ResultsName, so a change to the format has to be made on both sides.
 */
#include "shell/results.h"

#include <algorithm>
#include <charconv>
#include <ctime>

#include "lesson/question_book.h"

namespace tessalum {

namespace {

// Each keyword below ends in its blank, so what follows the prefix is the value itself.
constexpr std::string_view kMagic = "tessalum results 1";
constexpr std::string_view kCourse = "course ";
constexpr std::string_view kName = "name ";
constexpr std::string_view kDate = "date ";
constexpr std::string_view kAnswer = "answer ";
constexpr std::string_view kScore = "score ";

// The blank-separated words of a line.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  while (!line.empty()) {
    const std::size_t start = line.find_first_not_of(' ');
    if (start == std::string_view::npos) break;
    const std::size_t end = line.find(' ', start);
    // With no blank after the word, `end` is npos and substr takes the rest of the line.
    words.push_back(line.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos) break;
    line.remove_prefix(end);
  }
  return words;
}

std::optional<int> Count(std::string_view word) {
  int value = 0;
  const auto [end, code] = std::from_chars(word.data(), word.data() + word.size(), value);
  // The whole word must be a number in range: "12x", "-3" and a value too large for an int are all
  // refused.
  if (code != std::errc() || end != word.data() + word.size() || value < 0) return std::nullopt;
  return value;
}

std::optional<char> Letter(std::string_view word) {
  if (word.size() != 1 || static_cast<unsigned char>(word[0]) <= ' ' || static_cast<unsigned char>(word[0]) > '~')
    return std::nullopt;
  return word[0];
}

std::optional<JudgedAnswer> ReadAnswer(std::string_view line) {
  const std::vector<std::string_view> words = Words(line);
  if (words.size() != 4) return std::nullopt;
  const std::optional<int> question = Count(words[1]);
  const std::optional<char> given = Letter(words[2]);
  const std::optional<char> correct = Letter(words[3]);
  if (!question || *question < 1 || *question > kMaxQuestions || !given || !correct) return std::nullopt;
  // The line does not store whether the answer was right; that is worked out from the two letters,
  // so "B B" reads back as correct and "B C" as wrong.
  return JudgedAnswer{std::string(words[0]), *question, *given, *correct, *given == *correct};
}

std::optional<ShownScore> ReadScore(std::string_view line) {
  const std::vector<std::string_view> words = Words(line);
  if (words.size() != 3) return std::nullopt;
  const std::optional<int> correct = Count(words[0]);
  const std::optional<int> incorrect = Count(words[1]);
  const std::optional<int> unanswered = Count(words[2]);
  if (!correct || !incorrect || !unanswered) return std::nullopt;
  return ShownScore{*correct, *incorrect, *unanswered};
}

bool IsFingerprint(std::string_view text) {
  return text.size() == 16 && text.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

}  // namespace

std::string ResultsText(const StudentResults& results) {
  std::string text(kMagic);
  text += "\n" + std::string(kCourse) + results.fingerprint + "\n";
  // Cleaned here as well as on reading, since a newline inside the name would start a line of its
  // own.
  text += std::string(kName) + ResultsName(results.name) + "\n";
  text += std::string(kDate) + results.date + "\n";
  for (const JudgedAnswer& answer : results.answers) {
    text += std::string(kAnswer) + answer.lesson + " " + std::to_string(answer.question_no) + " " + answer.given + " " +
            answer.correct + "\n";
  }
  if (results.score) {
    text += std::string(kScore) + std::to_string(results.score->correct) + " " +
            std::to_string(results.score->incorrect) + " " + std::to_string(results.score->unanswered) + "\n";
  }
  return text;
}

bool LooksLikeResults(std::string_view text) { return text.starts_with(kMagic); }

std::optional<StudentResults> ReadResults(std::string_view text, std::string& error) {
  StudentResults results;
  int line_number = 0;
  bool has_course = false;
  bool has_date = false;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    // An unended last line is refused even if it would parse: "score 10 2 30" cut to "score 10 2
    // 3" would otherwise pass with a wrong count.
    if (end == std::string_view::npos) {
      error = "it is cut short: its last line has no end";
      return std::nullopt;
    }
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end + 1);
    // Accepts a text whose line ends were converted to CR LF.
    if (line.ends_with('\r')) line.remove_suffix(1);
    const std::string at = "line " + std::to_string(++line_number);
    if (line_number == 1) {
      if (line != kMagic) {
        error = "it is not a results file";
        return std::nullopt;
      }
    } else if (results.score) {
      error = at + " follows the score, which ends the file";
      return std::nullopt;
    } else if (line.starts_with(kCourse) && !has_course && IsFingerprint(line.substr(kCourse.size()))) {
      results.fingerprint = line.substr(kCourse.size());
      has_course = true;
    } else if (line.starts_with(kName) || line == "name") {
      results.name = ResultsName(line.substr(std::min(line.size(), kName.size())));
    } else if (line.starts_with(kDate) && !has_date) {
      results.date = line.substr(kDate.size());
      has_date = true;
    } else if (const auto answer = line.starts_with(kAnswer) ? ReadAnswer(line.substr(kAnswer.size())) : std::nullopt) {
      results.answers.push_back(*answer);
    } else if (const auto score = line.starts_with(kScore) ? ReadScore(line.substr(kScore.size())) : std::nullopt) {
      results.score = score;
    } else {
      error = at + " is damaged";
      return std::nullopt;
    }
  }
  if (line_number == 0) {
    error = "it is empty";
    return std::nullopt;
  }
  if (!has_course) {
    error = "it does not say which lesson files it was made on";
    return std::nullopt;
  }
  return results;
}

std::string ResultsName(std::string_view typed) {
  std::string name(typed);
  for (char& c : name) {
    // The cast matters where char is signed: the bytes of UTF-8 letters would be negative there
    // and be blanked as control characters.
    if (static_cast<unsigned char>(c) < ' ' || c == '\x7f') c = ' ';
  }
  const std::size_t first = name.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return name.substr(first, name.find_last_not_of(' ') - first + 1);
}

std::string ResultsDateNow() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text;
}

void ResultsRecorder::AnswerJudged(const JudgedAnswer& answer) {
  // A score already shown means the earlier play is over, so any answer now opens a new one.
  bool again = results_.score.has_value();
  for (const JudgedAnswer& earlier : results_.answers) {
    again = again || (earlier.lesson == answer.lesson && earlier.question_no == answer.question_no);
  }
  if (again) {
    // The repeated answer becomes the first of the new play: with questions 1 and 2 answered,
    // answering 1 again drops both and keeps just the new one. The fingerprint stays.
    results_.answers.clear();
    results_.score.reset();
  }
  results_.answers.push_back(answer);
}

void ResultsRecorder::ScoreShown(const ShownScore& score) {
  results_.score = score;
  // The date is that of the summary, not of the moment the text is written.
  results_.date = ResultsDateNow();
}

}  // namespace tessalum

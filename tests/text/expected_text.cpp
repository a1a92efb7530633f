#include "tests/text/expected_text.h"

#include <gtest/gtest.h>

#include <cstddef>

#include "tests/support/scenario.h"

namespace tessalum::testing {

namespace {

constexpr char kBell = '\a';

struct HeadlessDump {
  std::vector<std::string> rows;  // 25 lines as dumped
  int bells = 0;
  int exit_status = 0;
  std::string report;  // standard error without the bell count
};

HeadlessDump DumpAfter(const Keys& keys, const std::filesystem::path& folder) {
  const BinaryRun run = RunTessalum({"--headless", "--keys=" + Joined(keys)}, folder);
  HeadlessDump dump;
  dump.exit_status = run.exit_status;
  std::size_t start = 0;
  for (std::size_t end; (end = run.standard_output.find('\n', start)) != std::string::npos; start = end + 1) {
    dump.rows.push_back(run.standard_output.substr(start, end - start));
  }
  const std::size_t count = run.standard_error.rfind("bells: ");
  dump.bells = std::stoi(run.standard_error.substr(count + 7));
  dump.report = run.standard_error.substr(0, count);
  return dump;
}

// A dumped row split into its text, where figure cells (braille patterns,
// U+2800 to U+28FF) are blanks, and its figure cells, where the rest are.
struct SplitRow {
  std::string text;
  std::string figure;
};

SplitRow Split(const std::string& row) {
  SplitRow split;
  for (std::size_t i = 0; i < row.size();) {
    std::size_t length = 1;
    while (i + length < row.size() && (static_cast<unsigned char>(row[i + length]) & 0xC0) == 0x80) ++length;
    const std::string character = row.substr(i, length);
    // U+2800 to U+28FF are E2 A0 80 to E2 A3 BF in UTF-8.
    const bool braille = length == 3 && character[0] == '\xE2' && (character[1] & 0xFC) == 0xA0;
    split.text += braille ? " " : character;
    split.figure += braille ? character : " ";
    i += length;
  }
  split.text.erase(split.text.find_last_not_of(' ') + 1);
  split.figure.erase(split.figure.find_last_not_of(' ') + 1);
  return split;
}

// What a screen reader is given, built up wait by wait from headless dumps.
class Transcript {
 public:
  // The bells rung up to this dump since the last one.
  void RingUpTo(const HeadlessDump& dump) {
    text_.append(static_cast<std::size_t>(dump.bells - bells_), kBell);
    bells_ = dump.bells;
  }

  void Wait(const HeadlessDump& dump) {
    EXPECT_EQ(dump.rows.size(), 25u);
    text_ += '\n';
    std::vector<std::string> figure;
    bool figure_shown = false;
    for (std::size_t row = 0; row < dump.rows.size(); ++row) {
      const SplitRow split = Split(dump.rows[row]);
      if (split.text != rows_[row] && !split.text.empty()) text_ += split.text + '\n';
      rows_[row] = split.text;
      figure.push_back(split.figure);
      figure_shown = figure_shown || !split.figure.empty();
    }
    if (figure != figure_ && figure_shown) text_ += "[figure]\n";
    figure_ = figure;
  }

  const std::string& text() const { return text_; }

 private:
  std::string text_;
  std::vector<std::string> rows_ = std::vector<std::string>(25);
  std::vector<std::string> figure_ = std::vector<std::string>(25);
  int bells_ = 0;
};

}  // namespace

ExpectedRun ExpectedText(const Keys& keys, const std::filesystem::path& folder, bool program_ends) {
  Transcript transcript;
  HeadlessDump dump;
  for (std::size_t count = 0; count <= keys.size(); ++count) {
    dump = DumpAfter(Keys(keys.begin(), keys.begin() + static_cast<std::ptrdiff_t>(count)), folder);
    transcript.RingUpTo(dump);
    if (count < keys.size() || !program_ends) transcript.Wait(dump);
  }
  return {transcript.text(), dump.exit_status, dump.report};
}

std::string Joined(const Keys& keys) {
  std::string script;
  for (const std::string& key : keys) script += (script.empty() ? "" : " ") + key;
  return script;
}

void WriteTextCourse(const TemporaryFolder& folder) {
  folder.Write("BAA", LessonBytes({":SD", "FIND THE SLOPE OF THE LINE BELOW.", ":SG030100000150020180",
                                   ":SP020150120040200150200150", ":SH1332X", ":RA", "SECOND PAGE", ":ET"}));
  folder.Write("BBB", LessonBytes({":Q00", "A QUESTION", ":RCA", ":RA", "NEXT PAGE", ":ET"}));
  folder.Write("BCC", LessonBytes({":Q00", "WHICH NUMBER IS THE SLOPE?", "A. 1   B. 2   C. 3   D. 4   E. 5", ":RCB",
                                   ":Q00", "SECOND QUESTION", ":RCA", ":Q00", "THIRD QUESTION", ":RCC", ":ET"}));
  folder.Write("AA", LessonBytes({"BEFORE THE FAULT", ":ZZ"}));
}

}  // namespace tessalum::testing

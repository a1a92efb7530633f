#include "tests/text/expected_text.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>

#include "common/key_scripts/key_script.h"
#include "common/read_out/row_lines.h"
#include "common/read_out/screen_read_out.h"
#include "console/cp437.h"
#include "headless/headless_platform.h"
#include "shell/program.h"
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

// Which rows were wiped, and how often the figure was: a dump cannot show a
// row wiped and drawn again as it was, which a new page or question does, so
// these come from the same keys played in this process.
struct Wipes {
  std::array<std::uint32_t, Screen::kRows> rows{};
  std::uint32_t figure = 0;
};

Wipes WipesAfter(const Keys& keys, const std::filesystem::path& folder) {
  HeadlessPlatform platform(ParseKeyScript(Joined(keys)).keys);
  Program program(platform, folder);
  program.Run();
  const Screen& screen = program.console().screen();
  Wipes wipes;
  for (int row = 1; row <= Screen::kRows; ++row)
    wipes.rows[static_cast<std::size_t>(row - 1)] = screen.RowErasures(row);
  wipes.figure = screen.FigureErasures();
  return wipes;
}

// The labels that the course of WriteTextCourse writes, where they stand:
// a reader of the dump alone could not tell them from the page's text.
struct FixtureLabel {
  int row;
  int column;
  std::string text;
};
const std::vector<FixtureLabel> kFixtureLabels = {{1, 58, "Y = X + 1"}, {5, 40, "P"}, {13, 60, "X"}};

// A dumped row's cells, each one UTF-8 character.
std::vector<std::string> Cells(const std::string& row) {
  std::vector<std::string> cells;
  for (std::size_t i = 0; i < row.size();) {
    std::size_t length = 1;
    while (i + length < row.size() && (static_cast<unsigned char>(row[i + length]) & 0xC0) == 0x80) ++length;
    cells.push_back(row.substr(i, length));
    i += length;
  }
  return cells;
}

// U+2800 to U+28FF are E2 A0 80 to E2 A3 BF in UTF-8.
bool IsBraille(const std::string& cell) { return cell.size() == 3 && cell[0] == '\xE2' && (cell[1] & 0xFC) == 0xA0; }

// Blanks, asterisks and U+2500 to U+257F (E2 94 80 to E2 95 BF).
bool IsDecoration(const std::string& cell) {
  return cell == " " || cell == "*" ||
         (cell.size() == 3 && cell[0] == '\xE2' && (cell[1] == '\x94' || cell[1] == '\x95'));
}

std::string WithoutTrailingBlanks(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// A dumped row split into its body text, where figure cells (braille
// patterns) and the fixture's labels are blanks, its figure cells, where the
// rest are, and the labels it shows.
struct SplitRow {
  std::string text;
  std::string figure;
  std::vector<std::string> labels;
  bool decoration = true;
};

SplitRow Split(const std::string& row, int row_number) {
  std::vector<std::string> cells = Cells(row);
  std::vector<bool> is_label(cells.size());
  SplitRow split;
  for (const FixtureLabel& label : kFixtureLabels) {
    const auto first = static_cast<std::size_t>(label.column - 1);
    std::string shown;
    for (std::size_t i = 0; i < label.text.size() && first + i < cells.size(); ++i) shown += cells[first + i];
    if (label.row != row_number || shown != label.text) continue;
    split.labels.push_back(label.text);
    for (std::size_t i = 0; i < label.text.size(); ++i) is_label[first + i] = label.text[i] != ' ';
  }
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const bool braille = IsBraille(cells[i]);
    split.text += braille || is_label[i] ? " " : cells[i];
    split.figure += braille || is_label[i] ? cells[i] : " ";
    split.decoration = split.decoration && (braille || is_label[i] || IsDecoration(cells[i]));
  }
  split.text = WithoutTrailingBlanks(split.text);
  split.figure = WithoutTrailingBlanks(split.figure);
  return split;
}

// What a screen reader is given, built up wait by wait from headless dumps.
class Transcript {
 public:
  // The bells rung up to this dump since the last one.
  void RingUpTo(const HeadlessDump& dump) {
    text_.append(static_cast<std::size_t>(dump.bells - bells_), kBell);
    rang_ = dump.bells > bells_;
    bells_ = dump.bells;
  }

  void Wait(const HeadlessDump& dump, const Wipes& wipes) {
    EXPECT_EQ(dump.rows.size(), 25u);
    text_ += '\n';
    const std::size_t start = text_.size();
    std::vector<std::string> figure;
    std::string figure_lines;
    for (std::size_t row = 0; row < dump.rows.size(); ++row) {
      const SplitRow split = Split(dump.rows[row], static_cast<int>(row) + 1);
      const bool drawn_again = wipes.rows[row] != wipes_.rows[row];
      if ((split.text != rows_[row] || drawn_again) && !split.decoration) text_ += RowLines(Decoded(split.text));
      rows_[row] = split.text;
      figure.push_back(split.figure);
      if (!split.figure.empty() && figure_lines.empty()) figure_lines = "[figure]\n";
      for (const std::string& label : split.labels) figure_lines += label + '\n';
    }
    if (figure != figure_ || wipes.figure != wipes_.figure) text_ += figure_lines;
    figure_ = figure;
    wipes_ = wipes;
    // The fixture's lessons ring no bell of their own: a bell with nothing
    // changed is a refused key's, told once until the screen changes.
    if (text_.size() > start) {
      refusal_told_ = false;
    } else if (rang_ && !refusal_told_) {
      text_ += kKeyRefusedNotice;
      refusal_told_ = true;
    }
  }

  const std::string& text() const { return text_; }

 private:
  std::string text_;
  std::vector<std::string> rows_ = std::vector<std::string>(25);
  std::vector<std::string> figure_ = std::vector<std::string>(25);
  Wipes wipes_;
  int bells_ = 0;
  bool rang_ = false;  // since the last wait
  bool refusal_told_ = false;
};

}  // namespace

ExpectedRun ExpectedText(const Keys& keys, const std::filesystem::path& folder, bool program_ends) {
  Transcript transcript;
  HeadlessDump dump;
  for (std::size_t count = 0; count <= keys.size(); ++count) {
    const Keys typed(keys.begin(), keys.begin() + static_cast<std::ptrdiff_t>(count));
    dump = DumpAfter(typed, folder);
    transcript.RingUpTo(dump);
    if (count < keys.size() || !program_ends) transcript.Wait(dump, WipesAfter(typed, folder));
  }
  return {transcript.text(), dump.exit_status, dump.report};
}

std::string ExpectedWholeScreen(const Keys& keys, const std::filesystem::path& folder) {
  Transcript transcript;
  transcript.Wait(DumpAfter(keys, folder), WipesAfter(keys, folder));
  return transcript.text().substr(1);
}

std::u32string Decoded(const std::string& text) {
  std::u32string decoded;
  for (std::size_t at = 0; at < text.size();) decoded += DecodeUtf8(text, at).value_or(U'?');
  return decoded;
}

std::string Joined(const Keys& keys) {
  std::string script;
  for (const std::string& key : keys) script += (script.empty() ? "" : " ") + key;
  return script;
}

void WriteTextCourse(const TemporaryFolder& folder) {
  // The labels of kFixtureLabels: one beside the text, one on the grid, one
  // alone; the first has blanks of its own.
  folder.Write("BAA", LessonBytes({":SD", "FIND THE SLOPE OF THE LINE BELOW.", ":SG030100000150020180",
                                   ":SP020150120040200150200150", ":SH1332X", ":SH0130Y = X + 1", ":SH0512P", ":RA",
                                   "SECOND PAGE", ":ET"}));
  folder.Write("BBB", LessonBytes({":Q00", "A QUESTION", ":RCA", ":RA", "NEXT PAGE", ":ET"}));
  folder.Write("BCC", LessonBytes({":Q00", "WHICH NUMBER IS THE SLOPE?", "A. 1   B. 2   C. 3   D. 4   E. 5", ":RCB",
                                   ":Q00", "SECOND QUESTION", ":RCA", ":Q00", "THIRD QUESTION", ":RCC", ":ET"}));
  folder.Write("AA", LessonBytes({"BEFORE THE FAULT", ":ZZ"}));
}

}  // namespace tessalum::testing

/*
 * Fills the terminal's present size into a fixed sentence, wraps it greedily to the width and
 * drops the lines beyond the height.
 */
#include "terminal/size_notice.h"

#include <sstream>

namespace tessalum {

namespace {

std::vector<std::string> Words(int rows, int columns) {
  std::istringstream text("Needs 80 by 25 or more: please make this terminal larger (it is now " +
                          std::to_string(columns) + " by " + std::to_string(rows) + ").");
  std::vector<std::string> words;
  for (std::string word; text >> word;) words.push_back(word);
  return words;
}

}  // namespace

std::vector<std::string> SizeNotice(int rows, int columns) {
  std::vector<std::string> lines;
  if (rows <= 0 || columns <= 0) return lines;
  const auto width = static_cast<std::size_t>(columns);
  std::string line;
  for (const std::string& word : Words(rows, columns)) {
    // The 1 is the blank between words. At 10 columns "Needs 80" takes 8, and "by" would make it
    // 11, so it starts the next line.
    if (!line.empty() && line.size() + 1 + word.size() > width) {
      lines.push_back(line);
      line.clear();
    }
    if (!line.empty()) line += ' ';
    // A word wider than the terminal is cut, not continued.
    line += word.substr(0, width);
  }
  lines.push_back(line);
  if (lines.size() > static_cast<std::size_t>(rows)) lines.resize(static_cast<std::size_t>(rows));
  return lines;
}

}  // namespace tessalum

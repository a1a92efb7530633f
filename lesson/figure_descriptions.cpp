/*
 * Converts figure descriptions to text and back, and loads them from the file beside a lesson.
 * Loading finds that file, checks its size before reading, then hands the whole content to the
 * parser, which skips a malformed line and goes on with the next.
 */
#include "lesson/figure_descriptions.h"

#include <charconv>
#include <fstream>
#include <iterator>
#include <system_error>

#include "process/file_lookup.h"

namespace tessalum {

std::string FigureDescriptionsText(const FigureDescriptions& descriptions) {
  std::string text;
  for (const auto& [record_no, description] : descriptions) {
    text += std::to_string(record_no) + ' ' + description + '\n';
  }
  return text;
}

FigureDescriptions ParseFigureDescriptions(std::string_view text) {
  FigureDescriptions descriptions;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    // Without a further line feed, end is npos and substr takes the rest, so an unterminated last
    // line still counts.
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (line.ends_with('\r')) line.remove_suffix(1);
    int record_no = 0;
    const auto [after, problem] = std::from_chars(line.data(), line.data() + line.size(), record_no);
    const std::size_t number_length = static_cast<std::size_t>(after - line.data());
    // In "214 A GRAPH" number_length is 3, so line[3] must be the blank. The length test comes
    // first, as it keeps that index inside the line.
    if (problem != std::errc() || record_no < 1 || number_length + 1 >= line.size() || line[number_length] != ' ') {
      continue;
    }
    descriptions[record_no] = std::string(line.substr(number_length + 1));
  }
  return descriptions;
}

FigureDescriptions ReadFigureDescriptions(const std::filesystem::path& lesson) {
  std::filesystem::path path = FindIgnoringCase(lesson);
  path += kFigureDescriptionsSuffix;
  path = FindIgnoringCase(path);
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return {};
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (error || size > kLongestFigureDescriptions) return {};
  std::ifstream stream(path, std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
  if (stream.bad()) return {};
  return ParseFigureDescriptions(text);
}

}  // namespace tessalum

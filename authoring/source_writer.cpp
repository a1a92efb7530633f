#include "authoring/source_writer.h"

#include <cstdio>

#include "authoring/source_format.h"
#include "console/cp437.h"
#include "lesson/record.h"

namespace tessalum::authoring {

namespace {

// Codes whose pictures would be hard to tell from a blank or from a line's
// end in an editor are written as escapes.
bool WrittenAsEscape(unsigned char code) { return code < 0x20 || code == 0x7F || code == 0xFF; }

void AppendEscape(std::string& out, unsigned char code) {
  char escape[8];
  std::snprintf(escape, sizeof escape, "\\x%02X", code);
  out += escape;
}

// A record's text without the blanks that fill it up, which the compiler
// puts back.
std::string_view WithoutPadding(std::string_view record) {
  const std::size_t end = record.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string_view() : record.substr(0, end + 1);
}

std::string RecordLine(std::string_view record) {
  const std::string_view text = WithoutPadding(record);
  if (IsCommandRecord(record)) return SourceCharacters(text);
  return source::kText + SourceCharacters(text);
}

// The last bytes are not padded, so their trailing blanks are written as
// escapes that no editor strips.
std::string TailLine(std::string_view tail) {
  const std::string_view text = WithoutPadding(tail);
  std::string line = source::kTail + SourceCharacters(text);
  for (std::size_t i = text.size(); i < tail.size(); ++i) AppendEscape(line, ' ');
  return line;
}

}  // namespace

std::string SourceCharacters(std::string_view bytes) {
  std::string out;
  for (char byte : bytes) {
    const auto code = static_cast<unsigned char>(byte);
    if (WrittenAsEscape(code)) {
      AppendEscape(out, code);
    } else if (byte == source::kEscape) {
      out += "\\\\";
    } else {
      AppendUtf8(out, Cp437ToUnicode(code));
    }
  }
  return out;
}

std::string DumpSource(std::string_view lesson_bytes) {
  std::string source;
  for (std::size_t start = 0; start < lesson_bytes.size(); start += kRecordLength) {
    const std::string_view record = lesson_bytes.substr(start, kRecordLength);
    source += record.size() == kRecordLength ? RecordLine(record) : TailLine(record);
    source += '\n';
  }
  return source;
}

}  // namespace tessalum::authoring

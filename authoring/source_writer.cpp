#include "authoring/source_writer.h"

#include "authoring/source_format.h"
#include "console/cp437.h"
#include "console/escaped_text.h"
#include "lesson/record.h"

namespace tessalum::authoring {

namespace {

// Codes whose pictures would be hard to tell from a blank or from a line's
// end in an editor are written as escapes.
bool WrittenAsEscape(unsigned char code) { return code < 0x20 || code == 0x7F || code == 0xFF; }

// A record's text without the blanks that fill it up, which the compiler
// puts back.
std::string_view WithoutPadding(std::string_view record) {
  const std::size_t end = record.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string_view() : record.substr(0, end + 1);
}

void AppendRecordLine(std::string& out, std::string_view record) {
  if (!IsCommandRecord(record)) out += source::kText;
  AppendSourceCharacters(out, WithoutPadding(record));
}

// The last bytes are not padded, so their trailing blanks are written as
// escapes that no editor strips.
void AppendTailLine(std::string& out, std::string_view tail) {
  const std::string_view text = WithoutPadding(tail);
  out += source::kTail;
  AppendSourceCharacters(out, text);
  for (std::size_t i = text.size(); i < tail.size(); ++i) AppendByteEscape(out, ' ');
}

}  // namespace

std::string SourceCharacters(std::string_view bytes) {
  std::string out;
  AppendSourceCharacters(out, bytes);
  return out;
}

void AppendSourceCharacters(std::string& out, std::string_view bytes) {
  for (char byte : bytes) {
    const auto code = static_cast<unsigned char>(byte);
    if (WrittenAsEscape(code)) {
      AppendByteEscape(out, code);
    } else if (byte == source::kEscape) {
      out += "\\\\";
    } else {
      AppendUtf8(out, Cp437ToUnicode(code));
    }
  }
}

void AppendSourceLine(std::string& out, std::string_view record) {
  if (record.size() == kRecordLength) {
    AppendRecordLine(out, record);
  } else {
    AppendTailLine(out, record);
  }
  out += '\n';
}

std::string DumpSource(std::string_view lesson_bytes, SourceLineWriter append_line) {
  std::string source;
  for (std::size_t start = 0; start < lesson_bytes.size(); start += kRecordLength) {
    append_line(source, lesson_bytes.substr(start, kRecordLength));
  }
  return source;
}

}  // namespace tessalum::authoring

/*
 * Turns lesson source into lesson bytes in one pass over its lines. Each line that is neither
 * empty nor a comment becomes a note, the records of an author form, or one record converted to
 * code page 437. Records from either route meet in AddRecord, which checks and pads them, shows
 * them to the forms and updates the place by which the next note is judged. A faulty line is
 * reported and adds nothing, and the pass goes on, so one run can report several errors. Stopped
 * early, the same pass lets PointTextAt ask the forms what is in force at a line.
 */
#include "authoring/source_reader.h"

#include <cstdio>
#include <optional>

#include "authoring/author_forms.h"
#include "authoring/source_format.h"
#include "console/cp437.h"
#include "lesson/record.h"

namespace tessalum::authoring {

namespace {

std::optional<int> HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return std::nullopt;
}

// The euro sign, for example, gives "U+20AC '€'".
std::string CharacterName(char32_t character) {
  char name[16];
  std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(character));
  std::string described = name;
  // C0 and C1 controls are not quoted: a terminal would act on them.
  if (character >= 0x20 && (character < 0x7F || character > 0x9F)) {
    described += " '";
    AppendUtf8(described, character);
    described += "'";
  }
  return described;
}

}  // namespace

std::optional<std::string> SourceBytes(std::string_view text, std::string& error) {
  std::string bytes;
  std::size_t position = 0;
  while (position < text.size()) {
    if (text[position] == source::kEscape) {
      const std::string_view rest = text.substr(position + 1);
      if (rest.starts_with(source::kEscape)) {
        bytes.push_back(source::kEscape);
        position += 2;
        continue;
      }
      // Three characters must follow the backslash: the mark and two digits. A failure of the
      // first digit leaves `low` empty too, so one test covers both.
      const auto high = rest.size() >= 3 && rest[0] == source::kHexEscape ? HexDigit(rest[1]) : std::nullopt;
      const auto low = high ? HexDigit(rest[2]) : std::nullopt;
      if (!low) {
        error = "a backslash starts \\xNN (two hexadecimal digits) or \\\\ (a backslash)";
        return std::nullopt;
      }
      // "\x1B" gives 1 * 16 + 11 = 27 and takes up four characters of source.
      bytes.push_back(static_cast<char>(*high * 16 + *low));
      position += 4;
      continue;
    }
    // DecodeUtf8 itself moves `position` past the character; nothing else here does so on this
    // path.
    const std::optional<char32_t> character = DecodeUtf8(text, position);
    if (!character) {
      error = "malformed UTF-8";
      return std::nullopt;
    }
    const std::optional<unsigned char> code = UnicodeToCp437(*character);
    if (!code) {
      error = "character " + CharacterName(*character) + " is not in code page 437";
      return std::nullopt;
    }
    bytes.push_back(static_cast<char>(*code));
  }
  return bytes;
}

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool IsLineMark(char c) {
  return c == source::kText || c == source::kCommand || c == source::kAuthorForm || c == source::kTail;
}

bool AllBlank(std::string_view line) { return line.find_first_not_of(" \t") == std::string_view::npos; }

class SourceCompiler {
 public:
  // Compiles the lines before `stop_line` (all of them when it is 0).
  CompiledLesson Compile(std::string_view source, int stop_line = 0) {
    int line_number = 0;
    // Some editors begin UTF-8 files with a byte order mark.
    std::size_t start = source.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
    while (start < source.size()) {
      std::size_t end = source.find('\n', start);
      // A last line without a line end still counts. `start` then lands past the end of the
      // source, which ends the loop.
      if (end == std::string_view::npos) end = source.size();
      std::string_view line = source.substr(start, end - start);
      if (line.ends_with('\r')) line.remove_suffix(1);
      // Line numbers start at 1, so a `stop_line` of 0 matches none and the whole source is read.
      if (++line_number == stop_line) break;
      CompileLine(line_number, line);
      start = end + 1;
    }
    if (const std::optional<SourceError> open = forms_.Finish()) result_.errors.push_back(*open);
    result_.places = forms_.Places();
    // The result is moved out, so an object compiles one source only; `forms_` stays behind for
    // forms().
    return std::move(result_);
  }

  const AuthorForms& forms() const { return forms_; }

 private:
  void CompileLine(int line_number, std::string_view line) {
    if (line.empty() || line.front() == source::kComment) return;
    if (AllBlank(line)) {
      Fail(line_number, "a line of blanks: leave the line empty, or write '|' for a blank record");
      return;
    }
    const char marker = line.front();
    if (!IsLineMark(marker)) {
      Fail(line_number,
           "a line starts with '|' (text record), ':' (command record), '@' (figure or label), '#' (comment) or "
           "'~' (last bytes)");
      return;
    }
    // Empty lines and comments have already returned, so they may follow the last bytes; notes may
    // not.
    if (tail_line_ != 0) {
      Fail(line_number, "no record may follow the last bytes ('~') of line " + std::to_string(tail_line_));
      return;
    }
    std::string error;
    // Notes share the '@' mark with the author forms, so they are picked out first. They never
    // reach AddRecord, so several notes after one answer record all see the same place.
    if (IsNoteLine(line)) {
      std::optional<SourceNote> note = ReadNote(line, line_number, place_, result_.notes, error);
      if (!note) {
        Fail(line_number, error);
        return;
      }
      result_.notes.push_back(std::move(*note));
      return;
    }
    if (marker == source::kAuthorForm) {
      std::vector<SourceRecord> records;
      if (!forms_.CompileLine(line_number, line, records, error)) {
        Fail(line_number, error);
        return;
      }
      for (SourceRecord& record : records) AddRecord(record.origin, source::kCommand, std::move(record.bytes));
      return;
    }
    // The ':' of a command line is part of its record; the other marks are dropped.
    const std::optional<std::string> bytes = SourceBytes(marker == source::kCommand ? line : line.substr(1), error);
    if (!bytes) {
      Fail(line_number, error);
      return;
    }
    AddRecord({line_number, 0}, marker, *bytes);
  }

  void AddRecord(RecordOrigin origin, char marker, std::string bytes) {
    const int line_number = origin.line;
    // The length is measured after conversion: an accented letter or a "\xNN" escape counts as one
    // byte.
    if (bytes.size() > kRecordLength) {
      Fail(line_number, "the record is " + std::to_string(bytes.size()) + " characters long; a record holds 40");
      return;
    }
    // Tested on converted bytes, so a ':' written as "\x3A" is caught as well.
    if (marker == source::kText && bytes.starts_with(source::kCommand)) {
      Fail(line_number, "a text record cannot begin with ':', which makes a command record; write it as a ':' line");
      return;
    }
    if (marker == source::kTail) {
      if (bytes.empty()) {
        Fail(line_number, "'~' needs at least one byte");
        return;
      }
      tail_line_ = line_number;
    } else {
      // A lone '|' thus becomes a record of 40 blanks.
      bytes.resize(kRecordLength, ' ');
    }
    forms_.Keep({bytes, origin});
    result_.bytes += bytes;
    result_.origins.push_back(origin);
    // Must come after the origin is stored, because Follow counts the origins to get
    // `records_before`.
    Follow(bytes);
  }

  // Where the notes that come next stand.
  void Follow(std::string_view record) {
    if (IsQuestionRecord(record)) ++place_.question_no;
    // Worked out afresh for each record, so any record after the answer sets the letter back to 0.
    const bool answer = place_.question_no > 0 && FieldText(record, field::kTag) == tag::kAnswer;
    place_.answer = answer ? FieldText(record, field::kAnswerLetter).front() : 0;
    place_.records_before = static_cast<int>(result_.origins.size());
  }

  void Fail(int line_number, std::string message) { result_.errors.push_back({line_number, std::move(message)}); }

  CompiledLesson result_;
  AuthorForms forms_;
  NotePlace place_;
  int tail_line_ = 0;  // the line of the '~' record, once there is one
};

}  // namespace

CompiledLesson CompileSource(std::string_view source) { return SourceCompiler().Compile(source); }

std::string PointTextAt(std::string_view source, int line, int x, int y) {
  SourceCompiler compiler;
  compiler.Compile(source, line);
  return compiler.forms().PointText({x, y});
}

// Text after the last line end is ignored, since the sample may have cut that line short. Empty
// lines and comments alone are not enough: at least one line must begin with another mark.
bool LooksLikeLessonSource(std::string_view first_bytes) {
  const std::size_t end_of_lines = first_bytes.rfind('\n');
  if (end_of_lines == std::string_view::npos) return false;
  bool has_record = false;
  std::size_t start = 0;
  // This bound ensures that a line end is found for each line.
  while (start <= end_of_lines) {
    const std::size_t end = first_bytes.find('\n', start);
    std::string_view line = first_bytes.substr(start, end - start);
    if (line.ends_with('\r')) line.remove_suffix(1);
    start = end + 1;
    if (line.empty() || line[0] == source::kComment) continue;
    if (!IsLineMark(line[0])) return false;
    has_record = true;
  }
  return has_record;
}

}  // namespace tessalum::authoring

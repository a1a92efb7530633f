/*
 * Reads the author's note lines, which start with '@' and a keyword from kNoteForms. IsNoteLine
 * tells whether a line is one; ReadNote then checks it against its place and the notes before it,
 * and returns either the note or nullopt with `error` set. FigureDescriptionsOf later picks the
 * figure descriptions out of the notes gathered.
 */
#include "authoring/source_notes.h"

#include <algorithm>

#include "authoring/source_format.h"
#include "lesson/question_book.h"

namespace tessalum::authoring {

namespace {

enum class Follows {
  kAnswer,     // right after a question's answer record
  kAnyRecord,  // anywhere; the place says which question and record it follows
};

struct NoteForm {
  std::string_view keyword;
  Follows follows;
  bool names_choice;       // begins with a wrong choice letter, once per question
  std::string_view usage;  // its syntax, for messages
};

// A form that names a choice must also follow the answer: ChoiceOf compares the letter with
// place.answer, which ReadNote checks only for kAnswer forms.
constexpr NoteForm kNoteForms[] = {
    {"mistake", Follows::kAnswer, true, "@mistake LETTER TEXT"},
    {"solution", Follows::kAnswer, false, "@solution TEXT"},
    {"describe", Follows::kAnyRecord, false, "@describe TEXT"},
};

// The line must not be empty, which FormOf ensures by testing for '@' first. "@mistake B text"
// gives "mistake".
std::string_view Keyword(std::string_view line) {
  line.remove_prefix(1);
  return line.substr(0, line.find_first_of(" \t"));
}

// The whole keyword must match, so "@mistakes" gives nullptr, as does any other '@' form.
const NoteForm* FormOf(std::string_view line) {
  if (!line.starts_with(source::kAuthorForm)) return nullptr;
  const std::string_view keyword = Keyword(line);
  const auto form = std::find_if(std::begin(kNoteForms), std::end(kNoteForms),
                                 [keyword](const NoteForm& f) { return f.keyword == keyword; });
  return form == std::end(kNoteForms) ? nullptr : form;
}

std::string_view WithoutBlanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  // Without this, a text of blanks alone would make substr throw, its start being npos.
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The choice letter a note names, checked against its question and the notes before it.
std::optional<char> ChoiceOf(std::string_view& rest, const NoteForm& form, const NotePlace& place,
                             std::span<const SourceNote> earlier, std::string& error) {
  // From "B  text" the letter is "B" and `rest` keeps "  text", whose blanks ReadNote strips. With
  // no blank after the letter `rest` becomes empty, and ReadNote reports the missing text.
  const std::size_t end = rest.find_first_of(" \t");
  const std::string_view letter = rest.substr(0, end);
  rest = end == std::string_view::npos ? std::string_view() : rest.substr(end);
  if (letter.size() != 1 || !IsAnswerLetter(letter[0])) {
    error = std::string(form.usage) + ": LETTER is a choice, " + AnswerLetterRange() + ", not '" + std::string(letter) +
            "'";
    return std::nullopt;
  }
  const std::string question = "question " + std::to_string(place.question_no);
  if (letter[0] == place.answer) {
    error = std::string(letter) + " is the answer of " + question + "; @" + std::string(form.keyword) +
            " names a wrong choice";
    return std::nullopt;
  }
  // The same letter may recur under another question; only form, question and letter together must
  // be unique.
  for (const SourceNote& note : earlier) {
    if (note.form == form.keyword && note.place.question_no == place.question_no && note.choice == letter[0]) {
      error = "@" + std::string(form.keyword) + " " + std::string(letter) + " of " + question +
              " is written already, at line " + std::to_string(note.line);
      return std::nullopt;
    }
  }
  return letter[0];
}

}  // namespace

bool IsNoteLine(std::string_view line) { return FormOf(line) != nullptr; }

std::optional<SourceNote> ReadNote(std::string_view line, int line_number, const NotePlace& place,
                                   std::span<const SourceNote> earlier, std::string& error) {
  // The line must have passed IsNoteLine, or this dereferences a null pointer.
  const NoteForm& form = *FormOf(line);
  // An answer of 0 means that the place is not right after an answer record.
  if (form.follows == Follows::kAnswer && place.answer == 0) {
    error = "@" + std::string(form.keyword) +
            " belongs to a question: write it after the question's answer record (:RCx), before any other record";
    return std::nullopt;
  }
  SourceNote note{std::string(form.keyword), line_number, place, 0, {}};
  std::string_view rest = WithoutBlanks(line.substr(1 + form.keyword.size()));
  if (form.names_choice) {
    const std::optional<char> choice = ChoiceOf(rest, form, place, earlier, error);
    if (!choice) return std::nullopt;
    note.choice = *choice;
  }
  note.text = WithoutBlanks(rest);
  if (note.text.empty()) {
    error = std::string(form.usage) + ": the text is missing";
    return std::nullopt;
  }
  return note;
}

FigureDescriptions FigureDescriptionsOf(std::span<const SourceNote> notes) {
  FigureDescriptions descriptions;
  for (const SourceNote& note : notes) {
    // The key is one past the records before the note: with 4 before it, 5. A later description
    // with the same key replaces the earlier one.
    if (note.form == "describe") descriptions[note.place.records_before + 1] = note.text;
  }
  return descriptions;
}

// Gives "@mistake, @solution, @describe", in the table's order.
std::string NoteKeywords() {
  std::string keywords;
  for (const NoteForm& form : kNoteForms) keywords += (keywords.empty() ? "@" : ", @") + std::string(form.keyword);
  return keywords;
}

}  // namespace tessalum::authoring

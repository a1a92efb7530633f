// Notes in a lesson source: '@' lines that say something about the lesson
// for its authors' tools and teachers, which the build leaves out of the
// lesson file. Each is kept with where it stands: the question it follows
// and how many records come before it.
//
//   @mistake LETTER TEXT   the mistake that choosing the wrong LETTER shows
//   @solution TEXT         a line of the question's worked solution, for
//                          the teacher's answer key; several lines in order
//   @describe TEXT         what the figure of its page shows, in words, for a
//                          student who cannot see it; anywhere on the page
//
// A form that follows a question is written after the question's answer
// record (:RCx), before any other record; comments and empty lines may
// stand between.
//
// A new form is one row of kNoteForms (source_notes.cpp): its keyword, what
// it follows, and whether it begins with a choice letter, which must then be
// a wrong letter of its question, named once per question.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "lesson/figure_descriptions.h"

namespace tessalum::authoring {

// What a note is about, as the records before it show.
struct NotePlace {
  int question_no = 0;  // the question last begun, from 1 in the lesson; 0 before the first
  char answer = 0;      // its answer record's letter, when that record is the last record; else 0
  int records_before = 0;
};

struct SourceNote {
  std::string form;  // its keyword, as "mistake"
  int line = 0;      // counted from 1
  NotePlace place;
  char choice = 0;   // the choice letter it names, for a form that names one; else 0
  std::string text;  // the rest of the line, UTF-8 as written
};

// Whether an '@' line is a note, by its keyword.
bool IsNoteLine(std::string_view line);

// The note of an '@' line that IsNoteLine; nullopt, with `error` set, when it
// is wrong where it stands, `earlier` being the notes before it.
std::optional<SourceNote> ReadNote(std::string_view line, int line_number, const NotePlace& place,
                                   std::span<const SourceNote> earlier, std::string& error);

// The @describe notes, each by the number of the record that follows it, as
// the player looks them up beside the lesson file.
FigureDescriptions FigureDescriptionsOf(std::span<const SourceNote> notes);

// "@mistake" (and every other note keyword), for the messages that list the '@' forms.
std::string NoteKeywords();

}  // namespace tessalum::authoring

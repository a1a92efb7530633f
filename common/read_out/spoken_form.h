// The read-out in words for a speech synthesizer, which with its default
// settings drops a minus, the brackets and the bars of an absolute value,
// reads X² as "X two" and AB as a word. The browser's live region speaks
// this form; the text front-end's speech recipe (a sed script for `tessalum
// --text | sed -u -E -f speech.sed | espeak-ng`) is written from the same
// rules, so the two say the same words.
#pragma once

#include <string>
#include <string_view>

namespace tessalum {

// `lines` (UTF-8, each line ending in '\n') with the signs of mathematics in
// words, blanks run together, each line still a line:
// - a word of two capitals that is no English word, and two or three
//   capitals before ², ³ or ^, are letters: AB is "A B", AX² "A X squared";
// - "Y/N" is "Y or N";
// - a hyphen joining words (Y-AXIS) or numbers (3-4-5, 30°-60°-90°) stays a
//   hyphen, and every other one is "minus";
// - a colon between blanks or between numbers is a ratio's "to";
// - √ after a number, a letter or a bracket is "times the square root of";
// - |X| is "the absolute value of X end of absolute value";
// - each sign of the table of signs is its words.
std::string SpokenForm(std::string_view lines);

// The sed script (for `sed -E`) that gives each line of its input the same
// words as SpokenForm, under any locale whose letters A to Z are those of ASCII.
std::string SpeechRecipe();

}  // namespace tessalum

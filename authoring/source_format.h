// The lesson source: the readable form of a lesson file that authors write.
// UTF-8 text, one record a line, the first character of a line saying what
// the line is:
//
//   |TEXT     a text record: TEXT padded with blanks to 40 characters
//   :COMMAND  a command record (":RA", ":Q00", ":RCB" ...), padded the same way
//   #...      a comment
//   (empty)   ignored
//   @FORM     a figure or label in the author's terms (authoring/author_forms.h),
//             which becomes raw command records
//   ~BYTES    the last bytes of a file whose length is not a multiple of 40,
//             exactly as written and not padded; only as the last record
//
// Inside a record "\\" is a backslash and "\xNN" the byte of hexadecimal code
// NN; every other character is taken as its code page 437 code.
#pragma once

namespace tessalum::authoring::source {

inline constexpr char kText = '|';
inline constexpr char kCommand = ':';
inline constexpr char kComment = '#';
inline constexpr char kTail = '~';
inline constexpr char kAuthorForm = '@';
inline constexpr char kEscape = '\\';
inline constexpr char kHexEscape = 'x';

}  // namespace tessalum::authoring::source

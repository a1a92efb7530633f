// The entry point of `tessalum-lesson`, the course authors' tool: compiles
// lesson sources into lesson files and back, checks lesson files, and shows
// every page of a lesson as pictures.
#include <stdlib.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "authoring/cmi5_package.h"
#include "authoring/exercise_handout.h"
#include "authoring/file_bytes.h"
#include "authoring/lesson_check.h"
#include "authoring/lesson_pages.h"
#include "authoring/package_checks.h"
#include "authoring/pixel_place.h"
#include "authoring/readable_writer.h"
#include "authoring/report_page.h"
#include "authoring/scorm_package.h"
#include "authoring/source_check.h"
#include "authoring/source_reader.h"
#include "authoring/source_writer.h"
#include "common/files/output_file.h"
#include "common/key_scripts/key_script.h"
#include "console/escaped_text.h"
#include "lesson/lesson_kinds.h"
#include "lesson/record.h"

namespace {

using namespace tessalum::authoring;

// The command was understood, but something is wrong with the lesson, the package or the output.
constexpr int kExitProblems = 1;
// Also the status for an input that cannot be read, through CannotRead.
constexpr int kExitUsage = 2;

// Printed by main exactly as it stands. It is a raw literal, so backslashes such as those of \xNN
// need no doubling, and the text must not contain a closing parenthesis followed by a double
// quote. The limits in it are typed out and not taken from constants: "the first 1000 findings",
// for one, has to be changed together with kMaxFindings.
constexpr std::string_view kHelp = R"(Usage:
  tessalum-lesson build SOURCE -o FILE   compile a lesson source into a lesson file
  tessalum-lesson dump [--readable] FILE write a lesson file as lesson source
  tessalum-lesson check FILE...          report what would go wrong when a lesson plays
  tessalum-lesson pages FILE -o DIR [--keys=KEYS] [--grid]
                                         play a lesson, saving a picture of every prompt
  tessalum-lesson where X Y              the cell, label place and field values of pixel (X, Y)
  tessalum-lesson handout DIR -o FILE.html [--students]
                                         print the exercises of DIR/BCC.lesson: each with its
                                         figure, key and worked solution (@solution) for the
                                         teacher; with --students, without key and solution
  tessalum-lesson package DIR --scorm=1.2|2004|--cmi5 -o FILE.zip [--title=TEXT]
                  [--mastery=PERCENT] [--site=SITE]
                                         make a SCORM or cmi5 package that plays DIR's lessons
  tessalum-lesson report DIR RESULTS... -o FILE.html
                                         a class report on the exercises of DIR's lessons
  tessalum-lesson --help                 show this text
  tessalum-lesson --version              show the version

Every record, field and limit of the lesson format, with examples, is in
docs/lesson-format.md of the source (installed as
share/doc/tessalum/lesson-format.md).

Lesson source: UTF-8 text, one record a line; the first character of a line
says what it is:
  |TEXT      a text record: TEXT padded with blanks to 40 characters
             ("|" alone is a blank record)
  :COMMAND   a command record, such as :RA, :Q00, :RCB or :SH0534X,
             padded with blanks to 40 characters
  #...       a comment
  (empty)    an empty line is ignored
  ~BYTES     the last bytes of a file whose length is not a multiple of 40,
             exactly as written and not padded; only as the last record
  @FORM      a figure or label in the screen's own terms:
             @point NAME POINT, @line POINT POINT [POINT [POINT]],
             @circle POINT..., @grid TOP-LEFT BOTTOM-RIGHT axes CROSSING,
             @units ORIGIN ACROSS UP,
             @label PLACE [SIDE] |TEXT, @figure NAME ... @end, @draw NAME,
             and ready-made shapes: @numberline LEFT RIGHT from A to B
             [every N], @dot POINT [open], @arrow FROM TO [thick],
             @tick A B [COUNT], @angle A CORNER B, @right-angle A CORNER B,
             @circle CENTRE radius R, @dashed A B, @thick A B
             (docs/lesson-format.md, section 6); a POINT is (X,Y) in
             pixels, [ROW,COLUMN] for a cell, {U,V} in units of the last
             grid or @units, or a NAME
  @mistake LETTER TEXT
             a note for the class report, left out of the lesson file:
             the mistake that the wrong choice LETTER shows; written after
             the question's answer record, before any other record
  @solution TEXT
             a line of the question's worked solution for the teacher's
             handout, left out of the lesson file; written where @mistake
             is, several lines in order
  @describe TEXT
             what the figure of its page shows, in words, for a student
             who cannot see it: read after "[figure]"; kept beside the
             lesson file, in FILE.figures, which build writes too
A line of blanks alone, or one starting with any other character, is an
error, and so is a text record beginning with ':' (that is a command).
Inside a record, \\ is a backslash and \xNN the byte of hexadecimal code
NN (\x00 is NUL). Every other character stands for its code page 437
character, so é, ², π, ≤ or ← (the picture of the Back key) are written as
themselves; a character that code page 437 lacks is an error, and so is a
record of more than 40 characters. Errors are reported as
SOURCE:LINE: message, and then nothing is written. dump writes a source
that builds back to the very same bytes; with --readable it writes every
figure and label record in the @ forms (a record whose exact bytes those
forms cannot give back, such as a field written "20 " for "020", stays raw).

check reports FILE:RECORD: message for: an unrecognised command; no end
record; a page whose text would run past row 20; text holding a code that
the screen acts on instead of showing it (7 bell, 10 and 13 new line, 12
clear, 28 and 29 cursor right and left); an answer letter outside A to E;
an answer record with no question before it; a question with no answer
record; more than 45 questions; a section outside 0 to 15; a label that
starts outside rows 1 to 25 and columns 28 to 79; a figure point outside
x 161 to 639 and y 0 to 199 (build refuses such places in the same words); a
figure point left blank, which draws a stray line to (260, 0); a figure that
reaches the hint rows 23 to 25, leaving a stub there on every later screen;
a label that covers another label's characters, lands on a drawn line or a
grid's axis of the same page, is written over the page's text or wiped out
by it, or is cut off at the right edge.
It reads a record at a time, shows the first 1000 findings of a file and
counts the rest. Given a lesson source, it reports SOURCE:LINE: message, the
source's build errors or else the findings at the lines that wrote their
records.

pages plays FILE (a lesson file, or a source, which it builds first) from its
first record, as the menu plays a lesson of its name (a source BCC.lesson as
BCC, with the review), with the space bar at every continue prompt and the
correct letter at every question, or with KEYS (the player's --keys syntax)
and a picture at every key wait until they run out; a lesson that a fault
stops ends with a picture of the screen where it stopped. --grid lays the
rows and columns over every picture. It writes DIR/page-001.png
and so on (1280 by 960, the 4:3 look of the display) and DIR/index.html.

package puts the player's web site (SITE, by default the one installed in
share/tessalum/web beside this program, or the built one when this program
runs from its build tree) at the root of FILE.zip, DIR's
lesson files as its course (course/AA.bin and so on), the schema files its
manifest names, and an imsmanifest.xml for SCORM 1.2 or SCORM 2004 4th
edition that launches index.html as the one SCO, titled TEXT
(default: "Algebra lessons": UTF-8, 1 to 200 characters, no control
character). --mastery=PERCENT (a whole number, 0 to 100) is the passing
score, as a percentage of the questions, that the package gives the LMS.
Upload FILE.zip to a learning management system as a SCORM package. With
--cmi5 in place of --scorm, the package holds a cmi5.xml course structure
instead: one assignable unit, index.html, done when completed or passed
(only when passed with --mastery); upload it as a cmi5 course.
package refuses an output inside DIR or the site, a site that lacks a file
the player needs or has a link that leads out of it; a file of a lesson's
name that is no lesson file is left out and named, with status 1.

report reads the course's lesson sources in DIR (BCC.lesson and the others;
a lesson file without its source stands in for it, with no mistakes named),
and the RESULTS, files or folders of files, of any mix of: results files
(the page's "Save my results", tessalum --results), progress files
(tessalum --progress, replayed to their answers), Moodle's SCORM
Interactions report as CSV (Name, Question N, Response N) and a CSV of one
answer a row (learner, interaction id, response, and time if any). It
writes FILE.html, one page with no script and nothing fetched: the score
distribution, each question with how many chose each wrong letter and the
mistake the source names for it, the share right of each topic, each
student's score and the questions missed, and the files left out with why
(other lesson files, damaged files, a CSV without the columns it needs).

Exit status: 0 when all went well, 1 for source errors, findings of check,
a lesson that stopped before its end or a package that could not be made, 2
for a usage error or a file that cannot be read.
)";

// Returns the status as well as printing, so that a command can refuse its words with a single
// return statement.
int UsageError(const std::string& message) {
  std::fprintf(stderr, "tessalum-lesson: %s\nTry 'tessalum-lesson --help' for more information.\n", message.c_str());
  return kExitUsage;
}

// A lesson source given where a lesson file belongs: said plainly, rather
// than reported as the lesson file it is not.
bool IsLessonSource(std::istream& file) {
  std::string start(kSourceSniffLength, '\0');
  file.read(start.data(), static_cast<std::streamsize>(start.size()));
  // A short file fills only part of the buffer; without the cut, the NULs after its last byte
  // would be judged as part of its text.
  start.resize(static_cast<std::size_t>(file.gcount()));
  // A file shorter than the buffer leaves the stream failed, and seekg does nothing on a failed
  // stream, so clear has to come first. The caller can then read from byte 0 as if nothing had
  // been read.
  file.clear();
  file.seekg(0);
  return LooksLikeLessonSource(start);
}

int CannotRead(const std::string& path, const std::string& why) {
  std::fprintf(stderr, "tessalum-lesson: cannot read %s: %s\n", path.c_str(), why.c_str());
  return kExitUsage;
}

// The text after "NAME=", or nothing when the word is not that option. With the name --site,
// "--site=web" gives "web", while "--site" alone and "--sitemap=web" give nothing, because the
// character right after the name must be "=". The result points into `word` and must not outlive
// it.
std::optional<std::string_view> OptionValue(std::string_view word, std::string_view name) {
  if (!word.starts_with(name) || word.size() <= name.size() || word[name.size()] != '=') return std::nullopt;
  return word.substr(name.size() + 1);
}

// The words of a command that takes one input and "-o OUTPUT", in either order.
struct InputAndOutput {
  std::string input;
  std::string output;
};

// Takes one input and one output. A second input, a second -o, a -o with no word after it and an
// unknown option all reach the last branch, which refuses the whole command. Commands with options
// of their own must therefore take those out first.
std::optional<InputAndOutput> ParseInputAndOutput(const std::vector<std::string>& words) {
  InputAndOutput parsed;
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (words[i] == "-o" && i + 1 < words.size() && parsed.output.empty()) {
      // Stepping i here keeps the output's name from being read as the input on the next turn. It
      // is taken as it is, so an output may begin with a dash, which an input may not.
      parsed.output = words[++i];
    } else if (!words[i].starts_with('-') && parsed.input.empty()) {
      parsed.input = words[i];
    } else {
      return std::nullopt;
    }
  }
  if (parsed.input.empty() || parsed.output.empty()) return std::nullopt;
  return parsed;
}

// Compiles the whole source in memory before it opens an output, so a source with errors leaves
// the files of an earlier build as they were.
int Build(const std::vector<std::string>& words) {
  const std::optional<InputAndOutput> paths = ParseInputAndOutput(words);
  if (!paths) return UsageError("build needs SOURCE -o FILE");
  // Tested before anything is read or written, since the output takes the place of whatever is at
  // its path.
  if (SameFile(paths->input, paths->output)) {
    std::fprintf(stderr, "tessalum-lesson: will not write %s over its own source %s\n", paths->output.c_str(),
                 paths->input.c_str());
    return kExitProblems;
  }
  std::string why;
  const std::optional<std::string> source = ReadFileBytes(paths->input, why);
  if (!source) return CannotRead(paths->input, why);
  const CompiledLesson lesson = CompileSource(*source);
  // Prints every error before giving up, so that one run shows them all.
  for (const SourceError& error : lesson.errors) {
    std::fprintf(stderr, "%s:%d: %s\n", paths->input.c_str(), error.line, error.message.c_str());
  }
  if (!lesson.errors.empty()) return kExitProblems;
  std::string error;
  // The descriptions are written even when there are none, so that a file
  // of an earlier build is not left to describe figures the lesson lost.
  const std::string descriptions = tessalum::FigureDescriptionsText(FigureDescriptionsOf(lesson.notes));
  // The second write is tried only after the first has succeeded, so `error` holds the message of
  // the one that failed.
  if (!tessalum::WriteFileWhole(paths->output, lesson.bytes, tessalum::OutputTarget::kRegularOnly, error) ||
      !tessalum::WriteFileWhole(paths->output + std::string(tessalum::kFigureDescriptionsSuffix), descriptions,
                                tessalum::OutputTarget::kRegularOnly, error)) {
    std::fprintf(stderr, "tessalum-lesson: %s\n", error.c_str());
    return kExitProblems;
  }
  return 0;
}

// Standard output is checked once at the end: a failed write sets its error
// flag, and the flush writes what is still buffered.
int StandardOutputStatus(int status) {
  // A failed output overrides the status handed in: a command that would have ended with 0 ends
  // with 1 when its text did not get out.
  if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return status;
  std::fprintf(stderr, "tessalum-lesson: cannot write standard output: %s\n", std::strerror(errno));
  return kExitProblems;
}

// Read and written a record at a time, so that a file of any size is dumped
// in the same memory.
int Dump(std::vector<std::string> words) {
  const auto readable = std::find(words.begin(), words.end(), "--readable");
  // Both functions are called in the same way, so the choice is made once and the loop need not
  // know of it. It has to be made before the erase, after which `readable` is no longer a valid
  // iterator.
  const auto append_line = readable == words.end() ? AppendSourceLine : AppendReadableSourceLine;
  // Takes out one --readable; a second would stay in `words` and be refused by the next test.
  if (readable != words.end()) words.erase(readable);
  if (words.size() != 1 || words[0].starts_with('-')) return UsageError("dump needs one FILE");
  std::string why;
  std::optional<std::ifstream> lesson = OpenRegularFile(words[0], why);
  if (!lesson) return CannotRead(words[0], why);
  std::string record(tessalum::kRecordLength, '\0');
  std::string line;
  // A last record that is cut short makes read fail but still delivers its bytes, and gcount lets
  // them through. With records of 40 bytes, a file of 85 gives two full turns and one of 5 bytes;
  // the next read delivers 0 and ends the loop.
  while (lesson->read(record.data(), tessalum::kRecordLength) || lesson->gcount() > 0) {
    // append_line adds to `line`, so the previous record's text has to go first.
    line.clear();
    append_line(line, std::string_view(record).substr(0, static_cast<std::size_t>(lesson->gcount())));
    // A short write sets the error flag of stdout, which StandardOutputStatus finds after the
    // loop.
    if (std::fwrite(line.data(), 1, line.size(), stdout) != line.size()) break;
  }
  // The end of the file and a failed read both end the loop; only the failed read sets the bad
  // flag.
  if (lesson->bad()) return CannotRead(words[0], std::strerror(EIO));
  return StandardOutputStatus(0);
}

// "FILE:PLACE: message", or "FILE: message" for the whole file (place 0).
void PrintFinding(const std::string& path, int place, const std::string& message) {
  if (place == 0) {
    std::printf("%s: %s\n", path.c_str(), message.c_str());
  } else {
    std::printf("%s:%d: %s\n", path.c_str(), place, message.c_str());
  }
}

// Goes through the files in the order given. One that cannot be read ends the command at once with
// status 2, and the files after it are not checked; findings only set `found`, and the checking
// goes on.
int Check(const std::vector<std::string>& words) {
  if (words.empty()) return UsageError("check needs at least one FILE");
  bool found = false;
  for (const std::string& path : words) {
    std::string why;
    std::optional<std::ifstream> lesson = OpenRegularFile(path, why);
    if (!lesson) return CannotRead(path, why);
    // The look at the start has rewound the stream, so CheckLesson below still begins at the first
    // record. A source is read again, whole, because the compiler takes all its text at once.
    if (IsLessonSource(*lesson)) {
      const std::optional<std::string> source = ReadFileBytes(path, why);
      if (!source) return CannotRead(path, why);
      // Unlike Build, this does not stop at source errors: CheckSource gets the compiled lesson
      // with its errors and returns them as findings at their lines.
      for (const SourceFinding& finding : CheckSource(CompileSource(*source))) {
        PrintFinding(path, finding.line, finding.message);
        found = true;
      }
      continue;
    }
    const std::vector<Finding> findings = CheckLesson(*lesson);
    // Tested before anything is printed, because findings from a file that broke off in the
    // middle, such as a missing end record, would tell of the failed read and not of the lesson.
    if (lesson->bad()) return CannotRead(path, std::strerror(EIO));
    for (const Finding& finding : findings) {
      PrintFinding(path, finding.record_no, finding.message);
      found = true;
    }
  }
  return StandardOutputStatus(found ? kExitProblems : 0);
}

// A folder of its own in the system's temporary folder, removed with it.
class TemporaryFolder {
 public:
  TemporaryFolder() {
    // mkdtemp overwrites the six X's with characters that make the name unique and creates the
    // folder for this user alone, so the name must be in a buffer that it can write to.
    std::string name = (std::filesystem::temp_directory_path() / "tessalum-lesson-XXXXXX").string();
    // On failure path_ stays empty; BuildToPlay and Report test for that before they use the
    // folder.
    if (mkdtemp(name.data()) != nullptr) path_ = name;
  }
  ~TemporaryFolder() {
    // A destructor must not throw, so a failed removal is dropped. The test for an empty path
    // keeps it from removing anything when no folder was made.
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  // Two objects with one path would each remove the folder, the first while the other still needed
  // it, so copying is ruled out.
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }  // empty when it could not be made

 private:
  std::filesystem::path path_;
};

// Has three endings. When nothing was written, only the reason is printed, with status 1. When the
// lesson stopped early, the pictures are there, so the counts are printed as well as the reason,
// again with status 1. Otherwise the counts are printed with status 0.
int ReportPages(const PagesResult& result, const std::string& output) {
  if (!result.written) {
    std::fprintf(stderr, "tessalum-lesson: %s\n", result.error.c_str());
    return kExitProblems;
  }
  std::printf("%d pictures in %s; %d of %d questions answered right\n", result.pictures, output.c_str(),
              result.right_answers, result.questions);
  if (result.error.empty()) return StandardOutputStatus(0);
  std::fprintf(stderr, "tessalum-lesson: %s\n", result.error.c_str());
  return StandardOutputStatus(kExitProblems);
}

// A source compiled, its errors reported at their lines; nullopt when it has any.
std::optional<CompiledLesson> CompiledSource(const std::string& path, std::string_view source) {
  CompiledLesson lesson = CompileSource(source);
  for (const SourceError& error : lesson.errors)
    std::fprintf(stderr, "%s:%d: %s\n", path.c_str(), error.line, error.message.c_str());
  // The optional is either empty or holds a lesson without errors, so callers need not look at
  // `errors` again.
  if (!lesson.errors.empty()) return std::nullopt;
  return lesson;
}

// A source is built, to be played, into a lesson file named as the source is
// without its extension (BCC.lesson plays as BCC, with the exercises'
// review); the path of the file, or nothing, said, when it cannot be written.
std::optional<std::filesystem::path> BuildToPlay(const TemporaryFolder& folder, const std::string& path,
                                                 const CompiledLesson& lesson, std::string_view what_for) {
  // The name matters, because PlayForScreens picks the status lines and the review by it. stem
  // drops the folders and the last extension: algebra/BCC.lesson is built as BCC.
  const std::filesystem::path built = folder.path() / std::filesystem::path(path).stem();
  std::string error;
  // Without a temporary folder `built` would be a bare name in the current folder, so this test
  // comes before the write. `error` is then still empty, which is how the message below tells the
  // two failures apart.
  if (folder.path().empty() ||
      !tessalum::WriteFileWhole(built, lesson.bytes, tessalum::OutputTarget::kRegularOnly, error)) {
    // A string_view need not end in a NUL, so what_for is printed by its length, with %.*s.
    std::fprintf(stderr, "tessalum-lesson: cannot build %s for its %.*s: %s\n", path.c_str(),
                 static_cast<int>(what_for.size()), what_for.data(),
                 error.empty() ? "no temporary folder" : error.c_str());
    return std::nullopt;
  }
  return built;
}

// The source at `path` built into `folder` to be played. When it cannot be,
// `status` is what the command ends with, and why has been said.
struct PlayableSource {
  // Only with 0 here do the other two fields hold anything.
  int status = 0;
  // The empty initialisers let the failing returns of SourceToPlay name the status alone.
  CompiledLesson lesson{};
  std::filesystem::path built{};
};

// Reads, compiles and builds, and stops at the first step that fails; each step prints its own
// message, so callers just return the status. A source that cannot be read gives 2; errors in it,
// or a lesson file that cannot be written, give 1.
PlayableSource SourceToPlay(const TemporaryFolder& folder, const std::string& path, std::string_view what_for) {
  std::string why;
  const std::optional<std::string> source = ReadFileBytes(path, why);
  if (!source) return {.status = CannotRead(path, why)};
  std::optional<CompiledLesson> lesson = CompiledSource(path, *source);
  if (!lesson) return {.status = kExitProblems};
  const std::optional<std::filesystem::path> built = BuildToPlay(folder, path, *lesson, what_for);
  if (!built) return {.status = kExitProblems};
  return {0, std::move(*lesson), *built};
}

// The captions of a source's pages name its lines.
int PagesOfSource(const std::string& path, const std::string& output, PagesOptions options) {
  // Kept until the function returns, because the built lesson file lies in it and WritePages plays
  // that file.
  const TemporaryFolder folder;
  const PlayableSource source = SourceToPlay(folder, path, "pages");
  if (source.status != 0) return source.status;
  // The play meets only record numbers, and this turns them back into places in the source. It
  // holds `source` by reference, which holds good because the options are used only by the call
  // below, while `source` is still alive.
  options.record_name = [&source](int record_no) { return SourceLineName(source.lesson, record_no); };
  return ReportPages(WritePages(source.built, output, options), output);
}

// The exercises' source of a course folder: the worked solutions and the
// mistakes are in the source only, left out of the lesson file.
int Handout(const std::vector<std::string>& words) {
  // Brings two things together: the exercises, with their solutions, come from the compiled
  // source, and the figures come from the screens of a play of the same lesson.
  HandoutCopy copy = HandoutCopy::kTeachers;
  // --students is taken out here because ParseInputAndOutput would refuse it; so it may stand
  // anywhere among the words.
  std::vector<std::string> rest;
  for (const std::string& word : words) {
    if (word == "--students") {
      copy = HandoutCopy::kStudents;
    } else {
      rest.push_back(word);
    }
  }
  const std::optional<InputAndOutput> paths = ParseInputAndOutput(rest);
  if (!paths) return UsageError("handout needs DIR -o FILE.html");
  // The input is a folder here: algebra gives algebra/BCC.lesson.
  const std::string path = (std::filesystem::path(paths->input) / "BCC.lesson").string();
  const TemporaryFolder folder;
  const PlayableSource source = SourceToPlay(folder, path, "figures");
  if (source.status != 0) return source.status;
  // Default options hold no keys, so prompts are taken with the space bar, questions get their
  // correct letter, and the play needs nobody at it.
  const LessonScreens screens = PlayForScreens(source.built, {});
  std::vector<tessalum::Screen> question_screens;
  for (const PageShot& shot : screens.shots) {
    // Keeps the question screens in the order played. The last shot of a lesson that a fault
    // stopped has the prompt "stopped: ..." and so is left out.
    if (shot.prompt == "question") question_screens.push_back(shot.screen);
  }
  const std::vector<HandoutExercise> exercises = HandoutExercises(source.lesson);
  std::string error;
  if (!tessalum::WriteFileWhole(paths->output,
                                HandoutHtml(exercises, question_screens, LessonTitle(source.lesson), copy),
                                tessalum::OutputTarget::kRegularOnly, error)) {
    std::fprintf(stderr, "tessalum-lesson: %s\n", error.c_str());
    return kExitProblems;
  }
  std::printf("%zu exercises in %s, %s\n", exercises.size(), paths->output.c_str(),
              copy == HandoutCopy::kTeachers ? "the teacher's copy" : "the students' copy");
  // Written all the same: the status says that the key is not whole.
  int unsolved = 0;
  for (const HandoutExercise& exercise : exercises) {
    // Only the teacher's copy is held to this; the students' copy leaves the solutions out anyway,
    // so a missing one does not change its status.
    if (copy == HandoutCopy::kStudents || !exercise.solution.empty()) continue;
    std::fprintf(stderr, "tessalum-lesson: %s: exercise %d has no worked solution (@solution)\n", path.c_str(),
                 exercise.number);
    ++unsolved;
  }
  if (!screens.error.empty()) std::fprintf(stderr, "tessalum-lesson: %s: %s\n", path.c_str(), screens.error.c_str());
  // Either an exercise without a solution or a play that stopped early turns the status to 1,
  // though the handout has been written by then.
  return StandardOutputStatus(unsolved == 0 && screens.error.empty() ? 0 : kExitProblems);
}

int Pages(const std::vector<std::string>& words) {
  PagesOptions options;
  std::vector<std::string> rest;
  for (const std::string& word : words) {
    // "--keys" without "=" is not matched here; it lands in `rest`, where ParseInputAndOutput
    // refuses it.
    if (const auto keys = OptionValue(word, "--keys")) {
      tessalum::KeyScript script = tessalum::ParseKeyScript(*keys);
      if (!script.error.empty()) return UsageError("--keys: " + script.error);
      // Once the keys are set, play no longer answers by itself: it takes these and ends when they
      // run out.
      options.play.keys = std::move(script.keys);
    } else if (word == "--grid") {
      options.cell_grid = true;
    } else {
      rest.push_back(word);
    }
  }
  const std::optional<InputAndOutput> paths = ParseInputAndOutput(rest);
  if (!paths) return UsageError("pages needs FILE -o DIR");
  std::string why;
  std::optional<std::ifstream> lesson = OpenRegularFile(paths->input, why);
  if (!lesson) return CannotRead(paths->input, why);
  // The stream served only for this look at the start; both ways on open the file again by its
  // path. The player takes lesson files, so a source has to be built first.
  if (IsLessonSource(*lesson)) return PagesOfSource(paths->input, paths->output, std::move(options));
  return ReportPages(WritePages(paths->input, paths->output, options), paths->output);
}

// Where a pixel lies, in every term a lesson writes it in.
int Where(const std::vector<std::string>& words) {
  int x = 0;
  int y = 0;
  // Accepts a word only when all of it is a number: for "12px" from_chars stops at the p, short of
  // the word's end, and a number too big for int gives an error code. "-1" does pass, and the
  // range test below catches it.
  const auto whole = [](const std::string& word, int& value) {
    const auto [end, code] = std::from_chars(word.data(), word.data() + word.size(), value);
    return code == std::errc() && end == word.data() + word.size();
  };
  if (words.size() != 2 || !whole(words[0], x) || !whole(words[1], y))
    return UsageError("where needs X Y, two whole numbers");
  // The last pixel is one less than the size, hence >=. The message has its limits typed out, so
  // it must change along with kWidth and kHeight.
  if (x < 0 || x >= tessalum::Screen::kWidth || y < 0 || y >= tessalum::Screen::kHeight) {
    return UsageError("the canvas is x 0 to 639, y 0 to 199");
  }
  std::printf("%s", DescribePixel({x, y}).c_str());
  return StandardOutputStatus(0);
}

// The site this program packages by default: run from its build tree, the
// site that the build installs; installed, the one installed beside it,
// bin/../share/tessalum/web.
std::filesystem::path DefaultSite() {
  std::error_code ignored;
  // This link leads to the running program's own file, so the answer does not depend on the
  // current folder or on how the program was called.
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ignored);
  // Compares the folders themselves and not their spelling, so a path through a link still
  // matches. When the build tree is gone, as on another machine, the error code makes this false
  // instead of throwing.
  if (std::filesystem::equivalent(program.parent_path(), TESSALUM_BUILD_TREE_PROGRAM_DIR, ignored)) {
    return TESSALUM_BUILD_TREE_SITE;
  }
  // /usr/bin/tessalum-lesson gives /usr/share/tessalum/web; the ".." is folded away in the text
  // alone, without a look at the disk.
  return (program.parent_path() / ".." / "share" / "tessalum" / "web").lexically_normal();
}

// Gathers the options into one request, has the package made in memory, and writes it at the end
// in a single call, so a package that cannot be made leaves no file.
int Package(const std::vector<std::string>& words) {
  PackageRequest request;
  // Set before the words are read, so that --site can replace it.
  request.site = DefaultSite();
  std::optional<ScormVersion> version;
  bool cmi5 = false;
  std::vector<std::string> rest;
  for (const std::string& word : words) {
    if (word == "--cmi5") {
      cmi5 = true;
    } else if (const auto scorm = OptionValue(word, "--scorm")) {
      version = ScormVersionNamed(*scorm);
      if (!version) return UsageError("--scorm takes 1.2 or 2004, not '" + tessalum::EscapedBytes(*scorm) + "'");
    } else if (const auto site = OptionValue(word, "--site")) {
      request.site = std::string(*site);
    } else if (const auto title = OptionValue(word, "--title")) {
      // SetTitle and SetMasteryPercent return what is wrong with the value, or an empty text when
      // they took it.
      const std::string error = SetTitle(request.settings, *title);
      if (!error.empty()) return UsageError(error);
    } else if (const auto mastery = OptionValue(word, "--mastery")) {
      const std::string error = SetMasteryPercent(request.settings, *mastery);
      if (!error.empty()) return UsageError(error);
    } else {
      rest.push_back(word);
    }
  }
  const std::optional<InputAndOutput> paths = ParseInputAndOutput(rest);
  // Equal values mean that both kinds of package were asked for (true and true) or neither (false
  // and false); just one has to be given.
  if (!paths || version.has_value() == cmi5) {
    return UsageError("package needs DIR, one of --scorm=1.2|2004 or --cmi5, and -o FILE.zip");
  }
  request.course = paths->input;
  if (version) request.version = *version;
  std::string zip;
  // `error` starts with any objection to the output's place. When there is one, the && below skips
  // the making, and the same text is printed as the reason.
  std::string error = OutputPlaceProblem(paths->output, request.course, request.site);
  std::vector<std::string> refused;
  const bool made = error.empty() && (cmi5 ? MakeCmi5Package(request, zip, error, &refused)
                                           : MakeScormPackage(request, zip, error, &refused));
  // Printed before the outcome is looked at, so the refused lessons are named even when no package
  // is made.
  for (const std::string& lesson : refused) std::fprintf(stderr, "tessalum-lesson: %s\n", lesson.c_str());
  // The write is tried only when the package was made; either failure has left its reason in
  // `error`.
  if (!made || !tessalum::WriteFileWhole(paths->output, zip, tessalum::OutputTarget::kRegularOnly, error)) {
    std::fprintf(stderr, "tessalum-lesson: %s\n", error.c_str());
    return kExitProblems;
  }
  // Written all the same, without them: the status says it is not whole.
  return refused.empty() ? 0 : kExitProblems;
}

// DIR's regular files that may be a lesson of the course or its source.
std::optional<std::vector<GivenFile>> CourseFiles(const std::filesystem::path& directory, std::string& why) {
  std::vector<GivenFile> files;
  const std::vector<std::string_view> lessons = tessalum::CourseLessonNames();
  std::error_code code;
  for (const auto& entry : std::filesystem::directory_iterator(directory, code)) {
    std::string name = entry.path().filename().string();
    // toupper is undefined for negative values, which plain char can give for bytes above 127,
    // hence the unsigned parameter.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::toupper(c); });
    // Brings a source to the name of its lesson: bcc.lesson has become BCC.LESSON, and without its
    // last 7 characters it is BCC.
    if (name.ends_with(".LESSON")) name.resize(name.size() - 7);
    // Anything else in the folder is passed over without a word.
    if (std::find(lessons.begin(), lessons.end(), name) == lessons.end()) continue;
    const std::optional<std::string> bytes = ReadFileBytes(entry.path(), why);
    if (!bytes) {
      // The path goes in front because Report names only the folder in its message.
      why = entry.path().string() + ": " + why;
      return std::nullopt;
    }
    files.push_back({entry.path().string(), *bytes});
  }
  // A folder that cannot be opened gives a loop of no turns, just as an empty one does; only the
  // code tells them apart.
  if (code) {
    why = code.message();
    return std::nullopt;
  }
  return files;
}

// Each file named, and the regular files of each folder named, in name order.
std::optional<std::vector<GivenFile>> ResultFiles(const std::vector<std::string>& paths, std::string& why) {
  std::vector<GivenFile> files;
  for (const std::string& path : paths) {
    std::vector<std::filesystem::path> inside;
    std::error_code code;
    if (std::filesystem::is_directory(path, code)) {
      for (const auto& entry : std::filesystem::directory_iterator(path, code)) {
        // Looks one level deep: a folder inside the folder is not a regular file and is skipped.
        if (entry.is_regular_file(code)) inside.push_back(entry.path());
      }
      // The order in which a directory lists its files is unspecified; sorting gives the same
      // order on each run. The paths named on the command line keep the order they were given in.
      std::sort(inside.begin(), inside.end());
    } else {
      // A path that does not exist is no folder either, so it comes here too, and the reading
      // below finds out and says why.
      inside.push_back(path);
    }
    for (const std::filesystem::path& file : inside) {
      const std::optional<std::string> bytes = ReadFileBytes(file, why);
      if (!bytes) {
        why = file.string() + ": " + why;
        return std::nullopt;
      }
      files.push_back({file.string(), *bytes});
    }
  }
  return files;
}

// Reads its own words because it takes any number of inputs: the first is the course's folder and
// the rest are results. Both sets of files are read into memory before the report is made.
int Report(const std::vector<std::string>& words) {
  std::vector<std::string> inputs;
  std::string output;
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (words[i] == "-o" && i + 1 < words.size() && output.empty()) {
      output = words[++i];
    } else if (words[i].starts_with('-')) {
      // A second -o, or one with no word after it, ends up here as well.
      return UsageError("report does not take '" + tessalum::EscapedBytes(words[i]) + "'");
    } else {
      inputs.push_back(words[i]);
    }
  }
  // Two inputs at least: the course and one file or folder of results.
  if (inputs.size() < 2 || output.empty()) return UsageError("report needs DIR RESULTS... -o FILE.html");
  std::string why;
  std::error_code code;
  // With the code passed in, a path that does not exist gives false instead of an exception, and
  // so gets the same message.
  if (!std::filesystem::is_directory(inputs[0], code)) return CannotRead(inputs[0], "it is not a folder");
  const std::optional<std::vector<GivenFile>> course = CourseFiles(inputs[0], why);
  if (!course) return CannotRead(inputs[0], why);
  const std::optional<std::vector<GivenFile>> results =
      ResultFiles(std::vector<std::string>(inputs.begin() + 1, inputs.end()), why);
  if (!results) return CannotRead("a results file", why);
  // Stays until the function returns, so the path inside it that ClassReportOfFiles is given lasts
  // through the whole call.
  const TemporaryFolder replay;
  if (replay.path().empty()) {
    std::fprintf(stderr, "tessalum-lesson: no temporary folder to replay progress files in\n");
    return kExitProblems;
  }
  const ClassReportFile report = ClassReportOfFiles(*course, *results, replay.path() / "course");
  // An empty page is the sign that no report could be made; nothing has been written at that
  // point.
  if (report.page.empty()) {
    std::fprintf(stderr, "%s\n", report.error.c_str());
    return kExitProblems;
  }
  std::string error;
  if (!tessalum::WriteFileWhole(output, report.page, tessalum::OutputTarget::kRegularOnly, error)) {
    std::fprintf(stderr, "tessalum-lesson: %s\n", error.c_str());
    return kExitProblems;
  }
  std::printf("%s: %zu %s; %zu left out, each named in the report with why\n", output.c_str(), report.students,
              report.students == 1 ? "student" : "students", report.left_out);
  return StandardOutputStatus(0);
}

}  // namespace

// Hands the words after the command's name to that command, whose return value becomes the exit
// status.
int main(int argc, char** argv) {
  // Past a file-size limit a write then fails, and the output is removed,
  // instead of the program being killed with the file half written.
  std::signal(SIGXFSZ, SIG_IGN);
  if (argc < 2) return UsageError("no command given");
  const std::string command = argv[1];
  // The test above makes argc at least 2, so argv + 2 is at most the end. With a command alone the
  // list is empty, and the command itself refuses that.
  const std::vector<std::string> words(argv + 2, argv + argc);
  if (command == "--help" || command == "-h" || command == "help") {
    std::fwrite(kHelp.data(), 1, kHelp.size(), stdout);
    return StandardOutputStatus(0);
  }
  if (command == "--version") {
    std::printf("tessalum-lesson %s\n", TESSALUM_VERSION);
    return StandardOutputStatus(0);
  }
  if (command == "build") return Build(words);
  if (command == "dump") return Dump(words);
  if (command == "check") return Check(words);
  if (command == "pages") return Pages(words);
  if (command == "where") return Where(words);
  if (command == "handout") return Handout(words);
  if (command == "package") return Package(words);
  if (command == "report") return Report(words);
  return UsageError("unknown command '" + tessalum::EscapedBytes(command) + "'");
}

// The lesson editor's module (site page author/): the authors' tools of
// tessalum-lesson for a source typed in the page. The page hands it the
// source and the lesson's file name; it builds the lesson, checks it, plays
// it as pages does and keeps the result, which the page reads back through
// the functions below. For a whole folder it makes the SCORM package that
// tessalum-lesson package makes, from the site's files that the page fetches
// and the folder's lessons that it hands over. Nothing leaves the page: the
// lesson file is written only to the module's own in-memory file system, to
// be played.
#include <emscripten.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "authoring/lesson_screens.h"
#include "authoring/package_settings.h"
#include "authoring/pixel_place.h"
#include "authoring/scorm_package.h"
#include "authoring/source_check.h"
#include "authoring/source_notes.h"
#include "authoring/source_reader.h"
#include "console/screen.h"
#include "lesson/figure_descriptions.h"
#include "lesson/lesson_kinds.h"
#include "lesson/record.h"

namespace {

using namespace tessalum;
using namespace tessalum::authoring;

struct Built {
  CompiledLesson lesson;
  std::string findings;  // as JSON: [{"line": N, "message": "..."}, ...]
  LessonScreens screens;
  std::vector<std::string> captions;  // one for each screen
};

Built built;
std::vector<std::uint8_t> picture(static_cast<std::size_t>(Screen::kWidth* Screen::kHeight));
std::string where;

void AppendJsonString(std::string& out, std::string_view text) {
  out += '"';
  for (const char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      static constexpr char kHex[] = "0123456789abcdef";
      out += "\\u00";
      out += kHex[(c >> 4) & 0xF];
      out += kHex[c & 0xF];
    } else {
      out += c;
    }
  }
  out += '"';
}

std::string FindingsJson(const std::vector<SourceFinding>& findings) {
  std::string json = "[";
  for (const SourceFinding& finding : findings) {
    if (json.size() > 1) json += ',';
    json += "{\"line\":" + std::to_string(finding.line) + ",\"message\":";
    AppendJsonString(json, finding.message);
    json += '}';
  }
  return json + "]";
}

// Only the five names the player plays are offered by the page; any other
// plays as the lessons of the user's guide do.
std::string LessonPath(std::string_view name) {
  const bool plain = !name.empty() && name.find_first_of("/.") == std::string_view::npos;
  return "/" + std::string(plain ? name : "LESSON");
}

// Plays `lesson` for its screens, captioned by the source lines of its records.
void PlayForCaptions(const CompiledLesson& lesson, std::string_view name) {
  const std::string path = LessonPath(name);
  std::ofstream(path, std::ios::binary | std::ios::trunc) << lesson.bytes;
  built.screens = PlayForScreens(path, {});
  for (const PageShot& shot : built.screens.shots) {
    built.captions.push_back(SourceLineName(lesson, shot.record_no) + ": " + shot.prompt);
  }
}

// The source with the lines (counted from 1) for which `emptied` holds left
// empty, so that every line keeps its number.
std::string WithLinesEmptied(std::string_view source, const std::function<bool(int)>& emptied) {
  std::string kept;
  int line = 1;
  std::size_t start = 0;
  while (start <= source.size()) {
    std::size_t end = source.find('\n', start);
    if (end == std::string_view::npos) end = source.size();
    if (!emptied(line)) kept += source.substr(start, end - start);
    if (end == source.size()) break;
    kept += '\n';
    start = end + 1;
    ++line;
  }
  return kept;
}

std::vector<SourceFinding> FindingsWithout(std::string_view source, const std::vector<SourceError>& errors) {
  const CompiledLesson rest = CompileSource(WithLinesEmptied(source, [&errors](int line) {
    return std::any_of(errors.begin(), errors.end(), [line](const SourceError& error) { return error.line == line; });
  }));
  return rest.errors.empty() ? CheckSource(rest) : std::vector<SourceFinding>{};
}

// A source that does not build still shows what it can: the pages of the
// lines before its first error, ended there, and beside its errors the
// findings of the lesson that the other lines make.
void BuildAroundErrors(std::string_view source, std::string_view name) {
  std::vector<SourceFinding> findings = CheckSource(built.lesson);
  for (SourceFinding& finding : FindingsWithout(source, built.lesson.errors)) {
    if (finding.line != 0) findings.push_back(std::move(finding));
  }
  std::stable_sort(findings.begin(), findings.end(),
                   [](const SourceFinding& a, const SourceFinding& b) { return a.line < b.line; });
  built.findings = FindingsJson(findings);
  const int first_error = built.lesson.errors.front().line;
  CompiledLesson before =
      CompileSource(WithLinesEmptied(source, [first_error](int line) { return line >= first_error; }));
  if (!before.errors.empty() || before.bytes.empty()) return;
  std::string end(tag::kEnd);
  end.resize(kRecordLength, ' ');
  before.bytes += end;
  PlayForCaptions(before, name);
  for (std::string& caption : built.captions) {
    if (caption.starts_with("the end of the source")) {
      caption = "line " + std::to_string(first_error) + ": the pages before it, which does not build";
    }
  }
}

PackageContents package;
std::string package_zip;
std::string package_message;

std::string UpperCase(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return upper;
}

// The descriptions of lesson `lesson`'s figures that the package carries, in
// place of those it had; a lesson without any carries none, as
// tessalum-lesson package leaves out an empty file.
void KeepFigureDescriptions(const std::string& lesson, const FigureDescriptions& descriptions) {
  std::erase_if(package.figure_descriptions, [&lesson](const PackageFile& file) { return file.name == lesson; });
  if (!descriptions.empty()) package.figure_descriptions.push_back({lesson, FigureDescriptionsText(descriptions)});
}

// Whether `name`, in capitals, ends in `suffix`; if so, the suffix is taken off.
bool TakeSuffix(std::string& name, std::string_view suffix) {
  const std::string capitals = UpperCase(suffix);
  if (!name.ends_with(capitals)) return false;
  name.resize(name.size() - capitals.size());
  return true;
}

// `stem` when it is one of the course's lessons, else "".
std::string CourseLessonOr(const std::string& stem) {
  const std::vector<std::string_view> lessons = CourseLessonNames();
  return std::find(lessons.begin(), lessons.end(), stem) != lessons.end() ? stem : "";
}

// The lesson whose figures a folder's file `name` describes (NAME.figures),
// or "".
std::string LessonDescribedBy(std::string_view name) {
  std::string stem = UpperCase(name);
  return TakeSuffix(stem, kFigureDescriptionsSuffix) ? CourseLessonOr(stem) : "";
}

// The course's lesson that a folder's file `name` gives: the lesson file
// itself in any letter case, as the player finds it, or its source NAME.lesson.
std::string LessonOfFile(std::string_view name, bool& source) {
  std::string stem = UpperCase(name);
  source = TakeSuffix(stem, ".lesson");
  return CourseLessonOr(stem);
}

}  // namespace

// The longest source, in bytes, that the editor builds: thirty times the
// longest lesson of the sample course, and well within the module's memory.
// A longer one builds nothing, and the page says why.
constexpr std::size_t kLongestSource = 1 << 20;

extern "C" {

EMSCRIPTEN_KEEPALIVE int TessalumAuthorLongestSource() { return static_cast<int>(kLongestSource); }

// Builds `source` (UTF-8) as the lesson file `name` (AA, AB, BAA, BBB or
// BCC: its name decides how it plays). Returns the number of screens of its
// play; for a source that does not build, of the pages before its first
// error (TessalumAuthorLessonSize is then 0).
EMSCRIPTEN_KEEPALIVE int TessalumAuthorBuild(const char* source, const char* name) {
  built = Built{};
  if (std::strlen(source) > kLongestSource) {
    built.findings = "[]";
    return 0;
  }
  built.lesson = CompileSource(source);
  if (built.lesson.errors.empty()) {
    built.findings = FindingsJson(CheckSource(built.lesson));
    PlayForCaptions(built.lesson, name);
  } else {
    BuildAroundErrors(source, name);
  }
  return static_cast<int>(built.screens.shots.size());
}

// The findings of the last build, as JSON.
EMSCRIPTEN_KEEPALIVE const char* TessalumAuthorFindings() { return built.findings.c_str(); }

// Why the last play stopped before its end; empty when it ended.
EMSCRIPTEN_KEEPALIVE const char* TessalumAuthorStopped() { return built.screens.error.c_str(); }

// The lesson file of the last build: its bytes and their count, 0 when it
// did not build.
EMSCRIPTEN_KEEPALIVE const char* TessalumAuthorLessonBytes() { return built.lesson.bytes.data(); }
EMSCRIPTEN_KEEPALIVE int TessalumAuthorLessonSize() {
  return built.lesson.errors.empty() ? static_cast<int>(built.lesson.bytes.size()) : 0;
}

// Screen `index` (from 0) of the last play as 640 by 200 bytes, 255 lit and
// 0 dark, rows top first.
EMSCRIPTEN_KEEPALIVE const std::uint8_t* TessalumAuthorScreen(int index) {
  const Screen& screen = built.screens.shots.at(static_cast<std::size_t>(index)).screen;
  for (int y = 0; y < Screen::kHeight; ++y) {
    for (int x = 0; x < Screen::kWidth; ++x) {
      picture[static_cast<std::size_t>(y * Screen::kWidth + x)] = screen.PixelLit(x, y) ? 255 : 0;
    }
  }
  return picture.data();
}

// What screen `index` shows: "line 12: continue prompt".
EMSCRIPTEN_KEEPALIVE const char* TessalumAuthorCaption(int index) {
  return built.captions.at(static_cast<std::size_t>(index)).c_str();
}

// The places of the points and labels that the last build drew, as JSON:
// [{"line":N,"start":N,"length":N,"x":N,"y":N,"kind":"(","used_at":N,
// "label_row":N,"label_column":N,"label_cells":N}, ...].
EMSCRIPTEN_KEEPALIVE const char* TessalumAuthorPlaces() {
  static std::string json;
  json = "[";
  for (const SourcePlace& place : built.lesson.places) {
    if (json.size() > 1) json += ',';
    json += "{\"line\":" + std::to_string(place.line) + ",\"start\":" + std::to_string(place.start) +
            ",\"length\":" + std::to_string(place.length) + ",\"x\":" + std::to_string(place.x) +
            ",\"y\":" + std::to_string(place.y) + ",\"kind\":";
    AppendJsonString(json, std::string(1, place.kind));
    json += ",\"used_at\":" + std::to_string(place.used_at) + ",\"label_row\":" + std::to_string(place.label_row) +
            ",\"label_column\":" + std::to_string(place.label_column) +
            ",\"label_cells\":" + std::to_string(place.label_cells) + "}";
  }
  json += "]";
  return json.c_str();
}

// How a point of line `line` of `source` writes pixel (x, y): in the units
// in force there, or in pixels (PointTextAt).
EMSCRIPTEN_KEEPALIVE const char* TessalumAuthorPointText(const char* source, int line, int x, int y) {
  static std::string text;
  text = PointTextAt(source, line, x, y);
  return text.c_str();
}

// tessalum-lesson where X Y.
EMSCRIPTEN_KEEPALIVE const char* TessalumAuthorWhere(int x, int y) {
  where = DescribePixel({x, y});
  return where.c_str();
}

// Starts a package anew, with no file.
EMSCRIPTEN_KEEPALIVE void TessalumAuthorPackageStart() { package = PackageContents{}; }

// Whether the site's file `name` goes into a package: the page fetches only these.
EMSCRIPTEN_KEEPALIVE int TessalumAuthorPackagesSiteFile(const char* name) { return PackagesSiteFile(name) ? 1 : 0; }

EMSCRIPTEN_KEEPALIVE void TessalumAuthorPackageSiteFile(const char* name, const char* bytes, int size) {
  package.site.push_back({name, std::string(bytes, static_cast<std::size_t>(size))});
}

// A file of the teacher's folder, named `name`: a lesson file is taken as it
// is, a lesson's source is built. Returns the lesson it gives ("" for any
// other file, which the package leaves out); when a source does not build,
// TessalumAuthorPackageMessage says why.
EMSCRIPTEN_KEEPALIVE const char* TessalumAuthorPackageFolderFile(const char* name, const char* bytes, int size) {
  static std::string lesson;
  package_message.clear();
  bool source = false;
  lesson = LessonOfFile(name, source);
  std::string contents(bytes, static_cast<std::size_t>(size));
  if (const std::string described = LessonDescribedBy(name); !described.empty()) {
    KeepFigureDescriptions(described, ParseFigureDescriptions(contents));
  }
  if (lesson.empty()) return "";
  if (source) {
    CompiledLesson compiled = CompileSource(contents);
    if (!compiled.errors.empty()) {
      const SourceError& first = compiled.errors.front();
      package_message = std::string(name) + " line " + std::to_string(first.line) + ": " + first.message;
      lesson.clear();
      return "";
    }
    contents = std::move(compiled.bytes);
    KeepFigureDescriptions(lesson, FigureDescriptionsOf(compiled.notes));
  }
  std::erase_if(package.lessons, [](const PackageFile& file) { return file.name == lesson; });
  package.lessons.push_back({lesson, std::move(contents)});
  return lesson.c_str();
}

// The lesson of the last build as the package's lesson `name`, in place of
// a folder's file of that name; 0 when it did not build.
EMSCRIPTEN_KEEPALIVE int TessalumAuthorPackageDraft(const char* name) {
  if (!built.lesson.errors.empty()) return 0;
  std::erase_if(package.lessons, [name](const PackageFile& file) { return file.name == name; });
  package.lessons.push_back({name, built.lesson.bytes});
  KeepFigureDescriptions(name, FigureDescriptionsOf(built.lesson.notes));
  return 1;
}

// The package's title and passing score, as tessalum-lesson package takes
// --title and --mastery (an empty score: the LMS's own); why one cannot be,
// or "".
EMSCRIPTEN_KEEPALIVE const char* TessalumAuthorPackageSettings(const char* title, const char* mastery) {
  package_message = SetTitle(package.settings, title);
  if (package_message.empty() && *mastery != '\0') package_message = SetMasteryPercent(package.settings, mastery);
  return package_message.c_str();
}

// The course's lessons, which its menus lead to, that the package lacks:
// "BBB, BCC", or "" when it has them all.
EMSCRIPTEN_KEEPALIVE const char* TessalumAuthorPackageMissing() {
  static std::string missing;
  missing.clear();
  for (const std::string_view lesson : CourseLessonNames()) {
    if (std::none_of(package.lessons.begin(), package.lessons.end(),
                     [lesson](const PackageFile& file) { return file.name == lesson; })) {
      missing += (missing.empty() ? "" : ", ") + std::string(lesson);
    }
  }
  return missing.c_str();
}

// Makes the package, SCORM `version` ("1.2" or "2004"), of the files given;
// returns its size, 0 when it cannot be made (TessalumAuthorPackageMessage
// says why).
EMSCRIPTEN_KEEPALIVE int TessalumAuthorPackage(const char* version) {
  package_zip.clear();
  package_message.clear();
  package.version = ScormVersionNamed(version).value_or(ScormVersion::k12);
  if (!PackScorm(package, package_zip, package_message)) package_zip.clear();
  return static_cast<int>(package_zip.size());
}

EMSCRIPTEN_KEEPALIVE const char* TessalumAuthorPackageBytes() { return package_zip.data(); }
EMSCRIPTEN_KEEPALIVE const char* TessalumAuthorPackageMessage() { return package_message.c_str(); }
}

// The module is a library for the page: it has no run of its own.
int main() { return 0; }

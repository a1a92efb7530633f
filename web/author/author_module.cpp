// The lesson editor's module (site page author/): the authors' tools of
// tessalum-lesson for a source typed in the page. The page hands it the
// source and the lesson's file name; it builds the lesson, checks it, plays
// it as pages does and keeps the result, which the page reads back through
// the functions below. Nothing leaves the page: the lesson file is written
// only to the module's own in-memory file system, to be played.
#include <emscripten.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "authoring/lesson_screens.h"
#include "authoring/pixel_place.h"
#include "authoring/source_check.h"
#include "authoring/source_reader.h"
#include "console/screen.h"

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

void PlayBuiltLesson(std::string_view name) {
  const std::string path = LessonPath(name);
  std::ofstream(path, std::ios::binary | std::ios::trunc) << built.lesson.bytes;
  built.screens = PlayForScreens(path, {});
  for (const PageShot& shot : built.screens.shots) {
    built.captions.push_back(SourceLineName(built.lesson, shot.record_no) + ": " + shot.prompt);
  }
}

}  // namespace

extern "C" {

// Builds `source` (UTF-8) as the lesson file `name` (AA, AB, BAA, BBB or
// BCC: its name decides how it plays). Returns the number of screens of its
// play, 0 when it does not build.
EMSCRIPTEN_KEEPALIVE int TessalumAuthorBuild(const char* source, const char* name) {
  built = Built{};
  built.lesson = CompileSource(source);
  built.findings = FindingsJson(CheckSource(built.lesson));
  if (!built.lesson.errors.empty()) return 0;
  PlayBuiltLesson(name);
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

// tessalum-lesson where X Y.
EMSCRIPTEN_KEEPALIVE const char* TessalumAuthorWhere(int x, int y) {
  where = DescribePixel({x, y});
  return where.c_str();
}
}

// The module is a library for the page: it has no run of its own.
int main() { return 0; }

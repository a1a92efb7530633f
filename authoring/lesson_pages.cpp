#include "authoring/lesson_pages.h"

#include <sstream>
#include <system_error>

#include "authoring/display_image.h"
#include "authoring/file_bytes.h"
#include "authoring/page_platform.h"
#include "common/files/output_file.h"
#include "console/console.h"
#include "console/run_end.h"
#include "lesson/lesson_file.h"
#include "lesson/lesson_player.h"
#include "shell/startup.h"

namespace tessalum::authoring {

namespace {

constexpr std::string_view kIndexName = "index.html";

std::string Html(std::string_view text) {
  std::string escaped;
  for (char c : text) {
    switch (c) {
      case '&': escaped += "&amp;"; break;
      case '<': escaped += "&lt;"; break;
      case '>': escaped += "&gt;"; break;
      case '"': escaped += "&quot;"; break;
      default: escaped.push_back(c);
    }
  }
  return escaped;
}

bool WriteIndex(const std::filesystem::path& folder, const std::string& lesson_name, const std::vector<PageShot>& shots,
                const std::string& stopped, std::string& error) {
  std::ostringstream out;
  out << "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>" << Html(lesson_name)
      << "</title>\n<style>body{background:#222;color:#ddd;font-family:sans-serif}"
         "figure{display:inline-block;margin:8px}img{width:"
      << kDisplayWidth / 2 << "px;height:" << kDisplayHeight / 2
      << "px;image-rendering:pixelated;border:1px solid #555}</style></head>\n<body>\n<h1>" << Html(lesson_name)
      << "</h1>\n";
  for (std::size_t i = 0; i < shots.size(); ++i) {
    const std::string caption =
        std::to_string(i + 1) + ". record " + std::to_string(shots[i].record_no) + ": " + shots[i].prompt;
    out << "<figure><img src=\"" << shots[i].file_name << "\" alt=\"" << Html(caption) << "\"><figcaption>"
        << Html(caption) << "</figcaption></figure>\n";
  }
  if (!stopped.empty()) out << "<p>The lesson stopped: " << Html(stopped) << "</p>\n";
  out << "</body></html>\n";
  return WriteFileWhole(folder / kIndexName, out.str(), OutputTarget::kRegularOnly, error);
}

// A run that could not write all its files leaves none of them.
void RemoveThisRunsFiles(const std::filesystem::path& folder, const std::vector<PageShot>& shots) {
  std::error_code ignored;
  for (const PageShot& shot : shots) std::filesystem::remove(folder / shot.file_name, ignored);
  std::filesystem::remove(folder / kIndexName, ignored);
}

// The pictures of an earlier run would otherwise mix with this run's.
void RemoveEarlierPictures(const std::filesystem::path& folder, std::error_code& code) {
  for (const auto& entry : std::filesystem::directory_iterator(folder, code)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with(kPicturePrefix) && name.ends_with(kPictureSuffix)) std::filesystem::remove(entry.path(), code);
    if (code) return;
  }
}

// Plays the lesson to its end or until it stops.
void Play(const std::filesystem::path& lesson, PagePlatform& platform, PagesResult& result) {
  Console console(platform);
  MenuTextTable menu_texts;
  StartUp(console, platform, menu_texts);
  LessonFile file;
  LessonPlayer player(console, file, lesson.parent_path(), [] {});
  const std::string file_name = lesson.filename().string();
  // The status lines and the question mode that the menu gives a lesson of
  // this name.
  const LessonKind kind = LessonKindNamed(file_name);
  console.NavHintIndex = kind.nav_hint_index;
  console.QuitHintIndex = 1;
  platform.Watch(player.state());
  try {
    if (player.PlayLesson(kind) == LessonOutcome::kNotFound) result.error = "cannot read " + lesson.string();
  } catch (const RunEnd& end) {
    result.error = end.report.empty() ? "the run ended" : end.report;
  }
  result.questions = player.state().QuestionNo;
  for (const SectionScore& section : player.state().ScoreTable) result.right_answers += section.counts[kCorrect];
}

}  // namespace

PagesResult WritePages(const std::filesystem::path& lesson, const std::filesystem::path& folder, int max_prompts) {
  PagesResult result;
  std::error_code code;
  const bool created = std::filesystem::create_directories(folder, code);
  if (!code) RemoveEarlierPictures(folder, code);
  if (code) {
    result.error = "cannot prepare " + folder.string() + ": " + code.message();
    result.written = false;
    return result;
  }
  PagePlatform platform(folder, max_prompts);
  Play(lesson, platform, result);
  result.pictures = static_cast<int>(platform.shots().size());
  std::string write_error = platform.write_error();
  if (write_error.empty()) WriteIndex(folder, lesson.filename().string(), platform.shots(), result.error, write_error);
  if (!write_error.empty()) {
    RemoveThisRunsFiles(folder, platform.shots());
    if (created) std::filesystem::remove(folder, code);
    result.error = write_error;
    result.written = false;
  }
  return result;
}

}  // namespace tessalum::authoring

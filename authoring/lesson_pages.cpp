/*
 * Turns a played lesson into a folder with one PNG per prompt and an HTML page that shows them in
 * order with captions. WritePages prepares the folder, plays the whole lesson into memory, and
 * only then writes the pictures and last the index. A picture's number is its place in the list of
 * shots, counted from 1; writing, linking and removing all derive the file name from that number.
 * A lesson that stopped early still gets its pictures and its reason, while a failed write undoes
 * the run.
 */
#include "authoring/lesson_pages.h"

#include <cstdio>
#include <sstream>
#include <system_error>

#include "authoring/display_image.h"
#include "authoring/file_bytes.h"
#include "authoring/html_text.h"
#include "common/files/output_file.h"
#include "common/png/png_image.h"

namespace tessalum::authoring {

namespace {

constexpr std::string_view kIndexName = "index.html";

// Three digits at least, so names sort in playing order up to 999: 7 gives page-007.png, 1000
// gives page-1000.png.
std::string PictureName(std::size_t number) {
  char digits[24];
  std::snprintf(digits, sizeof digits, "%03zu", number);
  return std::string(kPicturePrefix) + digits + std::string(kPictureSuffix);
}

// Picture 3 with prompt "question" and key_after "B" gives "3. ", the record's name, then ":
// question; then B". The text is not escaped here; WriteIndex does that.
std::string Caption(std::size_t number, const PageShot& shot, const RecordName& record_name) {
  std::string caption = std::to_string(number) + ". " + record_name(shot.record_no) + ": " + shot.prompt;
  if (!shot.key_after.empty()) caption += "; then " + shot.key_after;
  return caption;
}

bool WriteIndex(const std::filesystem::path& folder, const std::string& lesson_name, const std::vector<PageShot>& shots,
                const RecordName& record_name, const std::string& stopped, std::string& error) {
  std::ostringstream out;
  out << "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>" << HtmlEscaped(lesson_name)
      << "</title>\n<style>body{background:#222;color:#ddd;font-family:sans-serif}"
         "figure{display:inline-block;margin:8px}img{width:"
      << kDisplayWidth / 2 << "px;height:" << kDisplayHeight / 2
      << "px;image-rendering:pixelated;border:1px solid #555}</style></head>\n<body>\n<h1>" << HtmlEscaped(lesson_name)
      << "</h1>\n";
  for (std::size_t i = 0; i < shots.size(); ++i) {
    const std::string caption = Caption(i + 1, shots[i], record_name);
    out << "<figure><img src=\"" << PictureName(i + 1) << "\" alt=\"" << HtmlEscaped(caption) << "\"><figcaption>"
        << HtmlEscaped(caption) << "</figcaption></figure>\n";
  }
  if (!stopped.empty()) out << "<p>The lesson stopped: " << HtmlEscaped(stopped) << "</p>\n";
  out << "</body></html>\n";
  return WriteFileWhole(folder / kIndexName, out.str(), OutputTarget::kRegularOnly, error);
}

// A run that could not write all its files leaves none of them.
void RemoveThisRunsFiles(const std::filesystem::path& folder, std::size_t pictures) {
  // Removing a name that does not exist is no error, so the full count can be passed even when
  // writing failed at the first picture.
  std::error_code ignored;
  for (std::size_t i = 1; i <= pictures; ++i) std::filesystem::remove(folder / PictureName(i), ignored);
  std::filesystem::remove(folder / kIndexName, ignored);
}

// The pictures of an earlier run would otherwise mix with this run's.
void RemoveEarlierPictures(const std::filesystem::path& folder, std::error_code& code) {
  for (const auto& entry : std::filesystem::directory_iterator(folder, code)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with(kPicturePrefix) && name.ends_with(kPictureSuffix)) std::filesystem::remove(entry.path(), code);
    // Looked at inside the loop, because a later removal that succeeds would clear the code.
    if (code) return;
  }
}

// The pictures and the index; false, with `error` set, at the first that
// cannot be written.
bool WritePictures(const std::filesystem::path& folder, const std::string& lesson_name, const LessonScreens& screens,
                   const PagesOptions& options, std::string& error) {
  for (std::size_t i = 0; i < screens.shots.size(); ++i) {
    GreyImage picture = DisplayImage(screens.shots[i].screen);
    if (options.cell_grid) OverlayCellGrid(picture);
    if (!WritePng(picture, folder / PictureName(i + 1), OutputTarget::kRegularOnly, error)) return false;
  }
  // The index comes last, when every picture it links to is in place.
  return WriteIndex(folder, lesson_name, screens.shots, options.record_name, screens.error, error);
}

}  // namespace

PagesResult WritePages(const std::filesystem::path& lesson, const std::filesystem::path& folder,
                       const PagesOptions& options) {
  PagesResult result;
  std::error_code code;
  // True only when this call made the folder; one that was there before is kept when the run is
  // undone.
  const bool created = std::filesystem::create_directories(folder, code);
  if (!code) RemoveEarlierPictures(folder, code);
  if (code) {
    result.error = "cannot prepare " + folder.string() + ": " + code.message();
    result.written = false;
    return result;
  }
  const LessonScreens screens = PlayForScreens(lesson, options.play);
  result.pictures = static_cast<int>(screens.shots.size());
  result.questions = screens.questions;
  result.right_answers = screens.right_answers;
  result.error = screens.error;
  std::string write_error;
  if (!WritePictures(folder, lesson.filename().string(), screens, options, write_error)) {
    RemoveThisRunsFiles(folder, screens.shots.size());
    // remove takes away a folder only when it is empty, so other files in it keep it alive.
    if (created) std::filesystem::remove(folder, code);
    result.error = write_error;
    result.written = false;
  }
  return result;
}

}  // namespace tessalum::authoring

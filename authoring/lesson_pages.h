// A lesson played from its first record to its end for its author, with a
// picture of every prompt and a page that shows them all in order.
#pragma once

#include <filesystem>
#include <string>

#include "authoring/lesson_screens.h"
#include "authoring/page_layout_check.h"

namespace tessalum::authoring {

struct PagesResult {
  int pictures = 0;
  int questions = 0;      // question records met
  int right_answers = 0;  // fewer than `questions` when an answer letter cannot be typed
  std::string error;      // why the lesson stopped before its end, or why nothing was written; empty when it ended
  bool written = true;    // false when a picture or the index could not be written: then none is left
};

// The pictures are named page-001.png, page-002.png and so on.
inline constexpr std::string_view kPicturePrefix = "page-";
inline constexpr std::string_view kPictureSuffix = ".png";

struct PagesOptions {
  PlayOptions play;
  bool cell_grid = false;                     // the rows and columns laid over every picture
  RecordName record_name = RecordNumberName;  // how captions name the record of a picture
};

// Plays `lesson` (PlayForScreens) and writes page-001.png, page-002.png ...
// and index.html into `folder`. When any of them cannot be written, the
// pictures and the index of this run are removed.
PagesResult WritePages(const std::filesystem::path& lesson, const std::filesystem::path& folder,
                       const PagesOptions& options = {});

}  // namespace tessalum::authoring

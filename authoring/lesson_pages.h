// A lesson played from its first record to its end for its author, with a
// picture of every prompt and a page that shows them all in order.
#pragma once

#include <filesystem>
#include <string>

namespace tessalum::authoring {

struct PagesResult {
  int pictures = 0;
  std::string error;  // why the lesson stopped before its end; empty when it ended
};

// Plays `lesson` headless, taking every continue prompt with the space bar
// and answering every question with its correct letter, and writes
// page-001.png, page-002.png ... and index.html into `folder`.
PagesResult WritePages(const std::filesystem::path& lesson, const std::filesystem::path& folder);

}  // namespace tessalum::authoring

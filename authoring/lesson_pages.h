// A lesson played from its first record to its end for its author, with a
// picture of every prompt and a page that shows them all in order.
#pragma once

#include <filesystem>
#include <string>

namespace tessalum::authoring {

struct PagesResult {
  int pictures = 0;
  int questions = 0;      // question records met
  int right_answers = 0;  // fewer than `questions` when an answer letter cannot be typed
  std::string error;      // why the lesson stopped before its end, or why nothing was written; empty when it ended
  bool written = true;    // false when a picture or the index could not be written: then none is left
};

// A lesson that has not ended after this many prompts is stopped.
inline constexpr int kMaxPrompts = 1000;

// Plays `lesson` headless, taking every continue prompt with the space bar
// and answering every question with its correct letter, and writes
// page-001.png, page-002.png ... and index.html into `folder`. When any of
// them cannot be written, the pictures and the index of this run are removed.
PagesResult WritePages(const std::filesystem::path& lesson, const std::filesystem::path& folder,
                       int max_prompts = kMaxPrompts);

}  // namespace tessalum::authoring

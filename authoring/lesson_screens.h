// A lesson played from its first record for its author, headless, as the
// menu would play it: the screen of every prompt, kept in memory.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "authoring/page_platform.h"
#include "console/key.h"

namespace tessalum::authoring {

// A lesson that has not ended after this many prompts is stopped.
inline constexpr int kMaxPrompts = 1000;

struct PlayOptions {
  // The keys typed, as the player takes them: a screen at every wait for a
  // key until they run out. Without them every continue prompt is taken with
  // the space bar and every question answered with its correct letter.
  std::optional<std::vector<Key>> keys;
  int max_prompts = kMaxPrompts;
};

struct LessonScreens {
  // The screen of every prompt, and last, when a fault stopped the lesson,
  // the screen as it stopped.
  std::vector<PageShot> shots;
  int questions = 0;      // question records met
  int right_answers = 0;  // fewer than `questions` when an answer letter cannot be typed
  std::string error;      // why the lesson stopped before its end; empty when it ended or the keys ran out
};

// Plays the lesson file `lesson` as the menu plays a lesson of its file
// name: its status lines and question mode, and for the exercises the review
// of the unanswered questions and the score.
LessonScreens PlayForScreens(const std::filesystem::path& lesson, const PlayOptions& options);

}  // namespace tessalum::authoring

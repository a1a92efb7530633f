/*
 * Runs a lesson on a console whose platform supplies the keys and collects a shot at each prompt.
 * A run may end by returning or by a RunEnd exception; the counts and shots are read from the
 * player and the platform afterwards in both cases.
 */
#include "authoring/lesson_screens.h"

#include "console/console.h"
#include "console/run_end.h"
#include "lesson/lesson_file.h"
#include "lesson/lesson_player.h"
#include "shell/menu.h"
#include "shell/startup.h"

namespace tessalum::authoring {

LessonScreens PlayForScreens(const std::filesystem::path& lesson, const PlayOptions& options) {
  LessonScreens result;
  PagePlatform platform(options.max_prompts, options.keys);
  Console console(platform);
  MenuTextTable menu_texts;
  StartUp(console, platform, menu_texts);
  LessonFile file;
  LessonPlayer player(console, file, lesson.parent_path(), [] {});
  const std::string file_name = lesson.filename().string();
  // The status lines and the question mode that the menu gives a lesson of
  // this name.
  const LessonKind kind = LessonKindNamed(file_name);
  // The player is built on the console, and the console on the platform, so the platform can get
  // the player's state only now, before play starts.
  platform.Watch(player.state());
  try {
    if (kind.review_after) {
      PlayWithReview(player, kind, [&] { file.Close(); });
    } else {
      if (player.PlayLesson(kind) == LessonOutcome::kNotFound) result.error = "cannot read " + lesson.string();
    }
  } catch (const RunEnd& end) {
    // Keys running out leaves `error` empty; another RunEnd always gets a reason, even when its
    // report is empty.
    if (!platform.keys_ran_out()) result.error = end.report.empty() ? "the run ended" : end.report;
    // The screen where a fault stopped the lesson, which no prompt showed.
    if (!result.error.empty() && platform.shots().size() < static_cast<std::size_t>(options.max_prompts)) {
      platform.shots().push_back({console.screen(), player.state().RecordNo, "stopped: " + result.error, ""});
    }
  }
  result.questions = player.state().QuestionNo;
  for (const SectionScore& section : player.state().ScoreTable) result.right_answers += section.counts[kCorrect];
  result.shots = std::move(platform.shots());
  return result;
}

}  // namespace tessalum::authoring

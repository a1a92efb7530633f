#include "authoring/page_platform.h"

#include <sstream>

#include "console/run_end.h"
#include "lesson/question_book.h"
#include "lesson/record.h"

namespace tessalum::authoring {

namespace {

bool IsAnswerLetter(std::string_view letter) { return letter.size() == 1 && tessalum::IsAnswerLetter(letter[0]); }

std::string PromptName(const LessonState& player, bool at_question) {
  if (at_question) return "question";
  // Only the exercises' review offer and score wait outside the lesson's prompts.
  if (player.WaitingAt == Prompt::kNone) return "after the lesson: the review's offer or the score";
  if (player.CommandTag == tag::kAnswer) return "verdict, continue prompt";
  if (player.CommandTag == tag::kEnd) return "end, continue prompt";
  return "continue prompt";
}

}  // namespace

void PagePlatform::Present(const Screen& screen) {
  if (shots_.size() == max_prompts_) {
    throw RunEnd{kExitFatal, "stopped after " + std::to_string(max_prompts_) + " prompts without reaching the end"};
  }
  shots_.push_back({screen, player_->RecordNo, PromptName(*player_, AtQuestion()), ""});
}

Key PagePlatform::WaitForKey() {
  if (keys_) {
    if (next_key_ == keys_->size()) throw RunEnd{};
    const Key key = (*keys_)[next_key_++];
    if (!shots_.empty()) {
      std::ostringstream name;
      name << key;
      shots_.back().key_after = name.str();
    }
    return key;
  }
  if (!AtQuestion()) return kSpaceKey;
  // A letter outside A to E can never be matched; any answer then goes on.
  const std::string_view letter = FieldText(player_->LessonRecord, field::kAnswerLetter);
  return CharacterKey(IsAnswerLetter(letter) ? letter[0] : 'A');
}

}  // namespace tessalum::authoring

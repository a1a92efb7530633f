#include "authoring/page_platform.h"

#include <cstdio>

#include "authoring/display_image.h"
#include "common/png/png_image.h"
#include "console/run_end.h"
#include "lesson/record.h"

namespace tessalum::authoring {

namespace {

std::string PictureName(std::size_t number) {
  char digits[24];
  std::snprintf(digits, sizeof digits, "%03zu", number);
  return std::string(kPicturePrefix) + digits + std::string(kPictureSuffix);
}

bool IsAnswerLetter(std::string_view letter) { return letter.size() == 1 && letter[0] >= 'A' && letter[0] <= 'E'; }

std::string PromptName(const LessonState& player, bool at_question) {
  if (at_question) return "question";
  if (player.CommandTag == tag::kAnswer) return "verdict, continue prompt";
  if (player.CommandTag == tag::kEnd) return "end, continue prompt";
  return "continue prompt";
}

}  // namespace

void PagePlatform::Present(const Screen& screen) {
  if (shots_.size() == max_prompts_) {
    throw RunEnd{kExitFatal, "stopped after " + std::to_string(max_prompts_) + " prompts without reaching the end"};
  }
  PageShot shot{PictureName(shots_.size() + 1), player_->RecordNo, PromptName(*player_, AtQuestion())};
  if (!WritePng(DisplayImage(screen), folder_ / shot.file_name, OutputTarget::kRegularOnly, write_error_))
    throw RunEnd{kExitFatal, write_error_};
  shots_.push_back(std::move(shot));
}

Key PagePlatform::WaitForKey() {
  if (!AtQuestion()) return kSpaceKey;
  // A letter outside A to E can never be matched; any answer then goes on.
  const std::string_view letter = FieldText(player_->LessonRecord, field::kAnswerLetter);
  return CharacterKey(IsAnswerLetter(letter) ? letter[0] : 'A');
}

}  // namespace tessalum::authoring

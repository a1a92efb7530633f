#include "shell/attempt.h"

#include <utility>

#include "shell/progress.h"

namespace tessalum {

void Attempt::Resume(const std::filesystem::path& directory) {
  if (keeper_ == nullptr) return;
  fingerprint_ = CourseFingerprint(directory);
  const std::optional<std::string> text = keeper_->SavedProgress();
  if (!text) return;
  SavedProgress saved = ReadProgress(*text, fingerprint_);
  switch (saved.fit) {
    case SavedProgress::Fit::kFits:
      saved_ = std::move(saved.keys);
      // Noted as already kept, so that an unchanged record is not handed back to the keeper at the
      // first live wait.
      kept_ = ProgressText(fingerprint_, saved_);
      replaying_ = true;
      break;
    case SavedProgress::Fit::kOtherCourse:
      keeper_->Dropped("the saved progress was made on other lesson files; starting at the main menu");
      break;
    case SavedProgress::Fit::kNotProgress:
      keeper_->Dropped("the saved progress is damaged; starting at the main menu");
      break;
  }
}

void Attempt::ReachedBy(std::vector<Key> keys) { keys_ = std::move(keys); }

void Attempt::End() {
  keys_.clear();
  // Keys saved past the quit belong to no attempt.
  saved_.clear();
  next_saved_ = 0;
  if (keeper_ != nullptr && !Replaying()) keeper_->AttemptEnded();
}

void Attempt::Present(const Screen& screen) {
  // Tests the keys left, not Replaying(): once the last saved key is taken, the rebuilt screen has
  // to be shown although the first live wait is still to come.
  if (!SavedKeysLeft()) platform_.Present(screen);
}

Key Attempt::WaitForKey() {
  if (SavedKeysLeft()) {
    keys_.push_back(saved_[next_saved_++]);
    return keys_.back();
  }
  replaying_ = false;
  // The place kept before stays until the student types on this course:
  // a run started on the wrong folder, or ended before any key, loses nothing.
  if (typed_live_) KeepIfChanged();
  keys_.push_back(platform_.WaitForKey());
  typed_live_ = true;
  return keys_.back();
}

void Attempt::SoundBell() {
  if (!Replaying()) platform_.SoundBell();
}

void Attempt::ReleaseDisplay() {
  platform_.ReleaseDisplay();
  if (keeper_ != nullptr) keeper_->DisplayReleased();
}

void Attempt::KeepIfChanged() {
  if (keeper_ == nullptr) return;
  std::string text = ProgressText(fingerprint_, keys_);
  // Past the limit the place kept stays where the record last fitted: a
  // text too long to read back would lose it all at the next start.
  if (text == kept_ || text.size() > kLongestProgressText) return;
  keeper_->Keep(text);
  kept_ = std::move(text);
}

}  // namespace tessalum

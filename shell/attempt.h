// The attempt in progress, as the keys typed since it began. It stands
// between the program and the front-end's platform: at start it replays the
// keys that the keeper saved, with nothing presented or rung, so that the
// one model of the program rebuilds the screen the student left; from then
// on it records every key and has the keeper keep the record at each wait.
// The results go to the keeper by ResultRelay (result_relay.h).
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "console/platform.h"
#include "shell/progress_keeper.h"

namespace tessalum {

class Attempt final : public Platform {
 public:
  // Without a keeper the attempt only passes the platform's calls on.
  Attempt(Platform& platform, ProgressKeeper* keeper) : platform_(platform), keeper_(keeper) {}
  Attempt(const Attempt&) = delete;
  Attempt& operator=(const Attempt&) = delete;

  // Takes up the progress the keeper saved, if it was made on the lesson
  // files in `directory`; otherwise the keeper hears why it was dropped.
  void Resume(const std::filesystem::path& directory);
  // What is on the screen now is what `keys` lead to from the start, and
  // nothing typed before matters any more: the record starts again from
  // them. The menu says so at each of its pages, so that a whole course
  // played in one attempt keeps no more keys than one lesson's.
  void ReachedBy(std::vector<Key> keys);
  // The student quit: the next start is at the main menu.
  void End();

  void Present(const Screen& screen) override;
  Key WaitForKey() override;
  void SoundBell() override;
  void KeyRefused() override {
    if (!Replaying()) platform_.KeyRefused();
  }
  bool GetCapsLock() override { return platform_.GetCapsLock(); }
  void SwitchCapsLockOn() override { platform_.SwitchCapsLockOn(); }
  void EndIfInterrupted() override { platform_.EndIfInterrupted(); }
  void ReleaseDisplay() override;
  void RestoreDisplay() override { platform_.RestoreDisplay(); }

  // Until the first key typed live: what the last saved key brings about
  // (a bell, an answer judged) belongs to the replay too.
  bool Replaying() const { return replaying_; }

 private:
  bool SavedKeysLeft() const { return next_saved_ < saved_.size(); }
  void KeepIfChanged();

  Platform& platform_;
  ProgressKeeper* keeper_;
  std::string fingerprint_;
  std::vector<Key> saved_;  // the keys being replayed
  std::size_t next_saved_ = 0;
  bool replaying_ = false;
  bool typed_live_ = false;  // a key has come from the platform in this run
  std::vector<Key> keys_;    // the record
  std::string kept_;         // the text the keeper holds
};

}  // namespace tessalum

// The headless front-end: an in-memory screen driven by keys typed ahead
// before start-up. Its screen dump is what tests compare against.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "console/platform.h"

namespace tessalum {

class HeadlessPlatform : public Platform {
 public:
  explicit HeadlessPlatform(std::vector<Key> keys) : keys_(std::move(keys)) {}

  // Runs just before a hand-off replaces the process: the run ends there.
  void OnHandOff(std::function<void()> release) { release_ = std::move(release); }

  void Present(const Screen&) override {}
  // The next typed-ahead key; when none is left the run stops.
  Key WaitForKey() override;
  void SoundBell() override { ++bells_; }
  bool GetCapsLock() override { return caps_lock_; }
  void SwitchCapsLockOn() override { caps_lock_ = true; }
  void EndIfInterrupted() override {}
  void ReleaseDisplay() override { release_(); }
  void RestoreDisplay() override {}

  int bells() const { return bells_; }
  bool caps_lock() const { return caps_lock_; }
  std::size_t keys_left() const { return keys_.size() - next_key_; }

 private:
  std::vector<Key> keys_;
  std::size_t next_key_ = 0;
  int bells_ = 0;
  bool caps_lock_ = false;
  std::function<void()> release_ = [] {};
};

}  // namespace tessalum

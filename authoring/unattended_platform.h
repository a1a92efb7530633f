// What a lesson played by the authors' tool, with nobody at it, has of a
// machine: no bell, Caps Lock on, nothing to interrupt it and no display to
// lend. Each use says what becomes of its screens and where its keys come from.
#pragma once

#include "console/platform.h"

namespace tessalum::authoring {

class UnattendedPlatform : public Platform {
 public:
  void SoundBell() override {}
  bool GetCapsLock() override { return true; }
  void SwitchCapsLockOn() override {}
  void EndIfInterrupted() override {}
  // These runs end rather than hand over to another program, so the
  // display is never lent.
  void ReleaseDisplay() override {}
  void RestoreDisplay() override {}
};

}  // namespace tessalum::authoring

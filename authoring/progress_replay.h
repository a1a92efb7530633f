// A progress file's keys played headless on the course from the main menu,
// as the player replays them when a student comes back: the answers they
// give to the exercises, and whether their score was shown.
#pragma once

#include <filesystem>
#include <vector>

#include "console/key.h"
#include "shell/results.h"

namespace tessalum::authoring {

// The last play of the exercise lesson in `keys`, played on the lesson files
// in `folder`; no answers when the keys never reach it.
StudentResults ReplayedResults(const std::filesystem::path& folder, const std::vector<Key>& keys);

}  // namespace tessalum::authoring

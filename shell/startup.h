// Start-up: the keyboard made to deliver capitals, the cleared screen and the
// fixed tables of texts that the menu and the status lines show.
#pragma once

#include <array>
#include <string>

#include "console/console.h"

namespace tessalum {

using MenuTextTable = std::array<std::string, 53>;

// Indices into the menu texts that the menu pages are made of.
namespace menu_text {
inline constexpr int kBanner = 0;
inline constexpr int kTitle = 1;
inline constexpr int kUsersGuide = 2;
inline constexpr int kAlgebra = 3;
inline constexpr int kUsingTheModule = 15;
inline constexpr int kOrganization = 16;
inline constexpr int kDefinitions = 42;
inline constexpr int kWithHelpsteps = 43;
inline constexpr int kWithoutHelpsteps = 44;
inline constexpr int kEmpty = 45;
inline constexpr int kMainHeading = 50;
inline constexpr int kDetailHeading = 52;
}  // namespace menu_text

// Runs once, before anything is shown.
void StartUp(Console& console, Platform& platform, MenuTextTable& menu_texts);

}  // namespace tessalum

// Commands of kitty's graphics protocol for the one picture this program
// shows: sent as PNG, placed at the cursor, replaced by each new one.
#pragma once

#include <string>
#include <string_view>

namespace tessalum {

// Transmits `png` as the picture and places it with its top left corner at
// the cursor, in its own pixel size, in place of the picture before; the
// cursor stays and the terminal sends no answer.
std::string KittyPicture(std::string_view png);

// Takes the picture off the screen and out of the terminal's memory.
std::string KittyRemoval();

}  // namespace tessalum

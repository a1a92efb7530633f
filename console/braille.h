// The braille patterns of Unicode (U+2800 to U+28FF): each of a cell's eight
// dots, four rows of two, is one bit of the code.
#pragma once

#include <array>

namespace tessalum {

inline constexpr char32_t kBrailleBase = 0x2800;
inline constexpr char32_t kBrailleEnd = 0x2900;
inline constexpr int kBrailleRows = 4;

// The bit of each dot, indexed [dot row, top first][dot column, left first].
inline constexpr std::array<std::array<unsigned, 2>, kBrailleRows> kBrailleDots = {{
    {0x01, 0x08},
    {0x02, 0x10},
    {0x04, 0x20},
    {0x40, 0x80},
}};

constexpr bool IsBraille(char32_t symbol) { return symbol >= kBrailleBase && symbol < kBrailleEnd; }

}  // namespace tessalum

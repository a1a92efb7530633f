// The canvas as the student's display shows it: 640 by 200 pixels stretched
// to the display's 4:3 proportions.
#pragma once

#include "common/png/png_image.h"
#include "console/screen.h"

namespace tessalum::authoring {

inline constexpr int kDisplayWidth = 1280;
inline constexpr int kDisplayHeight = 960;

// Each canvas pixel becomes two pixels across and, by nearest neighbour,
// four or five lines down (4.8 on average), so every pixel stays sharp.
GreyImage DisplayImage(const Screen& screen);

}  // namespace tessalum::authoring

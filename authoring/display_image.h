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

// Lays the boundaries of the 80 by 25 cells over a display image in grey,
// brighter every 10 columns and every 5 rows, lit pixels staying white: a
// ruler for placing labels.
void OverlayCellGrid(GreyImage& display);

}  // namespace tessalum::authoring

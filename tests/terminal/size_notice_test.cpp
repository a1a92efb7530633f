/*
 * Checks the wrapped notice for a terminal too small to play in: it must fit every size tried, put
 * the needed size first and, given room, say the present size too. SizeNotice takes rows before
 * columns, while its text gives columns first.
 */
#include "terminal/size_notice.h"

#include <gtest/gtest.h>

#include <string>

namespace tessalum {
namespace {

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += (text.empty() ? "" : " ") + line;
  return text;
}

TEST(SizeNoticeTest, FitsTheTerminalAndNamesTheSizeNeededFirst) {
  struct Size {
    int rows, columns;
  };
  const Size sizes[] = {{24, 80}, {25, 79}, {10, 20}, {3, 14}, {1, 14}, {40, 14}, {2, 5}, {1, 1}};
  for (const Size size : sizes) {
    const std::vector<std::string> lines = SizeNotice(size.rows, size.columns);
    ASSERT_FALSE(lines.empty());
    EXPECT_LE(lines.size(), static_cast<std::size_t>(size.rows)) << size.rows << " by " << size.columns;
    for (const std::string& line : lines) {
      EXPECT_LE(line.size(), static_cast<std::size_t>(size.columns)) << size.rows << " by " << size.columns;
    }
    if (size.columns >= 14) {
      // "Needs 80 by 25" is exactly 14 characters, so from that width on it fits whole on the
      // first line; narrower terminals are held only to the limits above.
      EXPECT_NE(lines[0].find("80 by 25"), std::string::npos) << lines[0];
    }
  }
}

TEST(SizeNoticeTest, SaysHowLargeTheTerminalIsWhereThereIsRoom) {
  const std::vector<std::string> wide = SizeNotice(24, 80);
  // The whole sentence is 78 characters, so 80 columns hold it unwrapped.
  ASSERT_EQ(wide.size(), 1u);
  EXPECT_EQ(wide[0], "Needs 80 by 25 or more: please make this terminal larger (it is now 80 by 24).");
  EXPECT_EQ(Joined(SizeNotice(10, 20)),
            "Needs 80 by 25 or more: please make this terminal larger (it is now 20 by 10).")
      << "no word lost in wrapping";
}

TEST(SizeNoticeTest, ATerminalOfNoSizeGetsNoLines) {
  EXPECT_TRUE(SizeNotice(0, 80).empty());
  EXPECT_TRUE(SizeNotice(24, 0).empty());
}

}  // namespace
}  // namespace tessalum

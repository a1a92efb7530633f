/*
 * Checks the two steps that lead from a terminal's raw answers to a way of drawing pixels.
 * TakePixelAnswers cuts the answers out of the input string in place and records what they say in
 * a PixelAnswers. ChoosePixels then weighs such a record against the requested choice and gives a
 * protocol with a cell size, or nothing. The tests of the second step fill the record by hand, so
 * they do not depend on the first.
 */
#include "terminal/pixel_probe.h"

#include <gtest/gtest.h>

#include <string>

namespace tessalum {
namespace {

TEST(PixelAnswersTest, TheAnswersAreTakenOutOfTheInputAndTypedKeysStay) {
  struct Case {
    std::string input;
    bool sixel;
    bool kitty;
    std::optional<CellPixelSize> cell;
    std::optional<CellPixelSize> text_area;
    std::string left;
  };
  // Size answers name the height before the width: 6;16;8 is a cell 8 wide and 16 high, and
  // 4;400;640 a text area of 640 by 400. A kitty answer counts only if it says OK, but an error is
  // taken out of the input all the same, as is a size with a zero in it.
  const Case cases[] = {
      {"\x1b[6;16;8t\x1b[4;400;640t\x1b[?62;4;22c", true, false, CellPixelSize{8, 16}, CellPixelSize{640, 400}, ""},
      {"a\x1b[?63;1;2;4;6c"
       "b",
       true, false, std::nullopt, std::nullopt, "ab"},
      {"\x1b[?62;22c", false, false, std::nullopt, std::nullopt, ""},
      // The class of a VT420 is 64: not the sixel attribute.
      {"\x1b[?4;22c", false, false, std::nullopt, std::nullopt, ""},
      {"\x1b_Gi=31;OK\x1b\\\x1b[?62;22c", false, true, std::nullopt, std::nullopt, ""},
      {"\x1b_Gi=31;ENOENT:no\x1b\\x", false, false, std::nullopt, std::nullopt, "x"},
      {"\x1b[A\x1b[6;0;8t", false, false, std::nullopt, std::nullopt, "\x1b[A"},  // an arrow key, a size of nothing
  };
  for (const Case& c : cases) {
    // The call edits its argument, so each row works on a copy and keeps the original for the
    // failure messages.
    std::string input = c.input;
    PixelAnswers answers;
    TakePixelAnswers(input, answers);
    EXPECT_EQ(answers.sixel, c.sixel) << c.input.substr(1);
    EXPECT_EQ(answers.kitty, c.kitty) << c.input.substr(1);
    EXPECT_EQ(answers.cell, c.cell) << c.input.substr(1);
    EXPECT_EQ(answers.text_area, c.text_area) << c.input.substr(1);
    EXPECT_EQ(input, c.left) << c.input.substr(1);
  }
}

TEST(ChoosePixelsTest, TheChoiceAndTheAnswersDecideAndNoPictureWithoutACellSize) {
  PixelAnswers sixel_with_cell;
  sixel_with_cell.sixel = true;
  sixel_with_cell.cell = CellPixelSize{8, 16};
  // Without a cell size, the text area is divided by the grid: 720 / 80 is 9 and 475 / 25 is 19.
  PixelAnswers kitty_with_area;
  kitty_with_area.kitty = true;
  kitty_with_area.text_area = CellPixelSize{720, 475};
  kitty_with_area.rows = 25;
  kitty_with_area.columns = 80;
  // The remainders are dropped: 724 / 80 and 479 / 25 also give a cell of 9 by 19.
  PixelAnswers plain_with_kernel_size;
  plain_with_kernel_size.kernel_pixels = CellPixelSize{724, 479};
  plain_with_kernel_size.rows = 25;
  plain_with_kernel_size.columns = 80;
  PixelAnswers sixel_without_size;
  sixel_without_size.sixel = true;
  struct Case {
    PixelChoice choice;
    const PixelAnswers* answers;
    std::optional<PixelTerminal> expected;
  };
  // A forced protocol overrides what the terminal says of itself, but not the need for a cell
  // size.
  const Case cases[] = {
      {PixelChoice::kAuto, &sixel_with_cell, PixelTerminal{PixelProtocol::kSixel, {8, 16}}},
      {PixelChoice::kAuto, &kitty_with_area, PixelTerminal{PixelProtocol::kKitty, {9, 19}}},
      {PixelChoice::kAuto, &plain_with_kernel_size, std::nullopt},
      {PixelChoice::kAuto, &sixel_without_size, std::nullopt},
      {PixelChoice::kSixel, &plain_with_kernel_size, PixelTerminal{PixelProtocol::kSixel, {9, 19}}},
      {PixelChoice::kKitty, &sixel_with_cell, PixelTerminal{PixelProtocol::kKitty, {8, 16}}},
      {PixelChoice::kSixel, &sixel_without_size, std::nullopt},
      {PixelChoice::kOff, &sixel_with_cell, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ChoosePixels(c.choice, *c.answers), c.expected) << static_cast<int>(c.choice);
  }
}

// Sizes no terminal has, by every way the size is learnt, are no size: braille,
// rather than a picture of gigabytes. The largest real cells still count.
TEST(ChoosePixelsTest, ImpossibleSizesCountAsUnknown) {
  struct Case {
    std::optional<CellPixelSize> cell, text_area, kernel_pixels;
    std::optional<CellPixelSize> expected;
  };
  // The limit is 64 by 128, and passing it in one direction is enough to be refused. Sizes worked
  // out by division are held to it too: 65535 pixels over 80 columns would be 819 a cell.
  const Case cases[] = {
      {CellPixelSize{99999, 99999}, std::nullopt, std::nullopt, std::nullopt},
      {CellPixelSize{99999, 8}, std::nullopt, std::nullopt, std::nullopt},
      {CellPixelSize{1000, 2000}, std::nullopt, std::nullopt, std::nullopt},
      {CellPixelSize{250, 500}, std::nullopt, std::nullopt, std::nullopt},
      {CellPixelSize{65, 128}, std::nullopt, std::nullopt, std::nullopt},
      {CellPixelSize{64, 129}, std::nullopt, std::nullopt, std::nullopt},
      {std::nullopt, CellPixelSize{99999, 99999}, std::nullopt, std::nullopt},
      {std::nullopt, std::nullopt, CellPixelSize{65535, 65535}, std::nullopt},
      {CellPixelSize{64, 128}, std::nullopt, std::nullopt, CellPixelSize{64, 128}},
      // An impossible answer gives way to a size learnt another way.
      {CellPixelSize{99999, 99999}, CellPixelSize{800, 400}, std::nullopt, CellPixelSize{10, 16}},
  };
  for (const Case& c : cases) {
    PixelAnswers answers;
    answers.sixel = true;
    answers.kitty = true;
    answers.cell = c.cell;
    answers.text_area = c.text_area;
    answers.kernel_pixels = c.kernel_pixels;
    answers.rows = 25;
    answers.columns = 80;
    // Both protocols are answered for, so only the size can make a choice come out empty.
    for (const PixelChoice choice : {PixelChoice::kAuto, PixelChoice::kSixel, PixelChoice::kKitty}) {
      const std::optional<PixelTerminal> chosen = ChoosePixels(choice, answers);
      EXPECT_EQ(chosen.has_value(), c.expected.has_value()) << static_cast<int>(choice);
      if (chosen && c.expected) {
        EXPECT_EQ(chosen->cell, *c.expected);
      }
    }
  }
}

}  // namespace
}  // namespace tessalum

#include "terminal/pixel_probe.h"

#include <sys/ioctl.h>

#include <algorithm>
#include <cstdlib>
#include <string_view>

namespace tessalum {

namespace {

// A one-pixel image the terminal is asked to check and forget.
constexpr std::string_view kKittyQuery = "\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\";
constexpr std::string_view kKittyAnswer = "\x1b_Gi=31;";
constexpr std::string_view kStringEnd = "\x1b\\";
constexpr std::string_view kCellSizeRequest = "\x1b[16t";
constexpr std::string_view kTextAreaRequest = "\x1b[14t";
// Asked last: every terminal of the kind answers it, and answers in order,
// so once its answer is in, all the others that will come have come.
constexpr std::string_view kDeviceAttributesRequest = "\x1b[c";
constexpr std::string_view kDeviceAttributesAnswer = "\x1b[?";
constexpr int kSixelAttribute = 4;
// Cells larger than any real terminal's (a 4K screen gives 80 columns of 48
// pixels): a size past these is a wrong answer, taken as no answer, since a
// picture made for it would take gigabytes.
constexpr CellPixelSize kLargestCell{64, 128};

// Removes the graphics query's answer; true if it said OK.
std::optional<bool> TakeKittyAnswer(std::string& input) {
  const std::size_t start = input.find(kKittyAnswer);
  if (start == std::string::npos) return std::nullopt;
  const std::size_t end = input.find(kStringEnd, start);
  if (end == std::string::npos) return std::nullopt;
  const std::string_view message =
      std::string_view(input).substr(start + kKittyAnswer.size(), end - start - kKittyAnswer.size());
  const bool ok = message == "OK";
  input.erase(start, end + kStringEnd.size() - start);
  return ok;
}

// Removes a reply of `introducer` with two parameters and gives them as a
// size, the first the height.
std::optional<CellPixelSize> TakeSizeReply(std::string& input, std::string_view introducer) {
  std::optional<ControlReply> reply = FindControlReply(input, introducer, 't');
  if (!reply) return std::nullopt;
  input = std::move(reply->other_input);
  if (reply->parameters.size() != 2 || reply->parameters[0] <= 0 || reply->parameters[1] <= 0) return std::nullopt;
  return CellPixelSize{reply->parameters[1], reply->parameters[0]};
}

std::optional<CellPixelSize> Plausible(std::optional<CellPixelSize> cell) {
  if (!cell || cell->width <= 0 || cell->height <= 0) return std::nullopt;
  if (cell->width > kLargestCell.width || cell->height > kLargestCell.height) return std::nullopt;
  return cell;
}

std::optional<CellPixelSize> PerCell(std::optional<CellPixelSize> area, int rows, int columns) {
  if (!area || rows <= 0 || columns <= 0) return std::nullopt;
  return Plausible(CellPixelSize{area->width / columns, area->height / rows});
}

void ReadKernelSize(int fd, PixelAnswers& answers) {
  winsize size{};
  if (::ioctl(fd, TIOCGWINSZ, &size) != 0) return;
  answers.rows = size.ws_row;
  answers.columns = size.ws_col;
  if (size.ws_xpixel > 0 && size.ws_ypixel > 0) answers.kernel_pixels = CellPixelSize{size.ws_xpixel, size.ws_ypixel};
}

bool Names(const char* variable, std::string_view name) {
  const char* value = std::getenv(variable);
  return value != nullptr && std::string_view(value).find(name) != std::string_view::npos;
}

}  // namespace

void TakePixelAnswers(std::string& input, PixelAnswers& answers) {
  if (std::optional<bool> kitty = TakeKittyAnswer(input)) answers.kitty = *kitty;
  if (std::optional<CellPixelSize> cell = TakeSizeReply(input, "\x1b[6;")) answers.cell = cell;
  if (std::optional<CellPixelSize> area = TakeSizeReply(input, "\x1b[4;")) answers.text_area = area;
  if (std::optional<ControlReply> attributes = FindControlReply(input, kDeviceAttributesAnswer, 'c')) {
    const std::vector<int>& values = attributes->parameters;
    // The first number is the terminal's class, not an attribute.
    answers.sixel = std::find(values.begin() + 1, values.end(), kSixelAttribute) != values.end();
    input = std::move(attributes->other_input);
  }
}

std::optional<PixelTerminal> ChoosePixels(PixelChoice choice, const PixelAnswers& answers) {
  std::optional<CellPixelSize> cell = Plausible(answers.cell);
  if (!cell) cell = PerCell(answers.text_area, answers.rows, answers.columns);
  if (!cell) cell = PerCell(answers.kernel_pixels, answers.rows, answers.columns);
  if (!cell) return std::nullopt;
  switch (choice) {
    case PixelChoice::kSixel: return PixelTerminal{PixelProtocol::kSixel, *cell};
    case PixelChoice::kKitty: return PixelTerminal{PixelProtocol::kKitty, *cell};
    case PixelChoice::kAuto:
      if (answers.kitty) return PixelTerminal{PixelProtocol::kKitty, *cell};
      if (answers.sixel) return PixelTerminal{PixelProtocol::kSixel, *cell};
      return std::nullopt;
    case PixelChoice::kOff: return std::nullopt;
  }
  return std::nullopt;
}

std::optional<PixelTerminal> ProbePixels(int in_fd, int out_fd, PixelChoice choice, bool kitty_named,
                                         QueryDeadline deadline, std::string& typed) {
  if (choice == PixelChoice::kOff) return std::nullopt;
  const bool ask_kitty = kitty_named || choice == PixelChoice::kKitty;
  std::string question = ask_kitty ? std::string(kKittyQuery) : std::string();
  question.append(kCellSizeRequest).append(kTextAreaRequest).append(kDeviceAttributesRequest);
  std::string input;
  const auto answered = [](std::string_view so_far) {
    return FindControlReply(so_far, kDeviceAttributesAnswer, 'c').has_value();
  };
  PixelAnswers answers;
  ReadKernelSize(out_fd, answers);
  AskTerminal(in_fd, out_fd, question, "", deadline, answered, input);
  TakePixelAnswers(input, answers);
  typed += input;
  return ChoosePixels(choice, answers);
}

bool KittyNamed() { return Names("TERM", "kitty") || Names("TERM_PROGRAM", "kitty"); }

}  // namespace tessalum

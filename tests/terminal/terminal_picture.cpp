/*
 * Replays a run's output as a terminal with pixel graphics would, so that tests can compare the
 * grey picture left on the screen. PictureShown goes from one escape sequence to the next, keeping
 * the cursor cell, the sixel scrolling mode and a partly received kitty payload as it goes. Image
 * data passes through the sixel or the base64 and PNG decoder to become one grey byte a pixel, and
 * is then painted at the cursor's cell or the top left corner. Text is not drawn, nor does it move
 * the cursor here.
 */
#include "tests/terminal/terminal_picture.h"

#include <png.h>
#include <sixel.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

namespace tessalum::testing {

namespace {

constexpr std::string_view kStringEnd = "\x1b\\";

struct PngSource {
  std::string_view bytes;
  std::size_t at = 0;
};

void ReadFromSource(png_structp png, png_bytep data, png_size_t length) {
  auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
  // png_error does not return: it jumps to the setjmp in DecodePng, so a short source never
  // reaches the copy.
  if (source->at + length > source->bytes.size()) png_error(png, "truncated");
  std::memcpy(data, source->bytes.data() + source->at, length);
  source->at += length;
}

std::string DecodeBase64(std::string_view text) {
  std::string bytes;
  unsigned group = 0;
  int bits = 0;
  for (const char digit : text) {
    int value = -1;
    if (digit >= 'A' && digit <= 'Z') value = digit - 'A';
    if (digit >= 'a' && digit <= 'z') value = digit - 'a' + 26;
    if (digit >= '0' && digit <= '9') value = digit - '0' + 52;
    if (digit == '+') value = 62;
    if (digit == '/') value = 63;
    // Padding and line breaks are skipped, not treated as errors.
    if (value < 0) continue;
    group = (group << 6) | static_cast<unsigned>(value);
    bits += 6;
    // A byte is taken as soon as eight bits are held. For "TQ==", 19 and 16 make 1232 with 12
    // bits; shifting out the lower 4 gives 77, 'M', and those 4 bits are never written.
    if (bits >= 8) {
      bits -= 8;
      bytes += static_cast<char>((group >> bits) & 0xFF);
    }
  }
  return bytes;
}

GreyImage DecodeSixel(std::string_view sixel) {
  std::string copy(sixel);
  unsigned char* indices = nullptr;
  unsigned char* palette = nullptr;
  int width = 0, height = 0, colours = 0;
  if (SIXEL_FAILED(sixel_decode_raw(reinterpret_cast<unsigned char*>(copy.data()), static_cast<int>(copy.size()),
                                    &indices, &width, &height, &palette, &colours, nullptr))) {
    return {};
  }
  GreyImage image{width, height, {}};
  image.pixels.resize(static_cast<std::size_t>(width * height));
  // The palette has three bytes a colour and only the first, red, is read, which equals the grey
  // level when all three are the same.
  for (std::size_t at = 0; at < image.pixels.size(); ++at) image.pixels[at] = palette[indices[at] * 3];
  std::free(indices);
  std::free(palette);
  return image;
}

void Paint(GreyImage& screen, const GreyImage& image, int left, int top) {
  // Whatever passes the right or bottom edge is cut off, and an empty image paints nothing.
  for (int y = 0; y < image.height && top + y < screen.height; ++y) {
    for (int x = 0; x < image.width && left + x < screen.width; ++x) {
      screen.pixels[static_cast<std::size_t>((top + y) * screen.width + left + x)] =
          image.pixels[static_cast<std::size_t>(y * image.width + x)];
    }
  }
}

void ScrollUp(GreyImage& screen, int lines) {
  const auto line_bytes = static_cast<std::ptrdiff_t>(screen.width);
  std::move(screen.pixels.begin() + lines * line_bytes, screen.pixels.end(), screen.pixels.begin());
  std::fill(screen.pixels.end() - lines * line_bytes, screen.pixels.end(), 0);
}

// The cursor position that `output` sets at `at` (ESC [ row ; column H), if any.
bool ReadCursorPosition(std::string_view output, std::size_t at, int& row, int& column, std::size_t& end) {
  int values[2] = {0, 0};
  std::size_t i = at + 2;
  for (int& value : values) {
    // Both numbers must be present, so the short form ESC [ H is not taken as a position.
    if (i >= output.size() || output[i] < '0' || output[i] > '9') return false;
    while (i < output.size() && output[i] >= '0' && output[i] <= '9') value = value * 10 + (output[i++] - '0');
    if (i < output.size() && (output[i] == ';' || output[i] == 'H')) ++i;
  }
  // Other sequences with two numbers end differently and are refused here, before row and column
  // are touched. ESC [ 8;25;80t stops after its second semicolon, while ESC [ 12;40H gives row 12,
  // column 40 and an end just past the H.
  if (output[i - 1] != 'H') return false;
  row = values[0];
  column = values[1];
  end = i;
  return true;
}

}  // namespace

GreyImage DecodePng(std::string_view bytes) {
  GreyImage image;
  PngSource source{bytes};
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // Any libpng error from here on lands in this branch, which gives the empty image that callers
  // take as failure.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return {};
  }
  png_set_read_fn(png, &source, ReadFromSource);
  png_read_info(png, info);
  // These conversions bring the usual PNG forms to a single grey channel; they must be set before
  // png_read_update_info, which makes the sizes read below reflect them.
  png_set_strip_alpha(png);
  png_set_rgb_to_gray(png, 1, -1, -1);
  png_set_expand_gray_1_2_4_to_8(png);
  png_read_update_info(png, info);
  image.width = static_cast<int>(png_get_image_width(png, info));
  image.height = static_cast<int>(png_get_image_height(png, info));
  // A row must now be one byte a pixel. A 16-bit image, with two, is refused here rather than
  // overrunning the rows allotted below.
  if (png_get_rowbytes(png, info) != static_cast<std::size_t>(image.width)) png_error(png, "not grey");
  image.pixels.resize(static_cast<std::size_t>(image.width * image.height));
  for (int y = 0; y < image.height; ++y) png_read_row(png, image.pixels.data() + y * image.width, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return image;
}

GreyImage PictureShown(std::string_view output, const PictureTerminal& terminal) {
  GreyImage screen{terminal.width, terminal.height, {}};
  screen.pixels.assign(static_cast<std::size_t>(terminal.width * terminal.height), 0);
  int row = 1, column = 1;
  // With sixel scrolling off, an image begins at the top left corner.
  bool scrolling = true;
  std::string kitty_payload;
  for (std::size_t at = output.find('\x1b'); at != std::string_view::npos; at = output.find('\x1b', at + 1)) {
    const std::string_view rest = output.substr(at);
    std::size_t end = 0;
    if (rest.starts_with("\x1b[?80h") || rest.starts_with("\x1b[?80l")) {
      scrolling = rest[5] == 'l';
    } else if (rest.starts_with("\x1b[2J")) {
      std::fill(screen.pixels.begin(), screen.pixels.end(), 0);
    } else if (rest.starts_with("\x1b[") && ReadCursorPosition(output, at, row, column, end)) {
      // Leaves `at` on the H, so the search resumes just after it.
      at = end - 1;
    } else if (rest.starts_with("\x1bP") || rest.starts_with("\x1b_G")) {
      const std::size_t close = output.find(kStringEnd, at);
      // An image cut off by the end of the output is not shown; the screen so far is returned.
      if (close == std::string_view::npos) break;
      const std::string_view command = output.substr(at, close + kStringEnd.size() - at);
      GreyImage image;
      if (rest.starts_with("\x1bP")) {
        image = DecodeSixel(command);
        if (image.pixels.empty()) return {};
      } else {
        const std::size_t semicolon = command.find(';');
        const std::string_view keys = command.substr(3, semicolon - 3);
        if (keys.find("a=d") != std::string_view::npos) std::fill(screen.pixels.begin(), screen.pixels.end(), 0);
        // A query is answered, not shown.
        if (keys.find("a=q") == std::string_view::npos && semicolon != std::string_view::npos) {
          // Kitty splits long base64 data over several commands, so the pieces are joined and
          // decoded only once one comes without m=1.
          kitty_payload.append(command.substr(semicolon + 1, command.size() - semicolon - 1 - kStringEnd.size()));
        }
        if (keys.find("m=1") == std::string_view::npos && !kitty_payload.empty()) {
          image = DecodePng(DecodeBase64(kitty_payload));
          kitty_payload.clear();
          if (image.pixels.empty()) return {};
        }
      }
      const bool sixel = rest.starts_with("\x1bP");
      const bool at_cursor = scrolling || !sixel;
      // Cursor positions count from 1: row 3 with cells 16 pixels high gives a top of 32.
      const int top = at_cursor ? (row - 1) * terminal.cell_height : 0;
      Paint(screen, image, at_cursor ? (column - 1) * terminal.cell_width : 0, top);
      // As xterm does, the cursor goes below an image placed at the cursor,
      // and one down to the last line scrolls the screen.
      if (sixel && scrolling && top + (image.height + 5) / 6 * 6 > terminal.height - terminal.cell_height) {
        // Sixels come in bands of six lines, so a height of 100 counts as 102. On a 400-pixel
        // screen with 16-pixel cells the limit is 384: a top of 288 reaches 390 and scrolls, 272
        // reaches 374 and does not.
        ScrollUp(screen, terminal.cell_height);
      }
      // Skips the image data and the ESC of its terminator.
      at = close + 1;
    }
  }
  return screen;
}

int ImagesIn(std::string_view output) {
  int images = 0;
  for (std::size_t at = output.find("\x1bP"); at != std::string_view::npos; at = output.find("\x1bP", at + 1)) ++images;
  // The last piece of a split kitty image carries m=0, so an image sent in three pieces counts
  // once.
  for (std::size_t at = output.find("m=0;"); at != std::string_view::npos; at = output.find("m=0;", at + 1)) ++images;
  return images;
}

GreyImage Enlarged(const GreyImage& image, int scale_x, int scale_y) {
  GreyImage large{image.width * scale_x, image.height * scale_y, {}};
  large.pixels.resize(static_cast<std::size_t>(large.width * large.height));
  for (int y = 0; y < large.height; ++y) {
    for (int x = 0; x < large.width; ++x) {
      // Integer division repeats each source pixel: with scale_x 3, columns 0 to 2 all read source
      // column 0. Both scales must be at least 1.
      large.pixels[static_cast<std::size_t>(y * large.width + x)] =
          image.pixels[static_cast<std::size_t>(y / scale_y * image.width + x / scale_x)];
    }
  }
  return large;
}

}  // namespace tessalum::testing

/*
 * Turns the canvas into a grey image and encodes it as PNG in memory through libpng; a separate
 * routine writes bytes as base64 text. Encoding ends before a file is touched, so a failure there
 * leaves the path alone. libpng reports errors by a jump, which one function catches and turns
 * into a false result.
 */
#include "common/png/png_image.h"

#include <png.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>

#include "common/pixels/canvas_pixels.h"
#include "console/escaped_text.h"

namespace tessalum {

GreyImage CanvasImage(const Screen& screen) {
  GreyImage image{Screen::kWidth, Screen::kHeight, {}};
  image.pixels.reserve(static_cast<std::size_t>(image.width * image.height));
  UnpackCanvas(screen, [&image](bool lit) { image.pixels.push_back(lit ? 255 : 0); });
  return image;
}

namespace {

// libpng's own handler prints the problem; the caller reports it instead.
extern "C" void StopWriting(png_structp png, png_const_charp) { png_longjmp(png, 1); }
extern "C" void IgnoreWarning(png_structp, png_const_charp) {}

// Writes the whole PNG where `attach` points libpng's output; false when
// libpng or a write failed, with errno as the failed write left it.
bool WritePngTo(const GreyImage& image, const std::function<void(png_structp)>& attach) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, StopWriting, IgnoreWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // Also reached with png itself null, which the destroy call accepts.
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    errno = ENOMEM;
    return false;
  }
  // An error in a libpng call below comes back here with a nonzero value, so this must precede
  // attach. png and info are not changed after it, which keeps their values defined after the
  // jump.
  if (setjmp(png_jmpbuf(png))) {
    // Freeing may change errno, so the failed write's value is kept across it.
    const int failure = errno;
    png_destroy_write_struct(&png, &info);
    errno = failure;
    return false;
  }
  attach(png);
  png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
               PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < image.height; ++y) {
    // Rows lie end to end without padding, so pixels must hold width times height bytes.
    png_write_row(png, image.pixels.data() + static_cast<std::size_t>(y * image.width));
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

void AppendToString(png_structp png, png_bytep data, png_size_t length) {
  static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}

}  // namespace

std::optional<std::string> EncodePng(const GreyImage& image) {
  std::string bytes;
  const auto attach = [&bytes](png_structp png) { png_set_write_fn(png, &bytes, AppendToString, nullptr); };
  if (!WritePngTo(image, attach)) return std::nullopt;
  return bytes;
}

bool WritePng(const GreyImage& image, const std::filesystem::path& path, OutputTarget target, std::string& error) {
  const std::optional<std::string> bytes = EncodePng(image);
  if (bytes) return WriteFileWhole(path, *bytes, target, error);
  error = "cannot write " + EscapedBytes(path.string()) + ": " + std::strerror(ENOMEM);
  return false;
}

namespace {
constexpr std::string_view kBase64Digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
}  // namespace

std::string Base64(std::string_view bytes) {
  std::string text;
  text.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t at = 0; at < bytes.size(); at += 3) {
    const std::size_t count = std::min<std::size_t>(3, bytes.size() - at);
    unsigned group = 0;
    for (std::size_t i = 0; i < 3; ++i) {
      // Missing bytes count as zero bits. The cast stops a byte above 127 from being sign-extended
      // over the earlier ones.
      group = (group << 8) | (i < count ? static_cast<unsigned char>(bytes[at + i]) : 0u);
    }
    for (std::size_t i = 0; i < 4; ++i) {
      // count bytes give count + 1 digits, then padding: the single byte 0x4D makes group
      // 0x4D0000, digits 19 and 16, so "TQ==".
      text += i <= count ? kBase64Digits[(group >> (18 - 6 * i)) & 63] : '=';
    }
  }
  return text;
}

}  // namespace tessalum

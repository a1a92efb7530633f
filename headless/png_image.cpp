/*
 * Turns the canvas into a grey image and encodes it with libpng, either into a string in memory or
 * into a file. Both routes go through WritePngTo and differ only in the callback that tells libpng
 * where its bytes go. For a file, the picture is built under a temporary name and renamed over the
 * target only after the write, the flush and the close.
 */
#include "headless/png_image.h"

#include <fcntl.h>
#include <png.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>

#include "console/escaped_text.h"

namespace tessalum {

GreyImage CanvasImage(const Screen& screen) {
  GreyImage image{Screen::kWidth, Screen::kHeight, {}};
  image.pixels.resize(static_cast<std::size_t>(image.width * image.height));
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      // Rows follow one another without padding: at width 640, pixel (3, 2) is byte 2 * 640 + 3 =
      // 1283.
      image.pixels[static_cast<std::size_t>(y * image.width + x)] = screen.PixelLit(x, y) ? 255 : 0;
    }
  }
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
  // One test covers both allocations, since info stays null when png is null.
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    errno = ENOMEM;
    return false;
  }
  // StopWriting jumps back to here, so this must come before attach and the writing calls. png and
  // info are not changed after this point, which keeps their values defined after the jump.
  if (setjmp(png_jmpbuf(png))) {
    // Freeing the structures may change errno, so it is kept across the clean-up.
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
    png_write_row(png, image.pixels.data() + static_cast<std::size_t>(y * image.width));
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

bool WritePngStream(const GreyImage& image, std::FILE* file) {
  return WritePngTo(image, [file](png_structp png) { png_init_io(png, file); });
}

void AppendToString(png_structp png, png_bytep data, png_size_t length) {
  static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}

// Where the picture is written until it is whole: beside the target, so that
// the rename stays on one file system.
std::filesystem::path TemporaryBeside(const std::filesystem::path& path) {
  // For "shots/a.png" in process 71 this gives "shots/.a.png.71.tmp"; the process number keeps two
  // programs writing the same target apart.
  return path.parent_path() / ("." + path.filename().string() + "." + std::to_string(::getpid()) + ".tmp");
}

bool Failed(const std::filesystem::path& path, int failure, std::string& error) {
  error = "cannot write " + EscapedBytes(path.string()) + ": " + std::strerror(failure);
  return false;
}

}  // namespace

std::optional<std::string> EncodePng(const GreyImage& image) {
  std::string bytes;
  const auto attach = [&bytes](png_structp png) { png_set_write_fn(png, &bytes, AppendToString, nullptr); };
  if (!WritePngTo(image, attach)) return std::nullopt;
  return bytes;
}

bool WritePng(const GreyImage& image, const std::filesystem::path& path, std::string& error) {
  const std::filesystem::path temporary = TemporaryBeside(path);
  // O_EXCL makes the open fail if the temporary name already exists, so another file is never
  // overwritten.
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return Failed(path, errno, error);
  std::FILE* file = ::fdopen(fd, "wb");
  if (file == nullptr) {
    // The stream did not take over the descriptor, so it is closed here; once fdopen succeeds,
    // fclose does that.
    const int failure = errno;
    ::close(fd);
    ::unlink(temporary.c_str());
    return Failed(path, failure, error);
  }
  int failure = 0;
  if (!WritePngStream(image, file) || std::fflush(file) != 0) failure = errno;
  // fclose runs even after a failed write, to release the stream, but only the first failure is
  // reported.
  if (std::fclose(file) != 0 && failure == 0) failure = errno;
  if (failure == 0 && ::rename(temporary.c_str(), path.c_str()) != 0) failure = errno;
  if (failure == 0) return true;
  ::unlink(temporary.c_str());
  return Failed(path, failure, error);
}

}  // namespace tessalum

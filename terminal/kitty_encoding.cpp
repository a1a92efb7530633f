#include "terminal/kitty_encoding.h"

#include "common/png/png_image.h"

namespace tessalum {

namespace {

// The protocol's largest chunk of payload in one command.
constexpr std::size_t kChunk = 4096;
constexpr std::string_view kStart = "\x1b_G";
constexpr std::string_view kEnd = "\x1b\\";
// Image and placement number 1; PNG; no answer; the cursor does not move.
constexpr std::string_view kPlacement = "a=T,f=100,i=1,p=1,q=2,C=1";

}  // namespace

std::string KittyPicture(std::string_view png) {
  const std::string payload = Base64(png);
  std::string command;
  // A payload of 5000 digits goes out as 4096 with m=1, then 904 with m=0. The `at == 0` test
  // still sends one command for an empty payload.
  for (std::size_t at = 0; at < payload.size() || at == 0; at += kChunk) {
    const bool more = at + kChunk < payload.size();
    command.append(kStart);
    if (at == 0) command.append(kPlacement).append(",");
    command.append(more ? "m=1;" : "m=0;");
    command.append(payload, at, kChunk);
    command.append(kEnd);
  }
  return command;
}

std::string KittyRemoval() { return std::string(kStart) + "a=d,d=I,i=1,q=2" + std::string(kEnd); }

}  // namespace tessalum

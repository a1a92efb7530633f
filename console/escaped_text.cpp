/*
 * Makes arbitrary bytes fit to show in a message: EscapedBytes passes each byte outside 0x20 to
 * 0x7E to AppendByteEscape, so 0x1B comes out as \x1B.
 */
#include "console/escaped_text.h"

namespace tessalum {

void AppendByteEscape(std::string& out, unsigned char code) {
  constexpr char kHexDigits[] = "0123456789ABCDEF";
  out += {'\\', 'x', kHexDigits[code >> 4], kHexDigits[code & 0xF]};
}

std::string EscapedBytes(std::string_view text) {
  std::string shown;
  for (const char c : text) {
    const auto code = static_cast<unsigned char>(c);
    if (code >= 0x20 && code < 0x7F) {
      shown.push_back(c);
    } else {
      AppendByteEscape(shown, code);
    }
  }
  return shown;
}

}  // namespace tessalum

#include "console/escaped_text.h"

namespace tessalum {

std::string EscapedBytes(std::string_view text) {
  constexpr char kHexDigits[] = "0123456789ABCDEF";
  std::string shown;
  for (const char c : text) {
    const auto code = static_cast<unsigned char>(c);
    if (code >= 0x20 && code < 0x7F) {
      shown.push_back(c);
    } else {
      shown += {'\\', 'x', kHexDigits[code >> 4], kHexDigits[code & 0xF]};
    }
  }
  return shown;
}

}  // namespace tessalum

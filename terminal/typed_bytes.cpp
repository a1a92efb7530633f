#include "terminal/typed_bytes.h"

#include <curses.h>

#include <cwchar>
#include <string>
#include <utility>

namespace tessalum {

namespace {

// Longer than any key's escape sequence in a terminal's description.
constexpr std::size_t kLongestKeySequence = 16;

// The key whose escape sequence starts `bytes`, the longest that matches,
// and its length; a length of 0 when none does.
std::pair<int, std::size_t> KeyAtStart(std::string_view bytes) {
  for (std::size_t length = std::min(bytes.size(), kLongestKeySequence); length >= 2; --length) {
    const int code = key_defined(std::string(bytes.substr(0, length)).c_str());
    if (code > 0) return {code, length};
  }
  return {0, 0};
}

}  // namespace

std::vector<TerminalInput> ReadTypedBytes(std::string_view bytes) {
  std::vector<TerminalInput> inputs;
  std::mbstate_t state{};
  while (!bytes.empty()) {
    if (bytes.front() == '\x1b') {
      if (const auto [code, length] = KeyAtStart(bytes); length > 0) {
        inputs.push_back({true, static_cast<wint_t>(code)});
        bytes.remove_prefix(length);
        continue;
      }
    }
    wchar_t character = 0;
    const std::size_t length = std::mbrtowc(&character, bytes.data(), bytes.size(), &state);
    if (length == static_cast<std::size_t>(-1) || length == static_cast<std::size_t>(-2)) {
      state = std::mbstate_t{};
      bytes.remove_prefix(1);
      continue;
    }
    inputs.push_back({false, static_cast<wint_t>(character)});
    bytes.remove_prefix(length == 0 ? 1 : length);
  }
  return inputs;
}

}  // namespace tessalum

// Input quoted in a message: it may hold any byte, and a message must not
// hand a terminal escape sequences or broken characters to interpret.
#pragma once

#include <string>
#include <string_view>

namespace tessalum {

// Appends `code` written as \xNN (hexadecimal, capitals).
void AppendByteEscape(std::string& out, unsigned char code);

// `text` with printable ASCII kept and every other byte written as \xNN
// (hexadecimal, capitals).
std::string EscapedBytes(std::string_view text);

}  // namespace tessalum

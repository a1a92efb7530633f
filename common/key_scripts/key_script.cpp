/*
 * Turns the text of a key script into a list of keys, or stops at the first fault with a message.
 * ParseKeyScript cuts the script at blanks and judges each token as a whole: one in angle brackets
 * is looked up by name, any other goes to AppendCharacterKeys, which adds to the same list.
 */
#include "common/key_scripts/key_script.h"

#include "console/cp437.h"
#include "console/escaped_text.h"

namespace tessalum {

namespace {

bool IsSeparator(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// A name needs at least one character between the brackets, so <> is typed as two keys. <F1>x does
// not end in a bracket, so it is typed as five.
bool IsNamedKeyToken(std::string_view token) {
  return token.size() >= 3 && token.front() == '<' && token.back() == '>';
}

// Appends one key per character of `token`, UTF-8 characters mapped to code
// page 437; false with `error` set for a character the code page lacks.
bool AppendCharacterKeys(std::string_view token, std::vector<Key>& keys, std::string& error) {
  // The loop relies on DecodeUtf8 moving position past each character it reads.
  std::size_t position = 0;
  while (position < token.size()) {
    const std::optional<char32_t> character = DecodeUtf8(token, position);
    if (!character) {
      error = "the key script is not valid UTF-8";
      return false;
    }
    const std::optional<unsigned char> code = *character < 0x80
                                                  ? std::optional<unsigned char>(static_cast<unsigned char>(*character))
                                                  : UnicodeToCp437(*character);
    if (!code) {
      error = "the key script holds a character that no key can type";
      return false;
    }
    keys.push_back(CharacterKey(*code));
  }
  return true;
}

}  // namespace

KeyScript ParseKeyScript(std::string_view script) {
  KeyScript result;
  std::size_t position = 0;
  while (position < script.size()) {
    if (IsSeparator(script[position])) {
      ++position;
      continue;
    }
    std::size_t end = position;
    while (end < script.size() && !IsSeparator(script[end])) ++end;
    const std::string_view token = script.substr(position, end - position);
    position = end;
    if (IsNamedKeyToken(token)) {
      const std::string_view name = token.substr(1, token.size() - 2);
      std::optional<Key> key = KeyNamed(name);
      if (!key) {
        // Keys read before the fault stay in result.keys, so only an empty error means the list is
        // complete.
        result.error = "unknown key name <" + EscapedBytes(name) + "> in the key script";
        return result;
      }
      result.keys.push_back(std::move(*key));
    } else if (!AppendCharacterKeys(token, result.keys, result.error)) {
      return result;
    }
  }
  return result;
}

}  // namespace tessalum

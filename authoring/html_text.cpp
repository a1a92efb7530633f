/*
 * Escapes the text in a single pass, so the ampersand of an entity just written is not escaped
 * again; single quotes stay as they are.
 */
#include "authoring/html_text.h"

namespace tessalum::authoring {

std::string HtmlEscaped(std::string_view text) {
  std::string escaped;
  for (char c : text) {
    switch (c) {
      case '&': escaped += "&amp;"; break;
      case '<': escaped += "&lt;"; break;
      case '>': escaped += "&gt;"; break;
      case '"': escaped += "&quot;"; break;
      default: escaped.push_back(c);
    }
  }
  return escaped;
}

}  // namespace tessalum::authoring

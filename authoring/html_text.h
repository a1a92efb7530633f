// Text put into the pages that the authors' tool writes.
#pragma once

#include <string>
#include <string_view>

namespace tessalum::authoring {

// `text` with the characters that HTML reads as markup (& < > ") escaped,
// for an element's content or a quoted attribute.
std::string HtmlEscaped(std::string_view text);

}  // namespace tessalum::authoring

// Text put into the pages that the authors' tool writes.
#pragma once

#include <string>
#include <string_view>

#include "authoring/xml_text.h"

namespace tessalum::authoring {

// `text` with the characters that HTML reads as markup (& < > ") escaped,
// for an element's content or a quoted attribute: the same entities as XML's.
inline std::string HtmlEscaped(std::string_view text) { return XmlEscaped(text); }

}  // namespace tessalum::authoring

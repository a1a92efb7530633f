// Text placed in an XML document as element content or a quoted attribute.
#pragma once

#include <string>
#include <string_view>

namespace tessalum::authoring {

// `text` with &, <, > and " written as entities.
std::string XmlEscaped(std::string_view text);

}  // namespace tessalum::authoring

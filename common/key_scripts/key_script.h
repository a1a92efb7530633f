// Key scripts: the keys of a headless run, written as tokens separated by
// blanks. <Name> is a named key (<Space>, <BSpace>, <Enter>, <Esc>, <Tab>,
// <Up>, <F1> ..., <lt> for "<"); any other token is a run of characters, each
// one key exactly as typed.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "console/key.h"

namespace tessalum {

struct KeyScript {
  std::vector<Key> keys;
  std::string error;  // empty when the script is valid
};

KeyScript ParseKeyScript(std::string_view script);

}  // namespace tessalum

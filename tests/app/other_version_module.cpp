// A window module built for another version of the boundary between the
// program and its modules: the program must refuse it without running it.
#include <cstdio>

#include "common/modules/front_end_module.h"

namespace {

int RunAnyway(const tessalum::FrontEndRequest*) {
  std::fputs("the module of another version was run\n", stderr);
  return 99;
}

}  // namespace

extern "C" __attribute__((visibility("default")))
const tessalum::FrontEndModule TessalumFrontEndModule = {tessalum::kFrontEndModuleVersion + 1, RunAnyway};

// Runs of the program in which memory runs out on cue.
#pragma once

#include "tests/support/run_binary.h"

namespace tessalum::testing {

// Makes operator new fail in the program from its `allocations`th use in
// main() on, as on a machine that has run out of memory.
ChildSetUp MemoryRunsOutAfter(long allocations);

}  // namespace tessalum::testing

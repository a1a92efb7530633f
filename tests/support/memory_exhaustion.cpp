/*
 * Turns a count into a child set-up that preloads the failing operator new and hands it that
 * count.
 */
#include "tests/support/memory_exhaustion.h"

#include <cstdlib>
#include <string>

namespace tessalum::testing {

ChildSetUp MemoryRunsOutAfter(long allocations) {
  return [allocations] {
    ::setenv("LD_PRELOAD", TESSALUM_FAILING_NEW, 1);
    ::setenv("TESSALUM_TEST_FAIL_NEW", std::to_string(allocations).c_str(), 1);
  };
}

}  // namespace tessalum::testing

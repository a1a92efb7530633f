// Memory that runs out at any point of a headless run ends it on one path:
// status 1 and a one-line report, never an abort.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/memory_exhaustion.h"
#include "tests/support/run_binary.h"
#include "tests/support/scenario.h"

namespace tessalum {
namespace {

// More allocations than a run of these keys makes.
constexpr long kMostAllocations = 2000;

TEST(OutOfMemoryTest, MemoryRunningOutAtAnyAllocationEndsTheRunWithOneLine) {
  if (testing::BuiltWithSanitizers()) GTEST_SKIP() << "the sanitizers keep operator new to themselves";
  testing::TemporaryFolder folder;
  folder.Write("BAA", testing::LessonBytes({"A PAGE", ":RA", "ANOTHER PAGE", ":ET"}));
  folder.Write("BCC", testing::LessonBytes({":Q00", "WHICH?", "A. 1   B. 2", ":RCB", ":ET"}));
  for (long allocations = 0;; ++allocations) {
    ASSERT_LT(allocations, kMostAllocations) << "the run never got to its end";
    const testing::BinaryRun run =
        testing::RunTessalum({"--headless", "--keys=B A <Space> <Space> C A <Space> QY <Space> Y"}, folder.path(),
                             testing::MemoryRunsOutAfter(allocations));
    if (run.exit_status == 0 && run.standard_error == "bells: 0\n") break;
    EXPECT_EQ(run.exit_status, 1) << "after " << allocations << " allocations";
    EXPECT_EQ(run.standard_error, "tessalum: out of memory\n") << "after " << allocations << " allocations";
  }
}

}  // namespace
}  // namespace tessalum

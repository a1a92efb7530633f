/*
 * Hands out the stored keys in order, then ends the run with status 0 and no report.
 */
#include "headless/headless_platform.h"

#include "console/run_end.h"

namespace tessalum {

Key HeadlessPlatform::WaitForKey() {
  if (next_key_ == keys_.size()) throw RunEnd{};
  return std::move(keys_[next_key_++]);
}

}  // namespace tessalum

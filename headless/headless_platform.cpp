#include "headless/headless_platform.h"

#include "console/run_end.h"
#include "process/start_program.h"

namespace tessalum {

Key HeadlessPlatform::WaitForKey() {
  if (next_key_ == keys_.size()) throw RunEnd{};
  return std::move(keys_[next_key_++]);
}

void HeadlessPlatform::StartProgram(const std::filesystem::path& program) {
  ReplaceProcess(program, before_exec_);
}

}  // namespace tessalum

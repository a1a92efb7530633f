#include "authoring/progress_replay.h"

#include "authoring/unattended_platform.h"
#include "shell/program.h"

namespace tessalum::authoring {

namespace {

// Types the keys and ends the run when they run out; shows nothing.
class ReplayPlatform final : public UnattendedPlatform {
 public:
  explicit ReplayPlatform(const std::vector<Key>& keys) : keys_(keys) {}
  void Present(const Screen&) override {}
  Key WaitForKey() override {
    if (next_ == keys_.size()) throw RunEnd{0, ""};
    return keys_[next_++];
  }

 private:
  const std::vector<Key>& keys_;
  std::size_t next_ = 0;
};

}  // namespace

StudentResults ReplayedResults(const std::filesystem::path& folder, const std::vector<Key>& keys) {
  ReplayPlatform platform(keys);
  ResultsRecorder recorder("");
  // The student quit there: the keys after a hand-off belong to no attempt.
  const StartProgramFunction quit = [](const std::filesystem::path&, const std::function<void()>&) -> bool {
    throw RunEnd{0, ""};
  };
  Program program(platform, folder, quit, nullptr, &recorder);
  program.Run();
  return recorder.results();
}

}  // namespace tessalum::authoring

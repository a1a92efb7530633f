/*
 * Runs the whole program in this process on scripted keys and keeps it afterwards for inspection.
 * Lessons must be written before Run, and the screen can be read only after it, since Run creates
 * the platform and the program.
 */
#include "tests/support/scenario.h"

#include <stdexcept>

#include "common/key_scripts/key_script.h"
#include "lesson/record.h"
#include "tests/support/screen_probe.h"

namespace tessalum::testing {

std::string LessonBytes(const std::vector<std::string_view>& records) {
  std::string bytes;
  for (std::string_view record : records) {
    // substr cuts a longer record and resize fills a shorter one, so each takes exactly
    // kRecordLength bytes.
    std::string padded(record.substr(0, kRecordLength));
    padded.resize(kRecordLength, ' ');
    bytes += padded;
  }
  return bytes;
}

Scenario::Scenario() = default;

void Scenario::WriteLesson(const std::string& name, const std::vector<std::string_view>& records) const {
  folder_.Write(name, LessonBytes(records));
}

void Scenario::Run(std::string_view key_script) {
  KeyScript script = ParseKeyScript(key_script);
  if (!script.error.empty()) throw std::invalid_argument(script.error);
  platform_ = std::make_unique<HeadlessPlatform>(std::move(script.keys));
  program_ = std::make_unique<Program>(*platform_, folder_.path());
  end_ = program_->Run();
}

std::string Scenario::Row(int row) const {
  std::string text = DumpRow(screen(), row);
  // In a blank row npos + 1 wraps to 0, which erases everything.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

std::string Scenario::Cells(int row, int first, int last) const { return CharactersAt(screen(), row, first, last); }

}  // namespace tessalum::testing

// Running the `tessalum` binary in tests, as users and tools do.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace tessalum::testing {

struct BinaryRun {
  int exit_status = -1;
  std::string standard_output;
  std::string standard_error;
  long peak_resident_kib = 0;  // the child's largest resident set, with what it had before its exec
};

// Runs in the child just before the program replaces it, its standard
// streams already set up: limits and changed streams for the program to meet.
using ChildSetUp = std::function<void()>;

// In a child just forked: becomes `program` with `arguments`, or ends with
// status 127 when it cannot.
[[noreturn]] void ExecProgram(const std::filesystem::path& program, const std::vector<std::string>& arguments);

// Whether this build has the sanitizers in it: they keep operator new to
// themselves, and their checks need file descriptors of their own.
bool BuiltWithSanitizers();

// Runs `program` with `arguments` in `directory` and waits for it to end.
BinaryRun RunProgramBinary(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                           const std::filesystem::path& directory = std::filesystem::current_path(),
                           const ChildSetUp& set_up = {});

// The same with `input` on standard input, through a pipe that holds all of
// it (at most 64 KiB) and is closed after it, as a shell pipeline would give it.
BinaryRun RunProgramBinaryWithInput(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                                    const std::string& input,
                                    const std::filesystem::path& directory = std::filesystem::current_path());

// Runs the `tessalum` binary of this build.
BinaryRun RunTessalum(const std::vector<std::string>& arguments,
                      const std::filesystem::path& directory = std::filesystem::current_path(),
                      const ChildSetUp& set_up = {});

// The bytes of the file at `path`; empty when it cannot be read.
std::string WholeFile(const std::filesystem::path& path);

// A fresh empty folder, removed when the object goes away.
class TemporaryFolder {
 public:
  TemporaryFolder();
  ~TemporaryFolder();
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }
  // Writes `content` to the file `name` in the folder and returns its path.
  std::filesystem::path Write(const std::string& name, const std::string& content) const;

 private:
  std::filesystem::path path_;
};

}  // namespace tessalum::testing

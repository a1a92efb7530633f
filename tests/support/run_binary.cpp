/*
 * Runs a program in a forked child, waits for it to end and gathers its status, output and peak
 * memory. Standard output and standard error go to files in a temporary folder, not to pipes, so
 * the child can write much without anyone reading meanwhile. The runs with input and of the
 * tessalum binary both pass through RunProgramBinary. Input reaches the child through the set-up
 * hook, which replaces the standard input already in place.
 */
#include "tests/support/run_binary.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace tessalum::testing {

namespace {

// The usual capacity of a Linux pipe, 65536 bytes: input up to this size can be written whole
// before there is a reader.
constexpr std::size_t kPipeCapacity = 64 * 1024;

}  // namespace

std::string WholeFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  // If the file did not open, this only sets a failure state on the stream, and the text stays
  // empty.
  text << in.rdbuf();
  return text.str();
}

void ExecProgram(const std::filesystem::path& program, const std::vector<std::string>& arguments) {
  std::vector<std::string> words = {program.string()};
  words.insert(words.end(), arguments.begin(), arguments.end());
  // These pointers lead into `words`, which must stay unchanged until execv has read them; execv
  // also needs the null at the end.
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  ::execv(argv[0], argv.data());
  ::_exit(127);
}

BinaryRun RunProgramBinary(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                           const std::filesystem::path& directory, const ChildSetUp& set_up) {
  TemporaryFolder outputs;
  const std::filesystem::path out = outputs.path() / "stdout";
  const std::filesystem::path err = outputs.path() / "stderr";
  const pid_t child = ::fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) {
    const int in_fd = ::open("/dev/null", O_RDONLY);
    const int out_fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err_fd = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // A failed set-up ends with the same 127 as a failed exec. _exit leaves without flushing the
    // stream buffers copied from the test or running its exit handlers.
    if (in_fd < 0 || out_fd < 0 || err_fd < 0 || ::chdir(directory.c_str()) != 0) ::_exit(127);
    ::dup2(in_fd, 0);
    ::dup2(out_fd, 1);
    ::dup2(err_fd, 2);
    if (set_up) set_up();
    // The working directory has already changed, so a relative program path is looked up from
    // `directory`.
    ExecProgram(program, arguments);
  }
  int status = 0;
  struct rusage usage {};
  ::wait4(child, &status, 0, &usage);
  BinaryRun run;
  // wait4 reports the usage of this child, in KiB on Linux, so earlier children do not raise the
  // figure.
  run.peak_resident_kib = usage.ru_maxrss;
  // A death by signal is given as a shell gives it: SIGKILL, number 9, becomes 137.
  run.exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  run.standard_output = WholeFile(out);
  run.standard_error = WholeFile(err);
  return run;
}

bool BuiltWithSanitizers() {
#if defined(__SANITIZE_ADDRESS__)
  return true;
#else
  return false;
#endif
}

BinaryRun RunTessalum(const std::vector<std::string>& arguments, const std::filesystem::path& directory,
                      const ChildSetUp& set_up) {
  return RunProgramBinary(TESSALUM_BINARY, arguments, directory, set_up);
}

BinaryRun RunProgramBinaryWithInput(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                                    const std::string& input, const std::filesystem::path& directory) {
  int fds[2];
  // Both ends close at exec, but the copy that dup2 makes on standard input does not inherit that
  // flag and stays open for the program.
  if (::pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  // Written before the program starts, so that a program that stops reading
  // early can never block the test.
  const bool written = input.size() <= kPipeCapacity &&
                       ::write(fds[1], input.data(), input.size()) == static_cast<ssize_t>(input.size());
  ::close(fds[1]);
  // The size is checked before the write, so 65537 bytes are refused without a write that could
  // block.
  if (!written) {
    ::close(fds[0]);
    throw std::runtime_error("the input does not fit in a pipe");
  }
  const int read_fd = fds[0];
  BinaryRun run = RunProgramBinary(program, arguments, directory, [read_fd] { ::dup2(read_fd, STDIN_FILENO); });
  ::close(read_fd);
  return run;
}

TemporaryFolder::TemporaryFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "tessalum-test-XXXXXX").string();
  // mkdtemp fills in the X characters in place, so `pattern` holds the real name afterwards.
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TemporaryFolder::~TemporaryFolder() {
  // Taking an error code keeps remove_all from throwing file system errors out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::filesystem::path TemporaryFolder::Write(const std::string& name, const std::string& content) const {
  const std::filesystem::path file = path_ / name;
  // The stream is a temporary: it is flushed and closed at the end of this statement, before the
  // caller gets the path.
  std::ofstream(file, std::ios::binary) << content;
  return file;
}

}  // namespace tessalum::testing

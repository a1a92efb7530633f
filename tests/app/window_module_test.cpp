// The window and terminal front-ends are modules: loaded only on a run that
// plays there, found beside the program, and when one cannot run, said so in
// one line.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "common/modules/front_end_module.h"
#include "tests/support/run_binary.h"
#include "tests/terminal/tmux_pane.h"

namespace tessalum {
namespace {

using testing::BinaryRun;
using testing::PollUntil;
using testing::RunProgramBinary;
using testing::TemporaryFolder;

// Runs `tessalum` under `env` with `settings` (such as "-u", "DISPLAY" or
// "NAME=VALUE"), stopped after a deadline by `timeout` (status 124), since a
// run that wrongly opened a window would wait for keys for ever.
BinaryRun RunWith(const std::vector<std::string>& settings, const std::vector<std::string>& arguments,
                  const std::filesystem::path& program = TESSALUM_BINARY) {
  std::vector<std::string> words = settings;
  words.insert(words.end(), {"timeout", "20", program.string()});
  words.insert(words.end(), arguments.begin(), arguments.end());
  return RunProgramBinary("/usr/bin/env", words);
}

std::string FirstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

// An X display number that nothing serves, on the file system or as an abstract socket.
std::string DeadDisplay() {
  std::ifstream unix_sockets("/proc/net/unix");
  const std::string sockets((std::istreambuf_iterator<char>(unix_sockets)), std::istreambuf_iterator<char>());
  for (int number = 97;; ++number) {
    const std::string socket = "/tmp/.X11-unix/X" + std::to_string(number);
    if (!std::filesystem::exists(socket) && sockets.find(socket) == std::string::npos) {
      return ":" + std::to_string(number);
    }
  }
}

const std::vector<std::string> kNoDisplay = {"-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", "-u", "SDL_VIDEODRIVER"};

TEST(WindowModuleTest, AHeadlessRunMapsNoSdlLibraryWhileAskingForTheVersionLoadsTheModule) {
  TemporaryFolder folder;
  const BinaryRun headless = RunWith({"LD_DEBUG=libs"}, {"--headless", "--keys=", "--dir=" + folder.path().string()});
  EXPECT_EQ(headless.exit_status, 0) << headless.standard_error;
  ASSERT_NE(headless.standard_error.find("libc.so"), std::string::npos) << "the loader reported nothing";
  for (const char* library : {"SDL", "tessalum-window", "tessalum-terminal", "libncursesw", "libsixel"}) {
    EXPECT_EQ(headless.standard_error.find(library), std::string::npos) << library;
  }

  const BinaryRun version = RunWith({"LD_DEBUG=libs"}, {"--version"});
  EXPECT_EQ(version.exit_status, 0);
  EXPECT_NE(version.standard_error.find("libSDL2"), std::string::npos);
  EXPECT_NE(version.standard_output.find("\nfront-ends: headless terminal window text\n"), std::string::npos)
      << version.standard_output;
}

TEST(WindowModuleTest, WithoutADisplayAWindowIsRefusedWithSdlsReason) {
  const BinaryRun run = RunWith(kNoDisplay, {"--window"});
  EXPECT_EQ(run.exit_status, 2) << run.standard_error;
  // SDL names the drivers that could not open a window.
  EXPECT_EQ(FirstLine(run.standard_error).rfind("tessalum: no window can be opened: ", 0), 0u) << run.standard_error;
  EXPECT_NE(FirstLine(run.standard_error).find("x11"), std::string::npos) << run.standard_error;
}

TEST(WindowModuleTest, AProgramWithoutItsModulesRunsTheOtherFrontEndsAndSaysWhyNotTheseInOneLineEach) {
  TemporaryFolder folder;
  const std::filesystem::path program = folder.path() / "bin" / "tessalum";
  std::filesystem::create_directories(program.parent_path());
  std::filesystem::copy_file(TESSALUM_BINARY, program);

  const std::string version = RunWith({}, {"--version"}, program).standard_output;
  EXPECT_EQ(version.substr(version.find('\n')), "\nfront-ends: headless text\n");
  const BinaryRun window = RunWith({}, {"--window"}, program);
  EXPECT_EQ(window.exit_status, 2);
  EXPECT_EQ(FirstLine(window.standard_error).rfind("tessalum: cannot load the window front-end: ", 0), 0u)
      << window.standard_error;
  // The default, with a display, goes on in the terminal, whose module is
  // missing as well.
  const BinaryRun fallback = RunWith({"DISPLAY=" + DeadDisplay()}, {}, program);
  EXPECT_EQ(fallback.exit_status, 1);
  const std::vector<std::string> lines = testing::TrimmedLines(fallback.standard_error);
  ASSERT_EQ(lines.size(), 2u) << fallback.standard_error;
  EXPECT_EQ(lines[0].rfind("tessalum: cannot load the window front-end: ", 0), 0u) << lines[0];
  EXPECT_NE(lines[0].find("; playing in the terminal"), std::string::npos) << lines[0];
  EXPECT_EQ(lines[1].rfind("tessalum: cannot load the terminal front-end: ", 0), 0u) << lines[1];
}

TEST(WindowModuleTest, AModuleOfAnotherVersionIsRefusedUnrunWithBothVersionsNamed) {
  TemporaryFolder folder;
  // Laid out as the build tree lays them out.
  const std::filesystem::path program = folder.path() / "tessalum";
  const std::filesystem::path modules = folder.path() / "lib" / "tessalum";
  std::filesystem::create_directories(modules);
  std::filesystem::copy_file(TESSALUM_BINARY, program);
  std::filesystem::copy_file(TESSALUM_OTHER_VERSION_MODULE, modules / "tessalum-window.so");

  const BinaryRun window = RunWith({}, {"--window"}, program);
  EXPECT_EQ(window.exit_status, 2) << window.standard_error;
  EXPECT_EQ(window.standard_error.find("was run"), std::string::npos) << window.standard_error;
  const std::string line = FirstLine(window.standard_error);
  EXPECT_EQ(line.rfind("tessalum: cannot load the window front-end: ", 0), 0u) << line;
  const std::string versions = "tessalum-window.so is of version " + std::to_string(kFrontEndModuleVersion + 1) +
                               ", and this program needs version " + std::to_string(kFrontEndModuleVersion);
  EXPECT_NE(line.find(versions), std::string::npos) << line;
}

// What the window platform catches, from /proc: the SigCgt mask, read only
// once the process runs the program. Until the exec a forked child shows the
// handlers of this test process, which earlier tests here may have set.
bool Catches(pid_t pid, int signal_number) {
  const std::filesystem::path process = "/proc/" + std::to_string(pid);
  std::error_code error;
  if (std::filesystem::read_symlink(process / "exe", error) != std::filesystem::canonical(TESSALUM_BINARY)) {
    return false;
  }
  std::ifstream status(process / "status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("SigCgt:", 0) == 0) return (std::stoull(line.substr(7), nullptr, 16) >> (signal_number - 1)) & 1;
  }
  return false;
}

// Starts `tessalum --window` in `folder` with `environment` added to its own,
// and gives its process id.
pid_t StartWindow(const TemporaryFolder& folder, const std::vector<std::pair<std::string, std::string>>& environment) {
  const pid_t child = ::fork();
  if (child != 0) return child;
  ::unsetenv("SDL_VIDEODRIVER");
  ::unsetenv("WAYLAND_DISPLAY");
  for (const auto& [name, value] : environment) ::setenv(name.c_str(), value.c_str(), 1);
  if (::chdir(folder.path().c_str()) != 0) ::_exit(127);
  ::execl(TESSALUM_BINARY, TESSALUM_BINARY, "--window", static_cast<char*>(nullptr));
  ::_exit(127);
}

// Waits until the window run `pid` catches `signal_number`, sends it, and
// checks that the run ends with 128 plus the signal.
void ExpectEndsBySignal(pid_t pid, int signal_number) {
  const bool caught = PollUntil([&] { return Catches(pid, signal_number); });
  ::kill(pid, caught ? signal_number : SIGKILL);
  int status = 0;
  if (!PollUntil([&] { return ::waitpid(pid, &status, WNOHANG) == pid; })) {
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
  }
  ASSERT_TRUE(caught) << "the window front-end never caught signal " << signal_number;
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 128 + signal_number);
}

class WindowSignalTest : public ::testing::TestWithParam<int> {};

TEST_P(WindowSignalTest, EndsTheWindowWithStatus128PlusTheSignal) {
  TemporaryFolder folder;
  const pid_t window = StartWindow(folder, {{"SDL_VIDEODRIVER", "offscreen"},
                                            {"SDL_AUDIODRIVER", "disk"},
                                            {"SDL_DISKAUDIOFILE", (folder.path() / "audio.raw").string()}});
  ASSERT_GE(window, 0);
  ExpectEndsBySignal(window, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Signals, WindowSignalTest, ::testing::Values(SIGINT, SIGTERM, SIGHUP, SIGQUIT),
                         [](const auto& info) { return std::string(sigabbrev_np(info.param)); });

// An X server of the test's own, on a display number that it chooses and
// reports once it takes connections. Servers started at the same moment by
// other tests may reach for the same number, and one of them then fails: so
// a few are tried.
class VirtualDisplay {
 public:
  explicit VirtualDisplay(const std::filesystem::path& xvfb) {
    for (int attempt = 0; attempt < 5 && display_.empty(); ++attempt) Start(xvfb);
  }
  ~VirtualDisplay() { Stop(); }
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;
  // Empty when no server started.
  const std::string& display() const { return display_; }

 private:
  void Start(const std::filesystem::path& xvfb) {
    int ready[2];
    if (::pipe(ready) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(ready[0]);
      const std::string fd = std::to_string(ready[1]);
      ::execl(xvfb.c_str(), xvfb.c_str(), "-displayfd", fd.c_str(), "-nolisten", "tcp", "-screen", "0", "1024x768x24",
              static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(ready[1]);
    // Blocks until the server writes its number and a newline, or ends without one.
    std::string number;
    char byte = 0;
    while (::read(ready[0], &byte, 1) == 1 && byte != '\n') number += byte;
    ::close(ready[0]);
    if (byte == '\n' && !number.empty()) {
      display_ = ":" + number;
    } else {
      Stop();
    }
  }
  void Stop() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

  pid_t pid_ = -1;
  std::string display_;
};

// On a real X display, with no video driver named: the drivers that show a
// window are used, and a signal still ends the run with 128 plus the signal.
// The sanitizer build's run also ends without a leak report from the
// libraries SDL brings (tests/lsan-suppressions.txt).
TEST(WindowModuleTest, OnAnXDisplayTheWindowOpensAndASignalEndsItWith128PlusTheSignal) {
  const std::optional<std::filesystem::path> xvfb = testing::FindOnPath("Xvfb");
  if (!xvfb) GTEST_SKIP() << "Xvfb is not installed";
  const VirtualDisplay x(*xvfb);
  ASSERT_FALSE(x.display().empty()) << "Xvfb did not start";
  TemporaryFolder folder;
  const pid_t window = StartWindow(folder, {{"DISPLAY", x.display()}});
  ASSERT_GE(window, 0);
  ExpectEndsBySignal(window, SIGTERM);
}

TEST(WindowModuleTest, WithADisplayThatDoesNotAnswerTheDefaultPlaysInTheTerminal) {
  const std::optional<std::filesystem::path> tmux = testing::FindOnPath("tmux");
  if (!tmux) GTEST_SKIP() << "tmux is not installed";
  TemporaryFolder folder;
  testing::TmuxPane pane(*tmux, folder.path(), 25, 80);
  pane.TypeLine("env -u SDL_VIDEODRIVER -u WAYLAND_DISPLAY DISPLAY=" + DeadDisplay() + " '" TESSALUM_BINARY "'");
  const auto shows_menu = [](const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
      if (line.find("SELECT ONE OF THE ABOVE") != std::string::npos) return true;
    }
    return false;
  };
  EXPECT_TRUE(shows_menu(pane.CaptureWhen(shows_menu)));
}

}  // namespace
}  // namespace tessalum

// Times one start of a program from outside, as the student waits for it, and
// prints it in milliseconds (bench/run.sh alternates the programs it compares
// run by run, so that a busy machine weighs on all of them alike):
//
//   tessalum_start_time terminal TEXT PROGRAM [ARGUMENT...]
//     On a pseudo-terminal of 25 rows by 80 columns (xterm, UTF-8): from the
//     start until the program has written TEXT, its first screen. The
//     terminal's requests are answered as a terminal without pictures would.
//     The program is then ended with SIGTERM.
//   tessalum_start_time exit PROGRAM [ARGUMENT...]
//     From the start until the program has ended, its output going to
//     /dev/null: a headless run ends once it has printed its first screen.
//   tessalum_start_time signal PROGRAM [ARGUMENT...]
//     From the start until the program, sent SIGTERM as soon as it catches
//     that signal, has shown its first screen and ended: the window front-end
//     catches it once SDL runs, and reads it at its first wait for a key, once
//     the first screen is presented.
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

[[noreturn]] void Fail(const std::string& message) {
  std::fprintf(stderr, "tessalum_start_time: %s\n", message.c_str());
  std::exit(1);
}

[[noreturn]] void Exec(char** program) {
  ::execvp(program[0], program);
  ::_exit(127);
}

// What a terminal without pictures answers to the requests of the terminal
// front-end's probes: the cursor after one narrow character at the line's
// start is in column 2, and its device attributes are a VT220's, without
// sixel graphics (the answer that ends the pixel probe).
struct Answer {
  std::string_view request;
  std::string_view reply;
};
constexpr Answer kAnswers[] = {{"\x1b[6n", "\x1b[1;2R"}, {"\x1b[c", "\x1b[?62;22c"}};

// Reads the terminal until `text` has been written, answering its requests.
void AwaitText(int controller, std::string_view text) {
  std::string written;
  std::size_t unanswered = 0;  // where the requests not yet answered may start
  char buffer[4096];
  while (written.find(text) == std::string::npos) {
    const ssize_t count = ::read(controller, buffer, sizeof buffer);
    if (count <= 0) Fail("the program ended before it wrote '" + std::string(text) + "'");
    written.append(buffer, static_cast<std::size_t>(count));
    for (std::size_t at = written.find('\x1b', unanswered); at != std::string::npos; at = written.find('\x1b', at)) {
      const std::string_view rest = std::string_view(written).substr(at);
      const Answer* found = nullptr;
      for (const Answer& answer : kAnswers) {
        if (rest.substr(0, answer.request.size()) == answer.request) found = &answer;
      }
      // A request that this read cut short is completed by the next.
      if (found == nullptr && rest.size() < 4) break;
      if (found != nullptr &&
          ::write(controller, found->reply.data(), found->reply.size()) != static_cast<ssize_t>(found->reply.size())) {
        Fail("cannot answer the terminal's request");
      }
      at += found != nullptr ? found->request.size() : 1;
      unanswered = at;
    }
  }
}

double TerminalStart(std::string_view text, char** program) {
  const winsize size{25, 80, 0, 0};
  int controller = -1;
  const Clock::time_point start = Clock::now();
  const pid_t child = ::forkpty(&controller, nullptr, nullptr, &size);
  if (child < 0) Fail("cannot open a pseudo-terminal");
  if (child == 0) Exec(program);
  AwaitText(controller, text);
  const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  ::kill(child, SIGTERM);
  // Takes what it writes while it restores the terminal, so that it never blocks.
  char buffer[4096];
  while (::read(controller, buffer, sizeof buffer) > 0) {
  }
  ::waitpid(child, nullptr, 0);
  ::close(controller);
  return ms;
}

double RunToItsEnd(char** program) {
  const Clock::time_point start = Clock::now();
  const pid_t child = ::fork();
  if (child < 0) Fail("cannot fork");
  if (child == 0) {
    if (std::freopen("/dev/null", "w", stdout) == nullptr || std::freopen("/dev/null", "w", stderr) == nullptr) {
      ::_exit(127);
    }
    Exec(program);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) Fail("the program failed");
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

bool CatchesTerm(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("SigCgt:", 0) == 0) return (std::stoull(line.substr(7), nullptr, 16) >> (SIGTERM - 1)) & 1;
  }
  return false;
}

double SignalledStart(char** program) {
  const Clock::time_point start = Clock::now();
  const pid_t child = ::fork();
  if (child < 0) Fail("cannot fork");
  if (child == 0) Exec(program);
  const Clock::time_point deadline = start + std::chrono::seconds(30);
  while (!CatchesTerm(child)) {
    if (Clock::now() > deadline) Fail("the program never caught SIGTERM");
    std::this_thread::sleep_for(std::chrono::microseconds(100));
  }
  ::kill(child, SIGTERM);
  int status = 0;
  ::waitpid(child, &status, 0);
  // Builds from before the window caught SIGTERM itself end with 0: SDL made a quit of it.
  if (!WIFEXITED(status) || (WEXITSTATUS(status) != 128 + SIGTERM && WEXITSTATUS(status) != 0)) {
    Fail("the program did not end when sent SIGTERM");
  }
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  const std::string usage = "usage: tessalum_start_time terminal TEXT PROGRAM... | exit PROGRAM... | signal PROGRAM...";
  if (argc < 3) Fail(usage);
  const std::string_view mode = argv[1];
  ::setenv("TERM", "xterm", 1);
  ::setenv("LC_ALL", "C.UTF-8", 1);
  double ms = 0;
  if (mode == "terminal" && argc >= 4) {
    ms = TerminalStart(argv[2], argv + 3);
  } else if (mode == "exit") {
    ms = RunToItsEnd(argv + 2);
  } else if (mode == "signal") {
    ms = SignalledStart(argv + 2);
  } else {
    Fail(usage);
  }
  std::printf("%.3f\n", ms);
}

// A stand-in for the course's main program. The player hands over to `VAQ`
// in the lesson folder when the student quits; the sample course has no main
// program of its own, so this one shows that the hand-off happened, then
// ends. Without it the player shows its failure screen instead.
#include <cstdio>

int main() {
  std::fputs(
      "VAQ: this program stands in for the course's main program, which the sample course does not include.\n"
      "The lesson player handed over to it, and it ends here.\n",
      stdout);
  return std::fflush(stdout) == 0 ? 0 : 1;
}

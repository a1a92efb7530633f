// Writes the generated lesson of the full-play benchmark into a folder, so
// that the program can be measured from outside as well:
//   tessalum_bench_lesson DIR PAGES   writes DIR/BAA, a lesson of PAGES pages.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/bench_lessons.h"
#include "tests/support/scenario.h"

int main(int argc, char** argv) {
  using namespace tessalum;
  const int pages = argc == 3 ? std::atoi(argv[2]) : 0;
  if (pages < 1) {
    std::fputs("usage: tessalum_bench_lesson DIR PAGES\n", stderr);
    return 2;
  }
  const std::vector<std::string> records = bench::TextPages(pages, bench::LastPage::kEnd);
  std::ofstream(std::filesystem::path(argv[1]) / bench::kLessonName, std::ios::binary)
      << testing::LessonBytes({records.begin(), records.end()});
  return 0;
}

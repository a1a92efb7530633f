// A million keys typed ahead into the headless front-end, the keys of the
// menu and the prompts mixed with every other byte and extended key, over a
// course of five small lessons. The run must take every key in turn and end
// when they are used up, its memory not growing with them.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <random>

#include "tests/support/scenario.h"

namespace tessalum {
namespace {

constexpr std::size_t kKeys = 1'000'000;

// Peak resident memory of this process so far, in KiB.
long PeakResidentKib() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// Keys the program knows, half the time; otherwise any byte or extended key.
// Y is never typed, so a quit is never confirmed and the run cannot leave
// before its keys are used up.
std::vector<Key> RandomKeys() {
  const std::vector<Key> known = {CharacterKey('A'), CharacterKey('B'), CharacterKey('C'), CharacterKey('D'),
                                  CharacterKey('E'), CharacterKey('O'), CharacterKey('U'), CharacterKey('R'),
                                  CharacterKey('M'), CharacterKey('Q'), CharacterKey('N'), CharacterKey(' '),
                                  kBackKey};
  std::mt19937 random(20240611);
  std::uniform_int_distribution<std::size_t> pick_known(0, known.size() - 1);
  std::uniform_int_distribution<int> byte(0, 255);
  std::vector<Key> keys;
  keys.reserve(kKeys);
  while (keys.size() < kKeys) {
    if (byte(random) < 128) {
      keys.push_back(known[pick_known(random)]);
      continue;
    }
    const int code = byte(random);
    if (code == 0) {
      keys.push_back(ExtendedKey(static_cast<unsigned char>(byte(random))));
    } else if (code != 'Y') {
      keys.push_back(CharacterKey(static_cast<unsigned char>(code)));
    }
  }
  return keys;
}

void WriteCourse(const testing::TemporaryFolder& folder) {
  const std::vector<std::string_view> lesson = {"A PAGE OF TEXT",
                                                ":SG030100000150020180",
                                                ":SP020150120040200150200150",
                                                ":SH1332X",
                                                ":RA",
                                                ":Q00",
                                                "FIRST QUESTION",
                                                ":RCB",
                                                ":SD",
                                                ":Q01",
                                                "SECOND QUESTION",
                                                ":SC000000048000048000",
                                                ":RCD",
                                                ":SB",
                                                "ON TOP",
                                                ":SF",
                                                ":RA",
                                                ":Q00",
                                                "LAST QUESTION",
                                                ":RCA",
                                                ":ET"};
  for (const char* name : {"AA", "AB", "BAA", "BBB", "BCC"}) folder.Write(name, testing::LessonBytes(lesson));
}

TEST(InputFloodTest, AMillionKeysRunToTheEndInBoundedMemory) {
  testing::TemporaryFolder course;
  WriteCourse(course);
  HeadlessPlatform platform(RandomKeys());
  Program program(platform, course.path());
  const long peak_before_kib = PeakResidentKib();
  const RunEnd end = program.Run();
  EXPECT_EQ(end.exit_status, 0) << end.report;
  EXPECT_EQ(end.report, "");
  EXPECT_EQ(platform.keys_left(), 0u) << "the run ended before the keys were used up";
  EXPECT_GT(platform.bells(), 0) << "keys that no prompt takes ring the bell";
  // The program keeps nothing per key. The bound leaves room for a
  // sanitizer's quarantine of freed memory (256 MiB by default); a run that
  // kept even a few hundred bytes for each key would pass it.
  const long growth_kib = PeakResidentKib() - peak_before_kib;
  EXPECT_LT(growth_kib, 512 * 1024) << "peak memory grew by " << growth_kib << " KiB";
}

}  // namespace
}  // namespace tessalum

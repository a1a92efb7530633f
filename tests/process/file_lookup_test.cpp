// Course files copied with their names in another case are found, when
// nothing has the exact name and exactly one entry matches.
#include "process/file_lookup.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/run_binary.h"
#include "tests/support/scenario.h"

namespace tessalum {
namespace {

struct LookupCase {
  const char* name;
  std::vector<std::string> files;  // in the folder
  std::string wanted;
  std::string found;  // the name found; `wanted` when nothing else matches
};

// googletest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const LookupCase& c, std::ostream* out) { *out << c.name; }

class FileLookupTest : public ::testing::TestWithParam<LookupCase> {};

TEST_P(FileLookupTest, FindsTheOneNameThatDiffersOnlyInCase) {
  testing::TemporaryFolder folder;
  for (const std::string& file : GetParam().files) folder.Write(file, "");
  // The result is a full path: the single entry that matches, or the wanted path unchanged when
  // there is no match or more than one.
  EXPECT_EQ(FindIgnoringCase(folder.path() / GetParam().wanted), folder.path() / GetParam().found);
}

// Names such as baa and Baa side by side need a file system that tells case apart. In the last
// case the names differ in one byte of a UTF-8 letter, A9 against 89, and must stay distinct.
INSTANTIATE_TEST_SUITE_P(Folders, FileLookupTest,
                         ::testing::Values(LookupCase{"ExactName", {"BAA"}, "BAA", "BAA"},
                                           LookupCase{"LowerCaseCopy", {"baa", "BBB"}, "BAA", "baa"},
                                           LookupCase{"MixedCase", {"Vaq"}, "VAQ", "Vaq"},
                                           LookupCase{"ExactNameWinsOverOthers", {"BAA", "baa"}, "BAA", "BAA"},
                                           LookupCase{"TwoMatchesAreNotFound", {"baa", "Baa"}, "BAA", "BAA"},
                                           LookupCase{"NoMatch", {"BAB", "BA", "BAAA"}, "BAA", "BAA"},
                                           LookupCase{
                                               "OnlyLettersAToZChangeCase", {"\xC3\xA9T"}, "\xC3\x89T", "\xC3\x89T"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FileLookupBinaryTest, LessonsAndTheMainProgramCopiedInLowerCaseArePlayedAndStarted) {
  testing::TemporaryFolder folder;
  folder.Write("baa", testing::LessonBytes({"A PAGE FROM A LOWER-CASE COPY", ":RA", ":ET"}));
  const std::filesystem::path vaq = folder.Write("vaq", "#!/bin/sh\necho started > vaq-ran\n");
  // The hand-off executes vaq, so the script needs execute permission.
  std::filesystem::permissions(vaq, std::filesystem::perms::owner_all);
  const testing::BinaryRun lesson = testing::RunTessalum({"--headless", "--keys=BA"}, folder.path());
  EXPECT_EQ(lesson.exit_status, 0) << lesson.standard_error;
  EXPECT_NE(lesson.standard_output.find("A PAGE FROM A LOWER-CASE COPY"), std::string::npos) << lesson.standard_output;
  // Q asks to quit, Y confirms, and the space at the closing screen starts the main program.
  const testing::BinaryRun hand_off = testing::RunTessalum({"--headless", "--keys=QY <Space>"}, folder.path());
  EXPECT_EQ(hand_off.exit_status, 0) << hand_off.standard_error;
  // The script writes its marker by relative path, so finding it here also shows that it ran in
  // the course folder. Without the file, word stays empty and the check fails.
  std::ifstream ran(folder.path() / "vaq-ran");
  std::string word;
  ran >> word;
  EXPECT_EQ(word, "started");
}

}  // namespace
}  // namespace tessalum

#include "lesson/lesson_file.h"

#include <gtest/gtest.h>

#include "tests/support/run_binary.h"

namespace tessalum {
namespace {

using testing::TemporaryFolder;

TEST(LessonFileTest, ReadsRecordsByNumberAndNulsBeyondTheEnd) {
  TemporaryFolder folder;
  const std::string first(40, 'a');
  const std::string second = std::string(40, 'b');
  const std::string partial = "ccc";
  const auto path = folder.Write("AA", first + second + partial);
  LessonFile file;
  ASSERT_TRUE(file.Open(path));
  std::string record;
  file.Read(2, record);
  EXPECT_EQ(record, second);
  file.Read(1, record);
  EXPECT_EQ(record, first);
  file.Read(3, record);
  EXPECT_EQ(record, partial + std::string(37, '\0')) << "a record partly past the end";
  file.Read(4, record);
  EXPECT_EQ(record, std::string(40, '\0')) << "a record wholly past the end";
  file.Read(2, record);
  EXPECT_EQ(record, second) << "reading goes on after the end was passed";
}

TEST(LessonFileTest, OpensOnlyRegularFilesAndCreatesNothing) {
  TemporaryFolder folder;
  LessonFile file;
  EXPECT_FALSE(file.Open(folder.path() / "BCC"));
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "BCC"));
  std::filesystem::create_directory(folder.path() / "BAA");
  EXPECT_FALSE(file.Open(folder.path() / "BAA"));
  EXPECT_FALSE(file.is_open());
  std::string record;
  file.Read(1, record);
  EXPECT_EQ(record, std::string(40, '\0'));
}

}  // namespace
}  // namespace tessalum

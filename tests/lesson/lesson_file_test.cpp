/*
 * These tests pin down how LessonFile turns a file into numbered 40-byte records. A test writes
 * bytes into a temporary folder, opens the file and compares what Read puts in the caller's
 * string. Record n starts at byte (n - 1) * 40, and bytes past the end of the file read as NULs
 * and not as an error. Forget has to be called before a change made to an open file can be relied
 * on to show.
 */
#include "lesson/lesson_file.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/run_binary.h"

namespace tessalum {
namespace {

using testing::TemporaryFolder;

TEST(LessonFileTest, ReadsRecordsByNumberAndNulsBeyondTheEnd) {
  TemporaryFolder folder;
  const std::string first(40, 'a');
  const std::string second = std::string(40, 'b');
  const std::string partial = "ccc";
  // The file is 83 bytes long: two whole records and 3 bytes of a third, which is filled up with
  // 37 NULs. The reads jump about on purpose, since a record must not depend on which one was read
  // before it.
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

TEST(LessonFileTest, ReadsEveryRecordOfALongFileForwardAndBack) {
  TemporaryFolder folder;
  std::string bytes;
  for (int n = 1; n <= 1000; ++n) {
    std::string record = std::to_string(n);
    // The number and a varying fill letter make each record different, so a read from the wrong
    // offset cannot match by chance.
    record.resize(40, static_cast<char>('a' + n % 26));
    bytes += record;
  }
  bytes += "tail";
  LessonFile file;
  ASSERT_TRUE(file.Open(folder.Write("BAA", bytes)));
  std::string record;
  auto expected = [&bytes](int n) {
    const auto start = static_cast<std::size_t>(n - 1) * 40;
    // substr throws when the start lies beyond the end. Record 1002 would start at byte 40040 of
    // 40004, so it takes the empty string, while record 1001 gets the tail and 36 NULs.
    std::string want = start < bytes.size() ? bytes.substr(start, 40) : std::string();
    want.resize(40, '\0');
    return want;
  };
  for (int n = 1; n <= 1002; ++n) {
    file.Read(n, record);
    ASSERT_EQ(record, expected(n)) << n;
  }
  // Going backwards reaches each record from the one after it, so a buffer filled only for forward
  // reading would show up here.
  for (int n = 1002; n >= 1; --n) {
    file.Read(n, record);
    ASSERT_EQ(record, expected(n)) << n;
  }
}

TEST(LessonFileTest, AfterForgetAChangedFileIsReadAsItNowIs) {
  TemporaryFolder folder;
  const auto path = folder.Write("AA", std::string(40, 'a') + std::string(40, 'b'));
  LessonFile file;
  ASSERT_TRUE(file.Open(path));
  std::string record;
  file.Read(1, record);
  // Opening for both reading and writing overwrites in place without truncating. The stream is a
  // temporary, closed at the end of this statement, so the new bytes are in the file before the
  // next read.
  std::fstream(path, std::ios::in | std::ios::out | std::ios::binary) << std::string(80, 'z');
  file.Forget();
  file.Read(2, record);
  EXPECT_EQ(record, std::string(40, 'z'));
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
  // Reading with no file open is allowed and gives the same 40 NULs as reading past the end.
  file.Read(1, record);
  EXPECT_EQ(record, std::string(40, '\0'));
}

}  // namespace
}  // namespace tessalum

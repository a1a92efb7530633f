/*
 * Serves fixed-length records from a file through one block kept in memory. Read answers from that
 * block and has ReadBlockHolding replace it when the record lies outside; ReadEveryByte walks the
 * file through the same buffer. Closing, measuring or walking an open file forgets the block, so
 * the next Read loads afresh.
 */
#include "lesson/lesson_file.h"

#include <algorithm>
#include <limits>

#include "lesson/record.h"
#include "process/file_lookup.h"

namespace tessalum {

namespace {

// About 8 KiB a read: a page and the pages around it, for a step back too.
constexpr int kBlockRecords = 204;

}  // namespace

bool LessonFile::Open(const std::filesystem::path& path) {
  Close();
  const std::filesystem::path found = FindIgnoringCase(path);
  std::error_code error;
  if (!std::filesystem::is_regular_file(found, error)) return false;
  stream_.open(found, std::ios::binary | std::ios::in);
  return stream_.is_open();
}

void LessonFile::Close() {
  if (stream_.is_open()) stream_.close();
  stream_.clear();
  Forget();
}

void LessonFile::Read(int record_no, std::string& record) {
  // Filled with NULs first, so the early returns and a partly copied last record leave the rest as
  // NULs.
  record.assign(kRecordLength, '\0');
  if (!stream_.is_open() || record_no < 1) return;
  const int index = record_no - 1;
  if (block_records_ == 0 || index < block_first_ || index >= block_first_ + block_records_) ReadBlockHolding(index);
  const std::size_t start = static_cast<std::size_t>(index - block_first_) * kRecordLength;
  if (start >= block_.size()) return;
  std::copy_n(block_.begin() + static_cast<std::ptrdiff_t>(start), std::min(kRecordLength, block_.size() - start),
              record.begin());
}

std::uint64_t LessonFile::Size() {
  if (!stream_.is_open()) return 0;
  // An earlier short read leaves failure flags set, and seekg would fail on them.
  stream_.clear();
  const std::streamoff end = stream_.seekg(0, std::ios::end) ? static_cast<std::streamoff>(stream_.tellg()) : 0;
  Forget();
  return end > 0 ? static_cast<std::uint64_t>(end) : 0;
}

void LessonFile::ReadEveryByte(const std::function<void(std::string_view)>& take) {
  if (!stream_.is_open()) return;
  const std::size_t whole_block = static_cast<std::size_t>(kBlockRecords) * kRecordLength;
  // Records are counted in an int, as a play counts them: no further.
  for (int index = 0; index <= std::numeric_limits<int>::max() - kBlockRecords; index += kBlockRecords) {
    ReadBlockHolding(index);
    take(block_);
    // A short block is the last. A file of exactly 204 * 40 = 8160 bytes fills the first block, so
    // take then gets one empty block.
    if (block_.size() < whole_block) break;
  }
  Forget();
}

void LessonFile::ReadBlockHolding(int index) {
  // Blocks start at multiples of 204: index 300 gives 300 - 96 = 204.
  block_first_ = index - index % kBlockRecords;
  block_records_ = kBlockRecords;
  block_.assign(static_cast<std::size_t>(kBlockRecords) * kRecordLength, '\0');
  stream_.clear();
  const auto offset = static_cast<std::streamoff>(block_first_) * static_cast<std::streamoff>(kRecordLength);
  std::streamsize got = 0;
  if (stream_.seekg(offset)) {
    stream_.read(block_.data(), static_cast<std::streamsize>(block_.size()));
    got = stream_.gcount();
  }
  // Cut to the bytes really read, none after a failed seek. block_records_ stays at the full 204,
  // so records past the file's end are answered without reading again.
  block_.resize(static_cast<std::size_t>(got));
}

}  // namespace tessalum

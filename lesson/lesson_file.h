// A lesson file opened for reading by record number: 40-byte records, no
// header. It is only ever read, and one is open at a time.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>

namespace tessalum {

class LessonFile {
 public:
  // Opens `path` for reading, closing any file open before; false when it is
  // not a regular file that can be read. A name copied in another case is
  // found (process/file_lookup.h).
  bool Open(const std::filesystem::path& path);
  void Close();
  bool is_open() const { return stream_.is_open(); }

  // Fills `record` with the 40 bytes of record `record_no` (counted from 1).
  // What lies beyond the end of the file, wholly or in part, reads as NUL
  // characters; so does every record when no file is open.
  void Read(int record_no, std::string& record);

  // The open file's length in bytes; 0 when none is open.
  std::uint64_t Size();
  // Hands `take` every byte of the open file in order, a block at a time,
  // so that a file of any size is read in the same bounded memory as a play
  // of it. Nothing when no file is open.
  void ReadEveryByte(const std::function<void(std::string_view)>& take);

  // Records are read a block at a time and kept until this is called. The
  // player calls it whenever it has waited for the student, so that a file
  // changed meanwhile is read as it now is.
  void Forget() { block_records_ = 0; }

 private:
  void ReadBlockHolding(int index);

  std::ifstream stream_;
  std::string block_;      // records block_first_ onwards, as far as the file goes
  int block_first_ = 0;    // index (from 0) of the block's first record
  int block_records_ = 0;  // how many records the block covers; 0 when none is kept
};

}  // namespace tessalum

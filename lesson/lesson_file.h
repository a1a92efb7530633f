// A lesson file opened for reading by record number: 40-byte records, no
// header. It is only ever read, and one is open at a time.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

namespace tessalum {

class LessonFile {
 public:
  // Opens `path` for reading, closing any file open before; false when it is
  // not a regular file that can be read.
  bool Open(const std::filesystem::path& path);
  void Close();
  bool is_open() const { return stream_.is_open(); }

  // Fills `record` with the 40 bytes of record `record_no` (counted from 1).
  // What lies beyond the end of the file, wholly or in part, reads as NUL
  // characters; so does every record when no file is open.
  void Read(int record_no, std::string& record);

 private:
  std::ifstream stream_;
};

}  // namespace tessalum

#include "lesson/lesson_file.h"

#include "lesson/record.h"

namespace tessalum {

bool LessonFile::Open(const std::filesystem::path& path) {
  Close();
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return false;
  stream_.open(path, std::ios::binary | std::ios::in);
  return stream_.is_open();
}

void LessonFile::Close() {
  if (stream_.is_open()) stream_.close();
  stream_.clear();
}

void LessonFile::Read(int record_no, std::string& record) {
  record.assign(kRecordLength, '\0');
  if (!stream_.is_open() || record_no < 1) return;
  stream_.clear();
  const auto offset = static_cast<std::streamoff>(record_no - 1) * static_cast<std::streamoff>(kRecordLength);
  if (!stream_.seekg(offset)) return;
  stream_.read(record.data(), static_cast<std::streamsize>(kRecordLength));
}

}  // namespace tessalum

/*
 * Hands this process over to another executable, after checking that it is a regular file with
 * execute permission.
 */
#include "process/start_program.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "process/file_lookup.h"

namespace tessalum {

namespace {

bool IsExecutableFile(const std::string& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

}  // namespace

bool ReplaceProcess(const std::filesystem::path& program, const std::function<void()>& release) {
  const std::string path = FindIgnoringCase(program).string();
  if (!IsExecutableFile(path)) return false;
  release();
  // A successful execv drops unwritten stdio buffers, so they are flushed first.
  std::fflush(nullptr);
  std::string argument0 = path;
  char* const arguments[] = {argument0.data(), nullptr};
  ::execv(path.c_str(), arguments);
  // Reached only when execv failed; true tells the caller that `release` ran.
  return true;
}

}  // namespace tessalum

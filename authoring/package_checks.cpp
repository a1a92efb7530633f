/*
 * Three independent checks made on a package's inputs, each returning an empty string or the first
 * problem it meets as a message. The output check compares resolved paths, the lesson check steps
 * through bytes by kRecordLength, and the player check looks needed names up among the packed
 * files.
 */
#include "authoring/package_checks.h"

#include <algorithm>
#include <fstream>
#include <system_error>

#include "lesson/record.h"

namespace tessalum::authoring {

namespace {

// The files that the page cannot play without, whatever the site's list says.
constexpr std::string_view kPlayerFiles[] = {kLaunchPage, "tessalum.js", "tessalum.wasm"};
constexpr std::string_view kSiteList = "author/site-files.txt";

// `path` made absolute with its links resolved as far as it exists.
std::filesystem::path Resolved(const std::filesystem::path& path) {
  std::error_code ignored;
  const std::filesystem::path resolved = std::filesystem::weakly_canonical(std::filesystem::absolute(path), ignored);
  return resolved.empty() ? path : resolved;
}

// Compares whole path components, so /site2 is not within /site, while a folder counts as within
// itself.
bool IsWithin(const std::filesystem::path& path, const std::filesystem::path& folder) {
  return std::mismatch(folder.begin(), folder.end(), path.begin(), path.end()).first == folder.end();
}

}  // namespace

std::string OutputPlaceProblem(const std::filesystem::path& output, const std::filesystem::path& course,
                               const std::filesystem::path& site) {
  // Both sides are resolved before comparing, so a relative path or a link that leads into a
  // folder is recognised.
  const std::filesystem::path place = Resolved(output);
  for (const auto& [folder, what] : {std::pair{course, "the lesson folder"}, std::pair{site, "the site"}}) {
    if (IsWithin(place, Resolved(folder))) {
      return "will not write the package " + output.string() + " inside " + what + " " + folder.string() +
             ", whose files it packs: give a FILE.zip elsewhere";
    }
  }
  return "";
}

std::string NotALessonFile(std::string_view bytes) {
  for (std::size_t at = 0, record_no = 1; at < bytes.size(); at += kRecordLength, ++record_no) {
    const std::string_view record = bytes.substr(at, kRecordLength);
    // Tested before the line breaks and ends the scan, so nothing after the end record matters.
    // Empty input skips the loop and is reported as having no end record.
    if (record.starts_with(tag::kEnd)) return "";
    if (record.find_first_of("\n\r") != std::string_view::npos) {
      return "record " + std::to_string(record_no) + " holds a line break, as a text file does";
    }
  }
  return "it has no end record (" + std::string(tag::kEnd) + ")";
}

std::string MissingPlayerFile(const std::filesystem::path& site, const std::vector<PackageFile>& files) {
  std::vector<std::string> needed(std::begin(kPlayerFiles), std::end(kPlayerFiles));
  std::ifstream list(site / kSiteList);
  // A list that cannot be opened yields no lines, which leaves just kPlayerFiles required.
  for (std::string name; std::getline(list, name);) {
    if (!name.empty() && PackagesSiteFile(name)) needed.push_back(name);
  }
  for (const std::string& name : needed) {
    const bool present = std::any_of(files.begin(), files.end(), [&](const PackageFile& f) { return f.name == name; });
    if (!present) return "the site " + site.string() + " lacks " + name + ", which the player needs";
  }
  return "";
}

}  // namespace tessalum::authoring

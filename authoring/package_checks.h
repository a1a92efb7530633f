// What `tessalum-lesson package` makes sure of before it writes a package
// that an LMS would play broken: an output that replaces nothing it packs,
// lesson files that are lesson files, and a site with all the player needs.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "authoring/scorm_package.h"

namespace tessalum::authoring {

// Why the package may not be written at `output`, or empty: it must lie
// outside the lesson folder and outside the site, whose files it would
// otherwise replace (a lesson, the site's own page).
std::string OutputPlaceProblem(const std::filesystem::path& output, const std::filesystem::path& course,
                               const std::filesystem::path& site);

// Why `bytes` do not read as a lesson file (a README or a picture given a
// lesson's name), or empty: a lesson file has an end record, and none of its
// records up to it holds a line break, which every text file does.
std::string NotALessonFile(std::string_view bytes);

// The site's file that the player needs and `site` lacks, or empty: the
// page, the module, and every file that the site's own list
// (author/site-files.txt, written by the build) names outside the course
// and the editor.
std::string MissingPlayerFile(const std::filesystem::path& site, const std::vector<PackageFile>& files);

}  // namespace tessalum::authoring

// A SCORM package of the player: the built site at its root, a folder of
// lesson files as its course, and the manifest that tells a learning
// management system what to launch.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "authoring/package_settings.h"
#include "authoring/zip_archive.h"

namespace tessalum::authoring {

enum class ScormVersion { k12, k2004 };

// "1.2" and "2004" (the 4th edition); nothing else.
std::optional<ScormVersion> ScormVersionNamed(std::string_view name);

struct PackageRequest {
  std::filesystem::path course;  // the folder of lesson files
  std::filesystem::path site;    // the built site: index.html, the module, ...
  ScormVersion version = ScormVersion::k12;
  PackageSettings settings;
};

// A file of a package, in memory: its name and its bytes.
struct PackageFile {
  std::string name;
  std::string bytes;
};

// What a package is made of: the files that the browser's lesson editor
// fetches and builds, or that MakeScormPackage reads from disk.
struct PackageContents {
  std::vector<PackageFile> site;     // by their names in the site
  std::vector<PackageFile> lessons;  // by their lesson names (AA, ..., BCC)
  ScormVersion version = ScormVersion::k12;
  PackageSettings settings;
  // The descriptions of their figures, by their lessons' names; a lesson may have none.
  std::vector<PackageFile> figure_descriptions;
};

// The page that the manifest launches, relative to the package's root.
inline constexpr std::string_view kLaunchPage = "index.html";

// A package's lesson files have an extension, as the standard's manifests
// have every file's name: course/AA.bin for the lesson AA. The player looks
// for them so named too.
inline constexpr std::string_view kPackagedLessonExtension = ".bin";
std::string PackagedLessonName(std::string_view lesson);
// Beside it, the descriptions of its figures: course/AA.figures, the name
// the player fetches from a package's course as from the site's.
std::string PackagedFigureDescriptionsName(std::string_view lesson);

// imsmanifest.xml for one SCO, the launch page, that holds `files`, with
// the settings' title and passing score.
std::string ScormManifest(ScormVersion version, const PackageSettings& settings, const std::vector<std::string>& files);

// Whether the site's file `name` goes into a package: all but the site's
// own course, which the package's replaces, its lesson editor, the module
// that says what it was packed as (site_package.js), which the package's
// replaces, and any manifest, course structure or schema at its root it may
// hold.
bool PackagesSiteFile(std::string_view name);

// The package's zip bytes: the site's files that PackagesSiteFile takes, in
// the order of their names, the course's lessons in the course's order (as
// PackagedLessonName names them), the version's schemas and the manifest; false, with `error` set, when the site has no
// launch page or no lesson of the course is given.
bool PackScorm(const PackageContents& contents, std::string& zip, std::string& error);

// What every kind of package holds: the site's files that PackagesSiteFile
// takes, in the order of their names, its site_package.js, saying that it
// is packed as the SCORM version `scorm` (none: as a cmi5 package), and the
// course's lessons in the course's order, as PackagedLessonName names them;
// false, with `error` set, when the site has no launch page or no lesson of
// the course is given.
bool AddSiteAndCourse(ZipArchive& archive, const PackageContents& contents, std::optional<ScormVersion> scorm,
                      std::string& error);

// The request's site and course read from disk into `contents`; false, with
// `error` set, when the site or the course cannot be read, the site lacks a
// file the player needs or has a link that leads out of it, or the course
// holds no lesson file. Files of a lesson's name that are no lesson files are
// left out, each named with why in `refused`.
bool ReadPackageContents(const PackageRequest& request, PackageContents& contents, std::string& error,
                         std::vector<std::string>* refused = nullptr);

// PackScorm of the files on disk, read as ReadPackageContents reads them.
bool MakeScormPackage(const PackageRequest& request, std::string& zip, std::string& error,
                      std::vector<std::string>* refused = nullptr);

}  // namespace tessalum::authoring

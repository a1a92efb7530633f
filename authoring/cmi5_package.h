// A cmi5 package of the player: what a SCORM package holds (the site at its
// root, a folder of lesson files as its course), with a course structure,
// cmi5.xml, of one assignable unit, the launch page, that plays all of it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "authoring/package_settings.h"
#include "authoring/scorm_package.h"

namespace tessalum::authoring {

// The course structure's name at the package's root, where the LMS looks.
inline constexpr std::string_view kCmi5CourseStructureName = "cmi5.xml";

// cmi5.xml with the settings' title: the unit is launched in any window; it
// is done when completed or passed, or, with a passing score, only when
// passed. The course's and the unit's identifiers follow from the title, so
// that the same course always makes the same file and two titles two
// courses.
std::string Cmi5CourseStructure(const PackageSettings& settings);

// The package's zip bytes (as AddSiteAndCourse's, then cmi5.xml); false,
// with `error` set, as for PackScorm. The contents' SCORM version is not
// used.
bool PackCmi5(const PackageContents& contents, std::string& zip, std::string& error);

// PackCmi5 of the files on disk, read as ReadPackageContents reads them.
bool MakeCmi5Package(const PackageRequest& request, std::string& zip, std::string& error,
                     std::vector<std::string>* refused = nullptr);

}  // namespace tessalum::authoring

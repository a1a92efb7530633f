// The XML schemas that a SCORM package carries at its root, as the standard
// has every package carry the schemas its manifest names: unchanged, from
// authoring/scorm_schemas/ (its README says where each set comes from).
#pragma once

#include <vector>

#include "authoring/scorm_package.h"

namespace tessalum::authoring {

// The schema files of `version`'s packages, by name, in the order of their names.
std::vector<PackageFile> ScormSchemaFiles(ScormVersion version);

}  // namespace tessalum::authoring

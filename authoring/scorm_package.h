// A SCORM package of the player: the built site at its root, a folder of
// lesson files as its course, and the manifest that tells a learning
// management system what to launch.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessalum::authoring {

enum class ScormVersion { k12, k2004 };

// "1.2" and "2004" (the 4th edition); nothing else.
std::optional<ScormVersion> ScormVersionNamed(std::string_view name);

struct PackageRequest {
  std::filesystem::path course;  // the folder of lesson files
  std::filesystem::path site;    // the built site: index.html, the module, ...
  ScormVersion version = ScormVersion::k12;
  std::string title;
};

// The page that the manifest launches, relative to the package's root.
inline constexpr std::string_view kLaunchPage = "index.html";

// imsmanifest.xml for one SCO, the launch page, that holds `files`.
std::string ScormManifest(ScormVersion version, const std::string& title, const std::vector<std::string>& files);

// The package's zip bytes; false, with `error` set, when the site or the
// course cannot be read or holds no lesson file.
bool MakeScormPackage(const PackageRequest& request, std::string& zip, std::string& error);

}  // namespace tessalum::authoring

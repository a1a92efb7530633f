#include "authoring/scorm_package.h"

#include <algorithm>
#include <system_error>

#include "authoring/cmi5_package.h"
#include "authoring/file_bytes.h"
#include "authoring/package_checks.h"
#include "authoring/scorm_schemas.h"
#include "authoring/xml_text.h"
#include "lesson/figure_descriptions.h"
#include "lesson/lesson_kinds.h"
#include "process/file_lookup.h"

namespace tessalum::authoring {

namespace {

constexpr std::string_view kManifestName = "imsmanifest.xml";
// The page's module that says what the site was packed as: the site's own
// says nothing, each package's says its version and how its lessons are named.
constexpr std::string_view kSitePackageModule = "site_package.js";
// The site's own course folder, whose files the package's course replaces.
constexpr std::string_view kCourseFolder = "course";
// The lesson editor is for teachers; a learner in an LMS never opens it.
constexpr std::string_view kEditorFolder = "author";

struct Schema {
  std::string_view namespaces;  // with the schema files that define them
  std::string_view version;
  std::string_view sco_attribute;
};

// SCORM 1.2 builds on IMS Content Packaging 1.1.2, SCORM 2004 4th edition on
// 1.1.4 with ADL's version 1.3 extensions and IMS Simple Sequencing; each
// spells the SCO's type itself.
Schema SchemaOf(ScormVersion version) {
  if (version == ScormVersion::k12) {
    return {R"(xmlns="http://www.imsproject.org/xsd/imscp_rootv1p1p2")"
            "\n          "
            R"(xmlns:adlcp="http://www.adlnet.org/xsd/adlcp_rootv1p2")"
            "\n          "
            R"(xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance")"
            "\n          "
            R"(xsi:schemaLocation="http://www.imsproject.org/xsd/imscp_rootv1p1p2 imscp_rootv1p1p2.xsd)"
            "\n                              "
            R"(http://www.adlnet.org/xsd/adlcp_rootv1p2 adlcp_rootv1p2.xsd")",
            "1.2", "adlcp:scormtype"};
  }
  return {R"(xmlns="http://www.imsglobal.org/xsd/imscp_v1p1")"
          "\n          "
          R"(xmlns:adlcp="http://www.adlnet.org/xsd/adlcp_v1p3")"
          "\n          "
          R"(xmlns:imsss="http://www.imsglobal.org/xsd/imsss")"
          "\n          "
          R"(xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance")"
          "\n          "
          R"(xsi:schemaLocation="http://www.imsglobal.org/xsd/imscp_v1p1 imscp_v1p1.xsd)"
          "\n                              "
          R"(http://www.adlnet.org/xsd/adlcp_v1p3 adlcp_v1p3.xsd)"
          "\n                              "
          R"(http://www.imsglobal.org/xsd/imsss imsss_v1p0.xsd")",
          "2004 4th Edition", "adlcp:scormType"};
}

// What the item says of passing: 1.2's mastery score in percent; in 2004, the
// primary objective is satisfied by the score measured against a fraction.
std::string PassingScore(ScormVersion version, int percent) {
  if (version == ScormVersion::k12) {
    return "        <adlcp:masteryscore>" + std::to_string(percent) + "</adlcp:masteryscore>\n";
  }
  return "        <imsss:sequencing>\n          <imsss:objectives>\n"
         "            <imsss:primaryObjective objectiveID=\"passing-score\" satisfiedByMeasure=\"true\">\n"
         "              <imsss:minNormalizedMeasure>" +
         MasteryFraction(percent) +
         "</imsss:minNormalizedMeasure>\n"
         "            </imsss:primaryObjective>\n          </imsss:objectives>\n        </imsss:sequencing>\n";
}

// Adds the file at `path` to `files` as `name`.
bool ReadInto(std::vector<PackageFile>& files, std::string name, const std::filesystem::path& path,
              std::string& error) {
  std::string why;
  std::optional<std::string> bytes = ReadFileBytes(path, why);
  if (!bytes) {
    error = "cannot read " + path.string() + ": " + why;
    return false;
  }
  files.push_back({std::move(name), std::move(*bytes)});
  return true;
}

// The site's regular files that a package takes, by their names relative
// to it.
bool ReadSite(const std::filesystem::path& site, std::vector<PackageFile>& files, std::string& error) {
  std::error_code code;
  std::filesystem::recursive_directory_iterator entries(site, code);
  if (code) {
    error = "cannot read the site " + site.string() + ": " + code.message();
    return false;
  }
  const std::filesystem::path site_itself = std::filesystem::canonical(site, code);
  for (const std::filesystem::directory_entry& entry : entries) {
    const std::string name = entry.path().lexically_relative(site).generic_string();
    if (!PackagesSiteFile(name)) continue;
    if (entry.is_symlink(code)) {
      // Followed to a file of the site itself; a link that leads out of it
      // would pack whatever it names, and one left out would break the page.
      const std::filesystem::path target = std::filesystem::canonical(entry.path(), code);
      const bool inside =
          !code && std::mismatch(site_itself.begin(), site_itself.end(), target.begin(), target.end()).first ==
                       site_itself.end();
      if (!inside || !std::filesystem::is_regular_file(target, code)) {
        error = "the site's " + name + " is a link that leads " + (inside ? "to no regular file" : "out of the site") +
                ": put the file itself there";
        return false;
      }
    } else if (!entry.is_regular_file(code)) {
      continue;
    }
    if (!ReadInto(files, name, entry.path(), error)) return false;
  }
  return true;
}

// The course's lesson files, found as the player finds them; a file of a
// lesson's name that is no lesson file is left out, and `refused` says why.
bool ReadCourse(const std::filesystem::path& course, PackageContents& contents, std::vector<std::string>& refused,
                std::string& error) {
  std::vector<PackageFile>& lessons = contents.lessons;
  for (const std::string_view lesson : CourseLessonNames()) {
    const std::filesystem::path path = FindIgnoringCase(course / lesson);
    std::error_code code;
    if (!std::filesystem::is_regular_file(path, code)) continue;
    if (!ReadInto(lessons, std::string(lesson), path, error)) return false;
    const std::string why = NotALessonFile(lessons.back().bytes);
    if (!why.empty()) {
      refused.push_back(path.string() + " is not a lesson file (" + why + "); it is left out of the package");
      lessons.pop_back();
      continue;
    }
    const FigureDescriptions descriptions = ReadFigureDescriptions(path);
    if (!descriptions.empty()) {
      contents.figure_descriptions.push_back({std::string(lesson), FigureDescriptionsText(descriptions)});
    }
  }
  return true;
}

// What the package says of itself to the page: a SCORM package its version,
// whose run-time the page looks for first; every package the names of its
// lesson files.
std::string SitePackageModule(std::optional<ScormVersion> scorm) {
  const std::string extension = "lessonExtension: '" + std::string(kPackagedLessonExtension) + "'";
  if (!scorm) {
    return "// This site as a cmi5 package, as tessalum-lesson package wrote it: the page\n"
           "// looks for its lesson files by these names.\n"
           "export const kSitePackage = { cmi5: true, " +
           extension + " };\n";
  }
  const std::string_view name = scorm == ScormVersion::k12 ? "1.2" : "2004";
  return "// This site as a SCORM " + std::string(name) +
         " package, as tessalum-lesson package wrote it: the page looks\n"
         "// for this version's run-time first, and for its lesson files by these names.\n"
         "export const kSitePackage = { scorm: '" +
         std::string(name) + "', " + extension + " };\n";
}

// The schemas, at the root, where the manifest's schema locations point.
bool AddSchemas(ZipArchive& archive, ScormVersion version, std::string& error) {
  for (const PackageFile& schema : ScormSchemaFiles(version)) {
    if (!archive.Add(schema.name, schema.bytes, error)) return false;
  }
  return true;
}

// Filters again by PackagesSiteFile because PackScorm's caller may not have come through ReadSite.
// Sorting makes the order of entries independent of how the files were listed, and sorting
// pointers avoids moving the files' bytes.
bool AddSite(ZipArchive& archive, const std::vector<PackageFile>& site, std::string& error) {
  std::vector<const PackageFile*> taken;
  for (const PackageFile& file : site) {
    if (PackagesSiteFile(file.name)) taken.push_back(&file);
  }
  std::sort(taken.begin(), taken.end(), [](const PackageFile* a, const PackageFile* b) { return a->name < b->name; });
  // Tested before anything is added: the manifest launches this page, so a package without it
  // could not start.
  if (std::none_of(taken.begin(), taken.end(), [](const PackageFile* file) { return file->name == kLaunchPage; })) {
    error = "the site is not the player's: it has no " + std::string(kLaunchPage);
    return false;
  }
  for (const PackageFile* file : taken) {
    if (!archive.Add(file->name, file->bytes, error)) return false;
  }
  return true;
}

// The lessons under course/, in the course's order.
bool AddCourse(ZipArchive& archive, const PackageContents& contents, std::string& error) {
  const auto named = [](const std::vector<PackageFile>& files, std::string_view lesson) {
    return std::find_if(files.begin(), files.end(), [&](const PackageFile& f) { return f.name == lesson; });
  };
  bool any = false;
  for (const std::string_view lesson : CourseLessonNames()) {
    const auto file = named(contents.lessons, lesson);
    if (file == contents.lessons.end()) continue;
    if (!archive.Add(PackagedLessonName(file->name), file->bytes, error)) return false;
    any = true;
    const auto descriptions = named(contents.figure_descriptions, lesson);
    if (descriptions != contents.figure_descriptions.end() &&
        !archive.Add(PackagedFigureDescriptionsName(lesson), descriptions->bytes, error)) {
      return false;
    }
  }
  if (!any) error = "the package holds none of the course's lesson files";
  return any;
}

}  // namespace

std::optional<ScormVersion> ScormVersionNamed(std::string_view name) {
  if (name == "1.2") return ScormVersion::k12;
  if (name == "2004") return ScormVersion::k2004;
  return std::nullopt;
}

std::string ScormManifest(ScormVersion version, const PackageSettings& settings,
                          const std::vector<std::string>& files) {
  const Schema schema = SchemaOf(version);
  const std::string title = XmlEscaped(settings.title);
  std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  xml += "<manifest identifier=\"tessalum-course\" version=\"1\"\n          " + std::string(schema.namespaces) + ">\n";
  xml += "  <metadata>\n    <schema>ADL SCORM</schema>\n    <schemaversion>" + std::string(schema.version) +
         "</schemaversion>\n  </metadata>\n";
  xml += "  <organizations default=\"lessons\">\n    <organization identifier=\"lessons\">\n";
  xml += "      <title>" + title + "</title>\n";
  xml += "      <item identifier=\"player\" identifierref=\"player-files\">\n        <title>" + title + "</title>\n";
  if (settings.mastery_percent) xml += PassingScore(version, *settings.mastery_percent);
  xml += "      </item>\n    </organization>\n  </organizations>\n";
  xml += "  <resources>\n    <resource identifier=\"player-files\" type=\"webcontent\" " +
         std::string(schema.sco_attribute) + "=\"sco\" href=\"" + std::string(kLaunchPage) + "\">\n";
  for (const std::string& file : files) xml += "      <file href=\"" + XmlEscaped(file) + "\"/>\n";
  xml += "    </resource>\n  </resources>\n</manifest>\n";
  return xml;
}

std::string PackagedLessonName(std::string_view lesson) {
  return std::string(kCourseFolder) + "/" + std::string(lesson) + std::string(kPackagedLessonExtension);
}

std::string PackagedFigureDescriptionsName(std::string_view lesson) {
  return std::string(kCourseFolder) + "/" + std::string(lesson) + std::string(kFigureDescriptionsSuffix);
}

bool PackagesSiteFile(std::string_view name) {
  const auto in_folder = [name](std::string_view folder) {
    return name.size() > folder.size() && name.starts_with(folder) && name[folder.size()] == '/';
  };
  const auto schema_at_root = [name] {
    return name.find('/') == std::string_view::npos && (name.ends_with(".xsd") || name.ends_with(".dtd"));
  };
  return name != kManifestName && name != kCmi5CourseStructureName && name != kSitePackageModule && !schema_at_root() &&
         !in_folder(kCourseFolder) && !in_folder(kEditorFolder);
}

bool AddSiteAndCourse(ZipArchive& archive, const PackageContents& contents, std::optional<ScormVersion> scorm,
                      std::string& error) {
  return AddSite(archive, contents.site, error) &&
         archive.Add(std::string(kSitePackageModule), SitePackageModule(scorm), error) &&
         AddCourse(archive, contents, error);
}

bool PackScorm(const PackageContents& contents, std::string& zip, std::string& error) {
  ZipArchive archive;
  if (!AddSiteAndCourse(archive, contents, contents.version, error)) return false;
  // The files of the one SCO; the schemas are the manifest's, not the SCO's.
  const std::vector<std::string> files = archive.names();
  if (!AddSchemas(archive, contents.version, error)) return false;
  if (!archive.Add(kManifestName, ScormManifest(contents.version, contents.settings, files), error)) return false;
  return archive.Bytes(zip, error);
}

bool ReadPackageContents(const PackageRequest& request, PackageContents& contents, std::string& error,
                         std::vector<std::string>* refused) {
  contents = {{}, {}, request.version, request.settings, {}};
  std::vector<std::string> left_out;
  if (!ReadSite(request.site, contents.site, error) || !ReadCourse(request.course, contents, left_out, error)) {
    return false;
  }
  error = MissingPlayerFile(request.site, contents.site);
  if (!error.empty()) return false;
  if (refused != nullptr) *refused = std::move(left_out);
  if (contents.lessons.empty()) {
    error = request.course.string() + " holds none of the course's lesson files";
    return false;
  }
  return true;
}

bool MakeScormPackage(const PackageRequest& request, std::string& zip, std::string& error,
                      std::vector<std::string>* refused) {
  PackageContents contents;
  return ReadPackageContents(request, contents, error, refused) && PackScorm(contents, zip, error);
}

}  // namespace tessalum::authoring

/*
 * Writes the course structure as text and packs it with the site and the lessons. MakeCmi5Package
 * reads the contents from disk and passes them to PackCmi5, which fills one archive and takes its
 * bytes last. The steps are chained, so the first that fails ends the work with false.
 */
#include "authoring/cmi5_package.h"

#include <cstdint>
#include <cstdio>

#include "authoring/xml_text.h"

namespace tessalum::authoring {

namespace {

constexpr std::string_view kNamespace = "https://w3id.org/xapi/profiles/cmi5/v1/CourseStructure.xsd";
constexpr std::string_view kLanguage = "en-US";
constexpr std::string_view kDescription =
    "The lessons, played in the browser; the result is the score of the exercise lesson's summary.";

// 64-bit FNV-1a: a short, stable name for a title, the same on every machine.
std::string TitleHash(std::string_view title) {
  std::uint64_t hash = 0xcbf29ce484222325u;
  for (const char c : title) {
    // The cast keeps the hash the same where char is signed: byte 0xC3 would otherwise be widened
    // with its sign and flip the upper bits too.
    hash ^= static_cast<unsigned char>(c);
    hash *= 0x100000001b3u;
  }
  // Sixteen hex digits and the closing zero; the format pads with zeros, so the length is fixed.
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
  return hex;
}

// Only `text` is escaped; `element` and `indent` go in as they stand and must already be valid
// XML.
std::string Text(std::string_view element, std::string_view text, std::string_view indent) {
  return std::string(indent) + "<" + std::string(element) + "><langstring lang=\"" + std::string(kLanguage) + "\">" +
         XmlEscaped(text) + "</langstring></" + std::string(element) + ">\n";
}

}  // namespace

std::string Cmi5CourseStructure(const PackageSettings& settings) {
  const std::string id = "urn:tessalum:course:" + TitleHash(settings.title);
  std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  xml += "<courseStructure xmlns=\"" + std::string(kNamespace) + "\">\n";
  xml += "  <course id=\"" + id + "\">\n";
  xml += Text("title", settings.title, "    ");
  xml += Text("description", kDescription, "    ");
  xml += "  </course>\n";
  // The suffix keeps the unit's identifier different from the course's.
  xml += "  <au id=\"" + id + ":player\" launchMethod=\"AnyWindow\"";
  if (settings.mastery_percent) {
    xml += " moveOn=\"Passed\" masteryScore=\"" + MasteryFraction(*settings.mastery_percent) + "\"";
  } else {
    xml += " moveOn=\"CompletedOrPassed\"";
  }
  xml += ">\n";
  xml += Text("title", settings.title, "    ");
  xml += Text("description", kDescription, "    ");
  xml += "    <url>" + std::string(kLaunchPage) + "</url>\n";
  xml += "  </au>\n</courseStructure>\n";
  return xml;
}

bool PackCmi5(const PackageContents& contents, std::string& zip, std::string& error) {
  ZipArchive archive;
  // The bytes are taken only after both additions have succeeded.
  return AddSiteAndCourse(archive, contents, std::nullopt, error) &&
         archive.Add(kCmi5CourseStructureName, Cmi5CourseStructure(contents.settings), error) &&
         archive.Bytes(zip, error);
}

bool MakeCmi5Package(const PackageRequest& request, std::string& zip, std::string& error,
                     std::vector<std::string>* refused) {
  PackageContents contents;
  // When reading fails, PackCmi5 is not called and `zip` stays as it was.
  return ReadPackageContents(request, contents, error, refused) && PackCmi5(contents, zip, error);
}

}  // namespace tessalum::authoring

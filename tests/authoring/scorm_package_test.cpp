// SCORM packages: which names may enter a package, what a package holds (the
// site at its root, the course's lesson files under course/, the manifest),
// and the package command's errors, after which nothing is written.
#include "authoring/scorm_package.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <map>
#include <sstream>
#include <utility>

#include "authoring/cmi5_package.h"
#include "authoring/scorm_schemas.h"
#include "authoring/zip_archive.h"
#include "tests/support/run_binary.h"
#include "tests/support/scenario.h"

namespace tessalum::authoring {
namespace {

using ::tessalum::testing::WholeFile;

using testing::BinaryRun;
using testing::TemporaryFolder;

// Tests packaging on two levels. SafeEntryName, PackagesSiteFile, PackScorm and ZipArchive are
// called directly with data in memory; the package command is run as a program over a site and a
// course that PackageTest lays out in a temporary folder. For the second kind, Package runs the
// tool, Entries reads the zip it wrote back into a map from name to bytes, and the tests compare
// that map and the manifest in it with what went in. Tests that run the tool more than once mostly
// write to the same p.zip, so each package is read before the next run.
TEST(SafeEntryNameTest, OnlyPlainRelativeNamesAreSafe) {
  // The refused names are the absolute ones, those with an empty, '.' or '..' part, and those with
  // a backslash, a space, a colon or a letter outside ASCII. A slash at the end leaves an empty
  // last part, so "a/" falls under the same rule as "a//b".
  const struct {
    std::string_view name;
    bool safe;
  } cases[] = {
      {"index.html", true}, {"course/BCC", true},   {"VAQ/index.html", true}, {"a-b_c.9", true},
      {"", false},          {"/etc/passwd", false}, {"../x", false},          {"a/../x", false},
      {"a//b", false},      {"a/", false},          {"./a", false},           {"a\\b", false},
      {"a b", false},       {"C:x", false},         {"caf\xc3\xa9", false},   {"..", false},
  };
  for (const auto& c : cases) EXPECT_EQ(SafeEntryName(c.name), c.safe) << c.name;
}

TEST(PackagesSiteFileTest, TheSiteGoesInButItsCourseItsEditorAndAnyManifest) {
  // The names are matched from the site's root. "courses/AA" and a plain file "course" go in,
  // because only what lies under course/ is left out; likewise cmi5.xml and schema files are left
  // out at the root but taken from a folder below it.
  const struct {
    std::string_view name;
    bool taken;
  } cases[] = {
      {"index.html", true},       {"VAQ/index.html", true},
      {"courses/AA", true},       {"course", true},
      {"course/AA", false},       {"author/editor.js", false},
      {"imsmanifest.xml", false}, {"author/site-files.txt", false},
      {"imscp_v1p1.xsd", false},  {"XMLSchema.dtd", false},
      {"schemas/a.xsd", true},    {"cmi5.xml", false},
      {"site_package.js", false}, {"VAQ/cmi5.xml", true},
  };
  for (const auto& c : cases) EXPECT_EQ(PackagesSiteFile(c.name), c.taken) << c.name;
}

// The files in memory make the package in the given files' name order,
// whatever order they come in, and the lessons in the course's order.
TEST(PackScormTest, FilesInMemoryMakeOnePackageWhateverTheirOrder) {
  // Holds things that must not reach the package: the site's own course/AA, which would clash with
  // the course's lesson, a file of the editor, and figure descriptions for ZZ, which is not among
  // the lessons.
  PackageContents one{{{"index.html", "<p>"}, {"a.js", "1"}, {"course/AA", "the site's own AA"}, {"author/x", "e"}},
                      {{"BCC", "c"}, {"AA", "a"}},
                      ScormVersion::k2004,
                      {"T", {}},
                      {{"AA", "2 A LINE.\n"}, {"ZZ", "of no lesson of the course"}}};
  // A copy with the first two site files and the two lessons exchanged: the same contents in
  // another order, so the packages must be equal byte for byte.
  PackageContents two = one;
  std::swap(two.site[0], two.site[1]);
  std::swap(two.lessons[0], two.lessons[1]);
  std::string zip_one, zip_two, error;
  ASSERT_TRUE(PackScorm(one, zip_one, error)) << error;
  ASSERT_TRUE(PackScorm(two, zip_two, error)) << error;
  EXPECT_EQ(zip_one, zip_two);
  EXPECT_EQ(zip_one.find("the site's own AA"), std::string::npos);
  // A lesson goes in under course/ with .bin added to its name, and AA stands before BCC although
  // it was given second.
  EXPECT_LT(zip_one.find("course/AA.bin"), zip_one.find("course/BCC.bin"));
  // A lesson's figure descriptions go beside it, with a name the page fetches; BCC has none.
  EXPECT_LT(zip_one.find("course/AA.bin"), zip_one.find("course/AA.figures"));
  EXPECT_NE(zip_one.find("2 A LINE.\n"), std::string::npos);
  EXPECT_EQ(zip_one.find("course/BCC.figures"), std::string::npos);
  EXPECT_EQ(zip_one.find("of no lesson of the course"), std::string::npos);

  // From here on the first contents are spoiled step by step; they are not put back between the
  // checks.
  one.lessons = {{"ZZ", "not a lesson of the course"}};
  EXPECT_FALSE(PackScorm(one, zip_one, error));
  EXPECT_NE(error.find("holds none of the course's lesson files"), std::string::npos);
  // The first site file is still index.html, since the exchange above was made in the copy. The
  // lessons are still wrong too, so the message also shows that the missing page is reported ahead
  // of them.
  one.site.erase(one.site.begin());
  EXPECT_FALSE(PackScorm(one, zip_one, error));
  EXPECT_NE(error.find("has no index.html"), std::string::npos);
}

TEST(ZipArchiveTest, RefusesAnUnsafeNameAndANameGivenTwice) {
  ZipArchive archive;
  std::string error;
  // Must come first: the third call is refused only because this name is already in.
  EXPECT_TRUE(archive.Add("a", "1", error));
  EXPECT_FALSE(archive.Add("../a", "2", error));
  EXPECT_NE(error.find("not a safe name"), std::string::npos);
  EXPECT_FALSE(archive.Add("a", "3", error));
  EXPECT_NE(error.find("twice"), std::string::npos);
  // A refused Add leaves no entry behind.
  EXPECT_EQ(archive.names(), std::vector<std::string>{"a"});
}

// Puts together four bytes with the lowest first, as zip files store numbers, starting from the
// highest: 50 4b 03 04 gives 0x04034b50. Without the cast to unsigned char a byte of 0x80 or more
// could be negative and set all the bits above it.
std::uint32_t Read32(const std::string& bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
  return value;
}

// The same byte order for two bytes: 1e 00 gives 30. The caller must make sure that both bytes
// exist.
std::uint32_t Read16(const std::string& bytes, std::size_t at) {
  return static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1]) << 8;
}

// The entries of a zip of stored files, by walking its local headers.
std::map<std::string, std::string> Entries(const std::string& zip) {
  std::map<std::string, std::string> entries;
  std::size_t at = 0;
  // A local header has 30 fixed bytes before the name, so the loop goes on only while that many
  // are left and they open with the header's signature.
  while (at + 30 <= zip.size() && Read32(zip, at) == 0x04034b50) {
    // Method 0 means that the data is not compressed. The walk depends on it, because it takes the
    // bytes out as they stand.
    EXPECT_EQ(Read16(zip, at + 8), 0u) << "stored";
    // The size of the data as it lies in the file; for a stored entry this is also the real size.
    const std::size_t size = Read32(zip, at + 18);
    const std::size_t name_length = Read16(zip, at + 26);
    const std::size_t extra_length = Read16(zip, at + 28);
    const std::string name = zip.substr(at + 30, name_length);
    entries[name] = zip.substr(at + 30 + name_length + extra_length, size);
    // Steps to the next header over everything that belongs to this entry. The 19 bytes of
    // index.html take 30 + 10 + 19 = 59 with no extra field.
    at += 30 + name_length + extra_length + size;
  }
  // The loop ends at the first bytes that are no local header. This tells a proper end of the
  // entries from a wrong size that led the walk astray.
  EXPECT_EQ(Read32(zip, at), 0x02014b50u) << "the central directory follows the entries";
  return entries;
}

// Lays out a site and a course that package without error but also hold files which must stay out
// or be replaced, so that a test sees both what goes in and what does not.
class PackageTest : public ::testing::Test {
 protected:
  const std::string kLessonAA = testing::LessonBytes({"LESSON AA", ":ET"});
  // Kept in the course as "bcc", to show that a lesson file named in lower case is packaged under
  // its name in capitals.
  const std::string kLessonBCC = testing::LessonBytes({"LESSON BCC IN LOWER CASE", ":ET"});
  // Must stand before site and course, whose paths are made from it.
  TemporaryFolder folder;
  std::filesystem::path site = folder.path() / "site";
  std::filesystem::path course = folder.path() / "lessons";

  // The site's old manifest, its own course and its editor are there to be left out, and its
  // site_package.js to be replaced. This site has no lms.js and no list of its files, and still
  // packages.
  void SetUp() override {
    for (const auto& dir : {site / "VAQ", site / "course", site / "author", course}) {
      std::filesystem::create_directories(dir);
    }
    folder.Write("site/index.html", "<html>player</html>");
    folder.Write("site/tessalum.js", "the module's loader");
    folder.Write("site/tessalum.wasm", "the module");
    folder.Write("site/VAQ/index.html", "main program");
    folder.Write("site/site_package.js", "export const kSitePackage = null;");
    folder.Write("site/course/BCC", "the site's own course");
    folder.Write("site/imsmanifest.xml", "an old manifest");
    folder.Write("site/author/index.html", "the lesson editor");
    folder.Write("lessons/AA", kLessonAA);
    folder.Write("lessons/bcc", kLessonBCC);
    // Its name is not that of a lesson, so it is passed over and the run still ends with status 0.
    folder.Write("lessons/notes.txt", "not a lesson");
  }

  // The extra arguments come last, so a test can pass a second --site: the error cases rely on the
  // later one being used.
  BinaryRun Package(const std::vector<std::string>& extra) {
    std::vector<std::string> arguments = {"package", course.string(), "--site=" + site.string()};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    return testing::RunProgramBinary(TESSALUM_LESSON_TOOL, arguments, folder.path());
  }
};

// The names in a manifest's xsi:schemaLocation: pairs of a namespace and
// the schema file that defines it.
std::vector<std::string> SchemaLocations(const std::string& manifest) {
  const std::string attribute = "xsi:schemaLocation=\"";
  const std::size_t start = manifest.find(attribute);
  // A manifest without the attribute gives an empty list, which the caller's count then shows as a
  // failure.
  if (start == std::string::npos) return {};
  // Cuts out the text between the quotes: the length is the place of the closing quote less the
  // start and the length of the attribute's opening.
  std::istringstream words(manifest.substr(start + attribute.size(),
                                           manifest.find('"', start + attribute.size()) - start - attribute.size()));
  std::vector<std::string> files;
  // Reads two words a round and keeps the second: "ns1 a.xsd ns2 b.xsd" gives a.xsd and b.xsd. A
  // word left without a partner is dropped.
  for (std::string name_space, file; words >> name_space >> file;) files.push_back(file);
  return files;
}

TEST_F(PackageTest, HoldsTheSiteTheCourseTheSchemasAndTheManifest) {
  // Both rounds write to p.zip, so the second also shows that an existing package is replaced.
  for (const auto& [version, scorm] : {std::pair{"1.2", ScormVersion::k12}, {"2004", ScormVersion::k2004}}) {
    const BinaryRun run =
        Package({"--scorm=" + std::string(version), "--title=Ratios & rates: <algebra>", "-o", "p.zip"});
    ASSERT_EQ(run.exit_status, 0) << run.standard_error;
    // Not const, because the schemas are taken out of it below once they have been compared.
    std::map<std::string, std::string> entries = Entries(WholeFile(folder.path() / "p.zip"));
    const std::string manifest = entries.at("imsmanifest.xml");
    // The course's lesson and not the text that the site keeps as course/BCC.
    EXPECT_EQ(entries.at("course/BCC.bin"), kLessonBCC);
    EXPECT_EQ(entries.at("index.html"), "<html>player</html>");
    // The schemas, byte for byte as kept in the source, and each one that
    // the manifest names at the root.
    const std::vector<PackageFile> schemas = ScormSchemaFiles(scorm);
    const std::filesystem::path kept_schemas = std::filesystem::path(TESSALUM_SCORM_SCHEMAS_DIR) / version;
    EXPECT_FALSE(schemas.empty());
    for (const std::filesystem::directory_entry& kept : std::filesystem::directory_iterator(kept_schemas)) {
      // Other files may lie in the schema folder; only the schemas themselves must be in the
      // package.
      if (kept.path().extension() != ".xsd" && kept.path().extension() != ".dtd") continue;
      const std::string name = kept.path().filename().string();
      ASSERT_TRUE(entries.contains(name)) << name;
      EXPECT_EQ(entries.at(name), WholeFile(kept.path())) << name;
    }
    const std::vector<std::string> located = SchemaLocations(manifest);
    // 1.2: content packaging and ADL's extension; 2004 adds simple sequencing.
    EXPECT_EQ(located.size(), scorm == ScormVersion::k12 ? 2u : 3u) << manifest;
    for (const std::string& file : located) EXPECT_TRUE(entries.contains(file)) << file;
    // Each schema is compared and then taken out, so that the list of names below is exact without
    // naming the schemas.
    for (const PackageFile& schema : schemas) {
      EXPECT_EQ(entries.at(schema.name), schema.bytes);
      entries.erase(schema.name);
    }
    std::vector<std::string> names;
    for (const auto& [name, bytes] : entries) names.push_back(name);
    // The map sorts by byte value, so the capitals of VAQ come before the small letters. An exact
    // list also catches a file that should have stayed out, such as the editor's page or
    // notes.txt.
    EXPECT_EQ(names, (std::vector<std::string>{"VAQ/index.html", "course/AA.bin", "course/BCC.bin", "imsmanifest.xml",
                                               "index.html", "site_package.js", "tessalum.js", "tessalum.wasm"}));
    // The page learns from the package what it is: its version and its lesson files' names.
    EXPECT_NE(entries.at("site_package.js")
                  .find("\nexport const kSitePackage = { scorm: '" + std::string(version) +
                        "', lessonExtension: '.bin' };\n"),
              std::string::npos)
        << entries.at("site_package.js");
    // The title was given with a bare & and angle brackets, which must be escaped in XML.
    EXPECT_NE(manifest.find("<title>Ratios &amp; rates: &lt;algebra&gt;</title>"), std::string::npos) << manifest;
    const std::string schema = scorm == ScormVersion::k12 ? "1.2" : "2004 4th Edition";
    EXPECT_NE(manifest.find("<schemaversion>" + schema + "</schemaversion>"), std::string::npos) << manifest;
    // The attribute is spelled scormtype in 1.2 and scormType in 2004. XML tells the two apart, so
    // the case matters.
    EXPECT_NE(manifest.find(scorm == ScormVersion::k12 ? "adlcp:scormtype=\"sco\" href=\"index.html\""
                                                       : "adlcp:scormType=\"sco\" href=\"index.html\""),
              std::string::npos)
        << manifest;
    // The SCO's files are every other file, each with an extension.
    for (const std::string& name : names) {
      if (name == "imsmanifest.xml") continue;
      EXPECT_NE(manifest.find("<file href=\"" + name + "\"/>"), std::string::npos) << name;
      EXPECT_NE(std::filesystem::path(name).extension(), "") << name;
    }
    // The schemas are in the zip but are not listed as files of the SCO. The quotes on both sides
    // and the closing mark keep this from matching their names in the schemaLocation attribute.
    for (const PackageFile& schema : schemas) EXPECT_EQ(manifest.find("\"" + schema.name + "\"/>"), std::string::npos);
  }
}

// The passing score, in each version's own form, in the one item; none
// without --mastery, where the LMS's own counts.
TEST_F(PackageTest, ThePassingScoreIsTheItems) {
  // Each text runs from the title to the item's closing tag, so the score must stand directly
  // inside the item with nothing else between. The same 75 is written as 75 for 1.2 and as 0.75
  // for 2004.
  const struct {
    std::string version;
    std::string passing;
  } cases[] = {
      {"1.2", "<title>Algebra lessons</title>\n        <adlcp:masteryscore>75</adlcp:masteryscore>\n      </item>"},
      {"2004",
       "<title>Algebra lessons</title>\n"
       "        <imsss:sequencing>\n          <imsss:objectives>\n"
       "            <imsss:primaryObjective objectiveID=\"passing-score\" satisfiedByMeasure=\"true\">\n"
       "              <imsss:minNormalizedMeasure>0.75</imsss:minNormalizedMeasure>\n"
       "            </imsss:primaryObjective>\n          </imsss:objectives>\n        </imsss:sequencing>\n"
       "      </item>"},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(Package({"--scorm=" + c.version, "--mastery=75", "-o", "p.zip"}).exit_status, 0);
    const std::string with = Entries(WholeFile(folder.path() / "p.zip")).at("imsmanifest.xml");
    EXPECT_NE(with.find(c.passing), std::string::npos) << with;
    // Writes over the package with the score, which has already been read into memory.
    ASSERT_EQ(Package({"--scorm=" + c.version, "-o", "p.zip"}).exit_status, 0);
    const std::string without = Entries(WholeFile(folder.path() / "p.zip")).at("imsmanifest.xml");
    EXPECT_NE(without.find("<title>Algebra lessons</title>\n      </item>"), std::string::npos) << without;
    // Between them the words occur in both versions' forms, so this shows that the whole block is
    // gone and not only its number.
    for (const std::string_view passing : {"masteryscore", "sequencing", "Objective", "Measure"}) {
      EXPECT_EQ(without.find(passing), std::string::npos) << without;
    }
  }
}

// ADL's own check of a SCORM 2004 package, as its conformance suite runs it
// (the suite's README: every schema the manifest names at the root, every
// file listed there, every file name with an extension). It is not ours, so
// the environment says where it is.
TEST_F(PackageTest, Scorm2004PackagesPassAdlsValidator) {
  const char* validator = std::getenv("TESSALUM_SCORM_VALIDATOR");
  // An empty variable counts as one that is not set; both skip the test.
  if (validator == nullptr || *validator == '\0') {
    GTEST_SKIP() << "TESSALUM_SCORM_VALIDATOR is not set: it names ADL's validate.sh, which is not part of the project";
  }
  // A variable that is set but leads to no file is a failure and not a skip, so that a wrong path
  // does not go unnoticed.
  ASSERT_TRUE(std::filesystem::is_regular_file(validator)) << "TESSALUM_SCORM_VALIDATOR names no file: " << validator;
  // Once with the defaults, and once with a passing score and a title that holds an ampersand and
  // letters outside ASCII, which change what the manifest contains.
  for (const std::vector<std::string>& settings :
       {std::vector<std::string>{}, {"--mastery=75", "--title=Fractions \xe2\x80\x94 \xc2\xbd & \xc2\xbc"}}) {
    std::vector<std::string> arguments = {"--scorm=2004", "-o", "p.zip"};
    arguments.insert(arguments.end(), settings.begin(), settings.end());
    ASSERT_EQ(Package(arguments).exit_status, 0);
    // Runs in the temporary folder, where the plain name p.zip leads to the package just made.
    const BinaryRun run = testing::RunProgramBinary(validator, {"--brief", "p.zip"}, folder.path());
    EXPECT_EQ(run.exit_status, 0) << run.standard_output << run.standard_error;
    EXPECT_NE(run.standard_output.find("VERDICT: CONFORMANT"), std::string::npos) << run.standard_output;
  }
}

// --cmi5: the same site and course, with cmi5.xml in place of the manifest.
TEST_F(PackageTest, ACmi5PackageHoldsTheSiteTheCourseAndTheCourseStructure) {
  // Put into the site so that the comparison at the end shows it was replaced by the structure
  // made for this package.
  folder.Write("site/cmi5.xml", "an old course structure");
  const BinaryRun run = Package({"--cmi5", "--title=Ratios & rates", "--mastery=80", "-o", "p.zip"});
  ASSERT_EQ(run.exit_status, 0) << run.standard_error;
  const std::map<std::string, std::string> entries = Entries(WholeFile(folder.path() / "p.zip"));
  std::vector<std::string> names;
  for (const auto& [name, bytes] : entries) names.push_back(name);
  // The site also holds an imsmanifest.xml, which must be missing here: a cmi5 package carries
  // cmi5.xml in its place, and no SCORM schemas.
  EXPECT_EQ(names, (std::vector<std::string>{"VAQ/index.html", "cmi5.xml", "course/AA.bin", "course/BCC.bin",
                                             "index.html", "site_package.js", "tessalum.js", "tessalum.wasm"}));
  EXPECT_EQ(entries.at("course/BCC.bin"), kLessonBCC);
  EXPECT_NE(entries.at("site_package.js").find("export const kSitePackage = { cmi5: true, lessonExtension: '.bin' };"),
            std::string::npos)
      << entries.at("site_package.js");
  // The same title and score as on the command line. Comparing with the structure made from them
  // shows that the tool's options reach it unchanged.
  PackageSettings settings;
  settings.title = "Ratios & rates";
  settings.mastery_percent = 80;
  EXPECT_EQ(entries.at("cmi5.xml"), Cmi5CourseStructure(settings));
}

TEST_F(PackageTest, TheSameFilesMakeTheSameBytes) {
  // The two runs differ in the order of their arguments and in the output's name, and neither may
  // leave a trace in the bytes.
  ASSERT_EQ(Package({"--scorm=2004", "-o", "one.zip"}).exit_status, 0);
  ASSERT_EQ(Package({"-o", "two.zip", "--scorm=2004"}).exit_status, 0);
  EXPECT_EQ(WholeFile(folder.path() / "one.zip"), WholeFile(folder.path() / "two.zip"));
}

TEST_F(PackageTest, ErrorsWriteNothing) {
  // Status 2 is for arguments that are wrong in themselves, and status 1 for a site that is
  // missing or lacks a file. The reports are parts of the message, so a case may leave out its
  // end.
  const struct {
    std::vector<std::string> arguments;
    int status;
    std::string report;
  } cases[] = {
      {{"--scorm=1.3", "-o", "p.zip"}, 2, "--scorm takes 1.2 or 2004, not '1.3'"},
      {{"-o", "p.zip"}, 2, "package needs DIR, one of --scorm=1.2|2004 or --cmi5, and -o FILE.zip"},
      {{"--cmi5", "--scorm=2004", "-o", "p.zip"}, 2, "one of --scorm=1.2|2004 or --cmi5"},
      {{"--cmi5"}, 2, "package needs DIR"},
      {{"--cmi5", "--title=", "-o", "p.zip"}, 2, "--title: the title is empty"},
      {{"--cmi5", "--mastery=75%", "-o", "p.zip"}, 2, "--mastery takes a whole percentage from 0 to 100, not '75%'"},
      {{"--cmi5", "--site=" + course.string(), "-o", "p.zip"}, 1, "lacks index.html, which the player needs"},
      {{"--scorm=1.2"}, 2, "package needs DIR"},
      {{"--scorm=1.2", "--title=caf\xe9", "-o", "p.zip"}, 2, "--title: the title 'caf\\xE9' is not UTF-8 text"},
      {{"--scorm=2004", "--title=one\x01two", "-o", "p.zip"}, 2, "--title: the title 'one\\x01two' holds a control"},
      {{"--scorm=2004", "--title=", "-o", "p.zip"}, 2, "--title: the title is empty"},
      {{"--scorm=2004", "--mastery=101", "-o", "p.zip"},
       2,
       "--mastery takes a whole percentage from 0 to 100, not '101'"},
      {{"--scorm=1.2", "--mastery=-1", "-o", "p.zip"}, 2, "--mastery takes a whole percentage from 0 to 100, not '-1'"},
      {{"--scorm=1.2", "--mastery=", "-o", "p.zip"}, 2, "--mastery takes a whole percentage from 0 to 100, not ''"},
      {{"--scorm=1.2", "--site=" + course.string(), "-o", "p.zip"}, 1, "lacks index.html, which the player needs"},
      {{"--scorm=1.2", "--site=" + (folder.path() / "none").string(), "-o", "p.zip"}, 1, "cannot read the site"},
  };
  for (const auto& c : cases) {
    const BinaryRun run = Package(c.arguments);
    EXPECT_EQ(run.exit_status, c.status) << run.standard_error;
    EXPECT_NE(run.standard_error.find(c.report), std::string::npos) << run.standard_error;
    // Holds after each case, so no case needs to clear up for the next one.
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "p.zip"));
  }
  // With both lessons gone only notes.txt is left. The folder is not empty, yet it has nothing to
  // package.
  std::filesystem::remove(course / "AA");
  std::filesystem::remove(course / "bcc");
  const BinaryRun run = Package({"--scorm=1.2", "-o", "p.zip"});
  EXPECT_EQ(run.exit_status, 1);
  EXPECT_NE(run.standard_error.find("holds none of the course's lesson files"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "p.zip"));
}

// Run from the build tree, where nothing is installed, the tool takes the
// site that the build installs: built, it is packaged; not built, the error
// names where it was looked for.
TEST_F(PackageTest, FromTheBuildTreeTheBuiltSiteIsTheDefault) {
  // Does not go through Package, which always gives a --site and would hide the default.
  const BinaryRun run = testing::RunProgramBinary(
      TESSALUM_LESSON_TOOL, {"package", course.string(), "--scorm=1.2", "-o", "p.zip"}, folder.path());
  const std::filesystem::path built_site = TESSALUM_WEB_SITE_DIR;
  // Whether the web site was built depends on the build, so either outcome is accepted, but each
  // has its own result to meet.
  if (std::filesystem::is_regular_file(built_site / "index.html")) {
    EXPECT_EQ(run.exit_status, 0) << run.standard_error;
    EXPECT_EQ(Entries(WholeFile(folder.path() / "p.zip")).at("index.html"), WholeFile(built_site / "index.html"));
  } else {
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_NE(run.standard_error.find("cannot read the site " + built_site.string()), std::string::npos)
        << run.standard_error;
  }
}

}  // namespace
}  // namespace tessalum::authoring

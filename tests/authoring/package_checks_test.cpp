// What `tessalum-lesson package` refuses rather than write a package that
// plays broken, or replace a file it packs: an output inside the lesson
// folder or the site, a site without a file the player needs or with a link
// out of it, and files of lessons' names that are no lesson files.
#include "authoring/package_checks.h"

#include <gtest/gtest.h>

#include <map>

#include "tests/support/run_binary.h"
#include "tests/support/scenario.h"

namespace tessalum::authoring {
namespace {

using testing::BinaryRun;
using testing::TemporaryFolder;
using testing::WholeFile;

// Calls NotALessonFile directly on strings of bytes, then runs the packaging tool as a program
// over a small site and course in a temporary folder. The tests through the tool start from a
// folder that packages without error, spoil one thing in it and look at three results: the exit
// status, the message on standard error, and what is on disk afterwards. The fixture's Package
// runs the tool with the temporary folder as its working directory, so a relative output such as
// p.zip is looked for there.
TEST(NotALessonFileTest, ALessonHasAnEndRecordAndNoLineBreakBeforeIt) {
  EXPECT_EQ(NotALessonFile(testing::LessonBytes({"A PAGE", ":RA", ":ET"})), "");
  // The line break comes after :ET here, so it does not count against the file.
  EXPECT_EQ(NotALessonFile(testing::LessonBytes({":ET"}) + "after the end\n"), "")
      << "what follows the end is never read";
  EXPECT_EQ(NotALessonFile("# A README\n\nA line of text of the README that is long.\n:ET"),
            "record 1 holds a line break, as a text file does");
  // The eight bytes that open a PNG file hold a carriage return and line feeds, so a picture is
  // turned down by the same rule as a text file.
  EXPECT_EQ(NotALessonFile("\x89PNG\r\n\x1a\n"), "record 1 holds a line break, as a text file does");
  EXPECT_EQ(NotALessonFile(testing::LessonBytes({"A PAGE", ":RA"})), "it has no end record (:ET)");
  // Empty input has no record to hold a line break, so it gets the message about the missing end
  // record.
  EXPECT_EQ(NotALessonFile(""), "it has no end record (:ET)");
}

// A site and a course of two lessons that package as they stand, so that a refusal in a test comes
// from the one thing the test changed.
class PackageChecksTest : public ::testing::Test {
 protected:
  // Declared before site and course, which are built from its path: members are initialised in the
  // order of their declaration.
  TemporaryFolder folder;
  std::filesystem::path site = folder.path() / "site";
  std::filesystem::path course = folder.path() / "lessons";
  const std::string lesson = testing::LessonBytes({"LESSON", ":ET"});

  void SetUp() override {
    std::filesystem::create_directories(site / "author");
    std::filesystem::create_directories(course);
    for (const char* name : {"index.html", "tessalum.js", "tessalum.wasm", "lms.js"}) {
      folder.Write("site/" + std::string(name), "site's " + std::string(name));
    }
    // The list names each file that SetUp puts in the site, itself included.
    folder.Write("site/author/site-files.txt",
                 "author/site-files.txt\nindex.html\nlms.js\ntessalum.js\ntessalum.wasm\n");
    folder.Write("lessons/AA", lesson);
    folder.Write("lessons/BCC", lesson);
  }

  // The output is handed on as the test wrote it, relative or absolute, because the refusal
  // message must quote it in that form.
  BinaryRun Package(const std::string& output) {
    return testing::RunProgramBinary(
        TESSALUM_LESSON_TOOL, {"package", course.string(), "--site=" + site.string(), "--scorm=1.2", "-o", output},
        folder.path());
  }

  // The files of the site and the course, to see that a refusal changed none.
  std::map<std::string, std::string> Inputs() {
    // Keyed by path, so two snapshots compare equal whatever order the directories are read in,
    // and differ when a file was added, removed or rewritten.
    std::map<std::string, std::string> files;
    for (const auto& top : {site, course}) {
      for (const auto& entry : std::filesystem::recursive_directory_iterator(top)) {
        if (entry.is_regular_file()) files[entry.path().string()] = WholeFile(entry.path());
      }
    }
    return files;
  }
};

TEST_F(PackageChecksTest, AnOutputInsideTheLessonFolderOrTheSiteIsRefused) {
  // Gives a path into the site that does not show the site's name as a folder, so comparing the
  // text of the paths would not be enough.
  std::filesystem::create_symlink(site, folder.path() / "link-to-site");
  const auto before = Inputs();
  // Two outputs would replace an input file, two would add a new file beside the inputs, and the
  // last two reach the site through a symbolic link and through '..'.
  for (const std::string& output : std::vector<std::string>{
           (course / "AA").string(), (course / "new.zip").string(), (site / "index.html").string(),
           (site / "author" / "p.zip").string(), "link-to-site/p.zip", "lessons/../site/index.html"}) {
    const BinaryRun run = Package(output);
    EXPECT_EQ(run.exit_status, 1) << output;
    EXPECT_NE(run.standard_error.find("will not write the package " + output + " inside"), std::string::npos)
        << run.standard_error;
    EXPECT_EQ(Inputs(), before) << output;
  }
  EXPECT_FALSE(std::filesystem::exists(course / "new.zip"));
  // The same inputs package well to a place outside both folders, so the refusals above were about
  // the place alone.
  EXPECT_EQ(Package("p.zip").exit_status, 0) << "beside them";
}

TEST_F(PackageChecksTest, ASiteWithoutAFileThePlayerNeedsIsRefused) {
  for (const char* needed : {"tessalum.wasm", "tessalum.js", "lms.js"}) {
    // Kept so that the file can be put back at the end of the round; each run then lacks exactly
    // one file.
    const std::string bytes = WholeFile(site / needed);
    std::filesystem::remove(site / needed);
    const BinaryRun run = Package("p.zip");
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_NE(run.standard_error.find("lacks " + std::string(needed) + ", which the player needs"), std::string::npos)
        << run.standard_error;
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "p.zip"));
    folder.Write("site/" + std::string(needed), bytes);
  }
}

TEST_F(PackageChecksTest, ALinkInTheSiteIsFollowedToTheSitesOwnFileOnly) {
  folder.Write("site/lms-real.js", "the bridge itself");
  std::filesystem::remove(site / "lms.js");
  // A relative link target is resolved from the link's own folder, so this one stays inside the
  // site.
  std::filesystem::create_symlink("lms-real.js", site / "lms.js");
  ASSERT_EQ(Package("p.zip").exit_status, 0);
  const std::string zip = WholeFile(folder.path() / "p.zip");
  EXPECT_NE(zip.find("lms.js"), std::string::npos);
  // Without this the package of the first run would still be there, and the last check could not
  // tell that the refused run wrote none.
  std::filesystem::remove(folder.path() / "p.zip");
  folder.Write("outside.js", "not the site's");
  std::filesystem::remove(site / "lms.js");
  std::filesystem::create_symlink(folder.path() / "outside.js", site / "lms.js");
  const BinaryRun run = Package("p.zip");
  EXPECT_EQ(run.exit_status, 1);
  EXPECT_NE(run.standard_error.find("the site's lms.js is a link that leads out of the site"), std::string::npos)
      << run.standard_error;
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "p.zip"));
}

// The bytes of the zip's entry `name`, stored (not compressed) as every
// entry of these packages is.
bool ZipHolds(const std::string& zip, const std::string& name, const std::string& bytes) {
  // In a stored entry with no extra field the bytes follow the name directly, so the two are
  // searched for as one string. The name alone would also match in the zip's directory at the end.
  return zip.find(name + bytes) != std::string::npos;
}

TEST_F(PackageChecksTest, FilesOfLessonNamesThatAreNoLessonsAreLeftOutAndNamed) {
  folder.Write("README", "# The lessons\n\nRead me first.\n");
  std::filesystem::remove(course / "BCC");
  // The course's BCC becomes a link to the text file outside the course, which has a lesson's name
  // but not a lesson's content.
  std::filesystem::create_symlink(folder.path() / "README", course / "BCC");
  const BinaryRun run = Package("p.zip");
  // Status 1 does not mean here that nothing was written: the package exists with the remaining
  // lesson, and is read below.
  EXPECT_EQ(run.exit_status, 1) << "the package is not the whole folder";
  EXPECT_NE(run.standard_error.find((course / "BCC").string() +
                                    " is not a lesson file (record 1 holds a line break, as a text file does); it is "
                                    "left out of the package"),
            std::string::npos)
      << run.standard_error;
  const std::string zip = WholeFile(folder.path() / "p.zip");
  EXPECT_TRUE(ZipHolds(zip, PackagedLessonName("AA"), lesson));
  EXPECT_EQ(zip.find(PackagedLessonName("BCC")), std::string::npos);
  // The text is searched for as well as the name, in case the content went in under another name.
  EXPECT_EQ(zip.find("Read me first"), std::string::npos);
}

}  // namespace
}  // namespace tessalum::authoring

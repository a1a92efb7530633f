// The cmi5 course structure: one unit launching the player's page in any
// window, what it takes to be done with and without a passing score, the
// title as text, and identifiers that follow from the title; and the
// package of files in memory.
#include "authoring/cmi5_package.h"

#include <gtest/gtest.h>

namespace tessalum::authoring {
namespace {

// The value of the first `attribute="..."` in `xml` after `from`.
std::string Attribute(const std::string& xml, std::string_view attribute, std::string_view from = "") {
  const std::size_t start = xml.find(from);
  const std::string key = " " + std::string(attribute) + "=\"";
  const std::size_t at = xml.find(key, start);
  if (start == std::string::npos || at == std::string::npos) return "(none)";
  const std::size_t begin = at + key.size();
  return xml.substr(begin, xml.find('"', begin) - begin);
}

TEST(Cmi5CourseStructureTest, WithoutAPassingScoreTheUnitIsDoneWhenCompletedOrPassed) {
  const std::string xml = Cmi5CourseStructure({});
  EXPECT_EQ(xml.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<courseStructure "
                      "xmlns=\"https://w3id.org/xapi/profiles/cmi5/v1/CourseStructure.xsd\">",
                      0),
            0u)
      << xml;
  EXPECT_EQ(Attribute(xml, "moveOn", "<au "), "CompletedOrPassed");
  EXPECT_EQ(Attribute(xml, "masteryScore", "<au "), "(none)");
  EXPECT_EQ(Attribute(xml, "launchMethod", "<au "), "AnyWindow");
  EXPECT_NE(xml.find("<url>index.html</url>"), std::string::npos);
  // The course and the unit each have a title and a description.
  for (const std::string_view element : {"<title>", "<description>"}) {
    const std::size_t course = xml.find(element, xml.find("<course "));
    const std::size_t unit = xml.find(element, xml.find("<au "));
    EXPECT_LT(course, xml.find("</course>")) << element;
    EXPECT_LT(unit, xml.find("</au>")) << element;
  }
  EXPECT_NE(xml.find("<title><langstring lang=\"en-US\">Algebra lessons</langstring></title>"), std::string::npos);
}

TEST(Cmi5CourseStructureTest, APassingScoreMakesPassingTheGoalAndIsWrittenAsAFraction) {
  const std::string xml = Cmi5CourseStructure({"Algebra lessons", 75});
  EXPECT_EQ(Attribute(xml, "moveOn", "<au "), "Passed");
  EXPECT_EQ(Attribute(xml, "masteryScore", "<au "), "0.75");
  EXPECT_EQ(Attribute(Cmi5CourseStructure({"T", 100}), "masteryScore", "<au "), "1");
}

TEST(Cmi5CourseStructureTest, TheTitleIsTextAndTheIdentifiersFollowFromIt) {
  const std::string xml = Cmi5CourseStructure({"Sums & <signs> \"1\"", {}});
  EXPECT_NE(xml.find(">Sums &amp; &lt;signs&gt; &quot;1&quot;</langstring>"), std::string::npos) << xml;
  EXPECT_EQ(xml.find("<signs>"), std::string::npos);

  const std::string course = Attribute(xml, "id", "<course ");
  const std::string unit = Attribute(xml, "id", "<au ");
  EXPECT_EQ(course.rfind("urn:tessalum:course:", 0), 0u) << course;
  EXPECT_EQ(unit, course + ":player");
  EXPECT_EQ(Attribute(Cmi5CourseStructure({"Sums & <signs> \"1\"", 50}), "id", "<course "), course);
  EXPECT_NE(Attribute(Cmi5CourseStructure({"Sums & <signs> \"2\"", {}}), "id", "<course "), course);
}

// The same files in any order make the same package: the site (without its
// own course, editor or course structure), the course and cmi5.xml.
TEST(PackCmi5Test, HoldsTheSiteTheCourseAndTheCourseStructure) {
  PackageContents one{{{"index.html", "<p>"}, {"a.js", "1"}, {"cmi5.xml", "old"}, {"course/AA", "old"}},
                      {{"BCC", "c"}, {"AA", "a"}},
                      ScormVersion::k12,
                      {"T", 60},
                      {}};
  PackageContents two = one;
  std::swap(two.site[0], two.site[1]);
  std::swap(two.lessons[0], two.lessons[1]);
  std::string zip_one, zip_two, error;
  ASSERT_TRUE(PackCmi5(one, zip_one, error)) << error;
  ASSERT_TRUE(PackCmi5(two, zip_two, error)) << error;
  EXPECT_EQ(zip_one, zip_two);
  EXPECT_EQ(zip_one.find("old"), std::string::npos);
  EXPECT_EQ(zip_one.find("imsmanifest.xml"), std::string::npos);
  EXPECT_NE(zip_one.find(Cmi5CourseStructure(one.settings)), std::string::npos);
  EXPECT_NE(zip_one.find("masteryScore=\"0.6\""), std::string::npos);

  one.lessons.clear();
  EXPECT_FALSE(PackCmi5(one, zip_one, error));
  EXPECT_NE(error.find("holds none of the course's lesson files"), std::string::npos);
}

}  // namespace
}  // namespace tessalum::authoring

// The sample course's lesson files as the build makes them, read as records
// and pages for the tests that read the course as a teacher would.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tessalum::authoring::testing {

inline const std::filesystem::path kCourse = TESSALUM_COURSE_DIR;
// The folder of the course's lesson sources, which hold the notes for teachers.
inline const std::filesystem::path kCourseSources = TESSALUM_COURSE_SOURCES;

// The bytes of a built lesson; empty when it is missing.
std::string ReadLesson(const std::string& name);

std::vector<std::string> Records(const std::string& bytes);

// The records of one page: up to and with the pause, answer or end record
// that ends it.
using Page = std::vector<std::string>;
std::vector<Page> Pages(const std::vector<std::string>& records);

std::string Trimmed(std::string_view text);

// The answer letters of the exercise lesson's questions, in order, from its
// built file.
std::string ExerciseKey();

// The keys of a student who opens the exercises from the main menu, types
// `choices[i]` at question i + 1 ('O' omits it) and goes on to the score,
// declining the review: the summary is on the screen when they run out.
std::string ExerciseKeys(std::string_view choices);

}  // namespace tessalum::authoring::testing

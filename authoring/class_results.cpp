/*
 * Tells what kind each file is from its bytes, not its name, and hands it to the reader for that
 * kind. Results and progress files both end in RecordOf, which keeps the answers to the exercise
 * lesson; CSV exports go to ReadCsvResults. The readers add to one shared ClassResults, either a
 * student or a reason for leaving something out. The lesson files must be on disk before a
 * progress file is replayed, so they are written when the first one turns up. The students are
 * sorted by name at the end.
 */
#include "authoring/class_results.h"

#include <algorithm>
#include <system_error>

#include "authoring/csv_results.h"
#include "authoring/progress_replay.h"
#include "shell/progress.h"
#include "shell/results.h"

namespace tessalum::authoring {

namespace {

// Serves both to recognise a progress file and to find the digest behind it, so the two uses
// change together.
constexpr std::string_view kProgressStart = "tessalum progress ";

// The file's name without folder and last extension: "class/ana.txt" gives "ana".
std::string NameOfFile(const std::string& path) { return std::filesystem::path(path).stem().string(); }

// A student's record from the results of one play, its answers to other
// questions than the exercises' left out.
StudentRecord RecordOf(const ReportCourse& course, const StudentResults& results, const GivenFile& file) {
  StudentRecord student{results.name.empty() ? NameOfFile(file.name) : results.name,
                        file.name,
                        results.date,
                        results.score.has_value(),
                        {}};
  for (const JudgedAnswer& answer : results.answers) {
    // Keeps question numbers within 1 to the number of questions, the range that MakeClassReport
    // relies on when it indexes by them.
    if (answer.lesson != course.exercises || answer.question_no < 1 ||
        static_cast<std::size_t>(answer.question_no) > course.questions.size()) {
      continue;
    }
    const auto earlier = std::find_if(student.answers.begin(), student.answers.end(),
                                      [&](const StudentAnswer& a) { return a.question_no == answer.question_no; });
    // A repeated question takes the later letter but keeps its first place: answers 2 A, 5 C, 2 B
    // end as 2 B, 5 C.
    if (earlier != student.answers.end()) {
      earlier->given = answer.given;
    } else {
      student.answers.push_back({answer.question_no, answer.given});
    }
  }
  return student;
}

std::string OtherLessonFiles(const std::string& fingerprint, const ReportCourse& course) {
  return "made on other lesson files than this course's (their digest is " + fingerprint + ", the course's " +
         course.fingerprint + ")";
}

void ReadResultsFile(const ReportCourse& course, const GivenFile& file, ClassResults& into) {
  std::string error;
  const std::optional<StudentResults> results = ReadResults(file.bytes, error);
  if (!results) {
    into.left_out.push_back({file.name, "a damaged results file: " + error});
  } else if (results->fingerprint != course.fingerprint) {
    into.left_out.push_back({file.name, OtherLessonFiles(results->fingerprint, course)});
  } else {
    into.students.push_back(RecordOf(course, *results, file));
  }
}

void ReadProgressFile(const ReportCourse& course, const GivenFile& file, const std::filesystem::path& folder,
                      ClassResults& into) {
  const SavedProgress saved = ReadProgress(file.bytes, course.fingerprint);
  switch (saved.fit) {
    case SavedProgress::Fit::kNotProgress: into.left_out.push_back({file.name, "a damaged progress file"}); return;
    case SavedProgress::Fit::kOtherCourse:
      // The start is 18 characters long, so the digest shown is the 16 characters from offset 20.
      into.left_out.push_back(
          {file.name, OtherLessonFiles(std::string(file.bytes.substr(kProgressStart.size() + 2, 16)), course)});
      return;
    case SavedProgress::Fit::kFits: break;
  }
  StudentRecord student = RecordOf(course, ReplayedResults(folder, saved.keys), file);
  // Also the case when the student has answered questions of other lessons only, as RecordOf drops
  // those.
  if (student.answers.empty()) {
    into.left_out.push_back({file.name, "a progress file with no answer to the exercises yet"});
    return;
  }
  into.students.push_back(std::move(student));
}

// The empty FILE.lock that a player keeps beside the progress file FILE it
// plays on holds nothing to report.
bool IsProgressLock(const GivenFile& file, const std::vector<GivenFile>& files) {
  constexpr std::string_view kLockEnd = ".lock";
  if (!file.bytes.empty() || !file.name.ends_with(kLockEnd)) return false;
  // "ana.save.lock" is skipped only when "ana.save" was given too; alone, it is reported as an
  // empty file.
  const std::string_view locked = std::string_view(file.name).substr(0, file.name.size() - kLockEnd.size());
  return std::any_of(files.begin(), files.end(), [locked](const GivenFile& other) { return other.name == locked; });
}

bool SameNameBefore(const StudentRecord& a, const StudentRecord& b) {
  const auto lower = [](std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
  };
  const std::string left = lower(a.name);
  const std::string right = lower(b.name);
  // Sources are compared as text, so for one name "x.csv, row 10" comes before "x.csv, row 2".
  return left != right ? left < right : a.source < b.source;
}

}  // namespace

ClassResults ReadClassResults(const ReportCourse& course, const std::vector<GivenFile>& files,
                              const std::filesystem::path& replay_folder) {
  ClassResults results;
  bool lessons_written = false;
  for (const GivenFile& file : files) {
    // Must come before the test for empty files, which would otherwise report the lock.
    if (IsProgressLock(file, files)) continue;
    if (file.bytes.empty()) {
      results.left_out.push_back({file.name, "an empty file"});
    } else if (LooksLikeResults(file.bytes)) {
      ReadResultsFile(course, file, results);
    } else if (file.bytes.starts_with(kProgressStart)) {
      std::string error;
      std::error_code ignored;
      // Once the lessons are written, later progress files reuse them; after a failure the next
      // progress file tries again. An error in making the folder is ignored here, as the result of
      // WriteCourseLessons decides.
      if (!lessons_written) {
        std::filesystem::create_directories(replay_folder, ignored);
        lessons_written = WriteCourseLessons(course, replay_folder, error);
      }
      if (lessons_written) {
        ReadProgressFile(course, file, replay_folder, results);
      } else {
        results.left_out.push_back({file.name, "a progress file that cannot be replayed: " + error});
      }
    } else if (LooksLikeCsv(file.bytes)) {
      // Tried last because it asks little more than a delimiter in the first line.
      ReadCsvResults(course, file, results);
    } else {
      results.left_out.push_back({file.name, "neither a results file, a progress file nor a CSV export"});
    }
  }
  std::stable_sort(results.students.begin(), results.students.end(), SameNameBefore);
  return results;
}

}  // namespace tessalum::authoring

// The question bookkeeping of a lesson: one entry per question, three
// counters per section.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace tessalum {

inline constexpr int kMaxQuestions = 45;  // questions are numbered 1 to 45
inline constexpr int kSections = 16;      // sections 0 to 15

// The letters a question can be answered with, A to E.
inline constexpr char kFirstAnswerLetter = 'A';
inline constexpr char kLastAnswerLetter = 'E';
constexpr bool IsAnswerLetter(char letter) { return letter >= kFirstAnswerLetter && letter <= kLastAnswerLetter; }
// Whether a question record's section is one the score table has.
constexpr bool IsSectionNo(int section_no) { return section_no >= 0 && section_no < kSections; }

// How reports name these limits.
inline std::string TooManyQuestions() { return "more than " + std::to_string(kMaxQuestions) + " questions"; }
inline std::string SectionRange() { return "0 to " + std::to_string(kSections - 1); }
inline std::string AnswerLetterRange() { return std::string{kFirstAnswerLetter} + " to " + kLastAnswerLetter; }

// Outcome codes; each is also the position of the section counter it counts.
enum Outcome : std::int16_t { kUnanswered = 0, kCorrect = 1, kIncorrect = 2 };

struct QuestionEntry {
  // Wider than the counters, so that a question past record 32767 of a long
  // lesson is still found again by the review.
  std::int32_t QuestionRecordNo = 0;
  std::int16_t AnswerCode = 0;  // character code of the last letter given
  std::int16_t Outcome = kUnanswered;
};

// UnansweredCount, CorrectCount and IncorrectCount, at the positions of the
// outcomes they count.
struct SectionScore {
  std::array<std::int16_t, 3> counts{};
  std::int16_t& UnansweredCount() { return counts[kUnanswered]; }
  std::int16_t& CorrectCount() { return counts[kCorrect]; }
  std::int16_t& IncorrectCount() { return counts[kIncorrect]; }
};

// Takes one off a count; a count that would go below 0 becomes 0.
inline void TakeOneOff(std::int16_t& count) {
  count = count > 0 ? static_cast<std::int16_t>(count - 1) : std::int16_t{0};
}

// Entry 0 belongs to no question: an answer met before the first question is
// recorded there.
using QuestionTableType = std::array<QuestionEntry, kMaxQuestions + 1>;
using ScoreTableType = std::array<SectionScore, kSections>;

}  // namespace tessalum

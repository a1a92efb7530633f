/*
 * Passes each call of ProgressKeeper straight to its counterpart among the page's calls and keeps
 * no state; judged answers and scores are unpacked from their structs, as the page takes plain
 * text, letters and numbers.
 */
#include "web/page_progress.h"

#include "web/page_calls.h"

namespace tessalum {

std::optional<std::string> PageProgress::SavedProgress() { return page::SavedProgress(); }

void PageProgress::Keep(const std::string& progress) { page::KeepProgress(progress); }

void PageProgress::Dropped(const std::string& reason) { page::ProgressDropped(reason); }

void PageProgress::AnswerJudged(const JudgedAnswer& answer) {
  page::AnswerJudged(answer.lesson, answer.question_no, answer.given, answer.correct, answer.right);
}

void PageProgress::ScoreShown(const ShownScore& score) {
  page::ScoreShown(score.correct, score.incorrect, score.unanswered);
}

void PageProgress::AttemptEnded() { page::AttemptEnded(); }

}  // namespace tessalum

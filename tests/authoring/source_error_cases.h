// Tables of lesson sources that each hold one error, for the tests of the
// source and of its author's forms.
#pragma once

#include <gtest/gtest.h>

#include <span>
#include <string>

#include "authoring/source_reader.h"

namespace tessalum::authoring::testing {

struct SourceErrorCase {
  std::string source;
  int line;                  // where the one error is
  std::string message_part;  // what its message says
};

// Each source gives exactly its one error, at its line.
inline void ExpectEachGivesItsError(std::span<const SourceErrorCase> cases) {
  for (const SourceErrorCase& c : cases) {
    const CompiledLesson lesson = CompileSource(c.source);
    ASSERT_EQ(lesson.errors.size(), 1u) << c.source;
    EXPECT_EQ(lesson.errors[0].line, c.line) << c.source;
    EXPECT_NE(lesson.errors[0].message.find(c.message_part), std::string::npos)
        << c.source << " gave: " << lesson.errors[0].message;
  }
}

}  // namespace tessalum::authoring::testing

// The exercises of a lesson on paper, as a teacher hands them out: one block
// an exercise, its heading (number and topic), its figure as the student's
// screen shows it, the stem and the five choices; in the teacher's copy the
// key, the worked solution (the source's @solution lines) and what each
// wrong choice shows (its @mistake lines) as well. One HTML page that needs
// nothing else, to print.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "authoring/source_reader.h"
#include "common/png/png_image.h"
#include "console/screen.h"

namespace tessalum::authoring {

struct HandoutExercise {
  int number = 0;                    // the question's, from 1 in the lesson
  std::string heading;               // its first line, as "7. (RADICALS)"
  std::vector<std::string> stem;     // the lines between heading and choices, their common indent removed
  std::vector<std::string> choices;  // "A. 6" ... as shown
  char key = 0;                      // the answer record's letter
  bool has_figure = false;           // whether the question draws anything
  std::vector<std::string> solution;
  std::map<char, std::string> mistakes;
};

// The exercises of a compiled lesson source, text as UTF-8, in order.
std::vector<HandoutExercise> HandoutExercises(const CompiledLesson& lesson);

// The lesson's first line of text, its title: "EXAMPLES WITHOUT HELPSTEPS".
std::string LessonTitle(const CompiledLesson& lesson);

// The figure of a question's screen as the student sees it, black on white
// for paper: the right half of the display above the verdict row, cut to
// what is drawn there; an empty picture when nothing is.
GreyImage FigurePicture(const Screen& screen);

enum class HandoutCopy { kTeachers, kStudents };

// The page. `question_screens` are the screens at the questions' prompts, in
// order (the question shots of PlayForScreens): an exercise with a figure
// shows the right half of its screen above the text's last row.
std::string HandoutHtml(const std::vector<HandoutExercise>& exercises, const std::vector<Screen>& question_screens,
                        const std::string& title, HandoutCopy copy);

}  // namespace tessalum::authoring

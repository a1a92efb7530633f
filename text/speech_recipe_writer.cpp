// Writes the speech recipe, speech.sed, from the rules of the spoken form:
// speech_recipe_writer FILE. The build runs it, so the recipe and the
// browser's live region always say the same words.
#include <cstdio>
#include <fstream>

#include "common/read_out/spoken_form.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: speech_recipe_writer FILE\n", stderr);
    return 2;
  }
  std::ofstream recipe(argv[1], std::ios::binary | std::ios::trunc);
  recipe << tessalum::SpeechRecipe();
  recipe.close();
  if (!recipe) {
    std::perror(argv[1]);
    return 1;
  }
  return 0;
}

// The descriptions of a lesson's figures, in words for a student who cannot
// see them. They are kept beside the lesson file, in a file of their own
// (the lesson file's name and kFigureDescriptionsSuffix), so that the lesson
// file stays as every player reads it. Each line of that file is a record
// number, one blank and the description of the figure of the page that
// record stands on, UTF-8:
//
//   214 A GRAPH: THE LINE Y = 2X - 1 CROSSES THE Y-AXIS AT -1.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace tessalum {

inline constexpr std::string_view kFigureDescriptionsSuffix = ".figures";
// More than a course's descriptions would ever need: a larger file is not
// read, so that a stray file cannot fill the player's memory.
inline constexpr std::size_t kLongestFigureDescriptions = 64 * 1024;

// Each description by the record number it is kept with.
using FigureDescriptions = std::map<int, std::string>;

std::string FigureDescriptionsText(const FigureDescriptions& descriptions);
// The lines that are a record number from 1, a blank and a text; others are
// left out.
FigureDescriptions ParseFigureDescriptions(std::string_view text);

// The descriptions kept beside the lesson file `lesson`; none when there is
// no such regular file, it is longer than kLongestFigureDescriptions or it
// cannot be read.
FigureDescriptions ReadFigureDescriptions(const std::filesystem::path& lesson);

}  // namespace tessalum

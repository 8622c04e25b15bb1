#pragma once
// The specialty filter text: abbreviations separated by "|".
#include <string>
#include <vector>

// The parts between "|", blanks trimmed, up to the first part that is
// empty after trimming (so "CARD||FP" and "|CARD" stop before the empty
// part). The dialog that checks the filter's specialties reads it so; the
// engine's own reading of a filter skips empty parts.
std::vector<std::string> SplitSpecialtyAbbreviations(const std::string& text);
// The non-empty abbreviations joined by " | ".
std::string JoinSpecialtyAbbreviations(const std::vector<std::string>& abbreviations);

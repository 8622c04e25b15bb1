#pragma once
// The specialty filter text: abbreviations separated by "|".
#include <string>
#include <vector>

// Tokens between "|" (runs of separators count as one, a leading one is
// skipped), blanks trimmed; the list ends at the first token that is empty
// after trimming.
std::vector<std::string> SplitSpecialtyAbbreviations(const std::string& text);
// The non-empty abbreviations joined by " | ".
std::string JoinSpecialtyAbbreviations(const std::vector<std::string>& abbreviations);

#pragma once
// Where the station program lives: its options file, its default output
// folders and its MEDCIN folder are found from here. Tests point it at a
// folder of their own.
#include <filesystem>

namespace station {

// Full path of the program file; the running executable unless set.
std::filesystem::path ProgramFilePath();
std::filesystem::path ProgramFolder();
// The station's help page, installed beside the program.
std::filesystem::path HelpFilePath();
// Replaces the program path (empty restores the running executable).
void SetProgramFilePath(const std::filesystem::path& path);

}  // namespace station

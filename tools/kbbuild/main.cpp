// Builds the bundled knowledge base: reads the readable JSON sources of
// data/kb and writes vexadata.vkd through the engine's own save path, so
// the file is exactly what the engine writes and reads.
//
// Usage: vexa_kbbuild <source folder> <output file> [<more output files>]
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "KbBuild.h"
#include "kbfiles/CqDataFile.h"
#include "kbfiles/KbFilesRegistration.h"
#include "services/CqStatus.h"

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <source folder> <output file>...\n", argv[0]);
        return 2;
    }
    try {
        RegisterKnowledgeBaseClasses();
        CqDataFile kb;
        kbbuild::BuildKnowledgeBase(kb, argv[1]);
        for (int i = 2; i < argc; ++i) {
            std::filesystem::create_directories(std::filesystem::path(argv[i]).parent_path());
            kb.SetFileName(argv[i]);
            CqStatus status;
            if (!kb.Save(status)) {
                std::fprintf(stderr, "%s: cannot write %s (error type %d, cause %d)\n", argv[0], argv[i],
                             static_cast<int>(status.m_ercType), static_cast<int>(status.GetCause()));
                return 1;
            }
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", argv[0], e.what());
        return 1;
    }
    return 0;
}

#pragma once
// What the library-file fuzz targets share: the bundled sample knowledge
// base, loaded once, that the readers copy from and merge into. It is
// loaded afresh once merges have grown it, so every input meets a
// knowledge base of about the same size.
#include <cstdlib>
#include <memory>

#include "kbfiles/CqDataFile.h"
#include "kbfiles/KbFilesRegistration.h"
#include "model/CqQSetPtrArray.h"
#include "services/CqStatus.h"

inline CqDataFile& LibraryFuzzKnowledgeBase()
{
    static std::unique_ptr<CqDataFile> pKb;
    if (!pKb || pKb->GetQSets()->GetSize() > 5000) {
        RegisterKnowledgeBaseClasses();
        const char* path = std::getenv("VEXA_FUZZ_KB");
        auto pNew = std::make_unique<CqDataFile>();
        pNew->SetFileName(path != nullptr ? path : VEXA_FUZZ_SAMPLE_KB);
        CqStatus status;
        if (!pNew->LoadAndIndex(true, status))
            std::abort();  // the seed knowledge base must load
        pKb = std::move(pNew);
    }
    return *pKb;
}

// A questionnaire file (.qf1) as a practice drops it into the Libraries
// folder: built against the sample knowledge base and, when it loads,
// merged into it. A bad file must fail with code 259 and its message.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "LibraryFuzzSupport.h"
#include "kbfiles/CqQuestionnaireFile.h"
#include "kbfiles/CqQuestionnaireFileManager.h"
#include "vexa/vexaapi.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CqDataFile& kb = LibraryFuzzKnowledgeBase();
    CqQuestionnaireFileManager manager;
    manager.SetDataFile(&kb);
    CqQuestionnaireFile file(&manager);
    CqStatus status;
    std::string text(reinterpret_cast<const char*>(data), size);
    if (file.LoadText(std::move(text), "fuzz.qf1", status))
        kb.Merge(file.GetDataFile());
    else if (status.GetErc() != VEXA_ERC_QUESTIONNAIRE_PARSE || status.GetText().empty())
        std::abort();
    return 0;
}

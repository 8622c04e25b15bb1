// An XML question library as a practice drops it into the Libraries folder:
// read against the sample knowledge base and, when it is read whole,
// merged into it. A bad file must fail with code 224 and its message.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "LibraryFuzzSupport.h"
#include "kbfiles/CqLibraryManager.h"
#include "kbfiles/CqXMLLibrary.h"
#include "vexa/vexaapi.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CqDataFile& kb = LibraryFuzzKnowledgeBase();
    CqLibraryManager manager;
    manager.SetDataFile(&kb);
    CqXMLLibrary library;
    library.SetManager(&manager);
    CqStatus status;
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (library.LoadText(text, "fuzz.xml", status))
        kb.Merge(library.GetDataFile());
    else if (status.GetErc() != VEXA_ERC_LIBRARY_CONTENT || status.GetText().empty())
        std::abort();
    return 0;
}

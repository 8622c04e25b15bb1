// The screening-data block a host hands to QSetScreeningData, on a session
// of the bundled sample knowledge base. A damaged block must fail with its
// code and leave the session working; an accepted one must be usable.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "vexa/vexaapi.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    QInitInfo init{};
    init.cbSize = sizeof init;
    const char* path = std::getenv("VEXA_FUZZ_KB");
    const char* kb = path != nullptr ? path : VEXA_FUZZ_SAMPLE_KB;
    for (size_t i = 0; kb[i] != '\0' && i + 1 < sizeof init.szDataFile; ++i)
        init.szDataFile[i] = kb[i];
    int32_t erc = 0;
    if (!QInitialize(&init, &erc))
        std::abort();  // the seed knowledge base must load
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 0x7FFFFFFF)
        return 0;
    int32_t erc = 0;
    QHSESSION h = 0;
    if (!QLogonEx("fuzz", &h, &erc))
        return 0;
    QScreeningDataInfo block{};
    block.cbSize = sizeof block;
    block.pData = data;
    block.cbData = static_cast<int32_t>(size);
    if (QSetScreeningData(h, &block, &erc)) {
        const int32_t* pIds = nullptr;
        int32_t cIds = 0;
        if (QGetNextQuestionIds(h, &pIds, &cIds, &erc) && cIds > 0)
            QAnswerQuestion(h, pIds[0], 1, &erc);
        QProcessAnswers(h, &erc);
        QScreeningDataInfo out{};
        out.cbSize = sizeof out;
        QGetScreeningData(h, &out, &erc);
        QUndoProcessAnswers(h, &erc);
    }
    QLogoff(h, &erc);
    return 0;
}

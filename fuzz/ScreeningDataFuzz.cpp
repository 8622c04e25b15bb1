// The screening-data block a host hands to QSetScreeningData, on a session
// of the bundled sample knowledge base. A damaged block must fail with its
// code and leave the session working; an accepted one must be usable.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "FuzzSampleKb.h"
#include "vexa/vexaapi.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzInitSampleKnowledgeBase();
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

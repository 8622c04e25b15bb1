// The two inputs that resume an interview from outside: a session-state
// buffer handed to QSetScreeningState and a .cv2 file read by
// QReadScreeningData, on a session of the bundled sample knowledge base.
// The first byte picks the reader (even: state buffer, odd: .cv2 file); the
// rest is the input. A damaged input must fail with a code and leave the
// session working; an accepted one must give a usable session.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "FuzzSampleKb.h"
#include "vexa/vexaapi.h"

namespace {

std::string g_cv2Path;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzInitSampleKnowledgeBase();
    const char* tmp = std::getenv("TMPDIR");
    g_cv2Path = std::string(tmp != nullptr ? tmp : "/tmp") + "/session_state_fuzz." + std::to_string(getpid()) + ".cv2";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1 || size > 0x7FFFFFFF)
        return 0;
    int32_t erc = 0;
    QHSESSION h = 0;
    if (!QLogonEx("fuzz", &h, &erc))
        return 0;
    const uint8_t* body = data + 1;
    const size_t cbBody = size - 1;
    QBOOL bAccepted = 0;
    if ((data[0] & 1) == 0) {
        bAccepted = QSetScreeningState(h, static_cast<int32_t>(cbBody), body, &erc);
    } else if (FILE* f = std::fopen(g_cv2Path.c_str(), "wb")) {
        const bool bWritten = std::fwrite(body, 1, cbBody, f) == cbBody;
        std::fclose(f);
        if (bWritten)
            bAccepted = QReadScreeningData(h, g_cv2Path.c_str(), &erc);
    }
    if (!bAccepted && erc == 0)
        std::abort();  // every failure carries a code
    const int32_t* pIds = nullptr;
    int32_t cIds = 0;
    if (QGetNextQuestionIds(h, &pIds, &cIds, &erc) && cIds > 0)
        QAnswerQuestion(h, pIds[0], 1, &erc);
    QProcessAnswers(h, &erc);
    const char* pszText = nullptr;
    QDoCommand(h, 4, 0, 0, 0, &pszText, &erc);
    int32_t cbState = 0;
    const uint8_t* pState = nullptr;
    QGetScreeningState(h, &cbState, &pState, &erc);
    QUndoProcessAnswers(h, &erc);
    QLogoff(h, &erc);
    return 0;
}

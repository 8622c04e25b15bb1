// The whole knowledge-base load: the bytes become a file, a fresh engine
// starts on it (as QInitialize does) and, when the load succeeds, a session
// takes a short walk (a page, an answer, processing, the screening data).
// A failed load must leave nothing behind: a leak or a sanitizer report is
// a fault.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <unistd.h>

#include "interview/CqDataFileKnowledgeBase.h"
#include "interview/CqEngine.h"
#include "interview/CqSession.h"
#include "interview/CqSessionInterview.h"
#include "interview/CqSessionProperties.h"
#include "interview/CqSessionScreening.h"
#include "services/CqStatus.h"
#include "vexa/vexaapi.h"

namespace {

std::string KbFuzzFilePath()
{
    static const std::string path = "/tmp/vexa-kb-fuzz-" + std::to_string(::getpid()) + ".vkd";
    return path;
}

void ShortWalk(CqEngine& engine)
{
    CqStatus status;
    QHSESSION h = 0;
    if (!engine.Logon(nullptr, &h, status))
        return;
    engine.WithSession(h, status, [](CqSession& session, CqStatus& s) {
        QUserInfo patient{};
        patient.cbSize = sizeof patient;
        patient.nGender = 1;
        patient.nUserType = 1;
        patient.nYearOfBirth = 1980;
        patient.nMonthOfBirth = 5;
        patient.nDayOfBirth = 17;
        session.Properties().SetUserInfo(&patient, true, s);
        for (int page = 0; page < 3; ++page) {
            const int32_t* pIds = nullptr;
            int32_t cIds = 0;
            if (!session.Interview().GetNextQuestionIds(&pIds, &cIds, s) || pIds == nullptr)
                break;
            for (int32_t i = 0; i < cIds && i < 8; ++i)
                session.Interview().AnswerQuestion(pIds[i], 1, s);
            if (!session.Interview().ProcessAnswers(s))
                break;
        }
        QScreeningDataInfo data{};
        data.cbSize = sizeof data;
        session.Screening().GetScreeningData(&data, s);
        return true;
    });
    engine.Logoff(h, status);
}

}  // namespace

// The knowledge-base file reader, as the library's start-up installs it: a
// bare engine has none and would refuse every input before reading a byte.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    CqDataFileKnowledgeBaseLoader::RegisterClasses();
    CqEngine::SetKnowledgeBaseLoader(std::make_shared<CqDataFileKnowledgeBaseLoader>());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string& path = KbFuzzFilePath();
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return 0;
    if (size > 0)
        std::fwrite(data, 1, size, file);
    std::fclose(file);

    QInitInfo init{};
    init.cbSize = sizeof init;
    std::strncpy(init.szDataFile, path.c_str(), sizeof init.szDataFile - 1);
    {
        CqEngine engine;
        CqStatus status;
        if (engine.Initialize(&init, status))
            ShortWalk(engine);
    }
    std::remove(path.c_str());
    return 0;
}

#pragma once
// The engine as a host uses it: the shared library loaded with dlopen and
// called through its C interface. Each object loads a private copy of the
// library file, so it has an engine and a knowledge base of its own and one
// benchmark process can drive several knowledge bases side by side.
//
// VEXA_BENCH_ENGINE_LIBRARY, when set, names the library file to copy.
//
// Interviews answer every page as a station would: the question's record
// (QGetQuestionInfo) for each question asked, the first answer of the
// page's first question and the second answer of every other one.
#include <dlfcn.h>
#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>
#include <vector>

#include "vexa/vexaapi.h"

namespace vexa_bench {

class VexaLibraryCopy {
public:
    // Loads a copy of the library and initialises it with the knowledge
    // base file; IsLoaded() tells whether both worked.
    explicit VexaLibraryCopy(const std::string& dataFile)
    {
        // The engine's usage logs and trace go below VEXA_ROOT.
        if (std::getenv("VEXA_ROOT") == nullptr) {
            const auto root =
                std::filesystem::temp_directory_path() / ("vexa_bench_root_" + std::to_string(::getpid()));
            std::filesystem::create_directories(root);
            ::setenv("VEXA_ROOT", root.c_str(), 0);
        }
        const char* pszOther = std::getenv("VEXA_BENCH_ENGINE_LIBRARY");
        const std::string original = pszOther != nullptr && *pszOther != '\0' ? pszOther : VEXA_ENGINE_LIBRARY;
        static int s_nCopy = 0;
        const auto copy = std::filesystem::temp_directory_path() / ("libVexaEng20_bench_" + std::to_string(::getpid()) +
                                                                    "_" + std::to_string(++s_nCopy) + ".so");
        std::error_code ec;
        std::filesystem::copy_file(original, copy, std::filesystem::copy_options::overwrite_existing, ec);
        if (ec) {
            std::fprintf(stderr, "cannot copy %s: %s\n", original.c_str(), ec.message().c_str());
            return;
        }
        // Never closed: the mapping outlives the file, which goes at once.
        m_hLibrary = ::dlopen(copy.c_str(), RTLD_NOW | RTLD_LOCAL);
        std::filesystem::remove(copy, ec);
        if (m_hLibrary == nullptr) {
            std::fprintf(stderr, "cannot load the engine library: %s\n", ::dlerror());
            return;
        }
        const bool bResolved =
            Resolve(Initialize, "QInitialize") && Resolve(Logon, "QLogon") && Resolve(Logoff, "QLogoff") &&
            Resolve(SetUserInfo, "QSetUserInfo") && Resolve(AddToDoQSetEx, "QAddToDoQSetEx") &&
            Resolve(GetNextQuestionIds, "QGetNextQuestionIds") && Resolve(GetQuestionInfo, "QGetQuestionInfo") &&
            Resolve(AnswerQuestion, "QAnswerQuestion") && Resolve(ProcessAnswers, "QProcessAnswers") &&
            Resolve(GetScreeningData, "QGetScreeningData") && Resolve(SetScreeningData, "QSetScreeningData");
        if (!bResolved)
            return;
        QInitInfo info;
        std::memset(&info, 0, sizeof info);
        info.cbSize = static_cast<int32_t>(sizeof info);
        std::strncpy(info.szDataFile, dataFile.c_str(), sizeof info.szDataFile - 1);
        int32_t erc = 0;
        m_bLoaded = Initialize(&info, &erc) != 0;
        if (!m_bLoaded)
            std::fprintf(stderr, "QInitialize failed with code %d for %s\n", erc, dataFile.c_str());
    }

    VexaLibraryCopy(const VexaLibraryCopy&) = delete;
    VexaLibraryCopy& operator=(const VexaLibraryCopy&) = delete;

    bool IsLoaded() const { return m_bLoaded; }

    decltype(&::QInitialize) Initialize = nullptr;
    decltype(&::QLogon) Logon = nullptr;
    decltype(&::QLogoff) Logoff = nullptr;
    decltype(&::QSetUserInfo) SetUserInfo = nullptr;
    decltype(&::QAddToDoQSetEx) AddToDoQSetEx = nullptr;
    decltype(&::QGetNextQuestionIds) GetNextQuestionIds = nullptr;
    decltype(&::QGetQuestionInfo) GetQuestionInfo = nullptr;
    decltype(&::QAnswerQuestion) AnswerQuestion = nullptr;
    decltype(&::QProcessAnswers) ProcessAnswers = nullptr;
    decltype(&::QGetScreeningData) GetScreeningData = nullptr;
    decltype(&::QSetScreeningData) SetScreeningData = nullptr;

    // A session with a patient of the gender (1 man, 2 woman) born in 1970;
    // (QHSESSION)-1 when the logon failed.
    QHSESSION StartSession(int32_t nGender) const
    {
        QHSESSION h = static_cast<QHSESSION>(-1);
        int32_t erc = 0;
        if (!Logon(&h, &erc))
            return static_cast<QHSESSION>(-1);
        QUserInfo user;
        std::memset(&user, 0, sizeof user);
        user.cbSize = static_cast<int32_t>(sizeof user);
        user.nGender = nGender;
        user.nUserType = 1;
        user.nMonthOfBirth = 1;
        user.nDayOfBirth = 1;
        user.nYearOfBirth = 1970;
        SetUserInfo(h, &user, &erc);
        return h;
    }

    // Builds, answers and processes one page; false at the end of the
    // interview (or when no page could be built).
    bool AnswerPage(QHSESSION h) const
    {
        const int32_t* pIds = nullptr;
        int32_t cIds = 0;
        int32_t erc = 0;
        if (!GetNextQuestionIds(h, &pIds, &cIds, &erc))
            return false;
        // The ids stay valid until the next page is built.
        for (int32_t i = 0; i < cIds; ++i) {
            QQuestionInfo info;
            std::memset(&info, 0, sizeof info);
            info.cbSize = static_cast<int32_t>(sizeof info);
            if (!GetQuestionInfo(h, pIds[i], &info, &erc) || info.cAnswers == 0 || info.rgAnswerItems == nullptr)
                continue;
            const int32_t iAnswer = i == 0 || info.cAnswers < 2 ? 0 : 1;
            AnswerQuestion(h, pIds[i], info.rgAnswerItems[iAnswer].idAnswer, &erc);
        }
        ProcessAnswers(h, &erc);
        return true;
    }

    // Logon, patient, the sets before the first page (asked in that order),
    // the sets queued after the first page (asked last, in that order), then
    // every page answered; the session is logged off at the end. Returns the
    // pages built.
    int64_t RunInterview(int32_t nGender, const std::vector<int32_t>& first, const std::vector<int32_t>& afterFirst,
                         int64_t cMaxPages = -1) const
    {
        const QHSESSION h = StartSession(nGender);
        if (h == static_cast<QHSESSION>(-1))
            return 0;
        int32_t erc = 0;
        for (int32_t id : first)
            AddToDoQSetEx(h, id, 1, &erc);
        int64_t cPages = 0;
        while ((cMaxPages < 0 || cPages < cMaxPages) && AnswerPage(h)) {
            if (++cPages == 1)
                for (int32_t id : afterFirst)
                    AddToDoQSetEx(h, id, 1, &erc);
        }
        Logoff(h, &erc);
        return cPages;
    }

private:
    template <class F>
    bool Resolve(F& f, const char* name)
    {
        f = reinterpret_cast<F>(::dlsym(m_hLibrary, name));
        if (f == nullptr)
            std::fprintf(stderr, "the engine library exports no %s\n", name);
        return f != nullptr;
    }

    void* m_hLibrary = nullptr;
    bool m_bLoaded = false;
};

// Bytes the heap hands out right now (every thread's arena).
inline double HeapBytesInUse()
{
    return static_cast<double>(::mallinfo2().uordblks);
}

}  // namespace vexa_bench

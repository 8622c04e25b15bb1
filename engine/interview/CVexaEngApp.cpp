#include "interview/CVexaEngApp.h"

#include <atomic>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <memory>
#include <type_traits>

#include "platform/Clock.h"
#include "interview/CqDataFileKnowledgeBase.h"
#include "interview/CqEngine.h"
#include "services/CqLogFileManager.h"
#include "services/CxTrace.h"

namespace {

constinit CVexaEngApp g_app;
static_assert(std::is_trivially_destructible_v<CVexaEngApp>, "the application object outlives every caller");
constinit std::atomic<bool> g_bUnloadedWithLibrary{false};

}  // namespace

CVexaEngApp& CVexaEngApp::GetApp()
{
    return g_app;
}

void CVexaEngApp::SetUnloadedWithLibrary()
{
    g_bUnloadedWithLibrary = true;
}

bool CVexaEngApp::InitInstance()
{
    std::call_once(m_once, [this] { m_bStarted = DoInitInstance(); });
    return m_bStarted;
}

bool CVexaEngApp::DoInitInstance()
{
    InitTrace(kTraceFile);
    WriteTrace("----------------------VEXA DLL InitInstance---------------------\n");
    CqEngine* pEngine = nullptr;
    try {
        // The knowledge-base file reader, unless the host or a test has
        // installed its own before the first call.
        if (!CqEngine::GetKnowledgeBaseLoader())
            CqEngine::SetKnowledgeBaseLoader(std::make_shared<CqDataFileKnowledgeBaseLoader>());
        pEngine = new CqEngine;
    } catch (const std::exception& e) {
        WriteTrace("CVexaEngApp::InitInstance - Create engine failed. %s\n", e.what());
        return false;
    }
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_dtStart = vexa::CurrentClock().Now();
    }
    m_pEngine.store(pEngine, std::memory_order_release);
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    // Registered now, after the layers below have made their statics, so it
    // runs before they are destroyed (at unload or at exit, whichever comes).
    if (g_bUnloadedWithLibrary)
        std::atexit(&CVexaEngApp::UnloadHook);
    return true;
}

void CVexaEngApp::UnloadHook()
{
    CVexaEngApp& app = GetApp();
    app.ExitInstance();
    delete app.m_pEngine.exchange(nullptr, std::memory_order_acq_rel);
}

void CVexaEngApp::ExitInstance()
{
    CqEngine* pEngine = m_pEngine.load(std::memory_order_acquire);
    if (pEngine) {
        try {
            CqStatus status;
            pEngine->LogoffAll(status);
            pEngine->GetLogFileManager()->Shutdown();
        } catch (...) {
            // Unloading goes on whatever a session's end reported.
        }
    }
    WriteTrace("----------------------VEXA DLL ExitInstance---------------------\n");
}

CqEngine* CVexaEngApp::GetEngine()
{
    // Every exported call comes here: once the engine is there, the
    // once-flag (thread-local bookkeeping on each pass) is skipped.
    if (CqEngine* pEngine = m_pEngine.load(std::memory_order_acquire))
        return pEngine;
    InitInstance();
    return m_pEngine.load(std::memory_order_acquire);
}

COleDateTime CVexaEngApp::GetStartTime() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_dtStart;
}

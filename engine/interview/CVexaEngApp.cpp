#include "CVexaEngApp.h"

#include <cstdlib>
#include <ctime>
#include <exception>

#include "Clock.h"
#include "CqEngine.h"
#include "CqLogFileManager.h"
#include "CxTrace.h"

CVexaEngApp& CVexaEngApp::GetApp()
{
    static CVexaEngApp* s_pApp = new CVexaEngApp;
    return *s_pApp;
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
    std::unique_ptr<CqEngine> pEngine;
    try {
        pEngine = std::make_unique<CqEngine>();
    } catch (const std::exception& e) {
        WriteTrace("CVexaEngApp::InitInstance - Create engine failed. %s\n", e.what());
        return false;
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    m_pEngine = std::move(pEngine);
    m_dtStart = vexa::CurrentClock().Now();
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    return true;
}

void CVexaEngApp::ExitInstance()
{
    CqEngine* pEngine = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        pEngine = m_pEngine.get();
    }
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
    InitInstance();
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_pEngine.get();
}

COleDateTime CVexaEngApp::GetStartTime() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_dtStart;
}

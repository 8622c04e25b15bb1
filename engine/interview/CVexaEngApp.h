#pragma once
// The library's application object: one per process. It opens the
// diagnostic trace and creates the engine when the library starts, and logs
// every active session off when it ends.
#include <memory>
#include <mutex>

#include "OleDateTime.h"

class CqEngine;

class CVexaEngApp {
public:
    // The one application object. It is never destroyed: at process exit the
    // statics of the lower layers may already be gone, and the system frees
    // the memory anyway.
    static CVexaEngApp& GetApp();

    // Runs once, on the library's load or on the first export call of a
    // program that links the engine statically. False when the engine
    // cannot be created; the exports then fail with an internal code.
    bool InitInstance();
    // Deletes every active session (parked ones are dropped with the
    // process) and writes the usage logs still pending.
    void ExitInstance();

    // The engine, started on first use; null only when it could not be
    // created or after ExitInstance.
    CqEngine* GetEngine();
    COleDateTime GetStartTime() const;

private:
    CVexaEngApp() = default;
    bool DoInitInstance();

    std::once_flag m_once;
    bool m_bStarted = false;
    mutable std::mutex m_mutex;
    std::unique_ptr<CqEngine> m_pEngine;
    COleDateTime m_dtStart;
};

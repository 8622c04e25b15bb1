#pragma once
// The library's application object: one per process. It opens the
// diagnostic trace and creates the engine on the first call into the
// library, and logs every active session off when the library is unloaded.
//
// Starting on the first call rather than at load time keeps the start after
// the static initialisation of every layer below, whose order relative to a
// load-time hook is not defined.
#include <atomic>
#include <cstdint>
#include <mutex>

#include "platform/OleDateTime.h"

class CqEngine;

class CVexaEngApp {
public:
    static CVexaEngApp& GetApp();

    // Called once by the shared library's load hook: the application then
    // runs ExitInstance and deletes the engine when the library is unloaded
    // or the process ends. A program that links the engine statically keeps
    // the engine until the process is gone.
    static void SetUnloadedWithLibrary();

    // Runs once (later calls return the first result). False when the engine
    // cannot be created; the exports then fail with an internal code.
    bool InitInstance();
    // Deletes every active session (parked ones are dropped with the
    // process) and writes the usage logs still pending.
    void ExitInstance();

    // The engine, started on first use; null only when it could not be
    // created or after the library's unload.
    CqEngine* GetEngine();
    COleDateTime GetStartTime() const;

    // Constant-initialised and trivially destructible, so it exists before
    // any static constructor runs and is never torn down behind a late caller.
    constexpr CVexaEngApp() = default;

private:
    bool DoInitInstance();
    static void UnloadHook();

    std::once_flag m_once;
    bool m_bStarted = false;
    // Read by every call without a lock; owned, deleted by the unload hook.
    std::atomic<CqEngine*> m_pEngine{nullptr};
    mutable std::mutex m_mutex;  // guards m_dtStart
    COleDateTime m_dtStart;
};

#pragma once
// The short engine session of the settings screens: logged on with the
// placeholder patient "Patient" (gender 1, born 1 January 1930) and logged
// off when it goes.
#include <string>

#include "station/app/CxVexaSession.h"

class CxOptionsEngineSession {
public:
    explicit CxOptionsEngineSession(IxVexaEngine& engine);
    ~CxOptionsEngineSession();
    CxOptionsEngineSession(const CxOptionsEngineSession&) = delete;
    CxOptionsEngineSession& operator=(const CxOptionsEngineSession&) = delete;

    // False (err set) when the session could not be opened.
    bool Open(CxCVLError& err);
    void Close();
    CxVexaSession& Session() { return m_session; }
    // The error's text as the operator is shown it.
    static std::string ErrorText(const CxCVLError& err);

private:
    CxVexaSession m_session;
};

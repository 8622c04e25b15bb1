#pragma once
// The engine's side of the tests that hold a session's derived results
// against a full recompute.
#include "interview/CVexaEngApp.h"
#include "interview/CqEngine.h"
#include "interview/CqSession.h"
#include "interview/CqSessionDerived.h"
#include "vexa/vexaapi.h"

namespace interview_test {

inline CqEngine& Engine()
{
    return *CVexaEngApp::GetApp().GetEngine();
}

// Every derived list and scale of the session worked out from scratch.
inline void RecomputeAll(QHSESSION h)
{
    CqStatus status;
    Engine().WithSession(h, status, [](CqSession& session, CqStatus&) {
        session.Derived().RecomputeAll();
        return true;
    });
}

}  // namespace interview_test

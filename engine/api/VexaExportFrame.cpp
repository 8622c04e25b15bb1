/*
 * Implements the frame that every export runs. VexaExport writes the entry line, runs the
 * operation through RunVexaOperation, stores the code in pErc and writes the leaving line.
 * VexaExportUntraced does the same without any lines. VexaSessionExport wraps a session operation
 * into an engine operation that runs the precheck, looks up the handle through
 * CqEngine::WithSession and optionally touches the session's activity. RunVexaOperation is where
 * exceptions thrown by the engine turn into a failure with a code.
 */
#include "api/VexaExportFrame.h"

#include <cstring>
#include <exception>
#include <new>

#include "api/ApiRegistration.h"
#include "interview/CVexaEngApp.h"
#include "interview/CqEngine.h"
#include "interview/CqErrorMessages.h"
#include "interview/CqSession.h"
#include "services/CxTrace.h"
#include "platform/Exceptions.h"
#include "platform/StringUtil.h"

namespace {

void Trace(const std::string& line)
{
    // An empty line is skipped, so a line builder that returns "" writes nothing.
    if (!line.empty())
        WriteTrace("%s", line.c_str());
}

}  // namespace

std::string VexaEntryLine(const char* name, QHSESSION hSession)
{
    return vexa::Format("%s <hQSession=x%x>\n", name, hSession);
}

std::string VexaEntryLine(const char* name)
{
    return std::string(name) + "\n";
}

std::string VexaLeaveText(QBOOL bSuccess, int32_t erc, const std::string& extra)
{
    return vexa::Format("       *Done <bSuccess=%d> <erc=%d>", bSuccess, erc) + extra + "\n";
}

namespace {

// The engine operation with every exception turned into a code.
QBOOL RunVexaOperation(const VexaOperation& op, int32_t& erc)
{
    QBOOL bSuccess = 0;
    CqStatus status;
    CqEngine* pEngine = CVexaEngApp::GetApp().GetEngine();
    // Without an engine the call fails and erc keeps its starting value, VEXA_ERC_INTERNAL in both
    // callers.
    if (!pEngine)
        return 0;
    try {
        // The start-up of the layers above the interview, on the first call.
        RegisterApiLayers();
        bSuccess = op(*pEngine, status) ? 1 : 0;
        // The code is taken from the status only on a normal return. After every catch except the
        // file one, erc keeps its starting value.
        erc = status.GetErc();
    } catch (const CFileException& e) {
        erc = VEXA_ERC_OPEN_DATA_FILE;
        WriteTrace("Exception: file %d %s\n", e.m_cause, e.what());
    } catch (const CException& e) {
        WriteTrace("Exception: %s\n", e.what());
    } catch (const std::bad_alloc&) {
        WriteTrace("Exception: out of memory\n");
    } catch (const std::exception& e) {
        WriteTrace("Exception: %s\n", e.what());
    } catch (...) {
        WriteTrace("Exception: unknown\n");
    }
    return bSuccess;
}

}  // namespace

QBOOL VexaExport(int32_t* pErc, const VexaTraceLine& entry, const VexaOperation& op, const VexaLeaveLine& leave)
{
    QBOOL bSuccess = 0;
    int32_t erc = VEXA_ERC_INTERNAL;
    try {
        const bool bTrace = IsTraceEnabled();
        if (bTrace && entry)
            Trace(entry());
        bSuccess = RunVexaOperation(op, erc);
        // pErc is written before the leaving line is built. If formatting that line throws, the
        // code is already stored.
        if (pErc)
            *pErc = erc;
        // The trace state is read again here, so a trace switched on or off during the operation
        // decides whether the leaving line is written.
        if (IsTraceEnabled()) {
            Trace(leave ? leave(bSuccess, erc) : VexaLeaveText(bSuccess, erc));
            // Running out of questions is an expected end, so it fails without the ERROR marker.
            if (!bSuccess && erc != VEXA_ERC_NO_MORE_QUESTIONS)
                Trace("**********ERROR**********\n");
        }
    } catch (...) {
        // Only the trace itself can get here (out of memory while formatting):
        // the result and the code stand.
        if (pErc)
            *pErc = erc;
    }
    return bSuccess;
}

QBOOL VexaExportUntraced(int32_t* pErc, const VexaOperation& op)
{
    int32_t erc = VEXA_ERC_INTERNAL;
    QBOOL bSuccess = 0;
    try {
        bSuccess = RunVexaOperation(op, erc);
    } catch (...) {
        bSuccess = 0;
    }
    if (pErc)
        *pErc = erc;
    return bSuccess;
}

QBOOL VexaSessionExport(int32_t* pErc, QHSESSION hSession, VexaActivity activity, const VexaTraceLine& entry,
                        const VexaSessionOperation& op, const VexaLeaveLine& leave, const VexaPrecheck& precheck)
{
    // The operation reaches the arguments through one pointer, small enough
    // for the function object to hold without a heap block of its own.
    struct Call {
        QHSESSION hSession;
        VexaActivity activity;
        const VexaSessionOperation& op;
        const VexaPrecheck& precheck;
    } const call{hSession, activity, op, precheck};
    return VexaExport(
        pErc, entry,
        [pCall = &call](CqEngine& engine, CqStatus& status) {
            if (pCall->precheck) {
                // The status is cleared before the precheck. The precheck runs before the handle
                // lookup, so its code wins over 101.
                status.Reset();
                if (!pCall->precheck(status))
                    return false;
            }
            return engine.WithSession(pCall->hSession, status, [pCall](CqSession& session, CqStatus& s) {
                if (pCall->activity == VexaActivity::Counts)
                    session.Activity().Touch();
                return pCall->op(session, s);
            });
        },
        leave);
}

// The exports of start-up, sessions, versions, languages and error texts.
// Each body is the frame around one engine operation.
#include <cstring>

#include "interview/CqEngine.h"
#include "interview/CqErrorMessages.h"
#include "services/CxTrace.h"
#include "platform/StringUtil.h"
#include "api/VexaExportFrame.h"
#include "vexa/vexaapi.h"

namespace {

std::string LogonLeaveLine(QBOOL bSuccess, int32_t erc, const QHSESSION* phSessionRet)
{
    // A null out pointer prints 0. After a failed logon, the line prints whatever the caller's
    // cell holds.
    return VexaLeaveText(bSuccess, erc, vexa::Format(" <hQSession=x%x>", phSessionRet ? *phSessionRet : 0u));
}

}  // namespace

extern "C" {

VEXAAPI QBOOL QInitialize(const QInitInfo* pInitInfo, int32_t* pErc)
{
    return VexaExport(
        pErc, [] { return VexaEntryLine("QInitialize"); },
        [&](CqEngine& engine, CqStatus& status) { return engine.Initialize(pInitInfo, status); });
}

VEXAAPI QBOOL QGetVersionInfo(QVersionInfo* pInfo, int32_t* pErc)
{
    return VexaExport(
        pErc, [] { return VexaEntryLine("QGetVersionInfo"); },
        [&](CqEngine& engine, CqStatus& status) { return engine.GetVersionInfo(pInfo, status); });
}

VEXAAPI QBOOL QGetLanguages(QLanguagesInfo* pInfo, int32_t* pErc)
{
    return VexaExport(
        pErc, [] { return VexaEntryLine("QGetLanguages"); },
        [&](CqEngine& engine, CqStatus& status) { return engine.GetLanguages(pInfo, status); });
}

VEXAAPI QBOOL QGetErrorMessage(int32_t* pErc, int32_t cbMessage, char* pszMessage)
{
    // The cell is the input here; without it there is no code to describe.
    const int32_t erc = pErc ? *pErc : 0;
    try {
        // Written directly, without the IsTraceEnabled check that VexaExport makes.
        WriteTrace("QGetErrorMessage <erc=%d>\n", erc);
        CqStatus status;
        status.SetErc(erc);
        CqErrorMessages::CopyText(CqErrorMessages::GetText(status), cbMessage, pszMessage);
        WriteTrace("%s", VexaLeaveText(1, erc).c_str());
    } catch (...) {
        // Out of memory while building the text: the buffer keeps what it got.
    }
    if (pErc)
        *pErc = erc;
    return 1;
}

VEXAAPI QBOOL QTerminate(int32_t* pErc)
{
    // No engine work is done: the call always reports success with code 0 and writes both lines
    // directly.
    WriteTrace("QTerminate\n");
    if (pErc)
        *pErc = VEXA_ERC_OK;
    WriteTrace("       *Done <bSuccess=1> <erc=0>\n");
    return 1;
}

VEXAAPI void* QMemCpy(void* pDest, const void* pSource, int32_t cbElement, int32_t iElement)
{
    // Null pointers, a negative size, or an index below -1 return null and copy nothing.
    if (!pDest || !pSource || cbElement < 0 || iElement < -1)
        return nullptr;
    const auto* pFrom = static_cast<const unsigned char*>(pSource);
    // Indexes 0 and -1 both copy from the start of the source. For example, cbElement 16 with
    // iElement 3 reads from byte 48.
    if (iElement > 0)
        pFrom += static_cast<size_t>(cbElement) * static_cast<size_t>(iElement);
    // memmove, so the source and destination may overlap.
    std::memmove(pDest, pFrom, static_cast<size_t>(cbElement));
    return pDest;
}

VEXAAPI QBOOL QLogon(QHSESSION* phQSessionRet, int32_t* pErc)
{
    // Passes a null logon text to Logon. The leaving line adds the new handle.
    return VexaExport(
        pErc, [] { return VexaEntryLine("QLogon"); },
        [&](CqEngine& engine, CqStatus& status) { return engine.Logon(nullptr, phQSessionRet, status); },
        [&](QBOOL b, int32_t erc) { return LogonLeaveLine(b, erc, phQSessionRet); });
}

VEXAAPI QBOOL QLogonEx(const char* pszLogon, QHSESSION* phQSessionRet, int32_t* pErc)
{
    // The logon text is a credential: the entry line carries the name alone.
    return VexaExport(
        pErc, [] { return VexaEntryLine("QLogonEx"); },
        [&](CqEngine& engine, CqStatus& status) { return engine.Logon(pszLogon, phQSessionRet, status); },
        [&](QBOOL b, int32_t erc) { return LogonLeaveLine(b, erc, phQSessionRet); });
}

VEXAAPI QBOOL QLogoff(QHSESSION hQSession, int32_t* pErc)
{
    return VexaExport(
        pErc, [&] { return VexaEntryLine("QLogoff", hQSession); },
        [&](CqEngine& engine, CqStatus& status) { return engine.Logoff(hQSession, status); });
}

VEXAAPI QBOOL QLogoffEx(QHSESSION hQSession, QBOOL bDiscard, int32_t* pErc)
{
    return VexaExport(
        pErc, [&] { return VexaEntryLine("QLogoffEx", hQSession); },
        [&](CqEngine& engine, CqStatus& status) { return engine.LogoffEx(hQSession, bDiscard == 1, status); });
}

VEXAAPI QBOOL QLogoffAll(int32_t* pErc)
{
    return VexaExport(
        pErc, [] { return VexaEntryLine("QLogoffAll"); },
        [&](CqEngine& engine, CqStatus& status) { return engine.LogoffAll(status); });
}

VEXAAPI QBOOL QGetInterviewDataSessionList(QSessionListInfo* pInfo, int32_t* pErc)
{
    return VexaExport(
        pErc, [] { return VexaEntryLine("QGetInterviewDataSessionList"); },
        [&](CqEngine& engine, CqStatus& status) { return engine.GetInterviewDataSessionList(pInfo, status); });
}

}  // extern "C"

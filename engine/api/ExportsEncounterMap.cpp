// The export that finds a session by its encounter id.
#include "interview/CqEngine.h"
#include "platform/StringUtil.h"
#include "api/VexaExportFrame.h"
#include "vexa/vexaapi.h"

extern "C" {

// The three lambdas handed to VexaExport are, in order, the entering trace line, the body run
// against the engine with a status to fill, and the leaving text built from the result and error
// code.
VEXAAPI QBOOL QGetSessionHandle(const QEncounterIdInfo* pInfo, QHSESSION* phQSessionRet, int32_t* pErc)
{
    return VexaExport(
        pErc,
        [&] {
            std::string domain, encounterId;
            // The fields are read only when the record's cbSize equals this build's struct size;
            // with a null or mismatched record both strings stay empty in the trace. The engine
            // still receives pInfo exactly as passed.
            if (pInfo && pInfo->cbSize == static_cast<int32_t>(sizeof(QEncounterIdInfo))) {
                // Each field is a fixed char array, so its full array size is given as the bound
                // for reading its text.
                domain = VexaFieldText(pInfo->szDomain, sizeof(pInfo->szDomain));
                encounterId = VexaFieldText(pInfo->szEncounterId, sizeof(pInfo->szEncounterId));
            }
            // The domain is the logon text of QLogonEx, a credential.
            return vexa::Format("QGetSessionHandle <Domain=%s> <EncounterId=%s>\n", domain.empty() ? "" : "***",
                                encounterId.c_str());
        },
        [&](CqEngine& engine, CqStatus& status) { return engine.GetSessionHandle(pInfo, phQSessionRet, status); },
        [&](QBOOL bSuccess, int32_t erc) {
            // The handle cell is read when the leaving line is built; a null cell prints 0.
            return VexaLeaveText(bSuccess, erc,
                                 vexa::Format(" <*phQSessionRet=x%x>", phQSessionRet ? *phQSessionRet : 0u));
        });
}

}  // extern "C"

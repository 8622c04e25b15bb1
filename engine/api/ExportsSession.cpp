// The exports of the patient, provider and employer records, the encounter
// records, the session properties, the client parameters and the language.
// Each body is the frame around one session operation.
#include <string>

#include "interview/CqEngine.h"
#include "interview/CqEncounterRecords.h"
#include "interview/CqProvider.h"
#include "interview/CqSession.h"
#include "interview/CqSessionProperties.h"
#include "platform/StringUtil.h"
#include "api/VexaExportFrame.h"
#include "vexa/vexaapi.h"

namespace {

// A few records' lines print the handle without the "x".
VexaTraceLine PlainHexLine(const char* name, QHSESSION h)
{
    // Unlike VexaEntryLine's "x%x", this prints the handle as bare hex. The lambda captures the
    // name pointer and the handle by value, so it outlives this function. The text is formatted
    // only when the frame calls the lambda, which it does only while the trace is on.
    return [name, h] { return vexa::Format("%s <hQSession=%x>\n", name, h); };
}

// Shared body of the three QSetProviderInfo exports. SetFrom is a pointer to the CqProvider member
// that reads the matching Info record. If an Info type and a member do not fit together, the call
// below fails to compile. The call does not count as session activity.
template <class Info, class SetFrom>
QBOOL SetProvider(int32_t* pErc, QHSESSION h, const char* name, const Info* pInfo, SetFrom setFrom)
{
    return VexaSessionExport(pErc, h, VexaActivity::DoesNotCount, PlainHexLine(name, h),
                             [&](CqSession& session, CqStatus& status) {
                                 CqProvider provider;
                                 // The record is parsed into a fresh local CqProvider first. When
                                 // parsing fails, SetProviderInfo is never reached and the
                                 // session's provider stays as it was. The call then fails with
                                 // whatever code the status holds.
                                 if (!(provider.*setFrom)(pInfo, status))
                                     return false;
                                 // Every provider record version ends in this same store on the
                                 // session properties.
                                 return session.Properties().SetProviderInfo(provider, status);
                             });
}

// Entry line for both QSetUserInfo exports. It captures the pointer rather than the record, so the
// record is read only when the frame formats the line. The frame does this before the operation
// runs, while the caller's record is still in place.
VexaTraceLine UserInfoLine(QHSESSION h, const QUserInfo* pInfo)
{
    return [h, pInfo] {
        // Only a record of the right size is read, and its text bounded.
        const bool bRead = pInfo && pInfo->cbSize == static_cast<int32_t>(sizeof(QUserInfo));
        // When bRead is false (a null pointer or a wrong cbSize), the line shows an empty name and
        // DOB 0:0:0. Otherwise the first name is read through VexaFieldText, bounded to one less
        // than the field's size.
        return vexa::Format("QSetUserInfo <hQSession=%x> <FirstName=%s> <DOB=%d:%d:%d>\n", h,
                            bRead ? VexaFieldText(pInfo->szFirstName, sizeof pInfo->szFirstName - 1).c_str() : "",
                            bRead ? pInfo->nMonthOfBirth : 0, bRead ? pInfo->nDayOfBirth : 0,
                            bRead ? pInfo->nYearOfBirth : 0);
    };
}

}  // namespace

extern "C" {

// --- patient -----------------------------------------------------------------

VEXAAPI QBOOL QSetUserInfo(QHSESSION hQSession, const QUserInfo* pInfo, int32_t* pErc)
{
    // The only difference from QSetUserInfoUtf8 is the false flag passed to SetUserInfo. Both
    // exports share UserInfoLine, which names QSetUserInfo, so their trace lines read the same.
    return VexaSessionExport(
        pErc, hQSession, VexaActivity::DoesNotCount, UserInfoLine(hQSession, pInfo),
        [&](CqSession& session, CqStatus& status) { return session.Properties().SetUserInfo(pInfo, false, status); });
}

// Passes true to SetUserInfo, so the record's texts are taken as UTF-8.
VEXAAPI QBOOL QSetUserInfoUtf8(QHSESSION hQSession, const QUserInfo* pInfo, int32_t* pErc)
{
    return VexaSessionExport(
        pErc, hQSession, VexaActivity::DoesNotCount, UserInfoLine(hQSession, pInfo),
        [&](CqSession& session, CqStatus& status) { return session.Properties().SetUserInfo(pInfo, true, status); });
}

// Fills the caller's record from the session; checks on pInfo are left to GetUserInfo. The entry
// line prints the handle without the "x".
VEXAAPI QBOOL QGetUserInfo(QHSESSION hQSession, QUserInfo* pInfo, int32_t* pErc)
{
    return VexaSessionExport(
        pErc, hQSession, VexaActivity::DoesNotCount, PlainHexLine("QGetUserInfo", hQSession),
        [&](CqSession& session, CqStatus& status) { return session.Properties().GetUserInfo(pInfo, status); });
}

VEXAAPI QBOOL QSetPatientSSN(QHSESSION hQSession, const char* pszSSN, int32_t* pErc)
{
    // The number is personal data: the line names the call only.
    return VexaSessionExport(
        pErc, hQSession, VexaActivity::DoesNotCount, VexaSessionLine("QSetPatientSSN", hQSession),
        [&](CqSession& session, CqStatus& status) { return session.Properties().SetPatientSSN(pszSSN, status); });
}

// Like the setter, the entry line names only the call and the handle. No leave line is passed, so
// the standard one is used and the returned number never reaches the trace.
VEXAAPI QBOOL QGetPatientSSN(QHSESSION hQSession, const char** ppszSSNRet, int32_t* pErc)
{
    return VexaSessionExport(
        pErc, hQSession, VexaActivity::DoesNotCount, VexaSessionLine("QGetPatientSSN", hQSession),
        [&](CqSession& session, CqStatus& status) { return session.Properties().GetPatientSSN(ppszSSNRet, status); });
}

// Takes nothing but the handle, and does not count as activity for the idle purge.
VEXAAPI QBOOL QDeidentifyPatient(QHSESSION hQSession, int32_t* pErc)
{
    return VexaSessionExport(
        pErc, hQSession, VexaActivity::DoesNotCount, VexaSessionLine("QDeidentifyPatient", hQSession),
        [&](CqSession& session, CqStatus& status) { return session.Properties().DeidentifyPatient(status); });
}

// --- provider and employer ---------------------------------------------------

VEXAAPI QBOOL QSetProviderInfo(QHSESSION hQSession, const QProviderInfo* pInfo, int32_t* pErc)
{
    // Version 1 of the record, read by SetFromProviderInfo.
    return SetProvider(pErc, hQSession, "QSetProviderInfo", pInfo, &CqProvider::SetFromProviderInfo);
}

VEXAAPI QBOOL QSetProviderInfo2(QHSESSION hQSession, const QProviderInfo2* pInfo, int32_t* pErc)
{
    // Version 2 of the record, read by SetFromProviderInfo2.
    return SetProvider(pErc, hQSession, "QSetProviderInfo2", pInfo, &CqProvider::SetFromProviderInfo2);
}

VEXAAPI QBOOL QSetProviderInfo3(QHSESSION hQSession, const QProviderInfo3* pInfo, int32_t* pErc)
{
    // Version 3 of the record, read by SetFromProviderInfo3.
    return SetProvider(pErc, hQSession, "QSetProviderInfo3", pInfo, &CqProvider::SetFromProviderInfo3);
}

// Only versions 2 and 3 of the provider record have getters among these exports.
VEXAAPI QBOOL QGetProviderInfo2(QHSESSION hQSession, QProviderInfo2* pInfo, int32_t* pErc)
{
    return VexaSessionExport(
        pErc, hQSession, VexaActivity::DoesNotCount, PlainHexLine("QGetProviderInfo2", hQSession),
        [&](CqSession& session, CqStatus& status) { return session.Properties().GetProviderInfo2(pInfo, status); });
}

VEXAAPI QBOOL QGetProviderInfo3(QHSESSION hQSession, QProviderInfo3* pInfo, int32_t* pErc)
{
    return VexaSessionExport(
        pErc, hQSession, VexaActivity::DoesNotCount, PlainHexLine("QGetProviderInfo3", hQSession),
        [&](CqSession& session, CqStatus& status) { return session.Properties().GetProviderInfo3(pInfo, status); });
}

// The name pointer goes to SetEmployerName unchecked, so a null name is handled there.
VEXAAPI QBOOL QSetEmployerName(QHSESSION hQSession, const char* pszName, int32_t* pErc)
{
    return VexaSessionExport(
        pErc, hQSession, VexaActivity::DoesNotCount, VexaSessionLine("QSetEmployerName", hQSession),
        [&](CqSession& session, CqStatus& status) { return session.Properties().SetEmployerName(pszName, status); });
}

// The returned pointer comes from GetEmployerName; this frame adds only the trace and the code.
VEXAAPI QBOOL QGetEmployerName(QHSESSION hQSession, const char** ppszNameRet, int32_t* pErc)
{
    return VexaSessionExport(pErc, hQSession, VexaActivity::DoesNotCount,
                             VexaSessionLine("QGetEmployerName", hQSession), [&](CqSession& session, CqStatus& status) {
                                 return session.Properties().GetEmployerName(ppszNameRet, status);
                             });
}

// --- encounter ----------------------------------------------------------------

VEXAAPI QBOOL QGetEncounterId(QHSESSION hQSession, QEncounterIdInfo* pInfo, int32_t* pErc)
{
    return VexaSessionExport(
        pErc, hQSession, VexaActivity::DoesNotCount, VexaSessionLine("QGetEncounterId", hQSession),
        [&](CqSession& session, CqStatus& status) { return session.Properties().GetEncounterIdInfo(pInfo, status); });
}

VEXAAPI QBOOL QGetEncounterSettings(QHSESSION hQSession, QEncounterSettingsInfo* pInfo, int32_t* pErc)
{
    return VexaSessionExport(pErc, hQSession, VexaActivity::DoesNotCount,
                             VexaSessionLine("QGetEncounterSettings", hQSession),
                             [&](CqSession& session, CqStatus& status) {
                                 return session.Properties().GetEncounterSettingsInfo(pInfo, status);
                             });
}

// The settings are parsed into a local CqEncounterSettings before the session is touched.
VEXAAPI QBOOL QSetEncounterSettings(QHSESSION hQSession, const QEncounterSettingsInfo* pInfo, int32_t* pErc)
{
    return VexaSessionExport(pErc, hQSession, VexaActivity::DoesNotCount,
                             VexaSessionLine("QSetEncounterSettings", hQSession),
                             [&](CqSession& session, CqStatus& status) {
                                 CqEncounterSettings settings;
                                 // When FromInfo rejects the record, the call fails and the
                                 // session's settings are left unchanged.
                                 if (!settings.FromInfo(pInfo, status))
                                     return false;
                                 return session.Properties().SetEncounterSettings(settings, status);
                             });
}

VEXAAPI QBOOL QGetEvisitStatus(QHSESSION hQSession, QEvisitStatusInfo* pInfo, int32_t* pErc)
{
    return VexaSessionExport(
        pErc, hQSession, VexaActivity::DoesNotCount, VexaSessionLine("QGetEvisitStatus", hQSession),
        [&](CqSession& session, CqStatus& status) { return session.Properties().GetEvisitStatusInfo(pInfo, status); });
}

// --- properties, client parameters, language ----------------------------------
// Property values never go into a line: one of them is the logon credential.

VEXAAPI QBOOL QGetSessionProperty(QHSESSION hQSession, const char* pszKey, const char** ppszValueRet, int32_t* pErc)
{
    // Neither the key nor the returned value appears in the entry line.
    return VexaSessionExport(pErc, hQSession, VexaActivity::DoesNotCount,
                             VexaSessionLine("QGetSessionProperty", hQSession),
                             [&](CqSession& session, CqStatus& status) {
                                 return session.Properties().GetSessionProperty(pszKey, ppszValueRet, status);
                             });
}

VEXAAPI QBOOL QSetSessionProperty(QHSESSION hQSession, const char* pszKey, const char* pszValue, int32_t* pErc)
{
    return VexaSessionExport(pErc, hQSession, VexaActivity::DoesNotCount,
                             VexaSessionLine("QSetSessionProperty", hQSession),
                             [&](CqSession& session, CqStatus& status) {
                                 // This check runs inside the session frame, so an unknown handle
                                 // still answers 101 before a null key or value answers
                                 // VEXA_ERC_MISSING. The && stops SetSessionProperty from ever
                                 // seeing a null pointer.
                                 return VexaCheck(pszKey != nullptr && pszValue != nullptr, VEXA_ERC_MISSING, status) &&
                                        session.Properties().SetSessionProperty(pszKey, pszValue, status);
                             });
}

VEXAAPI QBOOL QSetSessionPropertyUtf8(QHSESSION hQSession, const char* pszKey, const char* pszValue, int32_t cbValue,
                                      int32_t* pErc)
{
    return VexaSessionExport(
        pErc, hQSession, VexaActivity::DoesNotCount, VexaSessionLine("QSetSessionPropertyUtf8", hQSession),
        [&](CqSession& session, CqStatus& status) {
            // A negative length fails with VEXA_ERC_MISSING; a length of zero passes this check.
            return VexaCheck(pszKey != nullptr && pszValue != nullptr && cbValue >= 0, VEXA_ERC_MISSING, status) &&
                   session.Properties().SetSessionPropertyUtf8(pszKey, pszValue, cbValue, status);
        });
}

VEXAAPI QBOOL QDeleteSessionProperty(QHSESSION hQSession, const char* pszKey, int32_t* pErc)
{
    return VexaSessionExport(pErc, hQSession, VexaActivity::DoesNotCount,
                             VexaSessionLine("QDeleteSessionProperty", hQSession),
                             [&](CqSession& session, CqStatus& status) {
                                 // Unlike the two setters, this export makes no null check of its
                                 // own, so a null key is left to DeleteSessionProperty.
                                 return session.Properties().DeleteSessionProperty(pszKey, status);
                             });
}

VEXAAPI QBOOL QGetClientParameters(QHSESSION hQSession, int32_t* pdwParamsRet, int32_t* pErc)
{
    return VexaSessionExport(pErc, hQSession, VexaActivity::DoesNotCount,
                             VexaSessionLine("QGetClientParameters", hQSession),
                             [&](CqSession& session, CqStatus& status) {
                                 // Writes the parameters into the caller's cell; checks on the
                                 // pointer are left to GetClientParameters.
                                 return session.Properties().GetClientParameters(pdwParamsRet, status);
                             });
}

VEXAAPI QBOOL QSetClientParameters(QHSESSION hQSession, int32_t dwParams, int32_t* pErc)
{
    return VexaSessionExport(
        pErc, hQSession, VexaActivity::DoesNotCount, VexaSessionLine("QSetClientParameters", hQSession),
        [&](CqSession& session, CqStatus& status) {
            // The cast keeps the bit pattern, so every flag bit passes through. For example, -1
            // arrives as 0xFFFFFFFF.
            return session.Properties().SetClientParameters(static_cast<uint32_t>(dwParams), status);
        });
}

VEXAAPI QBOOL QSetLanguage(QHSESSION hQSession, uint16_t wLangId, int32_t* pErc)
{
    // Does not count as activity for the idle purge. Any range check of wLangId is left to
    // SetLanguage.
    return VexaSessionExport(
        pErc, hQSession, VexaActivity::DoesNotCount, VexaSessionLine("QSetLanguage", hQSession),
        [&](CqSession& session, CqStatus& status) { return session.Properties().SetLanguage(wLangId, status); });
}

}  // extern "C"

// One level of a table-of-contents tree for the session's patient and
// specialty filter, as the records QGetTOCItems and QGetTOCItems2 hand out.
#include "interview/CqSessionTOC.h"

#include "interview/CqSession.h"
#include "interview/CqSessionLookup.h"
#include "interview/CqSessionRecords.h"
#include "kbfiles/CqDataFile.h"
#include "platform/StringUtil.h"
#include "services/CqStatus.h"

namespace {

constexpr const char* kTOCNurseTop = "TOCNurseTop";
constexpr const char* kTOCPatientTop = "TOCPatientTop";

}  // namespace

CqSessionTOC::CqSessionTOC(CqSession& session) : m_session(session)
{
    m_arrTOC.SetOwnsElements(false);
}

bool CqSessionTOC::BuildTOCLevel(std::string startAt, int32_t nReaderType, CqStatus& status)
{
    // An empty start picks the top by reader type: types 1, 2 and 4 start at kTOCNurseTop, any
    // other type (for example 3) at kTOCPatientTop.
    if (startAt.empty())
        startAt = nReaderType == 1 || nReaderType == 2 || nReaderType == 4 ? kTOCNurseTop : kTOCPatientTop;
    // The list is emptied before anything can fail, so a failed build leaves an empty level rather
    // than the records of the last one.
    m_arrTOC.FreeOutput();
    m_arrTOC.RemoveAll();
    const CqDataFile* pData = m_session.GetDataFile();
    if (pData == nullptr || pData->GetProperties() == nullptr) {
        status.SetErc(VEXA_ERC_TOC_START);
        return false;
    }
    CqTOCItem* pStart = nullptr;
    CqTOCItemPtrArray* pTree = nullptr;
    if (!pData->GetTOCItemFromProperty(startAt, nReaderType, &pStart, status) ||
        !pData->GetTOCItems(nReaderType, &pTree, status) || pTree == nullptr)
        return false;
    // The two top names match in any letter case, whether the caller gave them or the default
    // above chose them.
    const bool bTop = vexa::EqualsNoCase(startAt, kTOCNurseTop) || vexa::EqualsNoCase(startAt, kTOCPatientTop);
    int32_t nMonth = 0;
    int32_t nDay = 0;
    int32_t nYear = 0;
    m_session.Records().GetUser().GetDateOfBirth(&nMonth, &nDay, &nYear);
    // The earliest date of birth the patient record takes shows every age.
    const bool bAnyAge = nYear == CqUser::kFirstYear && nMonth == 1 && nDay == 1;
    // Items of the level under pStart are appended to m_arrTOC, filtered by user, age switch and
    // the specialty filter ids; the list does not own them.
    pTree->GetLevelItems(pStart, m_session.Records().GetUser(), bAnyAge, m_session.Lookup().GetSpecialtyFilterIds(),
                         bTop, m_arrTOC);
    return true;
}

bool CqSessionTOC::GetTOCItems(const std::string& startAt, int32_t nReaderType, int32_t* pcItemsRet,
                               const QTOCItemInfo** ppItemsRet, CqStatus& status)
{
    status.Reset();
    if (pcItemsRet == nullptr) {
        status.SetErc(VEXA_ERC_ITEM_COUNT_NULL);
        return false;
    }
    if (ppItemsRet == nullptr) {
        status.SetErc(VEXA_ERC_ITEM_ARRAY_NULL);
        return false;
    }
    // A table of contents is only built for a user whose date of birth is set, since the age
    // filter needs it.
    if (!m_session.Records().GetUser().IsDOBSet()) {
        status.SetErc(VEXA_ERC_NO_USER);
        return false;
    }
    *pcItemsRet = 0;
    *ppItemsRet = nullptr;
    if (!BuildTOCLevel(startAt, nReaderType, status))
        return false;
    // The records handed out come from m_arrTOC, so they last until the next build through this
    // object.
    return m_arrTOC.FillItemInfos(status, pcItemsRet, ppItemsRet);
}

bool CqSessionTOC::GetTOCItems2(const std::string& startAt, const std::string& readerType, int32_t* pcItemsRet,
                                const QTOCItemInfo2** ppItemsRet, CqStatus& status)
{
    status.Reset();
    // The reader type string is compared without case: "Nurse", "Doctor" and "Provider" build with
    // type 2, any other string, empty included, with type 3.
    const bool bNurse = vexa::EqualsNoCase(readerType, "Nurse") || vexa::EqualsNoCase(readerType, "Doctor") ||
                        vexa::EqualsNoCase(readerType, "Provider");
    if (!m_session.Records().GetUser().IsDOBSet()) {
        status.SetErc(VEXA_ERC_NO_USER);
        return false;
    }
    if (!BuildTOCLevel(startAt, bNurse ? 2 : 3, status))
        return false;
    if (pcItemsRet == nullptr) {
        status.SetErc(VEXA_ERC_ITEM_COUNT_NULL);
        return false;
    }
    if (ppItemsRet == nullptr) {
        status.SetErc(VEXA_ERC_ITEM_ARRAY_NULL);
        return false;
    }
    *pcItemsRet = 0;
    *ppItemsRet = nullptr;
    // The nurse and patient flags are always opposite, so exactly one view of each item is filled.
    return m_arrTOC.FillItemInfos2(bNurse, !bNurse, pcItemsRet, ppItemsRet, status);
}

/*
 * Keeps the fields both category generations share: clearing and setting them, the detail level
 * next to the base level it is compared with, and per-level question counts. It also exports a
 * record into a QCategoryInfo, and stores and loads the shared archive layout by schema.
 * StoreShared writes the version word itself, while LoadShared expects the caller to have read it
 * already. Also splits detail-level settings text into name and value pairs.
 */
#include "model/CqQSetCategoryRecord.h"

#include <algorithm>

#include "platform/ArchiveWords.h"
#include "platform/CArchive.h"
#include "services/CqStatus.h"
#include "platform/StringUtil.h"
#include "vexa/vexaapi.h"
#include "services/CqRecordCheck.h"

namespace {

}  // namespace

void CqQSetCategoryRecord::ClearShared()
{
    m_id = -1;
    m_idParent = -1;
    m_fValue = 0.0f;
    m_strTitle.clear();
    m_strTag.clear();
    m_nLevel = 0;
    m_lData = 0;
    m_bHPI = m_bHPIHeading = m_bROS = m_bHistory = m_bRiskFactors = false;
    m_strData.clear();
    // Level 10 and an equal base level, so a cleared category never appears in the settings text.
    m_nDetailLevel = 10;
    m_bInSettings = false;
    std::fill(std::begin(m_rgnQuestions), std::end(m_rgnQuestions), 0);
    std::fill(std::begin(m_rgnSubQuestions), std::end(m_rgnSubQuestions), 0);
    m_strShortName.clear();
    m_oid.Clear();
    m_nBaseDetailLevel = m_nDetailLevel;
}

void CqQSetCategoryRecord::SetShared(int32_t id, int32_t idParent, float fValue, const std::string& strTitle,
                                     const std::string& strTag, const std::string& strShortName, int32_t nLevel,
                                     int32_t lData, int32_t nDetailLevel, bool bInSettings, bool bFlag1, bool bFlag2,
                                     bool bFlag3, bool bFlag4, bool bFlag5, const std::string& strData)
{
    m_id = id;
    m_idParent = idParent;
    m_fValue = fValue;
    m_strTitle = strTitle;
    m_strTag = strTag;
    m_strShortName = strShortName;
    m_nLevel = nLevel;
    m_lData = lData;
    m_nDetailLevel = nDetailLevel;
    // The base level follows whatever is set here, unchecked, unlike SetDetailLevel, which leaves
    // the base level alone.
    m_nBaseDetailLevel = nDetailLevel;
    m_bInSettings = bInSettings;
    m_bHPI = bFlag1;
    m_bHPIHeading = bFlag2;
    m_bROS = bFlag3;
    m_bHistory = bFlag4;
    m_bRiskFactors = bFlag5;
    m_strData = strData;
}

void CqQSetCategoryRecord::SetDetailLevel(int32_t nLevel)
{
    // The unsigned cast folds both bounds into one test: -1 becomes 4294967295, which is above 10
    // and ignored.
    if (static_cast<uint32_t>(nLevel) <= 10u)
        m_nDetailLevel = nLevel;
}

void CqQSetCategoryRecord::AddQuestionCount(int32_t nLevel, int32_t n)
{
    if (nLevel < 1 || nLevel > kCountLevels)
        return;
    // Counts are cumulative. A question at level 3 with n 2 adds 2 to slots 2 through 9, so slot i
    // holds questions at level i+1 or lower. Levels outside 1 to 10 are ignored.
    for (int32_t i = nLevel - 1; i < kCountLevels; ++i)
        m_rgnQuestions[i] += n;
}

void CqQSetCategoryRecord::AddSubQuestionCounts(const CqQSetCategoryRecord& other)
{
    // Only the other record's own counts are added, not its sub counts.
    for (int32_t i = 0; i < kCountLevels; ++i)
        m_rgnSubQuestions[i] += other.m_rgnQuestions[i];
}

void CqQSetCategoryRecord::GetQuestionCounts(int32_t n, int32_t* pOwn, int32_t* pSub) const
{
    // Copies at most 10 slots; n of zero or less copies nothing, and either pointer may be null.
    const int32_t nCopy = std::min(n, kCountLevels);
    for (int32_t i = 0; i < nCopy; ++i) {
        if (pOwn != nullptr)
            pOwn[i] = m_rgnQuestions[i];
        if (pSub != nullptr)
            pSub[i] = m_rgnSubQuestions[i];
    }
}

bool CqQSetCategoryRecord::FillQCategoryInfo(QCategoryInfo* pInfo, CqStatus& status) const
{
    // When the check fails, pInfo is left unfilled and the status carries the null or size error.
    if (!CheckRecord(pInfo, VEXA_ERC_CATEGORY_INFO_NULL, VEXA_ERC_CATEGORY_INFO_SIZE, status))
        return false;
    pInfo->nLevel = m_nLevel;
    pInfo->idQCategory = m_id;
    pInfo->idParent = m_idParent;
    pInfo->fValue = m_fValue;
    pInfo->dwDetailLevel = static_cast<uint32_t>(m_nDetailLevel);
    pInfo->bFlag = m_bInSettings ? 1 : 0;
    vexa::CopyToField(pInfo->szTitle, sizeof(pInfo->szTitle), m_strTitle);
    return true;
}

void CqQSetCategoryRecord::StoreShared(CArchive& ar, uint32_t nVersion)
{
    // The order here must match LoadShared field for field; flags travel as 32-bit words.
    ar << nVersion << m_id << m_idParent << m_fValue << m_strTitle << m_nLevel << m_strTag << m_lData;
    vexa::WriteFlag32(ar, m_bHPI);
    vexa::WriteFlag32(ar, m_bHPIHeading);
    vexa::WriteFlag32(ar, m_bROS);
    vexa::WriteFlag32(ar, m_bHistory);
    vexa::WriteFlag32(ar, m_bRiskFactors);
    ar << m_strData << m_nDetailLevel;
    vexa::WriteFlag32(ar, m_bInSettings);
    ar << m_strShortName;
    m_oid.Serialize(ar);
}

void CqQSetCategoryRecord::LoadShared(CArchive& ar, uint32_t nSchema)
{
    ar >> m_id >> m_idParent >> m_fValue >> m_strTitle >> m_nLevel >> m_strTag >> m_lData;
    m_bHPI = vexa::ReadFlag32(ar);
    m_bHPIHeading = vexa::ReadFlag32(ar);
    m_bROS = vexa::ReadFlag32(ar);
    m_bHistory = vexa::ReadFlag32(ar);
    // Schema 3 added risk factors, 4 the detail level and settings flag, 5 the short name and 6
    // the OID. Absent risk factors read as false; other absent fields keep their current values.
    m_bRiskFactors = nSchema >= 3 ? vexa::ReadFlag32(ar) : false;
    ar >> m_strData;
    if (nSchema >= 4) {
        ar >> m_nDetailLevel;
        m_bInSettings = vexa::ReadFlag32(ar);
    }
    if (nSchema >= 5)
        ar >> m_strShortName;
    if (nSchema >= 6)
        m_oid.Serialize(ar);
    // For schemas below 4 the base level becomes the detail level the object already had.
    m_nBaseDetailLevel = m_nDetailLevel;
}

std::vector<std::pair<std::string, std::string>> SplitDetailLevelSettings(const std::string& text)
{
    std::vector<std::pair<std::string, std::string>> out;
    for (const std::string& raw : vexa::Tokenize(text, "|")) {
        const std::string piece = vexa::Trim(raw);
        if (piece.empty())
            continue;  // a blank piece says nothing; the settings after it still count
        // Leading "=" signs are skipped and the name ends at the next one. "==A=5" gives ("A",
        // "5"), "A=5=6" gives value "5=6", and a piece without "=" has an empty value and is
        // dropped.
        size_t nStart = piece.find_first_not_of('=');
        if (nStart == std::string::npos)
            continue;
        size_t nEq = piece.find('=', nStart);
        std::string name = vexa::Trim(
            std::string_view(piece).substr(nStart, nEq == std::string::npos ? std::string::npos : nEq - nStart));
        std::string value =
            nEq == std::string::npos ? std::string() : vexa::Trim(std::string_view(piece).substr(nEq + 1));
        if (name.empty() || value.empty())
            continue;
        out.emplace_back(std::move(name), std::move(value));
    }
    return out;
}

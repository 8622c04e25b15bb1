#include "CqQSetCategoryV2.h"

#include <algorithm>
#include <unordered_map>

#include "CArchive.h"
#include "CqQSetCategory.h"
#include "CqStatus.h"
#include "Exceptions.h"
#include "StringUtil.h"

IMPLEMENT_SERIAL(CqQSetCategoryV2, CObject, CqQSetCategoryV2::kVersion)
IMPLEMENT_SERIAL(CqQSetCategoryV2PtrArray, CObject, CqQSetCategoryV2PtrArray::kVersion)

namespace {

constexpr int32_t kErcInfoNull = 156;
constexpr int32_t kErcInfoSize = 157;

bool ReadFlag(CArchive& ar)
{
    uint32_t n = 0;
    ar >> n;
    return n == 1;
}

void WriteFlag(CArchive& ar, bool b)
{
    ar << static_cast<uint32_t>(b ? 1 : 0);
}

}  // namespace

CqQSetCategoryV2::CqQSetCategoryV2()
{
    Clear();
}

CqQSetCategoryV2::CqQSetCategoryV2(const CqQSetCategoryV2& other) : CObject()
{
    Clear();
    *this = other;
}

CqQSetCategoryV2& CqQSetCategoryV2::operator=(const CqQSetCategoryV2& other)
{
    if (this == &other)
        return *this;
    m_id = other.m_id;
    m_idParent = other.m_idParent;
    m_fValue = other.m_fValue;
    m_strTitle = other.m_strTitle;
    m_strTag = other.m_strTag;
    m_nLevel = other.m_nLevel;
    m_lData = other.m_lData;
    m_bHPI = other.m_bHPI;
    m_bHPIHeading = other.m_bHPIHeading;
    m_bROS = other.m_bROS;
    m_bHistory = other.m_bHistory;
    m_bRiskFactors = other.m_bRiskFactors;
    m_strData = other.m_strData;
    m_nDetailLevel = other.m_nDetailLevel;
    m_bInSettings = other.m_bInSettings;
    std::copy(std::begin(other.m_rgnQuestions), std::end(other.m_rgnQuestions), std::begin(m_rgnQuestions));
    std::copy(std::begin(other.m_rgnSubQuestions), std::end(other.m_rgnSubQuestions), std::begin(m_rgnSubQuestions));
    m_strShortName = other.m_strShortName;
    m_oid = other.m_oid;
    m_lExtra = other.m_lExtra;
    m_nBaseDetailLevel = other.m_nBaseDetailLevel;
    return *this;
}

void CqQSetCategoryV2::Clear()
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
    m_nDetailLevel = 10;
    m_bInSettings = false;
    std::fill(std::begin(m_rgnQuestions), std::end(m_rgnQuestions), 0);
    std::fill(std::begin(m_rgnSubQuestions), std::end(m_rgnSubQuestions), 0);
    m_strShortName.clear();
    m_oid.Clear();
    m_lExtra = -1;
    m_nBaseDetailLevel = m_nDetailLevel;
}

void CqQSetCategoryV2::Set(int32_t id, int32_t idParent, float fValue, const std::string& strTitle,
                           const std::string& strTag, const std::string& strShortName, int32_t lExtra, int32_t nLevel,
                           int32_t lData, int32_t nDetailLevel, bool bInSettings, bool bFlag1, bool bFlag2,
                           bool bFlag3, bool bFlag4, bool bFlag5, const std::string& strData)
{
    m_id = id;
    m_idParent = idParent;
    m_fValue = fValue;
    m_strTitle = strTitle;
    m_strTag = strTag;
    m_strShortName = strShortName;
    m_lExtra = lExtra;
    m_nLevel = nLevel;
    m_lData = lData;
    m_nDetailLevel = nDetailLevel;
    m_nBaseDetailLevel = nDetailLevel;
    m_bInSettings = bInSettings;
    m_bHPI = bFlag1;
    m_bHPIHeading = bFlag2;
    m_bROS = bFlag3;
    m_bHistory = bFlag4;
    m_bRiskFactors = bFlag5;
    m_strData = strData;
}

void CqQSetCategoryV2::SetDetailLevel(int32_t nLevel)
{
    if (static_cast<uint32_t>(nLevel) <= 10u)
        m_nDetailLevel = nLevel;
}

void CqQSetCategoryV2::AddQuestionCount(int32_t nLevel, int32_t n)
{
    if (nLevel < 1 || nLevel > kCountLevels)
        return;
    for (int32_t i = nLevel - 1; i < kCountLevels; ++i)
        m_rgnQuestions[i] += n;
}

void CqQSetCategoryV2::AddSubQuestionCounts(const CqQSetCategoryV2& other)
{
    for (int32_t i = 0; i < kCountLevels; ++i)
        m_rgnSubQuestions[i] += other.m_rgnQuestions[i];
}

void CqQSetCategoryV2::GetQuestionCounts(int32_t n, int32_t* pOwn, int32_t* pSub) const
{
    const int32_t nCopy = std::min(n, kCountLevels);
    for (int32_t i = 0; i < nCopy; ++i) {
        if (pOwn != nullptr)
            pOwn[i] = m_rgnQuestions[i];
        if (pSub != nullptr)
            pSub[i] = m_rgnSubQuestions[i];
    }
}

bool CqQSetCategoryV2::FillQCategoryInfo(QCategoryInfo* pInfo, CqStatus& status) const
{
    status.Reset();
    if (pInfo == nullptr) {
        status.SetErc(kErcInfoNull);
        return false;
    }
    if (pInfo->cbSize != static_cast<int32_t>(sizeof(QCategoryInfo))) {
        status.SetErc(kErcInfoSize);
        return false;
    }
    pInfo->nLevel = m_nLevel;
    pInfo->idQCategory = m_id;
    pInfo->idParent = m_idParent;
    pInfo->fValue = m_fValue;
    pInfo->dwDetailLevel = static_cast<uint32_t>(m_nDetailLevel);
    pInfo->bFlag = m_bInSettings ? 1 : 0;
    vexa::CopyToField(pInfo->szTitle, sizeof(pInfo->szTitle), m_strTitle);
    return true;
}

void CqQSetCategoryV2::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kVersion << m_id << m_idParent << m_fValue << m_strTitle << m_nLevel << m_strTag << m_lData;
        WriteFlag(ar, m_bHPI);
        WriteFlag(ar, m_bHPIHeading);
        WriteFlag(ar, m_bROS);
        WriteFlag(ar, m_bHistory);
        WriteFlag(ar, m_bRiskFactors);
        ar << m_strData << m_nDetailLevel;
        WriteFlag(ar, m_bInSettings);
        ar << m_strShortName;
        m_oid.Serialize(ar);
        ar << m_lExtra;
        return;
    }
    uint32_t nSchema = 0;
    ar >> nSchema;
    if (nSchema != kVersion)
        ar.ThrowArchive(CArchiveException::badSchema);
    CqQSetCategoryV2 tmp(*this);
    ar >> tmp.m_id >> tmp.m_idParent >> tmp.m_fValue >> tmp.m_strTitle >> tmp.m_nLevel >> tmp.m_strTag >> tmp.m_lData;
    tmp.m_bHPI = ReadFlag(ar);
    tmp.m_bHPIHeading = ReadFlag(ar);
    tmp.m_bROS = ReadFlag(ar);
    tmp.m_bHistory = ReadFlag(ar);
    tmp.m_bRiskFactors = ReadFlag(ar);
    ar >> tmp.m_strData >> tmp.m_nDetailLevel;
    tmp.m_bInSettings = ReadFlag(ar);
    ar >> tmp.m_strShortName;
    tmp.m_oid.Serialize(ar);
    ar >> tmp.m_lExtra;
    tmp.m_nBaseDetailLevel = tmp.m_nDetailLevel;
    *this = tmp;
}

bool CqQSetCategoryV2PtrArray::Lookup(int32_t id, CqQSetCategoryV2*& p) const
{
    const int32_t n = IndexOfId(id);
    if (n < 0)
        return false;
    p = m_arr[static_cast<size_t>(n)];
    return true;
}

bool CqQSetCategoryV2PtrArray::FindByTitle(const std::string& text, CqQSetCategoryV2*& pFound) const
{
    for (CqQSetCategoryV2* p : m_arr) {
        if (p != nullptr && p->GetTitle() == text) {
            pFound = p;
            return true;
        }
    }
    return false;
}

CqQSetCategoryV2* CqQSetCategoryV2PtrArray::FindByShortName(const std::string& text) const
{
    for (CqQSetCategoryV2* p : m_arr)
        if (p != nullptr && p->GetShortName() == text)
            return p;
    return nullptr;
}

bool CqQSetCategoryV2PtrArray::GetQCategoryItems(int32_t* pCount, QCategoryInfo** ppItems, CqStatus& status)
{
    status.Reset();
    if (pCount != nullptr)
        *pCount = 0;
    if (ppItems != nullptr)
        *ppItems = nullptr;
    if (m_arr.empty())
        return true;
    m_infoBuffer.assign(m_arr.size(), QCategoryInfo{});
    bool bResult = true;
    for (size_t i = 0; i < m_arr.size(); ++i) {
        m_infoBuffer[i].cbSize = static_cast<int32_t>(sizeof(QCategoryInfo));
        if (m_arr[i] != nullptr)
            bResult = m_arr[i]->FillQCategoryInfo(&m_infoBuffer[i], status);
    }
    if (pCount != nullptr)
        *pCount = static_cast<int32_t>(m_infoBuffer.size());
    if (ppItems != nullptr)
        *ppItems = m_infoBuffer.data();
    return bResult;
}

bool CqQSetCategoryV2PtrArray::FreeQCategoryItems(CqStatus& status)
{
    status.Reset();
    m_infoBuffer.clear();
    m_infoBuffer.shrink_to_fit();
    return true;
}

std::string CqQSetCategoryV2PtrArray::GetDetailLevelSettings() const
{
    std::string text;
    for (const CqQSetCategoryV2* p : m_arr) {
        if (p == nullptr || !p->IsInSettings() || p->GetId() == CqQSetCategoryV2::kRootId ||
            p->GetDetailLevel() == p->GetBaseDetailLevel())
            continue;
        if (!text.empty())
            text += '|';
        text += p->GetShortName() + "=" + vexa::FormatInt(p->GetDetailLevel());
    }
    return text;
}

void CqQSetCategoryV2PtrArray::ApplyDetailLevelSettings(const std::string& text)
{
    std::unordered_map<std::string, CqQSetCategoryV2*> byShortName;
    for (CqQSetCategoryV2* p : m_arr)
        if (p != nullptr)
            byShortName[p->GetShortName()] = p;
    for (const auto& [name, value] : SplitDetailLevelSettings(text)) {
        const int32_t nLevel = vexa::ToInt32(value);
        if (name == "All_Categories") {
            for (CqQSetCategoryV2* p : m_arr)
                if (p != nullptr)
                    p->SetDetailLevel(nLevel);
            continue;
        }
        auto it = byShortName.find(name);
        if (it != byShortName.end())
            it->second->SetDetailLevel(nLevel);
    }
}

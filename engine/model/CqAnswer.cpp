/*
 * Implements an answer data item: an id, a category number, a text and a map from field ids to
 * entered values that can be merged into text. Categories can be set from full names or short
 * codes. The answer copies itself into caller-supplied API records after checking their size. It
 * serializes in two versions, where version 2 adds the field values. The owning array finds
 * answers by category and by text compared without regard to letter case.
 */
#include "model/CqAnswer.h"

#include <cstring>
#include <vector>

#include "platform/CArchive.h"
#include "services/CqStatus.h"
#include "services/CxTrace.h"
#include "platform/StringUtil.h"
#include "vexa/vexaapi.h"
#include "services/CqRecordCheck.h"

IMPLEMENT_SERIAL(CqAnswer, CqDataItem, CqAnswer::kVersion | VERSIONABLE_SCHEMA)
IMPLEMENT_SERIAL(CqAnswerPtrArray, CObject, CqAnswerPtrArray::kVersion)

namespace {

// Shown for each placeholder whose value is missing or empty.
constexpr const char* kNotEntered = "(not entered)";

struct CategoryWord {
    const char* pszWord;
    int32_t lCategory;
};

// Full category names accepted by CategoryFromName, matched ignoring letter case.
constexpr CategoryWord kCategoryWords[] = {
    {"Positive", CqAnswer::catPositive},
    {"NegativeDenied", CqAnswer::catNegativeDenied},
    {"Sometimes", CqAnswer::catSometimes},
    {"DontKnow", CqAnswer::catDontKnow},
    {"NotApplicable", CqAnswer::catNotApplicable},
    {"Skipped", CqAnswer::catSkipped},
    {"NegativeReported", CqAnswer::catNegativeReported},
};

// Short codes used by SetCategoryCode; only these four categories have a code.
constexpr CategoryWord kCategoryCodes[] = {
    {"P", CqAnswer::catPositive},
    {"ND", CqAnswer::catNegativeDenied},
    {"NR", CqAnswer::catNegativeReported},
    {"NA", CqAnswer::catNotApplicable},
};

// Parses "[digits]" at text[i]; returns the length of the placeholder (0
// when there is none there) and the field id, or -1 when the digits are not
// the plain decimal form of a 32-bit id (leading zeros, too many digits).
size_t MatchPlaceholder(const std::string& text, size_t i, int64_t& idField)
{
    // Trace for "[12]" at i 0: j stops at 3 on ']', nDigits is 2, idField becomes 12 and the
    // length 4 is returned.
    size_t j = i + 1;
    while (j < text.size() && text[j] >= '0' && text[j] <= '9')
        ++j;
    // No digits, text that ends in digits, or any other character after them means no placeholder,
    // so "[]" and "[12" stay plain text.
    if (j == i + 1 || j >= text.size() || text[j] != ']')
        return 0;
    const size_t nDigits = j - i - 1;
    idField = -1;
    // "[012]" and an 11-digit id still match and are consumed, but with id -1, so they turn into
    // the not-entered text.
    if (nDigits <= 10 && (text[i + 1] != '0' || nDigits == 1)) {
        int64_t v = 0;
        for (size_t k = i + 1; k < j; ++k)
            v = v * 10 + (text[k] - '0');
        // Ten digits always fit in int64, so this check catches the values 2147483648 to
        // 9999999999.
        if (v <= INT32_MAX)
            idField = v;
    }
    return j - i + 1;
}

}  // namespace

CqAnswer::CqAnswer()
{
    Clear();
}

CqAnswer::CqAnswer(const CqAnswer& other) : CqDataItem()
{
    Clear();
    Copy(other);
}

CqAnswer& CqAnswer::operator=(const CqAnswer& other)
{
    if (this != &other)
        Copy(other);
    return *this;
}

void CqAnswer::Clear()
{
    m_id = -1;
    // A new or cleared answer defaults to not applicable.
    m_lCategory = catNotApplicable;
    m_strText.clear();
    m_mapFieldValues.RemoveAll();
}

void CqAnswer::Copy(const CqAnswer& other)
{
    m_id = other.m_id;
    m_lCategory = other.m_lCategory;
    m_strText = other.m_strText;
    // The map is emptied first so that field values of the previous answer do not survive
    // alongside the copied ones.
    m_mapFieldValues.RemoveAll();
    other.m_mapFieldValues.ForEach(
        [this](const int32_t& idField, const std::string& strValue) { m_mapFieldValues.SetAt(idField, strValue); });
}

void CqAnswer::Set(int32_t id, int32_t lCategory, const std::string& strText)
{
    m_id = id;
    m_lCategory = lCategory;
    m_strText = strText;
    // Set also discards all field values.
    m_mapFieldValues.RemoveAll();
}

void CqAnswer::SetCategoryCode(const std::string& strCode)
{
    // An unknown code leaves the category unchanged and reports nothing.
    for (const CategoryWord& code : kCategoryCodes) {
        if (vexa::EqualsNoCase(strCode, code.pszWord)) {
            m_lCategory = code.lCategory;
            return;
        }
    }
}

bool CqAnswer::CategoryFromName(const std::string& strWord, int32_t& lCategoryRet)
{
    for (const CategoryWord& word : kCategoryWords) {
        if (vexa::EqualsNoCase(strWord, word.pszWord)) {
            lCategoryRet = word.lCategory;
            return true;
        }
    }
    return false;
}

bool CqAnswer::IsEqual(const CqAnswer& other) const
{
    // Id and field values are ignored, and the text comparison ignores letter case.
    return m_lCategory == other.m_lCategory && vexa::EqualsNoCase(m_strText, other.m_strText);
}

void CqAnswer::SetFieldText(int32_t idField, const std::string& strValue)
{
    // Values are stored trimmed, so " 5 " is kept as "5", and a blank value becomes empty, which
    // FillFieldValues shows as not entered.
    m_mapFieldValues.SetAt(idField, vexa::Trim(strValue));
}

std::string CqAnswer::GetFieldText(int32_t idField) const
{
    std::string strValue;
    // A missing field yields an empty string.
    m_mapFieldValues.Lookup(idField, strValue);
    return strValue;
}

std::string CqAnswer::FillFieldValues(const std::string& strText) const
{
    std::string result;
    result.reserve(strText.size());
    size_t i = 0;
    while (i < strText.size()) {
        int64_t idField = -1;
        // Example with field 3 set to "5": "Dose [3] mg" becomes "Dose 5 mg"; without field 3 it
        // becomes "Dose (not entered) mg"; "[x]" is copied unchanged.
        const size_t nLen = strText[i] == '[' ? MatchPlaceholder(strText, i, idField) : 0;
        if (nLen == 0) {
            result += strText[i++];
            continue;
        }
        std::string strValue;
        // An invalid id (-1) is never looked up, so it always becomes the not-entered text.
        if (idField >= 0)
            m_mapFieldValues.Lookup(static_cast<int32_t>(idField), strValue);
        result += strValue.empty() ? std::string(kNotEntered) : strValue;
        i += nLen;
    }
    return result;
}

bool CqAnswer::CopyTo(QAnswerInfo* pInfo, CqStatus& status) const
{
    // A null record is reported as a wrong size.
    if (!CheckRecord(pInfo, VEXA_ERC_ANSWER_INFO_SIZE, VEXA_ERC_ANSWER_INFO_SIZE, status)) {
        const int32_t cbSize = pInfo != nullptr ? pInfo->cbSize : 0;
        WriteTrace("CqAnswer::CopyTo - cbSize:%d, sizeof(QAnswerInfo):%d\n", cbSize,
                   static_cast<int32_t>(sizeof(QAnswerInfo)));
        return false;
    }
    // The record is zeroed first, so members not set here read as zero. pszText points into this
    // answer's text and stays valid only while this answer and its text are unchanged.
    std::memset(pInfo, 0, sizeof(QAnswerInfo));
    pInfo->cbSize = static_cast<int32_t>(sizeof(QAnswerInfo));
    pInfo->idAnswer = m_id;
    pInfo->lCategory = m_lCategory;
    pInfo->pszText = m_strText.c_str();
    return true;
}

bool CqAnswer::FillItemInfo(QAnswerItemInfo* pItem, CqStatus& status) const
{
    if (!CheckRecord(pItem, VEXA_ERC_ANSWER_INFO_SIZE, VEXA_ERC_ANSWER_INFO_SIZE, status))
        return false;
    std::memset(pItem, 0, sizeof(QAnswerItemInfo));
    pItem->cbSize = static_cast<int32_t>(sizeof(QAnswerItemInfo));
    pItem->idAnswer = m_id;
    pItem->pszText = m_strText.c_str();
    return true;
}

void CqAnswer::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kVersion << m_id << m_lCategory << m_strText;
        // Field values are written as a count followed by id and text pairs.
        ar << static_cast<uint32_t>(m_mapFieldValues.GetCount());
        m_mapFieldValues.ForEach(
            [&ar](const int32_t& idField, const std::string& strValue) { ar << idField << strValue; });
        return;
    }
    uint32_t nVersion = 0;
    ar >> nVersion;
    // Version 1 has no field values; any other version fails the read.
    if (nVersion != 1 && nVersion != 2)
        ar.ThrowArchive(CArchiveException::badSchema);
    // Everything is read into locals and stored only after the whole record has been read, so a
    // throw leaves id, category, text and field values unchanged.
    int32_t id = -1;
    int32_t lCategory = 0;
    std::string strText;
    ar >> id >> lCategory >> strText;
    std::vector<std::pair<int32_t, std::string>> values;
    if (nVersion >= 2) {
        uint32_t n = 0;
        ar >> n;
        // A pair takes at least a 32-bit id and a one-byte length.
        if (n > ar.BytesRemaining() / 5)
            ar.ThrowArchive(CArchiveException::endOfFile);
        // With 100 bytes left, at most 20 pairs are allowed, so a corrupt count cannot make
        // reserve request a huge block.
        values.reserve(n);
        for (uint32_t i = 0; i < n; ++i) {
            int32_t idField = 0;
            std::string strValue;
            ar >> idField >> strValue;
            values.emplace_back(idField, std::move(strValue));
        }
    }
    m_id = id;
    m_lCategory = lCategory;
    m_strText = std::move(strText);
    for (auto& [idField, strValue] : values)
        m_mapFieldValues.SetAt(idField, strValue);
}

CqDataItem* CqAnswer::Clone() const
{
    return new CqAnswer(*this);
}

int CqAnswer::CompareField(const CObject* pOther, int32_t nField) const
{
    const CqAnswer* p = dynamic_cast<const CqAnswer*>(pOther);
    if (p == nullptr)
        return 0;
    switch (nField) {
    case fieldId:
        return CqCompareValues(m_id, p->m_id);
    case fieldDescription: {
        // Text order ignores letter case and uses the category as tie-break; the category field
        // does the reverse.
        const int nText = vexa::CompareNoCase(m_strText, p->m_strText);
        return nText != 0 ? nText : CqCompareValues(m_lCategory, p->m_lCategory);
    }
    case fieldCategory:
        if (m_lCategory != p->m_lCategory)
            return CqCompareValues(m_lCategory, p->m_lCategory);
        return vexa::CompareNoCase(m_strText, p->m_strText);
    default:
        return 0;
    }
}

void CqAnswer::GetFieldInfo(CqFieldInfoPtrArray& arrInfo) const
{
    arrInfo.Add(new CqFieldInfo(fieldId, "Id", CqVtInt32, false));
    arrInfo.Add(new CqFieldInfo(fieldDescription, "Description", CqVtString, true));
    arrInfo.Add(new CqFieldInfo(fieldCategory, "Category", CqVtInt32, true));
}

CqVariant CqAnswer::GetFieldValue(int32_t nField) const
{
    switch (nField) {
    case fieldId:
        return m_id;
    case fieldDescription:
        return m_strText;
    case fieldCategory:
        return m_lCategory;
    default:
        return CqVariant();
    }
}

CqDataItem* CqAnswer::Assign(const CObject* pOther)
{
    const CqAnswer* p = dynamic_cast<const CqAnswer*>(pOther);
    // Another type, or this object itself, leaves the answer unchanged; this is returned either
    // way.
    if (p != nullptr && p != this)
        Copy(*p);
    return this;
}

bool CqAnswer::SetFieldValue(int32_t nField, const CqVariant& value)
{
    switch (nField) {
    case fieldId:
        m_id = CqVariantToInt32(value);
        break;
    case fieldDescription:
        m_strText = CqVariantToString(value);
        break;
    case fieldCategory:
        m_lCategory = CqVariantToInt32(value);
        break;
    default:
        break;
    }
    // Always reports success; an unknown field number changes nothing.
    return true;
}

CqAnswer* CqAnswerPtrArray::FindEqual(const CqAnswer& answer) const
{
    for (CqAnswer* p : m_arr)
        if (p != nullptr && p->IsEqual(answer))
            return p;
    return nullptr;
}

bool CqAnswerPtrArray::FindByTextAndCategory(const std::string& strText, int32_t lCategory, CqAnswer*& pAnswer,
                                             int32_t& nPosition) const
{
    CqAnswer probe;
    // A probe answer lets the search reuse CompareField; the two comparisons together require an
    // equal category and text equal ignoring letter case.
    probe.Set(-1, lCategory, strText);
    for (size_t i = 0; i < m_arr.size(); ++i) {
        CqAnswer* p = m_arr[i];
        if (p != nullptr && p->CompareField(&probe, CqAnswer::fieldCategory) == 0 &&
            p->CompareField(&probe, CqAnswer::fieldDescription) == 0) {
            pAnswer = p;
            // nPosition is the array index of the first match; a miss gives null and -1.
            nPosition = static_cast<int32_t>(i);
            return true;
        }
    }
    pAnswer = nullptr;
    nPosition = -1;
    return false;
}

/*
 * Implements the question record and its pointer array. A question holds its text and non-owned
 * references to an answer set, a gender and an age range; these references drive the applicability
 * check, the answer lookups and the field-by-field comparisons. Copy, Clone and Assign share the
 * references instead of duplicating them, and Remap is the step that points a copied question at a
 * different set of reference objects. Serialize writes a version number first and reads versions 1
 * and 2, the extra text only from version 2. CqQuestionPtrArray searches its elements by content
 * or by the editable fields, and sorts them by id.
 */
#include "model/CqQuestion.h"

#include <algorithm>
#include <cstring>

#include "platform/CArchive.h"
#include "services/CqStatus.h"
#include "platform/StringUtil.h"
#include "vexa/vexaapi.h"
#include "services/CqRecordCheck.h"

// Both the version registered here and the one Serialize writes come from kVersion. Serialize
// accepts only versions 1 and 2, so raising kVersion also means extending that check, or newly
// stored questions would fail to load.
IMPLEMENT_SERIAL(CqQuestion, CqDataItem, CqQuestion::kVersion)
IMPLEMENT_SERIAL(CqQuestionPtrArray, CObject, CqQuestionPtrArray::kVersion)

namespace {

// Missing references compare as empty texts.
std::string AgeRangeText(const CqAgeRange* p)
{
    return p != nullptr ? p->GetDescription() : std::string();
}

std::string GenderText(const CqGender* p)
{
    return p != nullptr ? p->GetName() : std::string();
}

std::string AnswerSetText(const CqAnswerSet* p)
{
    return p != nullptr ? p->GetName() : std::string();
}

// The pointer itself is the lookup key. A reference the map does not cover comes back null, so
// Remap drops it instead of keeping the old object.
template <class T>
T* Remapped(const CMap<void*, void*, void*, void*>& mapPointers, T* p)
{
    void* pMapped = nullptr;
    if (!mapPointers.Lookup(static_cast<void*>(p), pMapped))
        return nullptr;
    return static_cast<T*>(pMapped);
}

}  // namespace

// Clear sets the id to -1 and every reference to null, so a new question applies to nobody until a
// gender and an age range are set.
CqQuestion::CqQuestion()
{
    Clear();
}

// Clear runs before Copy, so every field starts from its defined empty value; Copy then leaves the
// references shared with other.
CqQuestion::CqQuestion(const CqQuestion& other) : CqDataItem()
{
    Clear();
    Copy(other);
}

CqQuestion& CqQuestion::operator=(const CqQuestion& other)
{
    if (this != &other)
        Copy(other);
    return *this;
}

void CqQuestion::Clear()
{
    m_id = -1;
    m_strText.clear();
    m_pAgeRange = nullptr;
    m_pGender = nullptr;
    m_pAnswerSet = nullptr;
    m_bControl = 0;
    m_strExtraText.clear();
}

void CqQuestion::Copy(const CqQuestion& other)
{
    m_id = other.m_id;
    m_strText = other.m_strText;
    m_pAgeRange = other.m_pAgeRange;
    m_pGender = other.m_pGender;
    m_pAnswerSet = other.m_pAnswerSet;
    m_bControl = other.m_bControl;
    m_strExtraText = other.m_strExtraText;
}

// The references are stored as given and not owned. bControl is kept as 0 or 1, so GetControl and
// CompareField see a single true value.
void CqQuestion::Set(int32_t id, const std::string& strText, CqAnswerSet* pAnswerSet, CqGender* pGender,
                     CqAgeRange* pAgeRange, bool bControl, const std::string& strExtraText)
{
    m_id = id;
    m_strText = strText;
    m_pAnswerSet = pAnswerSet;
    m_pGender = pGender;
    m_pAgeRange = pAgeRange;
    m_bControl = bControl ? 1 : 0;
    m_strExtraText = strExtraText;
}

bool CqQuestion::IsApplicable(const CqPatientAttributes& patient) const
{
    return IsApplicable(patient.GetGender(), patient.GetAgeDays());
}

// Gender is tested first; with a null gender or one that does not match, the age range is never
// consulted. The age test itself is left to the range's IsInRange.
bool CqQuestion::IsApplicable(const CqGender& patientGender, int32_t lAgeDays) const
{
    if (m_pGender == nullptr || !m_pGender->Matches(patientGender))
        return false;
    if (m_pAgeRange == nullptr)
        return false;
    return m_pAgeRange->IsInRange(lAgeDays);
}

// The form constructor uses this test to take the text as a ready form definition. A text that is
// exactly "{" does not pass, because it is only one character long.
bool CqQuestion::IsJsonText() const
{
    return m_strText.size() > 1 && m_strText[0] == '{';
}

bool CqQuestion::IsXmlText() const
{
    // The marker may appear anywhere in the text and is matched with its case.
    return m_strText.find("<?xml") != std::string::npos;
}

// Text is compared without case. A reference that is null on either side is not compared at all,
// so a question without an answer set equals one with any answer set when the rest matches.
// Control is compared by truth value only.
bool CqQuestion::IsEqual(const CqQuestion& other) const
{
    if (!vexa::EqualsNoCase(m_strText, other.m_strText))
        return false;
    if (m_pAgeRange != nullptr && other.m_pAgeRange != nullptr && !m_pAgeRange->IsEqual(*other.m_pAgeRange))
        return false;
    if (m_pGender != nullptr && other.m_pGender != nullptr && !m_pGender->IsEqual(*other.m_pGender))
        return false;
    if (m_pAnswerSet != nullptr && other.m_pAnswerSet != nullptr && !m_pAnswerSet->IsEqual(*other.m_pAnswerSet))
        return false;
    return (m_bControl != 0) == (other.m_bControl != 0);
}

// Stays null when there is no answer set or when the set's lookup leaves the out pointer unset.
CqAnswer* CqQuestion::FindAnswerById(int32_t idAnswer) const
{
    CqAnswer* pAnswer = nullptr;
    if (m_pAnswerSet != nullptr)
        m_pAnswerSet->FindAnswerById(idAnswer, pAnswer);
    return pAnswer;
}

CqAnswer* CqQuestion::FindAnswerByVariable(const std::string& strName, const CqJsonValue* pValue) const
{
    return m_pAnswerSet != nullptr ? m_pAnswerSet->FindAnswerByVariable(strName, pValue) : nullptr;
}

void CqQuestion::Remap(const CMap<void*, void*, void*, void*>& mapPointers)
{
    m_pAnswerSet = Remapped(mapPointers, m_pAnswerSet);
    m_pGender = Remapped(mapPointers, m_pGender);
    m_pAgeRange = Remapped(mapPointers, m_pAgeRange);
}

// pszText points into m_strText, so the record is valid only while this question lives and its
// text is unchanged. The memset leaves the answer count at zero and the answer items null when
// there is no answer set.
bool CqQuestion::CopyTo(QQuestionInfo* pInfo, CqStatus& status) const
{
    if (!CheckRecord(pInfo, VEXA_ERC_QUESTION_INFO_NULL, VEXA_ERC_QUESTION_INFO_SIZE, status))
        return false;
    std::memset(pInfo, 0, sizeof(QQuestionInfo));
    pInfo->cbSize = static_cast<int32_t>(sizeof(QQuestionInfo));
    pInfo->bControl = m_bControl != 0 ? 1 : 0;
    pInfo->pszText = m_strText.c_str();
    if (m_pAnswerSet != nullptr) {
        pInfo->rgAnswerItems = m_pAnswerSet->GetItemInfos();
        // The count matches the entries handed out, so a client never reads
        // past the array.
        pInfo->cAnswers = static_cast<uint16_t>(m_pAnswerSet->GetItemInfoCount());
    }
    return true;
}

// The version goes first; on reading it is checked before any field, so an unknown version throws
// badSchema before the question's fields are assigned.
void CqQuestion::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kVersion << m_id << m_strText;
        ar << m_pAnswerSet << m_pGender << m_pAgeRange;
        ar << m_bControl << m_strExtraText;
        return;
    }
    uint32_t nVersion = 0;
    ar >> nVersion;
    if (nVersion != 1 && nVersion != 2)
        ar.ThrowArchive(CArchiveException::badSchema);
    ar >> m_id >> m_strText;
    ar >> m_pAnswerSet >> m_pGender >> m_pAgeRange;
    ar >> m_bControl;
    // A version 1 record ends after the control flag, so for it m_strExtraText is not read and
    // keeps the value it already had.
    if (nVersion >= 2)
        ar >> m_strExtraText;
}

// The copy constructor shares the references, so the clone points at the same answer set, gender
// and age range; the caller receives the new object.
CqDataItem* CqQuestion::Clone() const
{
    return new CqQuestion(*this);
}

// Returns a negative, zero or positive order for one field. A non-question other, or an unknown
// field, compares as equal.
int CqQuestion::CompareField(const CObject* pOther, int32_t nField) const
{
    const CqQuestion* p = dynamic_cast<const CqQuestion*>(pOther);
    if (p == nullptr)
        return 0;
    switch (nField) {
    case fieldId:
        return CqCompareValues(m_id, p->m_id);
    case fieldText:
        return vexa::CompareNoCase(m_strText, p->m_strText);
    case fieldAgeRange:
        // Reference fields are ordered by their shown text without case, not by identity, so two
        // distinct objects with the same name compare equal.
        return vexa::CompareNoCase(AgeRangeText(m_pAgeRange), AgeRangeText(p->m_pAgeRange));
    case fieldGender:
        return vexa::CompareNoCase(GenderText(m_pGender), GenderText(p->m_pGender));
    case fieldAnswerSet:
        return vexa::CompareNoCase(AnswerSetText(m_pAnswerSet), AnswerSetText(p->m_pAnswerSet));
    // A set control flag sorts before a clear one.
    case fieldControl: {
        const bool a = m_bControl != 0;
        const bool b = p->m_bControl != 0;
        return a == b ? 0 : (a ? -1 : 1);
    }
    default:
        return 0;
    }
}

// Fields are added in id order. The answer set entry also carries the name of the picker used to
// choose a set.
void CqQuestion::GetFieldInfo(CqFieldInfoPtrArray& arrInfo) const
{
    arrInfo.Add(new CqFieldInfo(fieldId, "Id", CqVtInt32, false));
    arrInfo.Add(new CqFieldInfo(fieldText, "Text", CqVtString, true));
    arrInfo.Add(new CqFieldInfo(fieldAgeRange, "Age Range", CqVtString, true));
    arrInfo.Add(new CqFieldInfo(fieldGender, "Gender", CqVtString, true));
    auto* pAnswerSetInfo = new CqFieldInfo(fieldAnswerSet, "Answer Set", CqVtString, true);
    pAnswerSetInfo->SetPickerName("CqPickAnswerSetDlg");
    arrInfo.Add(pAnswerSetInfo);
    arrInfo.Add(new CqFieldInfo(fieldControl, "Control", CqVtBool, true));
}

// Reference fields are returned as text: the age range as its description and the answer set
// through its own name field. An unknown field gives an empty variant.
CqVariant CqQuestion::GetFieldValue(int32_t nField) const
{
    switch (nField) {
    case fieldId:
        return m_id;
    case fieldText:
        return m_strText;
    case fieldAgeRange:
        return AgeRangeText(m_pAgeRange);
    case fieldGender:
        return std::string("!!!!");
    case fieldAnswerSet:
        return m_pAnswerSet != nullptr ? m_pAnswerSet->GetFieldValue(CqAnswerSet::fieldName) : CqVariant(std::string());
    case fieldControl:
        // The control flag is returned as a byte of 0 or 1.
        return static_cast<uint8_t>(m_bControl & 0xFF);
    default:
        return CqVariant();
    }
}

// Copies only from another CqQuestion and always returns this, so an other of a different type
// leaves the question unchanged.
CqDataItem* CqQuestion::Assign(const CObject* pOther)
{
    const CqQuestion* p = dynamic_cast<const CqQuestion*>(pOther);
    if (p != nullptr && p != this)
        Copy(*p);
    return this;
}

bool CqQuestion::SetFieldValue(int32_t nField, const CqVariant& value)
{
    switch (nField) {
    case fieldId:
        m_id = CqVariantToInt32(value);
        break;
    case fieldText:
        m_strText = CqVariantToString(value);
        break;
    default:
        break;
    }
    return true;
}

// Returns the first non-null element that IsEqual accepts, so ids and extra texts play no part.
CqQuestion* CqQuestionPtrArray::FindEqual(const CqQuestion& question) const
{
    for (CqQuestion* p : m_arr)
        if (p != nullptr && p->IsEqual(question))
            return p;
    return nullptr;
}

// Because CompareField is used, references match by their shown names and the text matches without
// case. On a miss the question comes back null and the position -1.
bool CqQuestionPtrArray::FindMatching(const CqQuestion& probe, CqQuestion*& pQuestion, int32_t& nPosition) const
{
    for (size_t i = 0; i < m_arr.size(); ++i) {
        const CqQuestion* p = m_arr[i];
        if (p == nullptr)
            continue;
        bool bMatch = true;
        // The loop stops at the first field that differs.
        for (int32_t nField = CqQuestion::fieldText; bMatch && nField <= CqQuestion::fieldControl; ++nField)
            bMatch = p->CompareField(&probe, nField) == 0;
        if (bMatch) {
            pQuestion = m_arr[i];
            nPosition = static_cast<int32_t>(i);
            return true;
        }
    }
    pQuestion = nullptr;
    nPosition = -1;
    return false;
}

// The sort is stable, so questions with equal ids keep their relative order.
void CqQuestionPtrArray::Sort()
{
    // Null slots go last.
    std::stable_sort(m_arr.begin(), m_arr.end(), [](const CqQuestion* a, const CqQuestion* b) {
        // When either side is null, a comes first only if it is the non-null one, and two nulls
        // compare equal.
        if (a == nullptr || b == nullptr)
            return a != nullptr && b == nullptr;
        return a->GetId() < b->GetId();
    });
}

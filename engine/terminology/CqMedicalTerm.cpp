/*
 * Implements MEDCIN terms and the term lists. A CqMedcinTerm carries a key, a flag, parent and
 * MEDCIN ids with their texts, a fixed set of further texts and two OLE dates. It offers a loose
 * comparison (IsEqual) and an exact one (IsIdentical), can fill itself as one of four built-in
 * free-text terms, and serialises after its base, whose part of the stream is only a version
 * number. The list classes find, index and remove terms by kind, equality or key, and compute the
 * next MEDCIN id above a fixed floor.
 */
#include "terminology/CqMedicalTerm.h"

#include <cmath>

#include "platform/CArchive.h"
#include "platform/StringUtil.h"

IMPLEMENT_SERIAL(CqMedicalTerm, CObject, CqMedicalTerm::kVersion)
IMPLEMENT_SERIAL(CqMedcinTerm, CqMedicalTerm, CqMedcinTerm::kVersion)
IMPLEMENT_SERIAL(CqMedicalTermPtrArray, CObject, 1)
IMPLEMENT_SERIAL(CqMedcinTermPtrArray, CObject, 1)

void SerializeOleDate(CArchive& ar, COleDateTime& dt)
{
    if (ar.IsStoring()) {
        // The status goes first as a 32-bit integer, then the date value as a double.
        ar << static_cast<int32_t>(dt.m_status) << dt.m_dt;
        return;
    }
    int32_t status = 0;
    double value = 0.0;
    ar >> status >> value;
    dt.m_dt = value;
    // Stored statuses 0 to 2 come back unchanged and anything else becomes invalid; with a stored
    // status of 7 the value is still restored, but the date reads as invalid.
    dt.m_status =
        (status >= 0 && status <= 2) ? static_cast<COleDateTime::DateTimeStatus>(status) : COleDateTime::invalid;
}

void CqMedicalTerm::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kVersion;
        // The base part of a stream is only this version number.
        return;
    }
    // The base version is read and discarded without a check; the derived class checks its own
    // version.
    uint32_t ignored = 0;
    ar >> ignored;
}

void CqMedcinTerm::Clear()
{
    m_nKey = -1;
    m_bFlag = false;
    // The parent and MEDCIN ids become GetEmptyId, not -1; only the key uses -1.
    m_idParent = GetEmptyId();
    m_strParentText.clear();
    m_idMedcin = GetEmptyId();
    m_strCategory.clear();
    m_strTermText.clear();
    m_strDescription.clear();
    for (std::string& s : m_rgstrFurther)
        s.clear();
    m_strPrefix.clear();
    m_strNote.clear();
    m_strLastText.clear();
    m_nStatus = 1;
    // Both dates take one reading of the current time, so they start equal.
    m_dtFirst = COleDateTime::GetCurrentTime();
    m_dtSecond = m_dtFirst;
}

void CqMedcinTerm::Copy(const CqMedcinTerm& o)
{
    m_nKey = o.m_nKey;
    m_bFlag = o.m_bFlag;
    m_idParent = o.m_idParent;
    m_strParentText = o.m_strParentText;
    m_idMedcin = o.m_idMedcin;
    m_strCategory = o.m_strCategory;
    m_strTermText = o.m_strTermText;
    m_strDescription = o.m_strDescription;
    for (int i = 0; i < kFurtherTexts; ++i)
        m_rgstrFurther[i] = o.m_rgstrFurther[i];
    m_strPrefix = o.m_strPrefix;
    m_strNote = o.m_strNote;
    m_strLastText = o.m_strLastText;
    m_nStatus = o.m_nStatus;
    m_dtFirst = o.m_dtFirst;
    m_dtSecond = o.m_dtSecond;
}

void CqMedcinTerm::Set(int32_t key, bool bFlag, int32_t idParent, const std::string& parentText, int32_t idMedcin,
                       const std::string& category, const std::string& termText, const std::string& description,
                       const std::string (&further)[kFurtherTexts], const std::string& prefix, const std::string& note,
                       const std::string& lastText, int32_t nStatus, const COleDateTime& dtFirst,
                       const COleDateTime& dtSecond)
{
    m_nKey = key;
    m_bFlag = bFlag;
    m_idParent = idParent;
    m_strParentText = parentText;
    m_idMedcin = idMedcin;
    m_strCategory = category;
    m_strTermText = termText;
    m_strDescription = description;
    for (int i = 0; i < kFurtherTexts; ++i)
        m_rgstrFurther[i] = further[i];
    m_strPrefix = prefix;
    m_strNote = note;
    m_strLastText = lastText;
    m_nStatus = nStatus;
    m_dtFirst = dtFirst;
    m_dtSecond = dtSecond;
}

namespace {

bool DatesEqual(const COleDateTime& a, const COleDateTime& b)
{
    // Dates with different statuses never match, and two null dates match whatever values they
    // hold. Invalid dates never match, not even a date compared with itself.
    if (a.m_status != b.m_status)
        return false;
    if (a.m_status == COleDateTime::null)
        return true;
    if (a.m_status != COleDateTime::valid)
        return false;
    // Valid dates match when they lie within the fixed tolerance; 36526.375 and 36526.375004
    // differ by 4e-6 and so count as equal.
    return std::fabs(a.m_dt - b.m_dt) < 5.787037037037037e-6;
}

}  // namespace

bool CqMedcinTerm::IsEqual(const CqMedcinTerm* p) const
{
    if (p == nullptr)
        return false;
    // The key is not compared, so the same term stored under two keys counts as equal.
    if (m_bFlag != p->m_bFlag || m_idParent != p->m_idParent || m_idMedcin != p->m_idMedcin ||
        m_nStatus != p->m_nStatus)
        return false;
    // Further texts 0 to 4 are listed by hand; if kFurtherTexts changes, both lists need matching
    // entries.
    const std::string* mine[] = {&m_strParentText,   &m_strCategory,     &m_strTermText,     &m_strDescription,
                                 &m_rgstrFurther[0], &m_rgstrFurther[1], &m_rgstrFurther[2], &m_rgstrFurther[3],
                                 &m_rgstrFurther[4], &m_strPrefix,       &m_strNote,         &m_strLastText};
    const std::string* theirs[] = {&p->m_strParentText,   &p->m_strCategory,     &p->m_strTermText,
                                   &p->m_strDescription,  &p->m_rgstrFurther[0], &p->m_rgstrFurther[1],
                                   &p->m_rgstrFurther[2], &p->m_rgstrFurther[3], &p->m_rgstrFurther[4],
                                   &p->m_strPrefix,       &p->m_strNote,         &p->m_strLastText};
    // Every text is compared ignoring case, so "Cough" equals "cough".
    for (size_t i = 0; i < std::size(mine); ++i)
        if (!vexa::EqualsNoCase(*mine[i], *theirs[i]))
            return false;
    return DatesEqual(m_dtFirst, p->m_dtFirst) && DatesEqual(m_dtSecond, p->m_dtSecond);
}

bool CqMedcinTerm::IsIdentical(const CqMedcinTerm& o) const
{
    // Exact counterpart of IsEqual: the key is included, texts are case-sensitive, and dates
    // compare by status and exact value.
    bool bFurther = true;
    for (int i = 0; i < kFurtherTexts; ++i)
        bFurther = bFurther && m_rgstrFurther[i] == o.m_rgstrFurther[i];
    return bFurther && m_nKey == o.m_nKey && m_bFlag == o.m_bFlag && m_idParent == o.m_idParent &&
           m_strParentText == o.m_strParentText && m_idMedcin == o.m_idMedcin && m_strCategory == o.m_strCategory &&
           m_strTermText == o.m_strTermText && m_strDescription == o.m_strDescription && m_strPrefix == o.m_strPrefix &&
           m_strNote == o.m_strNote && m_strLastText == o.m_strLastText && m_nStatus == o.m_nStatus &&
           m_dtFirst.m_dt == o.m_dtFirst.m_dt && m_dtFirst.m_status == o.m_dtFirst.m_status &&
           m_dtSecond.m_dt == o.m_dtSecond.m_dt && m_dtSecond.m_status == o.m_dtSecond.m_status;
}

void CqMedcinTerm::InitFreeText(int32_t idParent, const char* parentText, int32_t idMedcin, const char* category,
                                const char* termText, const char* description)
{
    // Clear first resets the key, flag, further texts, prefix, note and last text, so only the
    // given fields and the fixed date are set afterwards.
    Clear();
    m_idParent = idParent;
    m_strParentText = parentText;
    m_idMedcin = idMedcin;
    m_strCategory = category;
    m_strTermText = termText;
    m_strDescription = description;
    m_nStatus = 1;
    // A fixed date keeps the built-in terms equal to one another.
    m_dtFirst = COleDateTime(36526.375);
    m_dtSecond = m_dtFirst;
}

void CqMedcinTerm::InitRosFreeText()
{
    // The ROS and family-history terms share parent id 2900 and differ in parent text, MEDCIN id
    // and texts.
    InitFreeText(2900, "encounter background information", 112344, "Symptoms", "ROS free text", "ROS free text");
}

void CqMedcinTerm::InitPastMedicalHistoryFreeText()
{
    InitFreeText(5101, "past medical history", 122300, "History", "past medical history free text",
                 "past medical/surgical history [use for free text]");
}

void CqMedcinTerm::InitSocialHistoryFreeText()
{
    InitFreeText(5097, "social history", 122302, "History", "social history free text", "free text");
}

void CqMedcinTerm::InitFamilyHistoryFreeText()
{
    InitFreeText(2900, "family medical history", 122303, "History", "family history free text", "free text");
}

void CqMedcinTerm::Serialize(CArchive& ar)
{
    // The base writes or reads its version first, so this class's own version follows it in the
    // stream.
    CqMedicalTerm::Serialize(ar);
    if (ar.IsStoring()) {
        ar << kVersion << m_nKey;
        // The flag goes through vexa's flag helpers, and the load branch must read the fields in
        // exactly this order.
        vexa::WriteFlag8(ar, m_bFlag);
        ar << m_idParent << m_strParentText << m_idMedcin << m_strCategory << m_strTermText << m_strDescription;
        for (const std::string& s : m_rgstrFurther)
            ar << s;
        ar << m_strPrefix << m_strNote << m_strLastText << m_nStatus;
        SerializeOleDate(ar, m_dtFirst);
        SerializeOleDate(ar, m_dtSecond);
        return;
    }
    if (CqTermArchive::ReadVersion(ar) != kVersion)
        CqTermArchive::ThrowBadVersion(ar);
    // Starts from a copy of this term and copies back only after every field is read, so if a read
    // throws, the term keeps its old contents.
    CqMedcinTerm t(*this);
    ar >> t.m_nKey;
    t.m_bFlag = vexa::ReadFlag8(ar);
    ar >> t.m_idParent >> t.m_strParentText >> t.m_idMedcin >> t.m_strCategory >> t.m_strTermText >> t.m_strDescription;
    for (std::string& s : t.m_rgstrFurther)
        ar >> s;
    ar >> t.m_strPrefix >> t.m_strNote >> t.m_strLastText >> t.m_nStatus;
    SerializeOleDate(ar, t.m_dtFirst);
    SerializeOleDate(ar, t.m_dtSecond);
    Copy(t);
}

CqMedicalTerm* CqMedicalTermPtrArray::FindFirstMedcinTerm() const
{
    // IsKindOf also accepts classes derived from CqMedcinTerm, and the first such element is
    // returned.
    for (CqMedicalTerm* p : m_arr)
        if (p != nullptr && p->IsKindOf(RUNTIME_CLASS(CqMedcinTerm)))
            return p;
    return nullptr;
}

void CqMedicalTermPtrArray::RemoveMedcinTerms()
{
    // Walking backwards means removing element i does not shift the indexes still to be visited.
    for (int32_t i = GetSize() - 1; i >= 0; --i) {
        CqMedicalTerm* p = m_arr[static_cast<size_t>(i)];
        if (p != nullptr && p->IsKindOf(RUNTIME_CLASS(CqMedcinTerm)))
            RemoveElement(i);
    }
}

CqMedcinTerm* CqMedcinTermPtrArray::FindEqual(const CqMedcinTerm* pTerm) const
{
    if (pTerm == nullptr)
        return nullptr;
    // Uses IsEqual, so the match ignores the key and the case of the texts.
    for (CqMedcinTerm* p : m_arr)
        if (p != nullptr && p->IsEqual(pTerm))
            return p;
    return nullptr;
}

int32_t CqMedcinTermPtrArray::IndexOfKey(int32_t key) const
{
    // Returns the index of the first term with the key, or -1 when no term has it.
    for (size_t i = 0; i < m_arr.size(); ++i)
        if (m_arr[i] != nullptr && m_arr[i]->GetKey() == key)
            return static_cast<int32_t>(i);
    return -1;
}

int32_t CqMedcinTermPtrArray::GetNextMedcinId() const
{
    // Ids at or below this floor are ignored: with no larger id the result is 1100000001, and with
    // a largest id of 1100000005 it is 1100000006.
    int32_t best = 1100000000;
    for (const CqMedcinTerm* p : m_arr)
        if (p != nullptr && p->GetMedcinId() > best)
            best = p->GetMedcinId();
    // Past the largest 32-bit id there is no next one; stay at the maximum.
    return best == INT32_MAX ? best : best + 1;
}

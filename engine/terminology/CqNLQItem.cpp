/*
 * Implements the complaint phrase item and its pointer array. An item owns its optional speciality
 * bit set, so Copy clones the set while Swap exchanges ownership of it. Loading reads the fields
 * that match the archive's version into a temporary item and swaps it in only after every read
 * succeeds. Set cleans the phrase, and the phrase drives both the case-insensitive sort order and
 * the sorted search. The array adds linear searches by id or phrase, a removal that deletes only
 * the items it owns, and export of one item into QNLQItemInfo.
 */
#include "terminology/CqNLQItem.h"

#include <algorithm>
#include <cstring>

#include "platform/CArchive.h"
#include "platform/CFile.h"
#include "terminology/CqSortedTermSearch.h"
#include "platform/Exceptions.h"
#include "platform/StringUtil.h"
#include "services/CqRecordCheck.h"
#include "services/CqStatus.h"

IMPLEMENT_SERIAL(CqNLQItem, CObject, CqNLQItem::kVersion)
IMPLEMENT_SERIAL(CqNLQItemPtrArray, CObject, CqNLQItemPtrArray::kVersion)

CqNLQItem::CqNLQItem(const CqNLQItem& other) : CObject()
{
    Copy(other);
}

CqNLQItem::~CqNLQItem() = default;

CqNLQItem& CqNLQItem::operator=(const CqNLQItem& other)
{
    // Relies on the self-check in Copy for self-assignment.
    Copy(other);
    return *this;
}

std::string CqNLQItem::CleanPhrase(const std::string& text)
{
    // Trims, removes one trailing comma and one leading comma, then one each of '.', '!' and '?'
    // from the end in that order, and trims again. " chest pain?! " becomes "chest pain", but
    // "chest pain!?" becomes "chest pain!" because the '!' check runs before the '?' is removed.
    std::string s = vexa::Trim(text);
    if (!s.empty() && s.back() == ',')
        s.pop_back();
    if (!s.empty() && s.front() == ',')
        s.erase(0, 1);
    for (char ch : {'.', '!', '?'})
        if (!s.empty() && s.back() == ch)
            s.pop_back();
    return vexa::Trim(s);
}

void CqNLQItem::ParseConceptText(const std::string& text, std::string& first, std::string& second, bool& bFlag)
{
    const std::vector<std::string> parts = vexa::Tokenize(text, "|");
    // Only text that splits into exactly three pieces is used; anything else clears both outputs
    // and the flag. The flag is true only when the third piece is "1".
    if (parts.size() == 3) {
        first = parts[0];
        second = parts[1];
        bFlag = vexa::EqualsNoCase(parts[2], "1");
    } else {
        first.clear();
        second.clear();
        bFlag = false;
    }
}

void CqNLQItem::Set(int32_t id, const std::string& phrase, const std::string& corrected, int32_t idTarget,
                    int32_t idUmls, bool bConceptFlag, int32_t idA4Complaint, int32_t idMediNotes,
                    int32_t idReportCategory, int32_t idMedWord, const std::string& code,
                    const std::string& conceptText, const std::string& text1, const std::string& text2,
                    const std::string& text3)
{
    m_id = id;
    m_strPhrase = CleanPhrase(phrase);
    m_strCorrected = corrected;
    m_idTarget = idTarget;
    m_idUmls = idUmls;
    m_bConceptFlag = bConceptFlag;
    m_idA4Complaint = idA4Complaint;
    m_idMediNotes = idMediNotes;
    m_idReportCategory = idReportCategory;
    m_idMedWord = idMedWord;
    m_strCode = code;
    m_strConceptText = conceptText;
    SetTexts(text1, text2, text3);
}

void CqNLQItem::SetTexts(const std::string& t1, const std::string& t2, const std::string& t3)
{
    m_strText1 = t1;
    m_strText2 = t2;
    m_strText3 = t3;
}

void CqNLQItem::SetConcept(const std::string& text, bool bFlag)
{
    // Builds the text, a "|" and then "1" or "0"; empty text is replaced by "|" first, giving
    // "||1" or "||0". "a|b" with false becomes "a|b|0", which ParseConceptText splits into "a",
    // "b" and false.
    m_strConceptText = (text.empty() ? std::string("|") : text) + "|" + (bFlag ? "1" : "0");
}

void CqNLQItem::Clear()
{
    // Copying a default-constructed item resets every field, including the speciality set, to its
    // member initialiser.
    CqNLQItem fresh;
    Copy(fresh);
}

void CqNLQItem::Copy(const CqNLQItem& other)
{
    if (&other == this)
        return;
    // The set is cloned before any field is written, so a failed allocation here leaves this item
    // unchanged.
    std::unique_ptr<CxBitArray> pSet = CloneSpecialtySet(other.m_pSpecialties.get());
    m_id = other.m_id;
    m_strPhrase = other.m_strPhrase;
    m_strCorrected = other.m_strCorrected;
    m_idTarget = other.m_idTarget;
    m_idA4Complaint = other.m_idA4Complaint;
    m_idMediNotes = other.m_idMediNotes;
    m_idReportCategory = other.m_idReportCategory;
    m_idMedWord = other.m_idMedWord;
    m_strCode = other.m_strCode;
    m_strConceptText = other.m_strConceptText;
    // Also copies m_nExtra and m_strQueueKey, which Set does not touch.
    m_nExtra = other.m_nExtra;
    m_strQueueKey = other.m_strQueueKey;
    m_strText1 = other.m_strText1;
    m_strText2 = other.m_strText2;
    m_strText3 = other.m_strText3;
    m_pSpecialties = std::move(pSet);
    m_idUmls = other.m_idUmls;
    m_bConceptFlag = other.m_bConceptFlag;
}

void CqNLQItem::Swap(CqNLQItem& o) noexcept
{
    std::swap(m_id, o.m_id);
    m_strPhrase.swap(o.m_strPhrase);
    m_strCorrected.swap(o.m_strCorrected);
    std::swap(m_idTarget, o.m_idTarget);
    std::swap(m_idA4Complaint, o.m_idA4Complaint);
    std::swap(m_idMediNotes, o.m_idMediNotes);
    std::swap(m_idReportCategory, o.m_idReportCategory);
    std::swap(m_idMedWord, o.m_idMedWord);
    m_strCode.swap(o.m_strCode);
    m_strConceptText.swap(o.m_strConceptText);
    std::swap(m_nExtra, o.m_nExtra);
    m_strQueueKey.swap(o.m_strQueueKey);
    m_strText1.swap(o.m_strText1);
    m_strText2.swap(o.m_strText2);
    m_strText3.swap(o.m_strText3);
    // Exchanging the owning pointers moves the sets without allocating, which lets Serialize
    // commit a loaded item this way.
    m_pSpecialties.swap(o.m_pSpecialties);
    std::swap(m_idUmls, o.m_idUmls);
    std::swap(m_bConceptFlag, o.m_bConceptFlag);
}

int CqNLQItem::ComparePhrase(const CqNLQItem& other) const
{
    // Letter case is ignored; this order is the one Sort establishes and FindPhrase expects.
    return vexa::CompareNoCase(m_strPhrase, other.m_strPhrase);
}

std::unique_ptr<CxBitArray> CqNLQItem::ReadSpecialtySet(CArchive& ar)
{
    CxBitArray* p = nullptr;
    ar >> p;
    if (p == nullptr)
        return nullptr;
    // A back reference points at a set that an earlier-loaded object already holds, so it is
    // cloned instead of being owned a second time; a freshly read set is adopted as it is.
    if (ar.LastReadWasBackReference())
        return CloneSpecialtySet(p);
    return std::unique_ptr<CxBitArray>(p);
}

std::unique_ptr<CxBitArray> CqNLQItem::CloneSpecialtySet(const CxBitArray* p)
{
    return p == nullptr ? nullptr : std::make_unique<CxBitArray>(*p);
}

void CqNLQItem::SetSpecialty(std::unique_ptr<CxBitArray>& pSet, int32_t idSpecialty, bool bOn)
{
    if (!pSet)
        pSet = std::make_unique<CxBitArray>();
    // The set is created on first use, and SetAtGrow extends it to reach the id.
    pSet->SetAtGrow(idSpecialty, bOn);
}

bool CqNLQItem::IsAllowedForSpecialties(const std::vector<int32_t>& specialtyIds) const
{
    // With no set, or no requested ids, every item is allowed. Otherwise one requested id with its
    // bit on is enough: with bits {2, 5}, the request {1, 5} passes and {1} fails.
    if (!m_pSpecialties || specialtyIds.empty())
        return true;
    return std::any_of(specialtyIds.begin(), specialtyIds.end(),
                       [this](int32_t id) { return m_pSpecialties->GetAt(id); });
}

void CqNLQItem::GetSpecialtyIds(std::vector<int32_t>& ids) const
{
    ids.clear();
    if (m_pSpecialties)
        ids = m_pSpecialties->GetSetBits();
}

void CqNLQItem::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // Loading reads the fields in this same order, so both paths have to change together.
        ar << kVersion << m_id << m_strPhrase << m_strCorrected << m_idTarget << m_strCode << m_strConceptText
           << m_nExtra << m_strQueueKey << m_strText1 << m_strText2 << m_strText3 << m_idA4Complaint << m_idMediNotes
           << m_idReportCategory << m_idMedWord;
        // The set may be null; ReadSpecialtySet turns a null back into no set.
        ar.WriteObject(m_pSpecialties.get());
        ar << m_idUmls;
        vexa::WriteFlag8(ar, m_bConceptFlag);
        return;
    }
    const uint32_t nVersion = CqTermArchive::ReadVersion(ar);
    // Versions outside 1 to kVersion are rejected before any field is read.
    if (nVersion < 1 || nVersion > kVersion)
        CqTermArchive::ThrowBadVersion(ar);
    // Read into a fresh item so a failure leaves this one unchanged.
    CqNLQItem item;
    ar >> item.m_id >> item.m_strPhrase >> item.m_strCorrected >> item.m_idTarget >> item.m_strCode >>
        item.m_strConceptText >> item.m_nExtra >> item.m_strQueueKey >> item.m_strText1 >> item.m_strText2 >>
        item.m_strText3;
    // Fields newer than the archive keep the fresh item's initial values. A version 3 archive, for
    // example, reads the A4, MediNotes and report category ids, while the MedWord id, the set, the
    // UMLS id and the flag stay at their defaults.
    if (nVersion >= 2)
        ar >> item.m_idA4Complaint;
    if (nVersion >= 3)
        ar >> item.m_idMediNotes >> item.m_idReportCategory;
    if (nVersion >= 4)
        ar >> item.m_idMedWord;
    if (nVersion >= 5)
        item.m_pSpecialties = ReadSpecialtySet(ar);
    if (nVersion >= 6) {
        ar >> item.m_idUmls;
        item.m_bConceptFlag = vexa::ReadFlag8(ar);
    }
    // Committed only after every read has succeeded; if a read throws, this item stays as it was
    // and the temporary releases whatever was read.
    Swap(item);
}

// ---------------------------------------------------------------------------

void CqNLQItemPtrArray::Sort()
{
    // Null entries go to the end, and the rest are ordered by ComparePhrase.
    termsearch::SortNullsLast(m_arr, [](const CqNLQItem& a, const CqNLQItem& b) { return a.ComparePhrase(b); });
}

int32_t CqNLQItemPtrArray::FindPhrase(const CqNLQItem& item) const
{
    // Returns a negative index on a miss, which Lookup tests with < 0.
    return termsearch::FindSorted(m_arr, [&item](const CqNLQItem& e) { return e.ComparePhrase(item); });
}

int32_t CqNLQItemPtrArray::FindById(int32_t id, CqNLQItem*& pItem) const
{
    // Linear scan returning the first entry with the id; on a miss, pItem becomes null and the
    // result is -1.
    for (size_t i = 0; i < m_arr.size(); ++i) {
        if (m_arr[i] != nullptr && m_arr[i]->GetId() == id) {
            pItem = m_arr[i];
            return static_cast<int32_t>(i);
        }
    }
    pItem = nullptr;
    return -1;
}

CqNLQItem* CqNLQItemPtrArray::FindSamePhrase(const CqNLQItem& item) const
{
    for (CqNLQItem* p : m_arr)
        if (p != nullptr && p->HasSamePhrase(item))
            return p;
    return nullptr;
}

bool CqNLQItemPtrArray::FindByPhrase(const std::string& phrase, CqNLQItem*& pItem, int32_t* pIndex) const
{
    for (size_t i = 0; i < m_arr.size(); ++i) {
        // The first entry whose phrase matches ignoring case; pIndex may be null.
        if (m_arr[i] != nullptr && vexa::EqualsNoCase(m_arr[i]->GetPhrase(), phrase)) {
            pItem = m_arr[i];
            if (pIndex != nullptr)
                *pIndex = static_cast<int32_t>(i);
            return true;
        }
    }
    pItem = nullptr;
    return false;
}

void CqNLQItemPtrArray::RemoveByPhrase(const std::string& phrase)
{
    CqNLQItem* p = nullptr;
    int32_t i = -1;
    if (!FindByPhrase(phrase, p, &i))
        return;
    // Whether to delete is decided before the entry is removed. Only the first matching entry is
    // removed.
    const bool bDelete = (m_bOwnsElements && !IsBorrowed(p)) || m_adopted.count(p) != 0;
    RemoveElement(i);
    // An item the list holds twice stays with its other place.
    if (bDelete && std::find(m_arr.begin(), m_arr.end(), p) == m_arr.end())
        delete p;
}

void CqNLQItemPtrArray::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        StoreArray(ar);
    else
        LoadArray(ar, true, [this](CqNLQItem* p) { AddElement(p); });
}

std::string CqNLQItem::StripFillerWords(const std::string& text)
{
    static const char* const kFillerWords[] = {
        "a",     "i",       "have",   "my",  "hurts",   "by",       "to",     "the", "or",    "and",  "of",
        "think", "problem", "really", "on",  "recheck", "re-check", "follow", "up",  "right", "with", "ask",
        "about", "an",      ",",      "for", "need",    "had",      "too",    "is",  "still", "lots", "exquisite"};
    std::vector<std::string> kept;
    for (const std::string& word : vexa::Tokenize(text, " ")) {
        bool bFiller = false;
        for (const char* filler : kFillerWords)
            bFiller = bFiller || vexa::EqualsNoCase(word, filler);
        if (!bFiller)
            kept.push_back(word);
    }
    return vexa::Join(kept, " ");
}

void CqNLQItem::ReplaceInPhrase(const std::string& replacement)
{
    // Replaces every "-"; with an empty replacement "left-knee" becomes "leftknee".
    m_strPhrase = vexa::ReplaceAll(m_strPhrase, "-", replacement);
}

bool CqNLQItem::CopyToInfo(QNLQItemInfo* pInfo, CqStatus& status) const
{
    // The knowledge base's id for no question set at all.
    constexpr int32_t kNullQSetId = 38;
    // Fails with one of the two given error codes before the structure is written.
    if (!CheckRecord(pInfo, VEXA_ERC_NLQ_ITEM_NULL, VEXA_ERC_NLQ_ITEM_SIZE, status))
        return false;
    // Zeroes the whole record first, so every field not set below reads as zero; cbSize is written
    // after the clearing.
    std::memset(pInfo, 0, sizeof *pInfo);
    pInfo->cbSize = static_cast<int32_t>(sizeof *pInfo);
    pInfo->idQSet = m_idTarget == kNullQSetId ? -1 : m_idTarget;
    vexa::CopyToField(pInfo->szPhrase, sizeof pInfo->szPhrase, m_strPhrase);
    // An empty corrected phrase falls back to the phrase itself.
    vexa::CopyToField(pInfo->szCorrectedPhrase, sizeof pInfo->szCorrectedPhrase,
                      m_strCorrected.empty() ? m_strPhrase : m_strCorrected);
    vexa::CopyToField(pInfo->szCode, sizeof pInfo->szCode, m_strCode);
    vexa::CopyToField(pInfo->szText, sizeof pInfo->szText, m_strConceptText);
    vexa::CopyToField(pInfo->szKey, sizeof pInfo->szKey, m_strQueueKey);
    return true;
}

/*
 * Implements synonym records, their lists sorted by word, and an engine that keeps one list per
 * variant number in two maps: one for single words and one for multi-word groups. AddSynonym files
 * each record by whether its word splits into several pieces at blanks, and appends it unsorted,
 * so SortAll must run before exact single-word lookups, which binary-search. MakeVariant rewrites
 * a lowered phrase for one variant number: it applies group replacements to the text first, then
 * replaces words one by one, and can sort the result. The engine tells lists it created from lists
 * reached through archive back-references, and frees only the first kind, each once.
 */
#include "terminology/CqNLQSynonym.h"

#include <algorithm>
#include <vector>

#include "platform/CArchive.h"
#include "terminology/CqSimilarityScorer.h"
#include "terminology/CqSortedTermSearch.h"
#include "services/CqSortableStringArray.h"
#include "services/CqUtility.h"
#include "platform/Exceptions.h"
#include "platform/StringUtil.h"

IMPLEMENT_SERIAL(CqNLQSynonym, CObject, CqNLQSynonym::kVersion)
IMPLEMENT_SERIAL(CqNLQSynonymPtrArray, CObject, CqNLQSynonymPtrArray::kVersion)
IMPLEMENT_SERIAL(CqNLQSynonymEngine, CObject, CqNLQSynonymEngine::kVersion)

namespace {

// Checks ASCII only, so any other byte counts as a word boundary.
bool IsAsciiAlnum(char ch)
{
    return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9');
}

// Returns null when no list stands under that number.
const CqNLQSynonymPtrArray* FindSet(const CqNLQSynonymEngine::SetMap& map, int32_t n)
{
    auto it = map.find(n);
    return it == map.end() ? nullptr : it->second;
}

}  // namespace

// ---------------------------------------------------------------------------

CqNLQSynonym& CqNLQSynonym::operator=(const CqNLQSynonym& other)
{
    Copy(other);
    return *this;
}

void CqNLQSynonym::Set(int32_t id, const std::string& word, const std::string& replacement, int32_t nVariant)
{
    // Stored as given, without trimming or lower-casing.
    m_id = id;
    m_strWord = word;
    m_strReplacement = replacement;
    m_nVariant = nVariant;
}

void CqNLQSynonym::Clear()
{
    Set(-1, {}, {}, 0);
}

void CqNLQSynonym::Copy(const CqNLQSynonym& other)
{
    if (&other != this)
        Set(other.m_id, other.m_strWord, other.m_strReplacement, other.m_nVariant);
}

bool CqNLQSynonym::IsMultiWord() const
{
    CqUtility::StringArray pieces;
    // More than one piece puts the synonym in the group map.
    CqUtility::SplitAtSpaces(m_strWord, pieces);
    return pieces.size() > 1;
}

int CqNLQSynonym::CompareWord(const std::string& word) const
{
    return vexa::CompareNoCase(m_strWord, word);
}

void CqNLQSynonym::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kVersion << m_id << m_strWord << m_strReplacement << m_nVariant;
        return;
    }
    // Only the current version is accepted, unlike the second-generation items, which also read
    // older ones.
    if (CqTermArchive::ReadVersion(ar) != kVersion)
        CqTermArchive::ThrowBadVersion(ar);
    // Reading into a temporary means a failed read leaves this record unchanged.
    CqNLQSynonym s;
    ar >> s.m_id >> s.m_strWord >> s.m_strReplacement >> s.m_nVariant;
    Copy(s);
}

// ---------------------------------------------------------------------------

void CqNLQSynonymPtrArray::Sort()
{
    termsearch::SortNullsLast(m_arr, [](const CqNLQSynonym& a, const CqNLQSynonym& b) { return a.CompareWord(b); });
}

int32_t CqNLQSynonymPtrArray::FindReplacement(const std::string& word, float fThreshold, std::string& replacement) const
{
    int32_t found = -1;
    // Exactly 1.0 means an exact, case-blind binary search, which needs the list sorted. Any other
    // threshold scans in list order and takes the first item that reaches the threshold, not the
    // best one. replacement is untouched when nothing is found.
    if (fThreshold == 1.0f) {
        found = termsearch::FindSorted(m_arr, [&word](const CqNLQSynonym& e) { return e.CompareWord(word); });
    } else {
        for (size_t i = 0; i < m_arr.size(); ++i) {
            if (m_arr[i] != nullptr && CqSimilarityScorer::ScoreAtLeast(m_arr[i]->GetWord(), word, fThreshold)) {
                found = static_cast<int32_t>(i);
                break;
            }
        }
    }
    if (found >= 0)
        replacement = m_arr[static_cast<size_t>(found)]->GetReplacement();
    return found;
}

void CqNLQSynonymPtrArray::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        StoreArray(ar);
    else
        LoadArray(ar, false, [this](CqNLQSynonym* p) { AddElement(p); });
}

// ---------------------------------------------------------------------------

// Every list in the maps that is not borrowed was made by this engine (by a
// load or AddSynonym) and nobody else can hold it, so it is freed whatever
// the owns flag says; the flag is kept for the stored form.
CqNLQSynonymEngine::~CqNLQSynonymEngine()
{
    ReleaseLists(m_single, m_groups, true);
}

const CqNLQSynonymPtrArray* CqNLQSynonymEngine::GetSingleWordSet(int32_t n) const
{
    return FindSet(m_single, n);
}

const CqNLQSynonymPtrArray* CqNLQSynonymEngine::GetWordGroupSet(int32_t n) const
{
    return FindSet(m_groups, n);
}

int32_t CqNLQSynonymEngine::MakeVariant(const std::string& phrase, std::string& variant, int32_t nVariant,
                                        bool bSortWords, float fWordThreshold) const
{
    // Group words are searched for case-sensitively in this lowered text, so they can only match
    // when stored in lower case.
    std::string text = vexa::MakeLower(phrase);
    int32_t count = 0;

    if (const CqNLQSynonymPtrArray* pGroups = FindSet(m_groups, nVariant)) {
        // Each group synonym is applied at most once, in list order; later ones see the text
        // already changed by earlier ones.
        for (const CqNLQSynonym* p : pGroups->GetData()) {
            if (p == nullptr || p->GetWord().empty())
                continue;
            const std::string& word = p->GetWord();
            // Only the first occurrence counts, even when it sits inside a
            // longer word.
            const size_t pos = text.find(word);
            if (pos == std::string::npos)
                continue;
            const char before = pos == 0 ? ' ' : text[pos - 1];
            const size_t end = pos + word.size();
            const char after = end >= text.size() ? ' ' : text[end];
            // For example, "ache" in "headache" has 'd' before it and is skipped; a free-standing
            // "ache" later in the text is not tried.
            if (IsAsciiAlnum(before) || IsAsciiAlnum(after))
                continue;
            text = text.substr(0, pos) + p->GetReplacement() + text.substr(end);
            ++count;
        }
    }

    CqSortableStringArray words;
    // The split comes after the group pass, so words a group replacement brought in may be
    // replaced again here.
    CqUtility::SplitAtSpaces(text, words);
    if (const CqNLQSynonymPtrArray* pSingle = FindSet(m_single, nVariant)) {
        for (std::string& word : words) {
            std::string replacement;
            if (pSingle->FindReplacement(word, fWordThreshold, replacement) >= 0) {
                word = replacement;
                ++count;
            }
        }
    }

    // With no replacement, variant is left as it was, even though the text was lowered.
    if (count == 0)
        return 0;
    if (bSortWords) {
        // A replacement may hold several words.
        CqSortableStringArray split;
        // Joining and splitting again breaks multi-word replacements into separate words before
        // the case-blind sort.
        CqUtility::SplitAtSpaces(CqUtility::JoinWords(words), split);
        split.Sort(&CqSortableStringArray::CompareAscendingNoCase);
        words.swap(split);
    }
    variant = CqUtility::JoinWords(words);
    return count;
}

void CqNLQSynonymEngine::AddSynonym(CqNLQSynonym* pSynonym)
{
    // Null is ignored. A list is created the first time a number is used, and the synonym is
    // appended unsorted.
    if (pSynonym == nullptr)
        return;
    SetMap& map = pSynonym->IsMultiWord() ? m_groups : m_single;
    CqNLQSynonymPtrArray*& pList = map[pSynonym->GetVariantNumber()];
    if (pList == nullptr)
        pList = new CqNLQSynonymPtrArray;
    pList->Add(pSynonym);
    m_nMaxVariant = std::max(m_nMaxVariant, pSynonym->GetVariantNumber());
}

void CqNLQSynonymEngine::SortAll()
{
    // A list standing under two numbers is simply sorted twice.
    for (SetMap* pMap : {&m_single, &m_groups})
        for (auto& [n, pList] : *pMap)
            if (pList != nullptr)
                pList->Sort();
}

void CqNLQSynonymEngine::DeleteAll()
{
    // Frees the lists the engine made, forgets borrowed ones and empties both maps.
    ReleaseLists(m_single, m_groups, true);
}

// Deletes each list once (a list may stand under two numbers), never one
// that belongs to someone else, then empties both maps.
void CqNLQSynonymEngine::ReleaseLists(SetMap& single, SetMap& groups, bool bOwns) noexcept
{
    if (bOwns) {
        std::vector<CqNLQSynonymPtrArray*> lists;
        for (SetMap* pMap : {&single, &groups})
            for (auto& [n, pList] : *pMap)
                if (pList != nullptr && m_borrowed.count(pList) == 0)
                    lists.push_back(pList);
        // Sorting and removing duplicates makes sure a list shared by several numbers is deleted
        // only once.
        std::sort(lists.begin(), lists.end());
        lists.erase(std::unique(lists.begin(), lists.end()), lists.end());
        for (CqNLQSynonymPtrArray* p : lists)
            delete p;
    }
    // When bOwns is false, the maps are only emptied.
    single.clear();
    groups.clear();
    m_borrowed.clear();
}

void CqNLQSynonymEngine::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kVersion;
        // The layout is version, owns flag, highest variant, then for each map its pair count
        // followed by number and list pairs.
        vexa::WriteFlag32(ar, m_bOwnsElements);
        ar << m_nMaxVariant;
        for (const SetMap* pMap : {&m_single, &m_groups}) {
            ar << static_cast<int32_t>(pMap->size());
            for (const auto& [n, pList] : *pMap) {
                ar << n;
                ar.WriteObject(pList);
            }
        }
        return;
    }

    if (CqTermArchive::ReadVersion(ar) != kVersion)
        CqTermArchive::ThrowBadVersion(ar);
    // Everything is read into local maps, so the engine stays unchanged until the whole read
    // succeeds.
    const bool bOwns = vexa::ReadFlag32(ar);
    int32_t nMax = -1;
    ar >> nMax;

    SetMap single;
    SetMap groups;
    std::vector<CqNLQSynonymPtrArray*> created;
    std::unordered_set<const CqNLQSynonymPtrArray*> borrowed;
    try {
        for (SetMap* pMap : {&single, &groups}) {
            // Each pair takes a number and at least a 16-bit object tag.
            const uint32_t n = CqTermArchive::ReadCount32(ar, 6);
            for (uint32_t i = 0; i < n; ++i) {
                int32_t nVariant = 0;
                ar >> nVariant;
                bool bBack = false;
                // bBack marks a reference to an object read earlier in the archive; such a list is
                // not recorded as made by this read.
                CqNLQSynonymPtrArray* p = CqTermArchive::ReadRef<CqNLQSynonymPtrArray>(ar, &bBack);
                if (p != nullptr && !bBack)
                    created.push_back(p);
                (*pMap)[nVariant] = p;  // a later pair replaces an earlier one
            }
        }
    } catch (...) {
        // Only lists this read created are deleted; back-referenced ones belong to someone else.
        for (CqNLQSynonymPtrArray* p : created)
            delete p;
        throw;
    }

    // Lists this read made stay with the engine even when replaced in its
    // maps by a later pair: they are freed here, or they would leak.
    std::unordered_set<const CqNLQSynonymPtrArray*> kept;
    for (SetMap* pMap : {&single, &groups})
        for (auto& [n, p] : *pMap)
            if (p != nullptr)
                kept.insert(p);
    for (CqNLQSynonymPtrArray* p : created)
        if (kept.count(p) == 0)
            delete p;
    // A kept list that this read did not create is a back-reference, so it is recorded as borrowed
    // and ReleaseLists never deletes it.
    for (const CqNLQSynonymPtrArray* p : kept)
        if (std::find(created.begin(), created.end(), p) == created.end())
            borrowed.insert(p);

    // The old lists are freed only after the new read has fully succeeded.
    ReleaseLists(m_single, m_groups, true);
    m_single.swap(single);
    m_groups.swap(groups);
    m_borrowed.swap(borrowed);
    m_nMaxVariant = nMax;
    m_bOwnsElements = bOwns;
}

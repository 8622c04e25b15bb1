/*
 * Implements the second-generation complaint items and their list. Each item keeps its phrase in a
 * normalised form, which Sort and Find compare without regard to case, and reads and writes itself
 * through archives, reusing the first-generation helpers for the speciality set. The list adds a
 * similarity search. FindSimilar asks GetSearchIndex for a shared index that groups the items by
 * normalised length and holds each item's letter counts. It uses two cheap lower bounds of the
 * edit distance to skip whole lengths and single items, and runs the bounded edit distance only on
 * what is left. The list's own changing operations drop the index so the next search rebuilds it;
 * the index lives behind a mutex and a shared pointer, so a running search keeps its copy when
 * another call drops it.
 */
#include "terminology/CqNLQItemV2.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string_view>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/CArchive.h"
#include "terminology/CqLevenshteinDistance.h"
#include "terminology/CqSimilarityScorer.h"
#include "terminology/CqSortedTermSearch.h"
#include "terminology/CqNLQItem.h"
#include "services/CqUtility.h"
#include "platform/Exceptions.h"
#include "platform/StringUtil.h"

IMPLEMENT_SERIAL(CqNLQItemV2, CObject, CqNLQItemV2::kVersion)
IMPLEMENT_SERIAL(CqNLQItemV2PtrArray, CObject, CqNLQItemV2PtrArray::kVersion)

CqNLQItemV2::CqNLQItemV2(const CqNLQItemV2& other) : CObject()
{
    // Goes through Copy, so the new item gets its own clone of the speciality set and also takes
    // the result fields (lookup phrase and score).
    Copy(other);
}

CqNLQItemV2::~CqNLQItemV2() = default;

void CqNLQItemV2::SetSpecialty(int32_t idSpecialty, bool bOn)
{
    // Uses the shared helper, so both generations create the set and treat a negative id the same
    // way.
    CqNLQItem::SetSpecialty(m_pSpecialties, idSpecialty, bOn);
}

CqNLQItemV2& CqNLQItemV2::operator=(const CqNLQItemV2& other)
{
    // Copy returns early when assigning to itself; unlike Swap, it also copies the lookup phrase
    // and score.
    Copy(other);
    return *this;
}

std::string CqNLQItemV2::Normalize(const std::string& phrase)
{
    // Trims first, then lower-cases, then sorts the words split at blank and full stop, so phrases
    // that differ only in case, outer blanks or word order give the same key.
    return CqUtility::SortWords(vexa::MakeLower(vexa::TrimLeft(vexa::TrimRight(phrase))), " .");
}

void CqNLQItemV2::Set(int32_t id, int32_t id2, const std::string& phrase, const std::string& phrase2,
                      const std::string& normalized, int32_t idUmls, bool bConceptFlag, int32_t idInterview)
{
    // The speciality set, lookup phrase and score are left as they were, while the extra text is
    // always cleared.
    m_id = id;
    m_id2 = id2;
    m_strPhrase = vexa::Trim(phrase);
    m_strPhrase2 = vexa::Trim(phrase2);
    m_strNormalized = vexa::MakeLower(vexa::Trim(normalized));
    m_strExtra.clear();
    m_idUmls = idUmls;
    m_bConceptFlag = bConceptFlag;
    m_idInterview = idInterview;
}

void CqNLQItemV2::Clear()
{
    // Copying a default item resets every field, the result fields included, to its default.
    CqNLQItemV2 fresh;
    Copy(fresh);
}

void CqNLQItemV2::Copy(const CqNLQItemV2& other)
{
    if (&other == this)
        return;
    // The clone is made before any field is assigned, so a failing clone leaves this item
    // unchanged.
    std::unique_ptr<CxBitArray> pSet = CqNLQItem::CloneSpecialtySet(other.m_pSpecialties.get());
    m_id = other.m_id;
    m_id2 = other.m_id2;
    m_strPhrase = other.m_strPhrase;
    m_strPhrase2 = other.m_strPhrase2;
    m_strNormalized = other.m_strNormalized;
    m_strExtra = other.m_strExtra;
    m_idInterview = other.m_idInterview;
    m_pSpecialties = std::move(pSet);
    m_strLookupPhrase = other.m_strLookupPhrase;
    m_fScore = other.m_fScore;
    m_idUmls = other.m_idUmls;
    m_bConceptFlag = other.m_bConceptFlag;
}

void CqNLQItemV2::Swap(CqNLQItemV2& o) noexcept
{
    // Only stored fields are exchanged, so a swap after reading keeps this item's lookup phrase
    // and score.
    std::swap(m_id, o.m_id);
    std::swap(m_id2, o.m_id2);
    m_strPhrase.swap(o.m_strPhrase);
    m_strPhrase2.swap(o.m_strPhrase2);
    m_strNormalized.swap(o.m_strNormalized);
    m_strExtra.swap(o.m_strExtra);
    std::swap(m_idInterview, o.m_idInterview);
    m_pSpecialties.swap(o.m_pSpecialties);
    std::swap(m_idUmls, o.m_idUmls);
    std::swap(m_bConceptFlag, o.m_bConceptFlag);
}

int CqNLQItemV2::CompareNormalized(const CqNLQItemV2& other) const
{
    return CompareNormalized(other.m_strNormalized);
}

int CqNLQItemV2::CompareNormalized(const std::string& text) const
{
    return vexa::CompareNoCase(m_strNormalized, text);
}

int CqNLQItemV2::ComparePhrase(const CqNLQItemV2& other) const
{
    return ComparePhrase(other.m_strPhrase);
}

int CqNLQItemV2::ComparePhrase(const std::string& text) const
{
    return vexa::CompareNoCase(m_strPhrase, text);
}

void CqNLQItemV2::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // The field order here must match the read below.
        ar << kVersion << m_id << m_id2 << m_strPhrase << m_strPhrase2 << m_strNormalized << m_strExtra
           << m_idInterview;
        ar.WriteObject(m_pSpecialties.get());
        ar << m_idUmls;
        vexa::WriteFlag8(ar, m_bConceptFlag);
        return;
    }
    // Accepts versions 1 up to kVersion. A version-1 record has no UMLS id or flag and a version-2
    // record has no flag; the missing fields keep the fresh item's defaults (-1 and false).
    const uint32_t nVersion = CqTermArchive::ReadVersion(ar);
    if (nVersion < 1 || nVersion > kVersion)
        CqTermArchive::ThrowBadVersion(ar);
    // Into a fresh item, so a failed read leaves this one as it was; the
    // result fields are not stored and stay as they are.
    CqNLQItemV2 item;
    ar >> item.m_id >> item.m_id2 >> item.m_strPhrase >> item.m_strPhrase2 >> item.m_strNormalized >> item.m_strExtra >>
        item.m_idInterview;
    item.m_pSpecialties = CqNLQItem::ReadSpecialtySet(ar);
    if (nVersion >= 2)
        ar >> item.m_idUmls;
    if (nVersion >= 3)
        item.m_bConceptFlag = vexa::ReadFlag8(ar);
    Swap(item);
}

// ---------------------------------------------------------------------------

// Letters counted in 32 bins (byte & 31): an edit changes at most two bin
// counts by one, so half the summed bin differences is a lower bound of
// the edit distance. Counts stop at 255, which only lowers the bound.
using CqNLQLetterCounts = std::array<uint8_t, 32>;

// Folding by byte & 31 puts, for example, 'a' (97), 'A' (65) and '!' (33) all in bin 1. Merging
// bins can only shrink the differences, so the bound stays valid.
static CqNLQLetterCounts CountNLQLetters(std::string_view text)
{
    CqNLQLetterCounts counts{};
    for (char ch : text) {
        uint8_t& c = counts[static_cast<uint8_t>(ch) & 31u];
        if (c != 255)
            ++c;
    }
    return counts;
}

// Returns the sum of absolute bin differences, at most 32 × 255 = 8160. On SSE2, each _mm_sad_epu8
// gives two 64-bit partial sums; their low and high halves are then added.
static int32_t NLQLetterCountDistance(const CqNLQLetterCounts& a, const CqNLQLetterCounts& b)
{
#if defined(__SSE2__)
    const __m128i a0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a.data()));
    const __m128i a1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a.data() + 16));
    const __m128i b0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b.data()));
    const __m128i b1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b.data() + 16));
    const __m128i sum = _mm_add_epi64(_mm_sad_epu8(a0, b0), _mm_sad_epu8(a1, b1));
    return _mm_cvtsi128_si32(sum) + _mm_cvtsi128_si32(_mm_unpackhi_epi64(sum, sum));
#else
    int32_t sum = 0;
    for (size_t i = 0; i < a.size(); ++i)
        sum += std::abs(static_cast<int32_t>(a[i]) - static_cast<int32_t>(b[i]));
    return sum;
#endif
}

// The list's items by normalised length, with their letter counts, built
// on the first search after a change and shared by concurrent searches.
struct CqNLQItemV2PtrArray::SearchIndex {
    std::vector<uint32_t> byLength;         // item indexes, shortest first
    std::vector<uint32_t> lengthStart;      // first position of each length in byLength
    std::vector<CqNLQLetterCounts> counts;  // by item index
};

CqNLQItemV2PtrArray::CqNLQItemV2PtrArray() = default;
CqNLQItemV2PtrArray::~CqNLQItemV2PtrArray() = default;

int32_t CqNLQItemV2PtrArray::Add(CqNLQItemV2* p)
{
    // The index is dropped before the change, as in every changing operation here, because it
    // holds item positions and letter counts that the change makes stale.
    InvalidateSearchIndex();
    return AddElement(p);
}

void CqNLQItemV2PtrArray::InsertAt(int32_t i, CqNLQItemV2* p)
{
    InvalidateSearchIndex();
    InsertElement(i, p);
}

void CqNLQItemV2PtrArray::SetAt(int32_t i, CqNLQItemV2* p)
{
    InvalidateSearchIndex();
    SetElement(i, p);
}

void CqNLQItemV2PtrArray::RemoveAt(int32_t i)
{
    InvalidateSearchIndex();
    RemoveElement(i);
}

void CqNLQItemV2PtrArray::RemoveAll()
{
    InvalidateSearchIndex();
    RemoveAllElements();
}

void CqNLQItemV2PtrArray::DeleteAll()
{
    InvalidateSearchIndex();
    DeleteElements();
}

void CqNLQItemV2PtrArray::TakeAll(CqNLQItemV2PtrArray& other)
{
    if (&other == this)
        return;
    InvalidateSearchIndex();
    other.InvalidateSearchIndex();
    // Both lists change, so both indexes are dropped; AddElement is used because this index is
    // already gone.
    AdoptElements(other, [this](CqNLQItemV2* p) { AddElement(p); });
}

void CqNLQItemV2PtrArray::InvalidateSearchIndex()
{
    std::lock_guard<std::mutex> lock(m_mutexIndex);
    m_pSearchIndex.reset();
}

std::shared_ptr<const CqNLQItemV2PtrArray::SearchIndex> CqNLQItemV2PtrArray::GetSearchIndex() const
{
    std::lock_guard<std::mutex> lock(m_mutexIndex);
    if (m_pSearchIndex)
        return m_pSearchIndex;
    // The result is a counting sort of item indexes by normalised length. For lengths 3, 5, 3 the
    // counts are [0,0,0,2,0,1,0] and lengthStart becomes [0,0,0,0,2,2,3]. Length 3 then covers
    // positions 0–1 and length 5 covers position 2, each in list order.
    auto pIndex = std::make_shared<SearchIndex>();
    size_t nLongest = 0;
    pIndex->counts.resize(m_arr.size());
    for (size_t i = 0; i < m_arr.size(); ++i)
        if (m_arr[i] != nullptr) {
            nLongest = std::max(nLongest, m_arr[i]->GetNormalizedPhrase().size());
            pIndex->counts[i] = CountNLQLetters(m_arr[i]->GetNormalizedPhrase());
        }
    // Two extra slots make lengthStart[len + 1] exist for every length up to the longest, and make
    // back() the number of non-null items; an empty list gives [0,0].
    std::vector<uint32_t> perLength(nLongest + 2, 0);
    for (const CqNLQItemV2* p : m_arr)
        if (p != nullptr)
            ++perLength[p->GetNormalizedPhrase().size()];
    pIndex->lengthStart.assign(nLongest + 2, 0);
    for (size_t len = 1; len < nLongest + 2; ++len)
        pIndex->lengthStart[len] = pIndex->lengthStart[len - 1] + perLength[len - 1];
    pIndex->byLength.resize(pIndex->lengthStart.back());
    // fill holds the next free position for each length.
    std::vector<uint32_t> fill(pIndex->lengthStart.begin(), pIndex->lengthStart.end() - 1);
    for (size_t i = 0; i < m_arr.size(); ++i)
        if (m_arr[i] != nullptr)
            pIndex->byLength[fill[m_arr[i]->GetNormalizedPhrase().size()]++] = static_cast<uint32_t>(i);
    // The index is cached until it is invalidated; a search that already holds it keeps it alive.
    m_pSearchIndex = std::move(pIndex);
    return m_pSearchIndex;
}

void CqNLQItemV2PtrArray::Sort()
{
    InvalidateSearchIndex();
    termsearch::SortNullsLast(m_arr, [](const CqNLQItemV2& a, const CqNLQItemV2& b) { return a.CompareNormalized(b); });
}

int32_t CqNLQItemV2PtrArray::Find(const std::string& phrase) const
{
    // An empty list returns -1 straight away; otherwise the result is only right when the list is
    // sorted by normalised phrase.
    if (m_arr.empty())
        return -1;
    const std::string key = CqNLQItemV2::Normalize(phrase);
    return termsearch::FindSorted(m_arr, [&key](const CqNLQItemV2& e) { return e.CompareNormalized(key); });
}

bool CqNLQItemV2PtrArray::FindSimilar(const std::string& phrase, CqNLQItemV2PtrArray& results, float fThreshold) const
{
    if (fThreshold == -1.0f)
        fThreshold = 0.75f;
    const std::shared_ptr<const SearchIndex> pIndex = GetSearchIndex();
    const std::string key = CqNLQItemV2::Normalize(phrase);
    const CqEditDistancePattern pattern(key);
    const CqNLQLetterCounts keyCounts = CountNLQLetters(key);
    const size_t nKey = key.size();

    std::vector<std::pair<uint32_t, float>> found;
    // Each length is checked once. For example, with a key of 10 letters and nMax 2, only lengths
    // 8 to 12 are scanned.
    for (size_t len = 0; len + 1 < pIndex->lengthStart.size(); ++len) {
        const size_t nLonger = std::max(len, nKey);
        const int32_t nMax = CqSimilarityScorer::MaxDistanceFor(nLonger, fThreshold);
        // The length difference alone is a lower bound of the distance.
        const size_t nDiff = len > nKey ? len - nKey : nKey - len;
        if (nMax < 0 || nDiff > static_cast<size_t>(nMax))
            continue;
        for (uint32_t pos = pIndex->lengthStart[len]; pos < pIndex->lengthStart[len + 1]; ++pos) {
            const uint32_t i = pIndex->byLength[pos];
            // Half the bin difference, rounded up, is a lower bound. For "cat" against "cut", bins
            // a and u each differ by 1, so the sum is 2 and the bound is 1, one substitution.
            if ((NLQLetterCountDistance(keyCounts, pIndex->counts[i]) + 1) / 2 > nMax)
                continue;
            // Any result above nMax means the bound was exceeded, and the item is not kept.
            const int32_t d = pattern.BoundedDistance(m_arr[i]->GetNormalizedPhrase(), nMax);
            if (d <= nMax)
                found.emplace_back(i, CqSimilarityScorer::ScoreOf(d, nLonger));
        }
    }
    // Pairs order by item index first, and indexes are unique, so this restores list order and the
    // score never decides.
    std::sort(found.begin(), found.end());
    for (const auto& [i, fScore] : found) {
        // Each copy owns a clone of its speciality set; its lookup phrase is the phrase as passed
        // in, not its normalised form.
        auto* pCopy = new CqNLQItemV2(*m_arr[i]);
        pCopy->SetLookupPhrase(phrase);
        pCopy->SetScore(fScore);
        results.Add(pCopy);
    }
    // Also true when results already held items before this call and nothing new was found.
    return !results.IsEmpty();
}

void CqNLQItemV2PtrArray::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        StoreArray(ar);
    } else {
        // Dropped before loading, since the load appends items to this list.
        InvalidateSearchIndex();
        LoadArray(ar, false, [this](CqNLQItemV2* p) { AddElement(p); });
    }
}

/*
 * Implements the stages of the second-generation lookup and the static helpers that group its
 * results by lookup phrase. LookupPhrase chains an exact match, exact variant matches at full and
 * then at fuzzy word similarity, a similarity search, and similarity searches on cumulative
 * variants. Each later stage runs only while the caller's result list is still empty.
 * LookupCompound runs LookupPhrase on the whole phrase and, if nothing is found, on each split
 * part. Matches are appended as new heap items tagged with the phrase that was searched and a
 * score.
 */
#include "terminology/CqNLQEngineV2.h"

#include <array>

#include "platform/CArchive.h"
#include "platform/StringUtil.h"
#include "services/CqStatus.h"
#include "services/CqUtility.h"
#include "terminology/CqNLQItemV2.h"
#include "terminology/CqNLQSynonym.h"
#include "terminology/CqTermArray.h"
#include "vexa/vexaapi.h"

IMPLEMENT_SERIAL(CqNLQEngineV2, CObject, CqNLQEngineV2::kVersion)

namespace {

// The output order of GetLookupPhrases follows bucket number, so changing this count or the hash
// changes the order of the phrases it returns.
constexpr size_t kNLQPhraseMapBuckets = 17;

// The lookup-phrase map's bucket of a key: a sampled multiplicative hash
// over at most about ten of its bytes.
size_t NLQPhraseMapBucket(std::string_view key)
{
    // Uses the FNV-1 offset basis and prime. The stride samples roughly ten bytes: a 25-byte key
    // gives a stride of 3 and hashes bytes 0, 3 and so on up to 24, while a 9-byte key hashes
    // every byte. An empty key leaves h at the basis.
    uint32_t h = 2166136261u;
    const size_t stride = key.size() / 10 + 1;
    for (size_t i = 0; i < key.size(); i += stride)
        h = (h * 16777619u) ^ static_cast<uint32_t>(static_cast<int32_t>(static_cast<int8_t>(key[i])));
    return h % kNLQPhraseMapBuckets;
}

CqNLQItemV2* MakeUnmatchedNLQResult(const std::string& lookupPhrase)
{
    // Only the lookup phrase and a score of 0 are set; every other field keeps its default value.
    auto* p = new CqNLQItemV2;
    p->SetLookupPhrase(lookupPhrase);
    p->SetScore(0.0f);
    return p;
}

}  // namespace

void CqNLQEngineV2::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        ar << kVersion;
    else
        CqTermArchive::ReadVersion(ar);
}

bool CqNLQEngineV2::HasItems() const
{
    return m_pItems != nullptr && !m_pItems->IsEmpty();
}

int32_t CqNLQEngineV2::LookupExact(const std::string& phrase, CqNLQItemV2PtrArray& results, CqStatus& status) const
{
    status.Reset();
    status.SetErc(VEXA_ERC_NO_MATCH);
    if (!HasItems())
        return -1;
    const int32_t index = m_pItems->Find(phrase);
    if (index < 0)
        return -1;
    // Hands out a heap copy tagged with the searched phrase and a score of 1, never the knowledge
    // base's own item.
    auto* pCopy = new CqNLQItemV2(*m_pItems->GetAt(index));
    pCopy->SetLookupPhrase(phrase);
    pCopy->SetScore(1.0f);
    results.Add(pCopy);
    status.Reset();
    return index;
}

int32_t CqNLQEngineV2::LookupVariantsExact(const std::string& phrase, CqNLQItemV2PtrArray& results,
                                           float fWordThreshold, CqStatus& status) const
{
    status.Reset();
    status.SetErc(VEXA_ERC_NO_MATCH);
    int32_t result = -1;
    if (!HasItems() || m_pSynonyms == nullptr)
        return result;
    // Each variant is built from the original phrase. The loop stops at the first variant that
    // adds a result, and it never starts if the caller passed in a list that already holds
    // results. A variant is searched only when MakeVariant returns a value greater than 0.
    for (int32_t v = 0; v <= m_pSynonyms->GetMaxVariant() && results.IsEmpty(); ++v) {
        std::string variant;
        if (m_pSynonyms->MakeVariant(phrase, variant, v, true, fWordThreshold) > 0)
            result = LookupExact(variant, results, status);
    }
    return result;
}

bool CqNLQEngineV2::LookupSimilar(const std::string& phrase, CqNLQItemV2PtrArray& results, float fThreshold,
                                  CqStatus& status) const
{
    status.Reset();
    status.SetErc(VEXA_ERC_NO_MATCH);
    if (!HasItems())
        return false;
    if (!m_pItems->FindSimilar(phrase, results, fThreshold))
        return false;
    // The no-match code is cleared only when FindSimilar reports success.
    status.Reset();
    return true;
}

bool CqNLQEngineV2::LookupPhrase(const std::string& phrase, CqNLQItemV2PtrArray& results, float fThreshold,
                                 CqStatus& status) const
{
    status.Reset();
    status.SetErc(VEXA_ERC_NO_MATCH);
    if (!HasItems() || m_pSynonyms == nullptr)
        return false;
    // Stays true when an exact or variant stage fills the list, because no similarity search then
    // runs to overwrite it.
    bool bFlag = true;
    // The && short-circuits: variants at word threshold 1.0 are tried only if the exact match
    // failed, and fuzzy variants only if both of those failed.
    if (LookupExact(phrase, results, status) < 0 && LookupVariantsExact(phrase, results, 1.0f, status) < 0)
        LookupVariantsExact(phrase, results, kFuzzyWordThreshold, status);
    if (results.IsEmpty())
        bFlag = LookupSimilar(phrase, results, fThreshold, status);
    // Each variant number here builds on the replacements of the earlier ones.
    std::string working = phrase;
    // Unlike LookupVariantsExact, each variant here is made from the text already changed by the
    // previous one. If variants 0 and 1 both apply, variant 1 works on the output of variant 0.
    for (int32_t v = 0; v <= m_pSynonyms->GetMaxVariant() && results.IsEmpty(); ++v) {
        std::string variant;
        if (m_pSynonyms->MakeVariant(working, variant, v, false, 1.0f) > 0) {
            working = variant;
            bFlag = LookupSimilar(working, results, fThreshold, status);
        }
    }
    return bFlag;
}

std::vector<std::string> CqNLQEngineV2::SplitCompound(const std::string& phrase)
{
    static const CqUtility::StringArray kJoiningWords = {"and", "with", "also", "or"};
    CqUtility::StringArray parts;
    CqUtility::SplitAtDelimitersAndWords(phrase, "&,;[]():", kJoiningWords, parts);
    std::vector<std::string> trimmed;
    for (const std::string& part : parts) {
        std::string text = vexa::Trim(part);
        // Pieces left blank by neighbouring delimiters are dropped after trimming.
        if (!text.empty())
            trimmed.push_back(std::move(text));
    }
    return trimmed;
}

bool CqNLQEngineV2::LookupCompound(const std::string& phrase, CqNLQItemV2PtrArray& results, float fThreshold,
                                   CqStatus& status) const
{
    status.Reset();
    status.SetErc(VEXA_ERC_NO_MATCH);
    const std::vector<std::string> parts = SplitCompound(phrase);
    // The whole phrase is always tried first; the parts are used only if it finds nothing.
    bool bFlag = LookupPhrase(phrase, results, fThreshold, status);
    // A phrase that yields no parts, such as one made only of delimiters, returns without adding
    // an unmatched entry.
    if (!results.IsEmpty() || parts.empty())
        return bFlag;
    if (parts.size() == 1) {
        // The unmatched entry carries the untrimmed whole phrase, not its single trimmed part.
        results.Add(MakeUnmatchedNLQResult(phrase));
        return bFlag;
    }
    // Any part that matched makes the lookup a success; the parts that
    // found nothing come back as unmatched entries all the same.
    bool bAnyMatched = false;
    for (const std::string& part : parts) {
        CqNLQItemV2PtrArray partResults;
        // partResults does not own its items, so the entries that TakeAll moves into results are
        // not deleted when partResults goes out of scope.
        partResults.SetOwnsElements(false);
        // Each part gets its own status; the caller's status is set once after the loop.
        CqStatus partStatus;
        const bool bPart = LookupPhrase(part, partResults, fThreshold, partStatus);
        if (partResults.IsEmpty())
            partResults.Add(MakeUnmatchedNLQResult(part));
        else
            bAnyMatched = bAnyMatched || bPart;
        results.TakeAll(partResults);
    }
    status.Reset();
    if (!bAnyMatched)
        status.SetErc(VEXA_ERC_NO_MATCH);
    return bAnyMatched;
}

void CqNLQEngineV2::GetLookupPhrases(const CqNLQItemV2PtrArray& results, std::vector<std::string>& phrases)
{
    phrases.clear();
    // Keys compare without regard to case, as the selection does, so one
    // result is never selected twice for two spellings of one phrase.
    std::array<std::vector<std::string>, kNLQPhraseMapBuckets> buckets;
    // Keys are bucketed by their lower-cased form, so spellings that differ only in case land in
    // the same bucket, where EqualsNoCase rejects the later one.
    for (const CqNLQItemV2* p : results.GetData()) {
        if (p == nullptr)
            continue;
        const std::string& key = p->GetLookupPhrase();
        std::vector<std::string>& bucket = buckets[NLQPhraseMapBucket(vexa::MakeLower(key))];
        bool bKnown = false;
        for (const std::string& s : bucket)
            bKnown = bKnown || vexa::EqualsNoCase(s, key);
        if (!bKnown)
            bucket.push_back(key);
    }
    for (const std::vector<std::string>& bucket : buckets)
        for (auto it = bucket.rbegin(); it != bucket.rend(); ++it)
            phrases.push_back(*it);
}

void CqNLQEngineV2::SelectBestForPhrase(const std::string& lookupPhrase, const CqNLQItemV2PtrArray& results,
                                        CqNLQItemV2PtrArray& output)
{
    CqNLQItemV2* pBest = nullptr;
    // The strict > keeps the earliest result among equal scores; a score of -1 or less is never
    // chosen.
    float fBest = -1.0f;
    for (CqNLQItemV2* p : results.GetData())
        if (p != nullptr && vexa::EqualsNoCase(p->GetLookupPhrase(), lookupPhrase) && p->GetScore() > fBest) {
            pBest = p;
            fBest = p->GetScore();
        }
    if (pBest != nullptr)
        output.Add(pBest);
}

void CqNLQEngineV2::SelectAllForPhrase(const std::string& lookupPhrase, const CqNLQItemV2PtrArray& results,
                                       CqNLQItemV2PtrArray& output)
{
    // Appends every matching pointer in results order, so output shares its items with results.
    for (CqNLQItemV2* p : results.GetData())
        if (p != nullptr && vexa::EqualsNoCase(p->GetLookupPhrase(), lookupPhrase))
            output.Add(p);
}

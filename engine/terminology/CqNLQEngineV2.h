#pragma once
// The second-generation complaint lookup: one phrase as a patient typed it
// against the knowledge base's normalised phrase list, through an exact
// match, exact matches of synonym variants, a similarity match and
// similarity matches of variants; a compound phrase that finds nothing as a
// whole is looked up part by part. The engine borrows the phrase list and
// the synonym engine and only appends results to the caller's list.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/CObject.h"

class CArchive;
class CqNLQItemV2;
class CqNLQItemV2PtrArray;
class CqNLQSynonymEngine;
class CqStatus;

class CqNLQEngineV2 : public CObject {
    DECLARE_SERIAL(CqNLQEngineV2)
public:
    static constexpr uint32_t kVersion = 1;
    // Variants whose words are at least this similar to a synonym's word.
    static constexpr float kFuzzyWordThreshold = 0.801f;

    CqNLQEngineV2() = default;
    CqNLQEngineV2(const CqNLQEngineV2&) = delete;
    // Copies nothing.
    virtual CqNLQEngineV2& operator=(const CqNLQEngineV2&) { return *this; }
    ~CqNLQEngineV2() override = default;
    // Version 1 and nothing else.
    void Serialize(CArchive& ar) override;

    void SetItems(const CqNLQItemV2PtrArray* pItems) { m_pItems = pItems; }
    void SetSynonymEngine(const CqNLQSynonymEngine* pEngine) { m_pSynonyms = pEngine; }

    // Every operation leaves 182 in the status exactly when its last search
    // found nothing.
    int32_t LookupExact(const std::string& phrase, CqNLQItemV2PtrArray& results, CqStatus& status) const;
    int32_t LookupVariantsExact(const std::string& phrase, CqNLQItemV2PtrArray& results, float fWordThreshold,
                                CqStatus& status) const;
    bool LookupSimilar(const std::string& phrase, CqNLQItemV2PtrArray& results, float fThreshold,
                       CqStatus& status) const;
    // The stages for one phrase; true when an exact or variant match was
    // found, else the outcome of the last similarity search.
    bool LookupPhrase(const std::string& phrase, CqNLQItemV2PtrArray& results, float fThreshold,
                      CqStatus& status) const;
    // The whole phrase, else each part in order; a part (or a one-part
    // phrase) that finds nothing gives an unmatched entry (empty phrase,
    // score 0, the part as lookup phrase). True when anything matched: the
    // matches of earlier parts stay when a later part finds nothing.
    bool LookupCompound(const std::string& phrase, CqNLQItemV2PtrArray& results, float fThreshold,
                        CqStatus& status) const;

    // The parts of a compound phrase: split at "&,;[]():", then at the whole
    // words "and", "with", "also" and "or"; trimmed, empty parts dropped.
    static std::vector<std::string> SplitCompound(const std::string& phrase);
    // The distinct lookup phrases of the results (letter case ignored, the
    // first spelling kept), in the order of the lookup's phrase map.
    static void GetLookupPhrases(const CqNLQItemV2PtrArray& results, std::vector<std::string>& phrases);
    // The result of that lookup phrase (letter case ignored) with the
    // highest score, the earliest among equal ones, appended itself.
    static void SelectBestForPhrase(const std::string& lookupPhrase, const CqNLQItemV2PtrArray& results,
                                    CqNLQItemV2PtrArray& output);
    static void SelectAllForPhrase(const std::string& lookupPhrase, const CqNLQItemV2PtrArray& results,
                                   CqNLQItemV2PtrArray& output);

private:
    bool HasItems() const;

    const CqNLQItemV2PtrArray* m_pItems = nullptr;    // borrowed
    const CqNLQSynonymEngine* m_pSynonyms = nullptr;  // borrowed
};

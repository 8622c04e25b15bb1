#pragma once
// The knowledge base's list of languages, and the map keyed by language.
#include "platform/CMap.h"
#include "platform/CObject.h"
#include "platform/CPtrArray.h"
#include "common/CxLanguage.h"

class CqLanguagePtrArray : public CTypedPtrArray<CPtrArray, CxLanguage*> {
    DECLARE_SERIAL(CqLanguagePtrArray)
public:
    static constexpr uint32_t kVersion = 1;

    // Owns its elements from construction on.
    CqLanguagePtrArray();
    CqLanguagePtrArray(const CqLanguagePtrArray&) = delete;
    CqLanguagePtrArray& operator=(const CqLanguagePtrArray&) = delete;
    ~CqLanguagePtrArray() override;

    // The first element with the language's LANGID, or nullptr.
    CxLanguage* Find(const CxLanguage& language) const;

    // Version, owns-elements flag, count, then each language as an object
    // reference. Reading appends to what the array holds; a version other
    // than 1 reads nothing more.
    void Serialize(CArchive& ar) override;
};

// A per-language collection of the knowledge base: the class library's hash
// map keyed by language (17 buckets, hash 16807 x LANGID, equal LANGIDs are
// the same key; keys archive in the engine's schema-2 form).
template <class VALUE>
using CqLanguageMap = CMap<CxLanguage, const CxLanguage&, VALUE, const VALUE&>;

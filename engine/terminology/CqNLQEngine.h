#pragma once
// The first-generation complaint lookup: a typed phrase found in the
// knowledge base's sorted phrase list by exact comparison (letter case
// ignored) after three ever wider clean-ups, and refused when the phrase is
// not offered for the session's specialities.
#include <cstdint>
#include <vector>

#include "platform/CObject.h"

class CArchive;
class CqNLQItem;
class CqNLQItemPtrArray;
class CqStatus;

class CqNLQEngine : public CObject {
    DECLARE_SERIAL(CqNLQEngine)
public:
    static constexpr uint32_t kVersion = 1;

    CqNLQEngine() = default;
    CqNLQEngine(const CqNLQEngine&) = delete;
    CqNLQEngine& operator=(const CqNLQEngine&) = delete;
    ~CqNLQEngine() override = default;
    // Version 1 and nothing else.
    void Serialize(CArchive& ar) override;

    void Clear();
    void SetItems(const CqNLQItemPtrArray* pItems) { m_pItems = pItems; }
    // The ids of the specialities a found phrase must be offered for; none
    // (or an empty list) accepts every phrase.
    void SetSpecialities(const std::vector<int32_t>* pSpecialtyIds);

    // The query's phrase as it is, then without filler words, then also
    // without "-". A match is copied into the result; one not offered for
    // the specialities still is, with 225 and false. 182 when nothing
    // matched.
    bool Lookup(const CqNLQItem& query, CqNLQItem& result, CqStatus& status) const;
    // The first item whose phrase equals the query's (letter case ignored),
    // without clean-ups or specialities.
    bool LookupLinear(const CqNLQItem& query, CqNLQItem& result, CqStatus& status) const;

private:
    const CqNLQItemPtrArray* m_pItems = nullptr;  // borrowed
    std::vector<int32_t> m_specialtyIds;
};

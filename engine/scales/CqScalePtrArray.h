#pragma once
// The scales of the knowledge base, of a session or of one scoring run: a
// typed pointer array of CqScale (any computed subclass too) that owns its
// scales unless told otherwise, with an index from OID text to scale.
//
// The index follows the content only when RebuildIndex runs (reading does
// it); adding or removing scales leaves it as it was.
//
// Stored form: version 1, owns flag (1/0), count, then each scale as an
// object reference, so every scale keeps its exact class. Reading appends.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/CObject.h"
#include "scales/CqOwningPtrArray.h"
#include "scales/CqScale.h"

class CArchive;
class CqOID;

class CqScalePtrArray : public CqOwningPtrArray<CqScale, false> {
    DECLARE_SERIAL(CqScalePtrArray)
public:
    static constexpr uint32_t kVersion = 1;
    using OidIndex = std::map<std::string, CqScale*>;

    CqScalePtrArray();
    ~CqScalePtrArray() override;

    // Deletes every scale, whatever the owns flag, and empties the index.
    void DeleteAll();

    // The first scale in array order with that id; *ppScale is written only
    // when one is found and may be null.
    bool FindById(int32_t id, CqScale** ppScale = nullptr) const;
    // The first scale whose OID equals it, or null.
    CqScale* FindByOID(const CqOID& oid) const;
    // Through the index: the scale last indexed under the OID text, or null.
    CqScale* LookupOID(const std::string& strOid) const;

    // Empties the map, then enters every scale under its OID text in array
    // order (a later scale with the same text wins).
    void BuildIndex(OidIndex& index) const;
    void RebuildIndex() { BuildIndex(m_mapIndex); }
    const OidIndex& GetIndex() const { return m_mapIndex; }

    // Adds the question-set id to the activating ids of every indexed
    // scale named by OID text; unknown texts are skipped.
    void AddQSetToScales(int32_t idQSet, const std::vector<std::string>& arrOidTexts);
    // The same by scale name, for the scale names a question set lists
    // under "ActivateScales".
    void AddActivatingQSet(int32_t idQSet, const std::vector<std::string>& arrNames);

    // By OID, when there are two or more; the index is not rebuilt.
    void Sort();
    // Sort comparator: negative, zero or positive by the two OIDs.
    static int CompareByOID(const CqScale* const* ppA, const CqScale* const* ppB);

    void Serialize(CArchive& ar) override;

private:
    OidIndex m_mapIndex;
};

/*
 * Declares the property record and the array of property records. The record holds raw name and
 * value pointers governed by flags. The owns flag decides whether the destructor and ReleaseParts
 * delete anything, and the per-part borrowed flags spare parts that came from archive
 * back-references. The array wraps the base container's element calls and adds comparison, text,
 * key, scale, duration and history helpers. Copies and many array results share pointers, so the
 * lifetime of each part depends on which property owns it.
 */
#pragma once
// A PED code property pairs one PED code name with one value; a list of
// them is the coded meaning of an answer.
#include <cstdint>
#include <string>
#include <vector>

#include "terminology/CqPEDCodeNames.h"
#include "terminology/CqTermArray.h"

class CArchive;

class CqPEDCodeProperty : public CObject {
    DECLARE_SERIAL(CqPEDCodeProperty)
public:
    static constexpr uint32_t kVersion = 1;

    CqPEDCodeProperty() = default;
    // A copy shares the parts and therefore never owns them.
    CqPEDCodeProperty(const CqPEDCodeProperty& other) : CObject(), m_pName(other.m_pName), m_pValue(other.m_pValue) {}
    ~CqPEDCodeProperty() override;
    void Serialize(CArchive& ar) override;
    virtual CqPEDCodeProperty& operator=(const CqPEDCodeProperty& other);

    // Replaces the pointers without deleting the old parts or changing any flag. If the owns flag
    // is set, a later release deletes the new parts.
    void Set(CqPEDCodeName* pName, CqPEDCodeValue* pValue)
    {
        m_pName = pName;
        m_pValue = pValue;
    }
    // Any nonzero byte sets ownership, which matches the one-byte flag of the stored form.
    void SetFlag(uint8_t bOwnsParts) { m_bOwnsParts = bOwnsParts != 0; }
    bool GetOwnsParts() const { return m_bOwnsParts; }
    CqPEDCodeName* GetName() const { return m_pName; }
    CqPEDCodeValue* GetValue() const { return m_pValue; }
    void ReleaseParts();
    void DeepCopyTo(CqPEDCodeProperty& target) const;
    bool IsSame(const CqPEDCodeProperty* pOther) const;
    std::string GetNameOidText() const;
    std::string GetValueOidText() const;

private:
    CqPEDCodeName* m_pName = nullptr;
    CqPEDCodeValue* m_pValue = nullptr;
    bool m_bOwnsParts = false;
    // Parts reached through a back-reference belong to someone else.
    bool m_bNameBorrowed = false;
    bool m_bValueBorrowed = false;
    // Cleared on each load, and given the loaded parts when the property does not own them.
    CqAdoptedObjects m_adopted;
};

class CqPEDCodePropertyPtrArray : public CqTermPtrArray<CqPEDCodeProperty> {
    DECLARE_SERIAL(CqPEDCodePropertyPtrArray)
public:
    static constexpr uint32_t kVersion = 1;
    void Serialize(CArchive& ar) override;

    // These wrappers forward to the base element calls without a duplicate check. Use AddReplacing
    // to replace an equal property.
    int32_t Add(CqPEDCodeProperty* p) { return AddElement(p); }
    void InsertAt(int32_t i, CqPEDCodeProperty* p) { InsertElement(i, p); }
    void SetAt(int32_t i, CqPEDCodeProperty* p) { SetElement(i, p); }
    void RemoveAt(int32_t i) { RemoveElement(i); }
    void RemoveAll() { RemoveAllElements(); }
    void DeleteAll() { DeleteElements(); }

    void AddReplacing(CqPEDCodeProperty* p);
    void CopyTo(CqPEDCodePropertyPtrArray& target) const;
    bool IsSameSet(const CqPEDCodePropertyPtrArray* pOther) const;
    std::string GetText() const;
    std::string GetNarrativeText(int32_t start, bool bSkipDurations) const;
    bool BuildKey(int32_t drop, CqPEDCodeKey& key) const;
    // Same result as GetNarrativeText.
    std::string GetRelationText(int32_t start, bool bSkipDurations) const
    {
        return GetNarrativeText(start, bSkipDurations);
    }
    // The caller owns the new arrays; they do not own their properties.
    void SplitHistoryPairs(std::vector<CqPEDCodePropertyPtrArray*>& out) const;
    // Same result as SplitHistoryPairs.
    void SplitCombinedHistory(std::vector<CqPEDCodePropertyPtrArray*>& out) const { SplitHistoryPairs(out); }
    void GetValueTexts(std::vector<std::string>& out) const;
    void RemoveScaleProperties();
    void RemoveTrailingDurations();
    bool IsFamilyHistory() const;
    bool IsPastMedicalHistory() const;
    bool IsSocialHistory() const;
    bool HasNameAt(int32_t i, const CqPEDCodeName* pName) const;
    bool MatchLeadingNames(const CqPEDCodeName* pName1, CqPEDCodeProperty** ppOut1, const CqPEDCodeName* pName2,
                           CqPEDCodeProperty** ppOut2) const;
    void SortByNameAndValue();
    static void ParseNameValueText(const std::string& text, std::vector<std::string>& names,
                                   std::vector<std::string>& values);
    // The relation word that narratives write for a name ("" when none).
    static const char* RelationWord(const CqPEDCodeName* pName);
};

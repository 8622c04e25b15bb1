#pragma once
// An entry of a table-of-contents tree (a heading or a complaint leading to
// a question set) and the tree itself, kept in document order: each heading
// is followed by its whole subtree.
#include <cstdint>
#include <string>

#include "platform/CObject.h"
#include "model/CqTypedPtrArray.h"

class CArchive;
class CqAgeRange;
class CqNLQItem;

class CqTOCItem : public CObject {
    DECLARE_SERIAL(CqTOCItem)
public:
    static constexpr uint32_t kVersion = 3;

    CqTOCItem() = default;
    CqTOCItem(const CqTOCItem& other) = default;
    virtual CqTOCItem& operator=(const CqTOCItem& other);
    ~CqTOCItem() override = default;

    void Set(int32_t id, int32_t idParent, float fValue, const std::string& text, int32_t idQSet, int32_t nGender,
             int32_t idAgeRange, int32_t bVisible, int32_t nLevel, CqAgeRange* pAgeRange, CqNLQItem* pNLQItem);

    int32_t GetId() const { return m_id; }
    int32_t GetParentId() const { return m_idParent; }
    void SetParentId(int32_t id) { m_idParent = id; }
    float GetValue() const { return m_fValue; }
    const std::string& GetText() const { return m_strText; }
    int32_t GetQSetId() const { return m_idQSet; }
    int32_t GetGender() const { return m_nGender; }
    int32_t GetAgeRangeId() const { return m_idAgeRange; }
    bool IsVisible() const { return m_bVisible != 0; }
    int32_t GetLevel() const { return m_nLevel; }
    CqAgeRange* GetAgeRange() const { return m_pAgeRange; }
    CqNLQItem* GetNLQItem() const { return m_pNLQItem; }

    // Every member equal; the two references by identity.
    bool operator==(const CqTOCItem& other) const;

    // Writes schema 3; reads 1 to 3 (the age range from 2, the complaint
    // item from 3); any other schema fails the read.
    void Serialize(CArchive& ar) override;

private:
    int32_t m_id = -1;
    int32_t m_idParent = -1;
    float m_fValue = 0.0f;
    std::string m_strText;
    int32_t m_idQSet = -1;
    int32_t m_nGender = -1;
    int32_t m_idAgeRange = -1;
    int32_t m_bVisible = 1;
    int32_t m_nLevel = 0;
    CqAgeRange* m_pAgeRange = nullptr;  // not owned
    CqNLQItem* m_pNLQItem = nullptr;    // not owned
};

class CqTOCItemPtrArray : public CqTypedPtrArray<CqTOCItem, false> {
    DECLARE_SERIAL(CqTOCItemPtrArray)
public:
    static constexpr uint32_t kVersion = 1;

    CqTOCItemPtrArray() = default;
    ~CqTOCItemPtrArray() override = default;

    // The first entry with the id, or null.
    CqTOCItem* FindById(int32_t id) const;

    // Version 1, the 32-bit count, then each entry in place without class
    // information; reading appends. Another version fails the read: the
    // bytes after it could not be found.
    void Serialize(CArchive& ar) override { SerializeInPlace(ar); }
};

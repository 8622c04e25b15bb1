#pragma once
// An entry of a table-of-contents tree (a heading or a complaint leading to
// a question set) and the tree itself, kept in document order: each heading
// is followed by its whole subtree.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/CObject.h"
#include "model/CqTypedPtrArray.h"
#include "terminology/CqTermArray.h"
#include "vexa/vexaapi.h"

class CArchive;
class CqAgeRange;
class CqNLQItem;
class CqPatientAttributes;
class CqStatus;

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
    CqNLQItem* m_pNLQItem = nullptr;    // owned only when read first here (m_adopted)
    CqAdoptedObjects m_adopted;         // a copy owns nothing
};

// A tree of the knowledge base owns its entries; a session's level list
// (SetOwnsElements(false)) borrows them and keeps the records it hands out.
class CqTOCItemPtrArray : public CqTypedPtrArray<CqTOCItem, false> {
    DECLARE_SERIAL(CqTOCItemPtrArray)
public:
    static constexpr uint32_t kVersion = 1;
    static constexpr int32_t kHeadingQSetId = 38;

    CqTOCItemPtrArray();
    ~CqTOCItemPtrArray() override;

    // The first entry with the id, or null.
    CqTOCItem* FindById(int32_t id) const;

    // The start entry and its subtree (at the top also the other subtrees
    // of the start level), without entries hidden or not for this patient
    // or speciality filter, and without headings left empty. The output
    // borrows the entries. bAnyAge: the patient's age ranges do not apply.
    void GetLevelItems(const CqTOCItem* pStart, const CqPatientAttributes& patient, bool bAnyAge,
                       const std::vector<int32_t>& specialtyIds, bool bTop, CqTOCItemPtrArray& out) const;
    // Records of the entries held, owned by this list until FreeOutput or
    // the next fill.
    bool FillItemInfos(CqStatus& status, int32_t* pcItems, const QTOCItemInfo** ppItems);
    bool FillItemInfos2(bool bNurseView, bool bPatientView, int32_t* pcItems, const QTOCItemInfo2** ppItems,
                        CqStatus& status);
    void FreeOutput();
    // "TCN" or "TCP", the id, "I", "0", "QS", "0".
    static std::string MakePath(bool bNurseView, int32_t id);

    // The whole tree as an XHTML page of nested lists (every text escaped).
    bool BuildComplaintListHtml();
    const char* GetHtml() const { return m_strHtml.c_str(); }
    // Writes the page with CR LF line ends; nothing when it is empty.
    bool SaveHtml(const std::string& path) const;

    // Version 1, the 32-bit count, then each entry in place without class
    // information; reading appends. Another version fails the read: the
    // bytes after it could not be found.
    void Serialize(CArchive& ar) override { SerializeInPlace(ar); }

private:
    std::vector<QTOCItemInfo> m_itemInfos;
    std::vector<QTOCItemInfo2> m_itemInfos2;
    std::vector<std::string> m_textCopies;
    std::string m_strEmptyText;
    std::string m_strHtml;
};

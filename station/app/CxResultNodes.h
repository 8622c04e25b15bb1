/*
 * A shared base holds a section's category, an integer value and a copy of each added result item;
 * three serializable subclasses give the titles of the history, organ-system and other sections.
 * Items are stored by value, so changing an item after AddResultItem leaves the node's copy as it
 * was.
 */
#pragma once
// The data objects of the station text report's three trees: a section with
// its question category (and, for the history, a who value) and its items.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/CObject.h"
#include "station/app/CxResultItem.h"

class CxResultNodeBase : public CObject {
public:
    void AddResultItem(const CxResultItem& item) { m_items.push_back(item); }
    // Replaces out's contents with a copy of every item, in the order added.
    void GetResultItems(std::vector<CxResultItem>& out) const { out = m_items; }
    const CxQCategory& GetQCategory() const { return m_qcategory; }
    void SetQCategory(const CxQCategory& category) { m_qcategory = category; }
    int32_t GetValue() const { return m_nValue; }
    void SetValue(int32_t n) { m_nValue = n; }

protected:
    // Protected constructors keep the base from being built on its own.
    CxResultNodeBase() = default;
    CxResultNodeBase(const CxResultNodeBase&) = default;
    CxResultNodeBase& operator=(const CxResultNodeBase&) = default;

    CxQCategory m_qcategory;
    std::vector<CxResultItem> m_items;
    // Not archived by any Serialize, nor is m_items.
    int32_t m_nValue = 0;
};

class CxHistoryResultNode : public CxResultNodeBase {
    DECLARE_SERIAL(CxHistoryResultNode)
public:
    CxHistoryResultNode() = default;
    CxHistoryResultNode(const CxHistoryResultNode&) = default;
    CxHistoryResultNode& operator=(const CxHistoryResultNode&) = default;
    void SetWho(const CxWho& who) { m_who = who; }
    const CxWho& GetWho() const { return m_who; }
    std::string GetTitle() const;
    // Compares category ids only, so items with any who value match; MatchesWho compares who codes
    // only.
    bool MatchesCategory(const CxResultItem& item) const { return item.GetQCategory().GetID() == m_qcategory.GetID(); }
    bool MatchesWho(const CxResultItem& item) const { return item.GetWho().GetCode() == m_who.GetCode(); }
    void Serialize(CArchive& ar) override;

private:
    // Archived after the category in CxHistoryResultNode::Serialize.
    CxWho m_who;
};

class CxOrganSystemResultNode : public CxResultNodeBase {
    DECLARE_SERIAL(CxOrganSystemResultNode)
public:
    CxOrganSystemResultNode() = default;
    CxOrganSystemResultNode(const CxOrganSystemResultNode&) = default;
    CxOrganSystemResultNode& operator=(const CxOrganSystemResultNode&) = default;
    std::string GetTitle() const { return m_qcategory.GetName(); }
    // The report keeps sections in the order they were added.
    int32_t Compare(const CxOrganSystemResultNode&) const { return 0; }
    void Serialize(CArchive& ar) override;
};

class CxOtherResultNode : public CxResultNodeBase {
    DECLARE_SERIAL(CxOtherResultNode)
public:
    CxOtherResultNode() = default;
    CxOtherResultNode(const CxOtherResultNode&) = default;
    CxOtherResultNode& operator=(const CxOtherResultNode&) = default;
    std::string GetTitle() const { return m_qcategory.GetName(); }
    void Serialize(CArchive& ar) override;
};

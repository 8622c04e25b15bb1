#pragma once
// One section of a report: a report category with the result items filed
// under it (the report's own items, or copies). A per-complaint copy keeps the category it stands for as its
// section category, whose title then heads it. Report items live only while
// one report is written.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "interview/CqResultItem.h"
#include "model/CqQSetCategory.h"
#include "platform/CObject.h"

class CArchive;
class CxLanguage;

class CqReportItem : public CObject {
    DECLARE_SERIAL(CqReportItem)
public:
    static constexpr uint32_t kVersion = 1;

    CqReportItem();
    // Copies both categories; the copy starts without result items.
    CqReportItem(const CqReportItem& other);
    virtual CqReportItem& operator=(const CqReportItem& other);
    ~CqReportItem() override = default;

    void Copy(const CqReportItem& other);
    void Reset();

    const CqQSetCategory& GetCategory() const { return m_category; }
    void SetCategory(const CqQSetCategory& category) { m_category = category; }
    const CqQSetCategory& GetSectionCategory() const { return m_sectionCategory; }
    void SetSectionCategory(const CqQSetCategory& category) { m_sectionCategory = category; }
    std::string GetCategoryTitle() const { return m_category.GetTitle(); }
    // The section category's title when set; an HPI sub-item's own stored
    // title (complaint and modifier headings made by the report); else the
    // category's title in the language.
    std::string GetHeading(const CxLanguage& language, const CqLocalizedTextSource* pTexts) const;
    int32_t GetCategoryLevel() const { return m_category.GetLevel(); }
    int32_t GetLevel() const { return m_category.GetLevel(); }

    CqResultItemPtrArray* GetResultItems() { return &m_arrResultItems; }
    const CqResultItemPtrArray* GetResultItems() const { return &m_arrResultItems; }
    // Appends a new copy.
    void AddResultItem(const CqResultItem& item);
    // Appends the item itself, which must outlive this report item (the
    // report's own list of result items does).
    // The report item only reads the items it files; the pointer array is
    // the interview's, which holds them without const.
    void FileResultItem(const CqResultItem& item) { m_arrResultItems.Add(const_cast<CqResultItem*>(&item)); }

    bool IsHPI() const { return m_category.IsFlag1(); }
    bool IsHPIComplaint() const { return m_category.IsFlag1() && !m_category.IsFlag2(); }
    bool IsHPISubItem() const { return IsHPIComplaint(); }
    bool IsReviewOfSystems() const { return m_category.IsFlag3(); }
    bool IsHistory() const { return m_category.IsFlag4(); }
    bool IsRiskFactors() const { return m_category.IsFlag5(); }

    // Only the version: report items are never stored with their content.
    void Serialize(CArchive& ar) override;

private:
    CqQSetCategory m_category;
    CqQSetCategory m_sectionCategory;
    // Never owns: copies are kept in m_copies, filed items by the report.
    CqResultItemPtrArray m_arrResultItems;
    std::vector<std::unique_ptr<CqResultItem>> m_copies;
};

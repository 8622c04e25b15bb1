/*
 * Holds one report section: its category, an optional section category that heads it, and a list
 * of result items that never owns them. Copies made by AddResultItem are owned through m_copies,
 * while filed items belong to the report. Copying takes only the two categories.
 */
#include "report/CqReportItem.h"

#include "common/CxLanguage.h"
#include "platform/CArchive.h"

IMPLEMENT_SERIAL(CqReportItem, CObject, CqReportItem::kVersion)

CqReportItem::CqReportItem()
{
    // The array must not own, since its pointers are freed through m_copies or belong to the
    // report.
    m_arrResultItems.SetOwnsElements(false);
    Reset();
}

CqReportItem::CqReportItem(const CqReportItem& other) : CObject()
{
    m_arrResultItems.SetOwnsElements(false);
    Reset();
    Copy(other);
}

CqReportItem& CqReportItem::operator=(const CqReportItem& other)
{
    if (this != &other)
        Copy(other);
    return *this;
}

void CqReportItem::Copy(const CqReportItem& other)
{
    m_category = other.m_category;
    m_sectionCategory = other.m_sectionCategory;
}

void CqReportItem::Reset()
{
    m_category = CqQSetCategory();
}

std::string CqReportItem::GetHeading(const CxLanguage& language, const CqLocalizedTextSource* pTexts) const
{
    if (m_sectionCategory.GetId() != -1)
        return m_sectionCategory.GetLocalizedTitle(language, pTexts);
    if (IsHPIComplaint())
        return m_category.GetTitle();
    return m_category.GetLocalizedTitle(language, pTexts);
}

void CqReportItem::AddResultItem(const CqResultItem& item)
{
    // The copy is owned by m_copies; the array gets only its pointer, which stays valid while this
    // item lives.
    m_copies.push_back(std::make_unique<CqResultItem>(item));
    m_arrResultItems.Add(m_copies.back().get());
}

void CqReportItem::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kVersion;
    } else {
        uint32_t nVersion = 0;
        // The version is read but not checked, and nothing else is stored.
        ar >> nVersion;
    }
}

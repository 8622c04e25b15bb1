// The result items and the report item tree with the arrangement of the
// history of present illness.
#include "report/CqReportParts.h"

#include <algorithm>

#include "common/TextEscape.h"
#include "kbfiles/CqDataFile.h"
#include "platform/CArchive.h"
#include "platform/StringUtil.h"
#include "report/CqReportKeys.h"
#include "services/CqStatus.h"

// Rebuilds the build list with one empty report item per screening category, in category order;
// document category version 2 uses the Q categories, any other version the Q-set categories.
void CqReportItemTree::CreateReportItems()
{
    DeleteReportItems();
    const std::vector<CqQSetCategory>& categories = m_ctx.Parameters().GetDocCategoryVersion() == 2
                                                        ? m_ctx.Screening().Categories().GetQCategories()
                                                        : m_ctx.Screening().Categories().GetQSetCategories();
    m_ctx.BuildReportItems().reserve(categories.size());
    for (const CqQSetCategory& category : categories) {
        auto pItem = std::make_unique<CqReportItem>();
        pItem->SetCategory(category);
        m_ctx.BuildReportItems().push_back(std::move(pItem));
    }
}

void CqReportItemTree::DeleteReportItems()
{
    m_ctx.BuildReportItems().clear();
}

// The HPI is the category with flag 2; when several items have it the last wins, and with none a
// default category is returned.
CqQSetCategory CqReportItemTree::GetHPICategory() const
{
    CqQSetCategory hpi;
    for (const auto& pItem : m_ctx.GetReportItems())
        if (pItem->GetCategory().IsFlag2())
            hpi = pItem->GetCategory();
    return hpi;
}

// Returns the first item with the category's id, or null.
CqReportItem* CqReportItemTree::FindReportItem(const CqQSetCategory& category) const
{
    for (const auto& pItem : m_ctx.GetReportItems())
        if (pItem->GetCategory().GetId() == category.GetId())
            return pItem.get();
    return nullptr;
}

// The last report item whose id is the modifier's report category wins; a default category is
// returned when none matches.
CqQSetCategory CqReportItemTree::GetSymptomModifierCategory(const CqSymptomModifier& modifier) const
{
    CqQSetCategory category;
    for (const auto& pItem : m_ctx.GetReportItems())
        if (pItem->GetCategory().GetId() == modifier.GetReportCategoryId())
            category = pItem->GetCategory();
    return category;
}

// Each result goes to the item of its own category, except that results of the first complaint's
// category go to the HPI item or, with symptom modifiers on, to their modifier's item when one
// exists. Without complaints every result goes by its own category, and results whose target has
// no report item are not filed.
void CqReportItemTree::FillReportItems()
{
    const bool bModifiers = m_ctx.Parameters().IsSwitchOn(VEXA_PARAM_INCLUDE_HPI_SYMPTOM_MODIFIERS);
    const CqQSetCategory hpi = GetHPICategory();
    const CqQSetCategory cc = m_ctx.Screening().GetComplaints().empty()
                                  ? CqQSetCategory()
                                  : m_ctx.Screening().GetComplaints().front().GetQSetCategory();
    for (CqResultItem& item : m_ctx.BuildResultItems()) {
        const CqQSetCategory& cat = item.GetCategory();
        CqQSetCategory target = hpi;
        bool bInHpi = false;
        if (cc.GetId() != -1) {
            bInHpi = cat.GetId() == cc.GetId();
            if (bInHpi && bModifiers) {
                const CqQSetCategory m = GetSymptomModifierCategory(item.GetSymptomModifier());
                if (m.GetId() != -1)
                    target = m;
            }
        }
        if (!bInHpi)
            target = cat;
        if (CqReportItem* pItem = FindReportItem(target))
            pItem->FileResultItem(item);
    }
}

// Works on the flat list from CreateReportItems: the first flag-2 item is the HPI, and without one
// nothing changes.
void CqReportItemTree::FillReportItemsPerComplaint()
{
    const bool bModifiers = m_ctx.Parameters().IsSwitchOn(VEXA_PARAM_INCLUDE_HPI_SYMPTOM_MODIFIERS);
    const int nVersion = m_ctx.Parameters().GetDocCategoryVersion();
    size_t f = m_ctx.BuildReportItems().size();
    for (size_t i = 0; i < m_ctx.BuildReportItems().size(); ++i)
        if (m_ctx.BuildReportItems()[i]->GetCategory().IsFlag2()) {
            f = i;
            break;
        }
    if (f == m_ctx.BuildReportItems().size())
        return;
    const CqQSetCategory hpi = GetHPICategory();

    std::vector<std::unique_ptr<CqReportItem>> subItems;
    // The run of items right after the HPI whose parent is the HPI are the modifier sections. They
    // are moved out of the list and kept as templates, and they are destroyed at the end when
    // modifiers are off.
    size_t end = f + 1;
    while (end < m_ctx.BuildReportItems().size() &&
           m_ctx.BuildReportItems()[end]->GetCategory().GetParentId() == hpi.GetId())
        ++end;
    for (size_t i = f + 1; i < end; ++i)
        subItems.push_back(std::move(m_ctx.BuildReportItems()[i]));
    m_ctx.BuildReportItems().erase(m_ctx.BuildReportItems().begin() + static_cast<std::ptrdiff_t>(f + 1),
                                   m_ctx.BuildReportItems().begin() + static_cast<std::ptrdiff_t>(end));

    auto lastItemWithId = [this](int32_t id) {
        CqQSetCategory found;
        for (const auto& pItem : m_ctx.BuildReportItems())
            if (pItem->GetCategory().GetId() == id)
                found = pItem->GetCategory();
        return found;
    };
    const CxLanguage language = m_ctx.Parameters().GetReportLanguage();
    std::vector<std::unique_ptr<CqReportItem>> newItems;
    for (const CqComplaint& complaint : m_ctx.Screening().GetComplaints()) {
        CqQSetCategory category;
        // Version 2 uses the complaint's own category; otherwise the alternate id, when set, or
        // else the id picks the last report item with that id, and a default category when none
        // has it.
        if (nVersion == 2) {
            category = complaint.GetQSetCategory();
        } else {
            const CqQSetCategory own = complaint.GetQSetCategory();
            const int32_t key = own.GetAlternateId() != -1 ? own.GetAlternateId() : own.GetId();
            category = lastItemWithId(key);
        }
        // The complaint's text is preferred, then its report name, then its name, each in double
        // quotes; with neither text nor name the quote is empty.
        std::string quoted;
        if (!complaint.GetText().empty())
            quoted = "\"" + complaint.GetText() + "\"";
        else if (!complaint.GetName().empty())
            quoted =
                "\"" + (complaint.GetReportName().empty() ? complaint.GetName() : complaint.GetReportName()) + "\"";
        CqReportItem* pExisting = nullptr;
        // A later complaint with the same category as an earlier heading adds its quote to that
        // heading's title instead of getting a heading of its own.
        for (const auto& pItem : newItems)
            if (pItem->GetCategory().GetLevel() == hpi.GetLevel() + 1 &&
                pItem->GetCategory().GetId() == category.GetId()) {
                pExisting = pItem.get();
                break;
            }
        if (pExisting != nullptr) {
            CqQSetCategory c = pExisting->GetCategory();
            c.SetTitle(c.GetLocalizedTitle(language, m_ctx.DataFile()) + ", " + quoted);
            pExisting->SetCategory(c);
            continue;
        }
        // A new heading is the complaint's category with flag 1 set, one level below the HPI, with
        // an OID under the HPI's ending in component 999; the "#%d. " stays in the title as
        // written.
        CqQSetCategory h = category;
        h.SetFlag1(true);
        h.SetTitle("#%d. " + quoted);
        h.SetLevel(hpi.GetLevel() + 1);
        CqOID oid = hpi.GetOID();
        oid.AppendComponent(999);
        h.SetOID(oid);
        h.SetShortName((m_ctx.Parameters().IsHTMLCSS() ? "Complaint_" : "Complaint:") + category.GetShortName());
        auto pHeading = std::make_unique<CqReportItem>();
        pHeading->SetCategory(h);
        newItems.push_back(std::move(pHeading));
        // With modifiers on, each modifier section is copied under every heading. The copy keeps
        // the modifier as its section category, which then gives its heading, and takes the
        // heading's category with the modifier's title, short name and OID, one level deeper than
        // the modifier. The copies start without results.
        if (bModifiers)
            for (const auto& pSub : subItems) {
                auto pCopy = std::make_unique<CqReportItem>(*pSub);
                const CqQSetCategory& s = pSub->GetCategory();
                pCopy->SetSectionCategory(s);
                CqQSetCategory u = h;
                u.SetTitle(s.GetLocalizedTitle(language, m_ctx.DataFile()));
                u.SetShortName(s.GetShortName());
                u.SetLevel(s.GetLevel() + 1);
                u.SetOID(s.GetOID());
                pCopy->SetCategory(u);
                newItems.push_back(std::move(pCopy));
            }
    }
    // Headings and their copies go right after the HPI, in complaint order.
    m_ctx.BuildReportItems().insert(m_ctx.BuildReportItems().begin() + static_cast<std::ptrdiff_t>(f + 1),
                                    std::make_move_iterator(newItems.begin()), std::make_move_iterator(newItems.end()));

    // Each result goes to the first item whose category id is the result's key and whose section
    // category id equals the result's symptom modifier id; in version 2 a result of the HPI
    // category also matches any flag-1 item with that section. Failing that, the first item with
    // the key's id takes it, whatever its section, and a result with no match is not filed.
    for (CqResultItem& item : m_ctx.BuildResultItems()) {
        const CqQSetCategory& cat = item.GetCategory();
        const int32_t mod = item.GetSymptomModifier().GetId();
        CqReportItem* pTarget = nullptr;
        // Outside version 2 the alternate id stands for the category when set, as it does for the
        // complaints.
        const int32_t key =
            nVersion == 2 ? cat.GetId() : (cat.GetAlternateId() != -1 ? cat.GetAlternateId() : cat.GetId());
        for (const auto& pItem : m_ctx.BuildReportItems()) {
            const CqQSetCategory& c = pItem->GetCategory();
            const bool bSameSection = pItem->GetSectionCategory().GetId() == mod;
            const bool bMatch = nVersion == 2 ? (c.GetId() == key && bSameSection) ||
                                                    (key == hpi.GetId() && c.IsFlag1() && bSameSection)
                                              : c.GetId() == key && bSameSection;
            if (bMatch) {
                pTarget = pItem.get();
                break;
            }
        }
        if (pTarget == nullptr)
            for (const auto& pItem : m_ctx.BuildReportItems())
                if (pItem->GetCategory().GetId() == key) {
                    pTarget = pItem.get();
                    break;
                }
        if (pTarget != nullptr)
            pTarget->FileResultItem(item);
    }
}

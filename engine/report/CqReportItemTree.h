#pragma once
// The report item tree: the answered items sorted into the categories of
// the knowledge base, with the history of present illness arranged per
// complaint.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "common/CxLanguage.h"
#include "interview/CqResultItem.h"
#include "interview/CqScreeningData.h"
#include "report/CqReportItem.h"

class CqReportContext;

class CqReportItemTree {
public:
    explicit CqReportItemTree(CqReportContext& ctx) : m_ctx(ctx) {}

    void CreateReportItems();
    void DeleteReportItems();
    CqQSetCategory GetHPICategory() const;
    void FillReportItems();
    void FillReportItemsPerComplaint();
    CqReportItem* FindReportItem(const CqQSetCategory& category) const;
    CqQSetCategory GetSymptomModifierCategory(const CqSymptomModifier& modifier) const;

private:
    CqReportContext& m_ctx;  // the builder of its items
};

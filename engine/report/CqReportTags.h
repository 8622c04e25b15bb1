#pragma once
// The data-tag processors of the screening date, the skipped questions and
// the special status, and the marked-item texts they share.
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
class CqReportEscaping;
class CqReportSections;

class CqReportTags {
public:
    CqReportTags(const CqReportContext& ctx, const CqReportEscaping& escaping, const CqReportSections& sections)
        : m_ctx(ctx), m_escaping(escaping), m_sections(sections)
    {
    }

    std::string GetSkippedQuestionsHeading() const;
    std::string GetSkippedQuestionsText() const;
    std::string GetSpecialStatusHeading() const;
    std::string GetSpecialStatusText() const;
    std::string GetMarkedItemsText(const std::string& marker) const;
    std::string GetSpecialStatusItems() const { return GetMarkedItemsText(">Special Status"); }
    std::string GetReasonForVisitItems() const { return GetMarkedItemsText(">Reason for Visit"); }
    void ProcessScreeningDateTags(std::string& text) const;
    void ProcessSpecialStatusTags(std::string& text) const;
    void ProcessSkippedQuestionsTags(std::string& text) const;

private:
    // The text of a question (form definitions give their "Text") in the
    // report language.
    std::string GetQuestionTextOf(const CqResultItem& item) const;

    const CqReportContext& m_ctx;
    const CqReportEscaping& m_escaping;
    const CqReportSections& m_sections;
};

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

class CqReport;

class CqReportTags {
public:
    explicit CqReportTags(CqReport& report) : m_report(report) {}

    std::string GetSkippedQuestionsHeading() const;
    std::string GetSkippedQuestionsText() const;
    std::string GetSpecialStatusHeading() const;
    std::string GetSpecialStatusText() const;
    std::string GetMarkedItemsText(const std::string& marker) const;
    std::string GetSpecialStatusItems() const { return GetMarkedItemsText(">Special Status"); }
    std::string GetReasonForVisitItems() const { return GetMarkedItemsText(">Reason for Visit"); }
    void ProcessScreeningDateTags();
    void WriteHealthStrengthsChart();
    void ProcessSpecialStatusTags();
    void ProcessSkippedQuestionsTags();

private:
    // The text of a question (form definitions give their "Text") in the
    // report language.
    std::string GetQuestionTextOf(const CqResultItem& item) const;

    CqReport& m_report;
};

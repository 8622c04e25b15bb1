#pragma once
// The list sections: ICD-9-CM codes and the questions with their answers.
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

class CqReportLists {
public:
    explicit CqReportLists(CqReport& report) : m_report(report) {}

    std::string GetICD9CMHeading() const;
    std::string GetICD9CMText(bool bCodes, bool bDescriptions) const;
    std::string GetQuestionsAnswersHeading() const;
    std::string GetQuestionsAnswersText() const;
    void ProcessQuestionsAnswersTags();
    void ProcessICD9CMTags();

private:
    CqReport& m_report;
};

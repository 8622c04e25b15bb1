/*
 * Declares the builder of the ICD-9-CM list and the questions-and-answers list, which makes their
 * headings and list text and replaces their data tags in report text. It holds only references to
 * the context, escaping, findings and sections helpers, which must outlive it.
 */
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

class CqReportContext;
class CqReportEscaping;
class CqReportFindings;
class CqReportSections;

class CqReportLists {
public:
    // Stores the four references; no work is done until a method is called.
    CqReportLists(const CqReportContext& ctx, const CqReportEscaping& escaping, const CqReportFindings& findings,
                  const CqReportSections& sections)
        : m_ctx(ctx), m_escaping(escaping), m_findings(findings), m_sections(sections)
    {
    }

    std::string GetICD9CMHeading() const;
    std::string GetICD9CMText(bool bCodes, bool bDescriptions) const;
    std::string GetQuestionsAnswersHeading() const;
    std::string GetQuestionsAnswersText() const;
    void ProcessQuestionsAnswersTags(std::string& text) const;
    void ProcessICD9CMTags(std::string& text) const;

private:
    const CqReportContext& m_ctx;
    const CqReportEscaping& m_escaping;
    const CqReportFindings& m_findings;
    const CqReportSections& m_sections;
};

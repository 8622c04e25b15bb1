#pragma once
// The lists the structured writers read: questions and answers, skipped
// questions, insurance, the first complaint.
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
class CqScaleDefinitionPtrArray;

class CqReportStructuredLists {
public:
    explicit CqReportStructuredLists(CqReport& report) : m_report(report) {}

    // Every question (the answers of a question form run together), with
    // its answers and, for forms, the choices not selected, by question
    // index; at most 5000 questions.
    void GetQuestionsAndAnswers(std::vector<std::string>& questions, std::map<int, std::vector<std::string>>& answers,
                                std::map<int, std::vector<std::string>>& notSelected) const;
    // Appends the texts of the report's skipped questions.
    void GetSkippedQuestionTexts(std::vector<std::string>& texts) const;
    // The question text in the report language (a form's "Text").
    std::string GetStructuredQuestionText(const CqResultItem& item) const;
    const CqScaleDefinitionPtrArray* GetScaleDefinitions() const;
    bool GetInsuranceEnrolled() const;
    std::string GetInsuranceProvider() const;
    std::string GetPatientChiefComplaint() const;
    CqMediNotesCode GetFirstComplaintMediNotesCode() const;
    // "vexa.ini" beside the engine library.
    static std::string GetEngineIniPath();

private:
    CqReport& m_report;
};

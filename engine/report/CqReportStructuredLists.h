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

class CqReportContext;
class CqReportFindings;
class CqReportPatientSections;
class CqScaleDefinitionPtrArray;

class CqReportStructuredLists {
public:
    CqReportStructuredLists(const CqReportContext& ctx, const CqReportFindings& findings,
                            const CqReportPatientSections& patientSections)
        : m_ctx(ctx), m_findings(findings), m_patientSections(patientSections)
    {
    }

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
    const CqReportContext& m_ctx;
    const CqReportFindings& m_findings;
    const CqReportPatientSections& m_patientSections;
};

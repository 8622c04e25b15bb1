#pragma once
// The patient, provider and chief-complaint sections and their data-tag
// processors.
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

class CqReportPatientSections {
public:
    explicit CqReportPatientSections(CqReport& report) : m_report(report) {}

    std::string GetChiefComplaintHeading() const;
    std::string GetChiefComplaintParagraph(bool bWithAge) const;
    std::string GetChiefComplaintList() const;
    std::string GetChiefComplaintProperty() const;
    // The moment the screening was completed: recorded when the interview
    // ended, else its start.
    COleDateTime GetCompletionTime() const;
    std::string GetHistorianHeading() const;
    std::string GetHistorianParagraph() const;
    std::string GetPatientAdditionalCommentsHeading() const;
    std::string GetPatientAdditionalCommentsText() const;
    std::string GetReasonForVisitHeading() const;
    std::string GetReasonForVisitParagraph() const;
    void ProcessPatientPayConsentTags();
    void ProcessProviderNameTags();
    void ProcessProviderLocationTags();
    void ProcessEmployerNameTags();
    void ProcessPatientNameTags();
    void ProcessPatientDobTags();
    void ProcessPatientIdTags();
    void ProcessPatientGenderTags();
    void ProcessPatientSsnTags();
    void ProcessHistorianTags();
    void ProcessChiefComplaintTags();
    void ProcessReasonForVisitTags();
    void ProcessPatientAdditionalCommentsTags();
    void ProcessPatientSignatureTags();
    void ProcessCompletedByPatientTags();
    void AppendSessionProperties();

private:
    CqReport& m_report;
};

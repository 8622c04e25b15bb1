/*
 * Declares the report part that builds the patient, provider, historian, chief-complaint,
 * reason-for-visit and additional-comments sections. Its Get methods return pieces of report text.
 * Its Process methods take the template text by reference and change it in place. The object holds
 * only references to the shared context, escaping, findings, section and tag helpers, so those
 * objects must outlive it. It keeps no state of its own, and every method is const.
 */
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

class CqReportContext;
class CqReportEscaping;
class CqReportFindings;
class CqReportSections;
class CqReportTags;

class CqReportPatientSections {
public:
    // Binds the five references as given, so each argument has to live as long as this object.
    CqReportPatientSections(const CqReportContext& ctx, const CqReportEscaping& escaping,
                            const CqReportFindings& findings, const CqReportSections& sections,
                            const CqReportTags& tags)
        : m_ctx(ctx), m_escaping(escaping), m_findings(findings), m_sections(sections), m_tags(tags)
    {
    }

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
    // Each Process method rewrites the passed string itself and returns nothing, so callers run
    // them one after another on the same template text.
    void ProcessPatientPayConsentTags(std::string& text) const;
    void ProcessProviderNameTags(std::string& text) const;
    void ProcessProviderLocationTags(std::string& text) const;
    void ProcessEmployerNameTags(std::string& text) const;
    void ProcessPatientNameTags(std::string& text) const;
    void ProcessPatientDobTags(std::string& text) const;
    void ProcessPatientIdTags(std::string& text) const;
    void ProcessPatientGenderTags(std::string& text) const;
    void ProcessPatientSsnTags(std::string& text) const;
    void ProcessHistorianTags(std::string& text) const;
    void ProcessChiefComplaintTags(std::string& text) const;
    void ProcessReasonForVisitTags(std::string& text) const;
    void ProcessPatientAdditionalCommentsTags(std::string& text) const;
    void ProcessPatientSignatureTags(std::string& text) const;
    void ProcessCompletedByPatientTags(std::string& text) const;
    // Takes the text by reference and adds to it, in the same way as the Process methods.
    void AppendSessionProperties(std::string& text) const;

private:
    // The reference members make this class non-assignable, although it can still be
    // copy-constructed.
    const CqReportContext& m_ctx;
    const CqReportEscaping& m_escaping;
    const CqReportFindings& m_findings;
    const CqReportSections& m_sections;
    const CqReportTags& m_tags;
};

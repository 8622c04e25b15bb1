#pragma once
// The SOAP 1.1 risk-assessment request ("CernerSOAP"): an envelope with a
// credentials header and an RPC/encoded uploadRiskAssessment body whose
// objects are multiRef elements that point to each other by href. The
// system writes the text and sends nothing. One tag per line, LF ends.
//
// Every risk written is listed in the risks array and every array item has
// its multiRef. The risk-factor questions come in the order in which their
// names first appear (risks in list order, factors in risk order); the BMI
// questions Height, Weight and BMI follow them.
#include <cstdint>
#include <string>
#include <vector>

#include "exports/hl7/CqHL7MessageData.h"

class CqExportEnvironment;

class CqReportCernerSOAP {
public:
    CqReportCernerSOAP(const CqHL7MessageData& data, const CqExportEnvironment& environment);

    std::string WriteReport();

    // "low" up to and including 18.5, "average" up to and including 24.9,
    // else "high"; the BMI is taken as written, to one decimal.
    static std::string GetBmiLevel(float fBmi);
    // The BMI to one decimal ("%.1f").
    static std::string FormatBmi(float fBmi);

private:
    struct Risk {
        std::string name;  // without the namespace tag
        std::string level;
    };
    struct Question {
        std::string name;
        std::string answer;
    };

    void CollectRiskData();
    std::string GetEnvelopeStart() const;
    std::string GetOperation();
    std::string GetRiskAssessment();
    std::string GetEmployer();
    std::string GetPatient();
    std::string GetProvider();
    std::string GetRisks();
    std::string GetQuestionnaire();
    std::string GetQuestions();
    std::string GetResponses();
    static std::string GetEnvelopeEnd();

    // The multiRef start tag of an object with a new prefix.
    std::string MultiRefStart(int32_t nId, const std::string& typeName, bool bEncodingFirst = false);
    std::string TakePrefix();
    // The risk's name without the tag of the configured namespace; false
    // when the namespace filter leaves it out.
    bool FilterRiskName(const std::string& name, std::string& written) const;

    const CqHL7MessageData& m_data;
    const CqExportEnvironment& m_environment;
    int32_t m_nPrefix = 1;
    std::vector<Risk> m_risks;
    std::vector<Question> m_questions;
    int32_t m_idFirstRisk = 5;
    int32_t m_idFirstQuestion = 5;
    int32_t m_idFirstResponse = 5;
};

#pragma once
// The "BRCAForm" report: the PDF form's standard fields and narrative (91
// characters a line), the results of the six BRCA referral criteria sets
// (one field per criterion and per set's summary) and ten summary lines,
// positive or negative. The PDF form is named in the engine configuration
// (BRCASurvey: PDFTemplateLocationPrefix, PDFTemplateFilename).
#include <array>
#include <cstdint>
#include <string>

#include "exports/pdfforms/CqReportPDFForm.h"
#include "services/CqVexaConfig.h"

class CqReportBRCAForm : public CqReportPDFForm {
    DECLARE_SERIAL(CqReportBRCAForm)
public:
    static constexpr const char* kDefaultFileName = "BRCAReport-Pages-1.pdf";
    static constexpr int32_t kLineWidth = 91;
    static constexpr int32_t kSummaryLines = 10;

    // Takes a snapshot of the engine configuration.
    CqReportBRCAForm();
    CqReportBRCAForm(const CqReportBRCAForm& other);
    virtual CqReportBRCAForm& operator=(const CqReportBRCAForm& other);
    ~CqReportBRCAForm() override = default;

    void CreateReport(CqFDFFile& fdf) override;
    int32_t GetMaxCharPerReportLine() const override { return kLineWidth; }

    void AddCriteriaFields(CqFDFFile& fdf) const;
    static void AddSummaryFields(CqFDFFile& fdf, bool bPositive);
    // A known mutation, all six sets, or Ashkenazi ancestry with the NYS,
    // NCCN and USPSTF sets. Sets in form order: NYS, NBCC, WCGS, NICE,
    // NCCN, USPSTF.
    static bool IsPositive(bool bKnownMutation, bool bAshkenazi, const std::array<bool, 6>& sets);

    void SetConfig(const CqVexaConfig& config) { m_config = config; }

private:
    CqVexaConfig m_config;
};

#pragma once
// The "PellmarkForm" report: the PDF form's standard fields and narrative
// with the partner's ads of the XML configuration: the DTC pages and links
// of one product and the slug ad and link of one product, repeated once per
// narrative page and once more. The PDF template is chosen by the number of
// narrative pages and DTC pages. The products shown are recorded in the
// session ("InterviewStats-DTC1", "InterviewStats-DTC2",
// "InterviewStats-Slug1"), so a later report of the interview shows the
// same ones without turning the rotations.
//
// Session properties read: "Pellmark-CustomUserConfig" (a configuration
// PellmarkForms/<name>.config loaded on top of the default one; only a
// plain file-name stem is accepted) and "Pellmark-DTCPagesOff" ("1": the
// template for no DTC pages).
#include <cstdint>
#include <string>

#include "exports/pdfforms/CqPMXPellmarkConfig.h"
#include "exports/pdfforms/CqPartnerPDFForm.h"

class CqPMXPDFForm : public CqPartnerPDFForm {
    DECLARE_SERIAL(CqPMXPDFForm)
public:
    // Takes a copy of the shared partner configuration.
    CqPMXPDFForm();
    CqPMXPDFForm(const CqPMXPDFForm& other);
    virtual CqPMXPDFForm& operator=(const CqPMXPDFForm& other);
    ~CqPMXPDFForm() override = default;

    // Slug ad positions beyond this are not filled, as the INI-configured
    // partner form caps its slugs.
    static constexpr int32_t kMaxSlugRepeats = 100;

    void CreateReport(CqFDFFile& fdf) override;
    int32_t GetMaxCharPerReportLine() const override { return m_config.GetMaxCharPerReportLine(); }

    void LogProductsUsedInSession(const CqPMXProduct& dtc, const CqPMXProduct& slug);
    CqPMXProduct GetSessionDTCProduct() const;
    CqPMXProduct GetSessionSlugProduct() const;
    static void FillAdFields(const CqPMXProduct& dtc, const CqPMXProduct& slug, int32_t nSlugRepeats, CqFDFFile& fdf);
    static void AddAppearanceField(const char* nameFormat, int32_t nIndex, const std::string& pdfFile,
                                   const std::string& appearance, CqFDFFile& fdf);
    static int32_t CountDTCPages(const CqPMXProduct& product);

    const CqPMXPellmarkConfig& GetConfig() const { return m_config; }
    void SetConfig(const CqPMXPellmarkConfig& config) { m_config = config; }

    // Only the version.
    void Serialize(CArchive& ar) override;

private:
    CqPMXPellmarkConfig m_config;
};

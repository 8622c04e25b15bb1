#pragma once
// The partner's INI-configured PDF form report: the PDF form's standard
// fields and narrative with the DTC ad pages ("DTC.0", "DTC.1") and slug
// ads ("SlugAd.0", ...) chosen by CqPellmarkAdManager, the PDF form of
// pellmarkforms.ini for the page count (the DTC form when the first entry
// has a DTC page), and the products shown recorded in the session
// ("InterviewStats-DTC1", "-DTC2", "InterviewStats-Slug1" to "-Slug5").
// No output type selects it: it is created by class name
// ("CqReportPellmarkPDFForm") or through the report writer
// "CqReportPellmarkPDFForm::WriteReport".
#include <cstdint>
#include <string>
#include <vector>

#include "exports/pdfforms/CqPartnerPDFForm.h"
#include "exports/pdfforms/CqPellmarkSettings.h"

class CqReportPellmarkPDFForm : public CqPartnerPDFForm {
    DECLARE_SERIAL(CqReportPellmarkPDFForm)
public:
    CqReportPellmarkPDFForm() = default;
    CqReportPellmarkPDFForm(const CqReportPellmarkPDFForm& other) : CqPartnerPDFForm(other) {}
    virtual CqReportPellmarkPDFForm& operator=(const CqReportPellmarkPDFForm& other);
    ~CqReportPellmarkPDFForm() override = default;

    void CreateReport(CqFDFFile& fdf) override;
    int32_t GetMaxCharPerReportLine() const override { return CqPellmarkSettings().GetMaxCharPerReportLine(); }
    static void FillAdFields(const std::vector<CqPellmarkProduct>& products, CqFDFFile& fdf);

    // Only the version.
    void Serialize(CArchive& ar) override;

private:
};

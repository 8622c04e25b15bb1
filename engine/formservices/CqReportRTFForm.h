#pragma once
// The RTF form report: the form files that the provider's speciality uses
// and one of the screening's medical conditions (or "Skin") asks for, in
// the speciality's order, merged into one RTF document (the default form
// when none is chosen), with every "[VEXA|...]" placeholder filled from the
// screening. Values taken from the screening are RTF-escaped; the
// template's own texts go in as written. No output type selects it: hosts
// reach it through the report writer "CqReportRTFForm::WriteReport".
#include <cstdint>

#include "platform/CObject.h"

class CArchive;
class CqReport;
class CqRTFForm;

class CqReportRTFForm : public CObject {
    DECLARE_SERIAL(CqReportRTFForm)
public:
    static constexpr uint32_t kVersion = 1;

    CqReportRTFForm() = default;
    CqReportRTFForm(const CqReportRTFForm& other) : CObject(), m_pReport(other.m_pReport) {}
    virtual CqReportRTFForm& operator=(const CqReportRTFForm& other);

    // The filled form becomes the report's text.
    void WriteReport(CqReport& report);
    void BuildForm(CqRTFForm& form) const;

    // Only the version word.
    void Serialize(CArchive& ar) override;

private:
    CqReport* m_pReport = nullptr;  // not owned; set during WriteReport
};

#pragma once
// The "PDFForm" report: form data (FDF) for a PDF form, with the patient's
// and provider's data in fixed fields and the interview's narrative (care
// plan, historian, findings, scales, skipped questions) one line per
// numbered rich-text field. The page template is the smallest one of
// PDFForms/pdfforms.ini beside the engine that holds every line.
//
// The base of the other PDF form reports, which keep the standard fields
// and narrative and choose their own PDF file and line width.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "exports/pdfforms/CqFDFFile.h"
#include "exports/pdfforms/CqPDFFormData.h"
#include "platform/CObject.h"
#include "report/CqFormattedReportItem.h"

class CArchive;
class CqReport;

class CqReportPDFForm : public CObject {
    DECLARE_SERIAL(CqReportPDFForm)
public:
    static constexpr uint32_t kVersion = 1;
    static constexpr const char* kIniSection = "PDFForm-Default";

    CqReportPDFForm() = default;
    CqReportPDFForm(const CqReportPDFForm& other) = default;
    virtual CqReportPDFForm& operator=(const CqReportPDFForm& other);
    ~CqReportPDFForm() override = default;

    // Puts the FDF text in place of the report's text.
    void WriteReport(CqReport& report);
    // The FDF text of the data.
    std::string WriteForm(const CqPDFFormData& data);

    // The subclass hook, after the standard fields and the narrative: the
    // base sets the page template chosen by the narrative's line count.
    virtual void CreateReport(CqFDFFile& fdf);
    // The narrative's line width: MaxCharPerReportLine of pdfforms.ini, 65.
    virtual int32_t GetMaxCharPerReportLine() const;

    void AddStandardFields(CqFDFFile& fdf) const;
    void BuildNarrativeItems(std::vector<CqFormattedReportItem>& items) const;
    void AddCarePlanItems(std::vector<CqFormattedReportItem>& items) const;
    void AddHistorianItems(std::vector<CqFormattedReportItem>& items) const;
    void AddFindingsItems(std::vector<CqFormattedReportItem>& items) const;
    void AddScaleItems(std::vector<CqFormattedReportItem>& items) const;
    void AddSkippedQuestionItems(std::vector<CqFormattedReportItem>& items) const;

    // One narrative item: its style type, indent level and text, and
    // whether it continues the heading before it on the same line.
    static CqFormattedReportItem NarrativeItem(int32_t nType, int32_t nLevel, const std::string& text,
                                               bool bRunIn = false);

    // The smallest page template that holds nLines (the last one when none
    // does), as a path in the folder of pdfforms.ini; the folder alone when
    // no template is named.
    static std::string ChoosePDFTemplate(int32_t nLines);

    // Only the version.
    void Serialize(CArchive& ar) override;

protected:
    const CqPDFFormData* m_pData = nullptr;  // set while a form is written
};

// <engine library folder>/PDFForms/pdfforms.ini, or the file set below.
std::filesystem::path GetPDFFormsIniPath();
// Another pdfforms.ini for the process (hosts that keep it elsewhere, and
// tests); an empty path returns to the one beside the engine.
void SetPDFFormsIniPath(const std::filesystem::path& path);

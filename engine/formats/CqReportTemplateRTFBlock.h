#pragma once
// Two more RTF formats made from the plain table: the RTF block (no page
// footer, no codes of its own for questions and answers) and the RTF column
// (the history of present illness one heading and paragraph per indented
// line, with code-narrative paragraphs and a line-break code).
#include "formats/CqReportTemplateRTF.h"

class CqReportTemplateRTFBlock : public CqReportTemplate {
    DECLARE_SERIAL(CqReportTemplateRTFBlock)
public:
    CqReportTemplateRTFBlock() = default;
    explicit CqReportTemplateRTFBlock(const CqReportTemplate& other) : CqReportTemplate(other) {}
    CqReportTemplateRTFBlock& operator=(const CqReportTemplateRTFBlock& other);
    void LoadFormatCodes() override { FillFormatCodes(GetValues()); }
    void FillFormatCodes(CMapStringToString& map) override;
    Escaping GetDataEscaping() const override { return Escaping::Rtf; }
    void Serialize(CArchive& ar) override { SerializeOutputFormat(*this, ar); }
    static CqFormatCodeTable Table(const std::string& certification);
};

class CqReportTemplateRTFColumn : public CqReportTemplate {
    DECLARE_SERIAL(CqReportTemplateRTFColumn)
public:
    CqReportTemplateRTFColumn() = default;
    explicit CqReportTemplateRTFColumn(const CqReportTemplate& other) : CqReportTemplate(other) {}
    CqReportTemplateRTFColumn& operator=(const CqReportTemplateRTFColumn& other);
    void FillFormatCodes(CMapStringToString& map) override;
    Escaping GetDataEscaping() const override { return Escaping::Rtf; }
    void Serialize(CArchive& ar) override { SerializeOutputFormat(*this, ar); }
    static CqFormatCodeTable Table(const std::string& certification);
};

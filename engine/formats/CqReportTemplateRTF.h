#pragma once
// The plain RTF output format: the RTF fragments (Windows-1252, fonts and
// colours declared by the document header) that frame each piece of a
// report. The other RTF formats are made from this table by their rules.
#include <string>
#include <vector>

#include "formats/CqFormatCodeTable.h"
#include "report/CqReportTemplate.h"

class CqReportTemplateRTF : public CqReportTemplate {
    DECLARE_SERIAL(CqReportTemplateRTF)
public:
    CqReportTemplateRTF() = default;
    explicit CqReportTemplateRTF(const CqReportTemplate& other) : CqReportTemplate(other) {}
    CqReportTemplateRTF& operator=(const CqReportTemplateRTF& other);

    void LoadFormatCodes() override { FillFormatCodes(GetValues()); }
    void FillFormatCodes(CMapStringToString& map) override;
    Escaping GetDataEscaping() const override { return Escaping::Rtf; }
    // The base's version and text, then the class's own version 1.
    void Serialize(CArchive& ar) override;

    // The 25 pieces of the document header, numbered from 1.
    static const std::vector<std::string>& HeaderPieces();
    // The pieces first to last (inclusive) joined.
    static std::string HeaderOf(int first, int last);
    // The plain table in its order of writing, with the certification
    // sentence in the signature block.
    static CqFormatCodeTable PlainTable(const std::string& certification);
};

// Serialises an output format object: the base, then one version word that
// is read and not tested.
void SerializeOutputFormat(CqReportTemplate& format, CArchive& ar);

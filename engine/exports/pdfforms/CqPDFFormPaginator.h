#pragma once
// Turns the narrative items of a PDF form report into one rich-text field
// per printed line ("Screening.Report.0", "Screening.Report.1", ...): each
// item word-wrapped to the form's line width with an indent by level, and
// styled by its type. A label and its value, a heading and its run-in
// paragraph, and a scoring band's three parts are wrapped as one paragraph.
#include <cstdint>
#include <string>
#include <vector>

#include "exports/pdfforms/CqFDFFile.h"
#include "platform/CObject.h"
#include "report/CqFormattedReportItem.h"

class CArchive;

class CqPDFFormPaginator : public CObject {
    DECLARE_SERIAL(CqPDFFormPaginator)
public:
    static constexpr uint32_t kVersion = 1;

    CqPDFFormPaginator() = default;
    CqPDFFormPaginator(const CqPDFFormPaginator& other) = default;
    virtual CqPDFFormPaginator& operator=(const CqPDFFormPaginator& other);
    ~CqPDFFormPaginator() override = default;

    // 0 stands for 30.
    void SetMaxCharPerLine(int32_t n) { m_nMaxCharPerLine = n; }
    int32_t GetMaxCharPerLine() const { return m_nMaxCharPerLine; }

    void Paginate(const std::vector<CqFormattedReportItem>& items, std::vector<CqFDFFormField>& fields) const;
    // Every line advances by at least one character of the text, also when
    // the width leaves no room after the indent.
    void WrapText(const std::string& text, int32_t nWidth, int32_t nFirstLevel, int32_t nNextLevel,
                  std::vector<std::string>& lines) const;
    void WrapItem(const CqFormattedReportItem& item, std::vector<std::string>& lines) const;
    void WrapItemPair(const CqFormattedReportItem& label, const CqFormattedReportItem& text,
                      std::vector<std::string>& lines) const;
    void AddItemLines(const CqFormattedReportItem& item, const std::vector<std::string>& lines,
                      std::vector<CqFDFFormField>& fields, int32_t nFirst) const;
    void AddItemPairLines(const CqFormattedReportItem& label, const CqFormattedReportItem& text,
                          const std::vector<std::string>& lines, std::vector<CqFDFFormField>& fields,
                          int32_t nFirst) const;
    CqFDFFormField MakeHeadingField(int32_t nNumber, const CqFormattedReportItem& item) const;
    std::string GetIndent(int32_t nLevel) const;

    // Index of the last whitespace, index 0 never looked at; -1 for none.
    static int32_t FindLastSpace(const std::string& s);
    static std::string FieldName(int32_t n);

    // Stores the version and the width.
    void Serialize(CArchive& ar) override;

private:
    int32_t m_nMaxCharPerLine = 50;
    int32_t m_nIndentWidth = 4;
};

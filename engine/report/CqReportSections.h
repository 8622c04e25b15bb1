#pragma once
// The category sections and the heading helpers the sections share. The
// paragraphs are built from the finding texts (CqReportFindings).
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

class CqReportSections {
public:
    CqReportSections(const CqReportContext& ctx, const CqReportEscaping& escaping, const CqReportFindings& findings)
        : m_ctx(ctx), m_escaping(escaping), m_findings(findings)
    {
    }

    std::string AppendCssIdSuffix(const std::string& text, int32_t* pFirst, bool bIncFirst, int32_t* pSecond,
                                  bool bIncSecond) const;
    void AddDoubleSpaceHeading(std::string& text) const;
    std::string EscapeBackslashes(const std::string& text) const;
    std::string InsertCssId(const std::string& code, const std::string& name) const;
    std::string SetCssId(const std::string& code, const std::string& name) const { return InsertCssId(code, name); }
    // Upper-cases a heading text when the option is on; the text is data.
    std::string ApplyUppercaseHeadings(const std::string& text) const;
    void AddPracticePartnerSectionCode(std::string& heading, const CqReportItem& item) const;
    std::string AddPPEMMarker(const std::string& title, const CqReportItem& item) const;
    std::string GetCategoryTagPrefix(const CqReportItem& item) const;
    std::string GetItemHeading(const CqReportItem& item) const;
    std::string GetPositiveParagraph(const CqReportItem& item, bool bRaw, std::string& rawText,
                                     bool bReturnParagraph) const;
    std::string GetNegativeParagraph(const CqReportItem& item, std::string& denied, std::string& reported,
                                     bool bSentence) const;
    // The findings sentence of the first section with the category tag name.
    std::string GetObservationText(const std::string& tagName) const;
    void ReplaceCategoryTags(std::string& text) const;

private:
    const CqReportContext& m_ctx;
    const CqReportEscaping& m_escaping;
    const CqReportFindings& m_findings;
};

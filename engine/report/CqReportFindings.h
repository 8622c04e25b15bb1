#pragma once
// Finding texts: the phrases of answered items (each escaped for the output
// type), which findings a report's switches let in, pronouns and the
// historian. The findings ask no builder but the escaping: the sections
// build their paragraphs from them, never the other way round.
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
class CqHVCode;

class CqReportFindings {
public:
    CqReportFindings(const CqReportContext& ctx, const CqReportEscaping& escaping) : m_ctx(ctx), m_escaping(escaping) {}

    std::string GetHVCodeText(const CqResultItem& item, int nIdMode) const
    {
        return GetHVCodeText(item, nIdMode, nullptr);
    }
    // With typed: where the text holds the values put into the code's
    // placeholders (known only as far as the code's own words tell).
    std::string GetHVCodeText(const CqResultItem& item, int nIdMode, CqFilledValues* pTyped) const;
    // The text of mode nIdMode shown as FormatCodeText shows a code text,
    // where a "|" the patient typed stays.
    std::string GetHVCodeDisplayText(const CqResultItem& item, int nIdMode) const;
    bool GetLocalizedHVCode(const CxLanguage& language, const CqHVCode& code, const CqHVCode** ppOut) const;
    void GetFindingTexts(const CqReportItem& item, bool bPositives, bool bDenied, bool bReported,
                         std::vector<std::string>& texts) const;
    static std::string SelectByEnding(const std::string& text, const std::string& ending, const std::string& ifEnds,
                                      const std::string& otherwise);
    // Whether the report's switches let the result's finding into the item's
    // texts (the negatives and scale switches).
    bool IsNegativeIncluded(const CqReportItem& item, const CqResultItem& result) const;
    bool IsPositiveIncluded(const CqReportItem& item, const CqResultItem& result) const;
    std::string GetPatientPronoun(bool bPossessive, bool bCapital) const;
    std::string GetHistorianName(bool bSecondText) const;
    std::string GetHistorianText() const;

private:
    const CqReportContext& m_ctx;
    const CqReportEscaping& m_escaping;
};

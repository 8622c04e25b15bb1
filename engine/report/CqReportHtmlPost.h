#pragma once
// The XHTML pass of the style-sheet types: the finished page parsed and
// rewritten, with its style sheet embedded.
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

namespace tinyxml2 {
class XMLElement;
}

class CqReportContext;

class CqReportHtmlPost {
public:
    explicit CqReportHtmlPost(const CqReportContext& ctx) : m_ctx(ctx) {}

    // Rewrites the report text (a page that does not parse stays as it is).
    void PostProcessHtml(std::string& text) const;
    void EmbedStylesheet(tinyxml2::XMLElement* pHead, const std::string& fileName, const std::string& text) const;
    // The contents of a style-sheet file of the css folder beside the
    // engine; empty when there is none or the name is refused.
    static std::string ReadStylesheetFile(const std::string& name);
    // A plain file name: no path separator, drive or "..".
    static bool IsStylesheetNameAccepted(const std::string& name);

private:
    const CqReportContext& m_ctx;
};

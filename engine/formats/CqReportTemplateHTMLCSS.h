#pragma once
// The style-sheet HTML formats: an XHTML 1.0 Transitional page of div
// elements with "CVL_" classes and ids, all presentation in one style
// sheet in the page head. HTMLCSS runs a paragraph's prefix and findings
// on as one line; HTMLCSSList sets every coded finding on a line of its own.
#include <string>

#include "formats/CqOutputFormat.h"

VEXA_OUTPUT_FORMAT(CqReportTemplateHTMLCSS, Escaping::Html, static std::string StyleRules(bool bList);)
VEXA_OUTPUT_FORMAT(CqReportTemplateHTMLCSSList, Escaping::Html)

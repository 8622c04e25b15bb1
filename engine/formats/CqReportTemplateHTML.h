#pragma once
// The HTML formats whose whole layout is in their codes. HTML is the plain
// member (block quotes and heading tags); HTMLTable lays every indented
// block out as a one-row layout table; HTMLColumn puts every coded finding
// on a line of its own; HTMLFax is HTMLTable in black with fixed fonts.
// Data values are written with the five HTML characters as entities.
#include <string>

#include "formats/CqOutputFormat.h"

VEXA_OUTPUT_FORMAT(CqReportTemplateHTML, Escaping::Html)
VEXA_OUTPUT_FORMAT(CqReportTemplateHTMLTable, Escaping::Html)
VEXA_OUTPUT_FORMAT(CqReportTemplateHTMLColumn, Escaping::Html)
VEXA_OUTPUT_FORMAT(CqReportTemplateHTMLFax, Escaping::Html)

namespace html_codes {

// The opening of a borderless full-width one-row layout table whose empty
// first cell is nIndent per cent wide (none for 0), then cellExtra inside
// the content cell's tag and the font opening after it.
std::string LayoutOpen(int nIndent, const std::string& font, const std::string& cellExtra = "");
// The matching closing: the font closing and the end of the table.
std::string LayoutClose(const std::string& fontClose);
// The two-row half-width signature table after the certification text;
// lineBreak is "<br>", or "<br />" in the XHTML formats.
std::string TableSignature(const std::string& certification, const std::string& lineBreak = "<br>");
// The start of a plain HTML page up to its title: the page is UTF-8 and
// says so, so that no reader guesses another character set.
extern const std::string kPageHeadOpen;

}  // namespace html_codes

#pragma once
// Two more RTF formats made from the plain table: the RTF block (no page
// footer, no codes of its own for questions and answers) and the RTF column
// (the history of present illness one heading and paragraph per indented
// line, with code-narrative paragraphs and a line-break code).
#include "formats/CqReportTemplateRTF.h"

VEXA_OUTPUT_FORMAT(CqReportTemplateRTFBlock, Escaping::Rtf, VEXA_LOAD_OWN_FORMAT_CODES)
VEXA_OUTPUT_FORMAT(CqReportTemplateRTFColumn, Escaping::Rtf)

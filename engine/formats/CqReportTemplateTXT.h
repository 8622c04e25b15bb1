#pragma once
// The fixed-width text formats: plain 8-bit text whose structure is line
// feeds, bracketed headings, indentation with blanks and rules of hyphens.
// TXT is the plain member; TXT2 indents by four blanks per level and sets
// off the main sections with a rule; TXT3 adds the coded narrative; TXTA4
// has blank lines instead of rules and no codes for questions and answers
// or health risks.
#include "formats/CqOutputFormat.h"

VEXA_OUTPUT_FORMAT(CqReportTemplateTXT, Escaping::None, VEXA_LOAD_OWN_FORMAT_CODES)
VEXA_OUTPUT_FORMAT(CqReportTemplateTXT2, Escaping::None)
VEXA_OUTPUT_FORMAT(CqReportTemplateTXT3, Escaping::None)
VEXA_OUTPUT_FORMAT(CqReportTemplateTXTA4, Escaping::None)

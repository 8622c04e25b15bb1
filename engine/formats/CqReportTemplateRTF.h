#pragma once
// The plain RTF output format: the RTF fragments (Windows-1252, fonts and
// colours declared by the document header) that frame each piece of a
// report. The other RTF formats are made from this table by their rules.
#include <string>
#include <vector>

#include "formats/CqOutputFormat.h"

VEXA_OUTPUT_FORMAT(CqReportTemplateRTF, Escaping::Rtf,
                   VEXA_LOAD_OWN_FORMAT_CODES
                   // The 25 pieces of the document header, numbered from 1.
                   static const std::vector<std::string>& HeaderPieces();
                   // The pieces first to last (inclusive) joined.
                   static std::string HeaderOf(int first, int last);)

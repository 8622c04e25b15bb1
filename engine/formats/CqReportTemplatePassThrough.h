#pragma once
// Formats that leave the narrative almost without formatting: the texts
// that the document writers of the CDA, XML and PDF form types and the JSON
// narrative take from the report engine, and the plain running-text types.
// CDA empties every code but the code separator and the signature sentence;
// PDFForm, XML, UNFORMATTED_TXT, WelfordChartNotes and the two Practice
// Partner text types write empty codes, a separator and at most line feeds
// and ": "; JsonNarrative is TXT3 with the questions and answers as a
// "|" and "^" delimited list.
#include "formats/CqOutputFormat.h"

VEXA_OUTPUT_FORMAT(CqReportTemplateCDA, Escaping::None, VEXA_LOAD_OWN_FORMAT_CODES)
VEXA_OUTPUT_FORMAT(CqReportTemplatePDFForm, Escaping::None)
VEXA_OUTPUT_FORMAT(CqReportTemplateXML, Escaping::None)
VEXA_OUTPUT_FORMAT(CqReportTemplateUnformattedTXT, Escaping::None)
VEXA_OUTPUT_FORMAT(CqReportTemplateWelfordChartNotes, Escaping::None)
VEXA_OUTPUT_FORMAT(CqReportTemplatePracticePartner, Escaping::None)
VEXA_OUTPUT_FORMAT(CqReportTemplatePracticePartner8xTXT, Escaping::None)
VEXA_OUTPUT_FORMAT(CqReportTemplateJsonNarrative, Escaping::None)

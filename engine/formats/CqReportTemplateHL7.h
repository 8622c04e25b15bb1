#pragma once
// The formats whose narrative travels in an HL7 v2 message. The Cerner and
// Kelvara RTF family is the RTF table with a serif body font, no page
// footer and ", " between medical codes; its codes hold no carriage return,
// line feed or HL7 delimiter, so the document fits into one field, and data
// values are RTF-escaped with the HL7 delimiters as RTF character escapes.
// The two Cerner RTF questions-and-answers types write a plain RTF document.
// CernerHL7ZIB writes HL7 formatted text: "\.br\" breaks, blank indents and
// hyphen rules, with data values HL7-escaped.
#include "formats/CqOutputFormat.h"

VEXA_OUTPUT_FORMAT(CqReportTemplateCernerHL7, Escaping::RtfInHl7)
VEXA_OUTPUT_FORMAT(CqReportTemplateKelvaraHL7, Escaping::RtfInHl7)
VEXA_OUTPUT_FORMAT(CqReportTemplateCernerHL7QRN, Escaping::RtfInHl7)
VEXA_OUTPUT_FORMAT(CqReportTemplateCernerHL7Custom1, Escaping::RtfInHl7)
VEXA_OUTPUT_FORMAT(CqReportTemplateCernerHL7QuestionsAnswers, Escaping::RtfInHl7)
VEXA_OUTPUT_FORMAT(CqReportTemplateCernerRtfQuestionsAnswers, Escaping::Rtf)
VEXA_OUTPUT_FORMAT(CqReportTemplateCernerRtfQuestionsAnswersTop, Escaping::Rtf)
VEXA_OUTPUT_FORMAT(CqReportTemplateCernerHL7ZIB, Escaping::Hl7)

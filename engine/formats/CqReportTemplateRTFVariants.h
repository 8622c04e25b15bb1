#pragma once
// The RTF formats named after the products that import them: the plain RTF
// table with Times New Roman body text, 9-point text, another header, a
// hidden lead-in or another code separator. Each table is made from the
// plain one by its rules, code for code in the plain order.
#include "formats/CqReportTemplateRTF.h"

VEXA_OUTPUT_FORMAT(CqReportTemplateA4RTF, Escaping::Rtf, VEXA_LOAD_OWN_FORMAT_CODES)
VEXA_OUTPUT_FORMAT(CqReportTemplateSOAPWareRTF, Escaping::Rtf, VEXA_LOAD_OWN_FORMAT_CODES)
VEXA_OUTPUT_FORMAT(CqReportTemplateLogicianRTF, Escaping::Rtf)
VEXA_OUTPUT_FORMAT(CqReportTemplatePracticePartner8xRTF, Escaping::Rtf)
VEXA_OUTPUT_FORMAT(CqReportTemplatePracticePartner9x, Escaping::Rtf)
VEXA_OUTPUT_FORMAT(CqReportTemplatePracticePartnerNarrative, Escaping::Rtf)

#pragma once
// The vendor-shaped HTML formats built on the HTMLTable layout. EpicCare
// (and EpicCareLocal) is HTML text that the EpicCare writer carries in an
// HL7 message: the table layout without additional comments, questions and
// answers and health risks. CernerClinicHTML adds those two back, sets the
// top three heading levels in black, styles the cells of the
// health-strengths chart and closes with a paragraph on further resources.
#include <string>

#include "formats/CqOutputFormat.h"

VEXA_OUTPUT_FORMAT(CqReportTemplateEpicCareHL7, Escaping::Html)
VEXA_OUTPUT_FORMAT(CqReportTemplateCernerClinicHTML, Escaping::Html, static std::string GetFooterText();)

#pragma once
// Registers the form classes for creation by name, the output formats'
// and report engine's classes below them, and the form writers under their
// report-writer names:
//   "CqReportRTFForm::WriteReport"            the RTF form report
//   "CqReportVisioXMLForm::WriteReport"       the Visio XML form with narrative
//   "CqReport::WriteFormFieldResultsFDF"      form-field FDF data
//   "CqReport::WriteHealthStrengthsChart"     the strengths chart data tag
// Safe to call more than once.
void RegisterFormServicesClasses();

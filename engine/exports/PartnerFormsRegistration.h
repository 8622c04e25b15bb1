#pragma once
// Registers the partner form classes for creation by class name and their
// report writers: "CqPMXPDFForm::WriteReport" (output type "PellmarkForm"),
// and "CqReportPellmarkPDFForm::WriteReport" and
// "CqReportPellmarkForm::WriteReport", which no output type selects.
void RegisterPartnerFormClasses();

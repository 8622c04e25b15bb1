#pragma once
// Registers the partner form classes for creation by class name and the
// output type "PellmarkForm" with its writer, the XML-configured PDF form.
// The partner's older form reports (the PDF form with ads, the Visio form)
// are created by class name only; no output type selects them.
void RegisterPartnerFormClasses();

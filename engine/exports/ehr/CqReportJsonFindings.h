#pragma once
// The "JsonFindings" document: the Kelvara export under the neutral vendor
// object "Data", without the SOAP-template, HOPI, master-intake and
// template-audit sections.
#include "platform/CObject.h"
#include "services/CqJsonDocument.h"

class CArchive;
class CqReport;

class CqReportJsonFindings : public CObject {
    DECLARE_SERIAL(CqReportJsonFindings)
public:
    CqReportJsonFindings() = default;
    CqReportJsonFindings(const CqReportJsonFindings&) : CObject() {}
    // Does nothing but return the object: the members are working state.
    virtual CqReportJsonFindings& operator=(const CqReportJsonFindings&) { return *this; }
    // Only the schema number 1.
    void Serialize(CArchive& ar) override;

    // Puts the document in place of the report's text.
    void WriteReport(CqReport& report);

private:
    CqReport* m_pReport = nullptr;  // during WriteReport only; not owned
    CqJsonDocument m_doc;           // unused; kept empty
};

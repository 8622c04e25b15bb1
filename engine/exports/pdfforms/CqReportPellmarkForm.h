#pragma once
// The partner's Visio form report: the Visio XML form report builds the
// drawing, then the partner's ads go into its ad slots ("VEXAADSLOT"
// shapes). Slots that prefer a medical condition of the screening get an
// ad for it first; the remaining conditions, smallest count first, take
// the free slots; what is left gets the default ads (condition "/"). Ads
// and their rotation come from the forms statistics (FORMS.INI,
// FORMSTATS.INI). No output type selects it: it is created by class name
// ("CqReportPellmarkForm") or through the report writer
// "CqReportPellmarkForm::WriteReport".
#include <cstdint>
#include <string>
#include <vector>

#include "formservices/CqPellmarkAd.h"
#include "model/CqMedicalCondition.h"
#include "platform/CObject.h"

class CArchive;
class CqReport;

class CqReportPellmarkForm : public CObject {
    DECLARE_SERIAL(CqReportPellmarkForm)
public:
    static constexpr uint32_t kVersion = 1;
    static constexpr const char* kDefaultCondition = "/";

    CqReportPellmarkForm() = default;
    CqReportPellmarkForm(const CqReportPellmarkForm& other) : CObject(), m_pReport(other.m_pReport) {}
    virtual CqReportPellmarkForm& operator=(const CqReportPellmarkForm& other);
    ~CqReportPellmarkForm() override = default;

    void WriteReport(CqReport& report);
    // Places the ads into the report's current drawing text.
    void PlaceAds(CqReport& report);
    // The ads of the drawing for the conditions: the drawing with them.
    static std::string PlaceAdsInDrawing(const std::string& drawing, std::vector<CqMedicalCondition> conditions);

    // Only the version word.
    void Serialize(CArchive& ar) override;

private:
    CqReport* m_pReport = nullptr;  // not owned; set during WriteReport
};

#pragma once
// The tagged narrative: a finished screening as a flat list of text lines,
// each with a line-kind code saying what the line is, so a layout writer
// (the Visio XML narrative) can give each kind its own look.
//
//   0 date, 1 provider name, 2 provider location, 3 top-level heading,
//   4-12 heading of report-item level 2-10, 13 top-level text, 14-22
//   positive sentence of level 2-10, 23 negative sentence of level 0/1/>10,
//   24-32 negative sentence of level 2-10, 33 care-plan heading,
//   34 care-plan sub-heading, 35 care-plan item, 36 scale title,
//   37 description, 38 reference, 39 score value, 40 score description,
//   41/42 legend lower/upper bound, 43 band description, 44 score line,
//   45 legend line.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/CObject.h"

class CArchive;
class CqReport;

class CqReportTagged : public CObject {
    DECLARE_SERIAL(CqReportTagged)
public:
    static constexpr uint32_t kVersion = 1;
    enum Kind : int32_t {
        kDate = 0,
        kProviderName = 1,
        kProviderLocation = 2,
        kHeading = 3,
        kText = 13,
        kNegative = 23,
        kCarePlanHeading = 33,
        kCarePlanSubHeading = 34,
        kCarePlanItem = 35,
        kScaleTitle = 36,
        kScaleDescription = 37,
        kScaleReference = 38,
        kScaleScoreValue = 39,
        kScaleScoreDescription = 40,
        kScaleLegendLower = 41,
        kScaleLegendUpper = 42,
        kScaleLegendDescription = 43,
        kScaleScoreLine = 44,
        kScaleLegendLine = 45,
    };

    CqReportTagged() = default;
    CqReportTagged(const CqReportTagged& other)
        : CObject(), m_pReport(other.m_pReport), m_pLines(other.m_pLines), m_pKinds(other.m_pKinds)
    {
    }
    virtual CqReportTagged& operator=(const CqReportTagged& other);

    // Appends the report's lines and their codes (the arrays are not
    // cleared first).
    void WriteReport(CqReport& report, std::vector<std::string>& lines, std::vector<int32_t>& kinds);
    void AddLine(const std::string& text, int32_t kind);

    // The code of a heading, positive or negative sentence of a report item
    // level: levels 2 to 10 have their own, the others the top-level one.
    static int32_t LevelKind(int32_t base, int32_t level);

    // Only the version word.
    void Serialize(CArchive& ar) override;

private:
    void AddScreeningDate();
    void AddProviderName();
    void AddProviderLocation();
    void AddHistorian();
    void AddCarePlan();
    void AddChiefComplaint();
    void AddReportItems();
    void AddScales();
    void AddSkippedQuestions();

    CqReport* m_pReport = nullptr;                 // not owned
    std::vector<std::string>* m_pLines = nullptr;  // not owned
    std::vector<int32_t>* m_pKinds = nullptr;      // not owned
};

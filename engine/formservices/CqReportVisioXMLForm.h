#pragma once
// The Visio XML form report and its narrative.
//
// CqReportVisioXMLForm builds a drawing from the forms settings: the forms
// of the provider's speciality that a medical condition of the screening
// asks for (in the speciality's order, each once), their query shapes
// filled, then the default form with its query shapes and the tagged
// narrative laid into it. No output type selects it: hosts reach it through
// the report writer "CqReportVisioXMLForm::WriteReport".
//
// CqReportVisioXMLNarrative lays each tagged-narrative line into a copy of
// the default form's template shape for its kind (the shape holding
// "VEXA_FMT_HEADING_1", "VEXA_FMT_POS_NARR_2", ... see the marker table in
// the source), stacked down from the top of the "VEXA_FMT_NARRATIVE" shape;
// when the area is full the page holding "VEXA_FMT_PAGE_NARRATIVE" is
// copied as a new page. A template's "VEXA_FMT_CHARS_PER_LINE" property
// gives its characters per line (70 without it).
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/CObject.h"

class CArchive;
class CqReport;
class CqVisioXMLForm;

class CqReportVisioXMLNarrative : public CObject {
    DECLARE_SERIAL(CqReportVisioXMLNarrative)
public:
    static constexpr uint32_t kVersion = 1;
    static constexpr int32_t kDefaultCharsPerLine = 70;
    static constexpr int32_t kFirstShapeId = 500;

    CqReportVisioXMLNarrative() = default;
    CqReportVisioXMLNarrative(const CqReportVisioXMLNarrative& other) : CObject(), m_pReport(other.m_pReport) {}
    virtual CqReportVisioXMLNarrative& operator=(const CqReportVisioXMLNarrative& other);

    void WriteReport(CqReport& report, CqVisioXMLForm& form);
    // Lays given lines into the form (WriteReport with the tagged lines).
    void PlaceLines(CqVisioXMLForm& form, const std::vector<std::string>& lines, const std::vector<int32_t>& kinds);

    // The template marker of a line kind; empty for an unknown kind.
    static std::string GetMarker(int32_t kind);

    // Only the version word.
    void Serialize(CArchive& ar) override;

private:
    void LoadShapeTemplates(const CqVisioXMLForm& form);
    static float GetShapeHeight(const std::string& shape);
    static float GetShapePinY(const std::string& shape);

    CqReport* m_pReport = nullptr;  // not owned
    std::vector<std::string> m_arrLines;
    std::vector<int32_t> m_arrKinds;
    std::map<int32_t, std::string> m_mapKindToShape;
    std::map<int32_t, int32_t> m_mapKindToCharsPerLine;
};

class CqReportVisioXMLForm : public CObject {
    DECLARE_SERIAL(CqReportVisioXMLForm)
public:
    static constexpr uint32_t kVersion = 1;

    CqReportVisioXMLForm() = default;
    CqReportVisioXMLForm(const CqReportVisioXMLForm& other) : CObject(), m_pReport(other.m_pReport) {}
    virtual CqReportVisioXMLForm& operator=(const CqReportVisioXMLForm& other);

    // The drawing's XML becomes the report's text.
    void WriteReport(CqReport& report);

    // Only the version word.
    void Serialize(CArchive& ar) override;

private:
    void AddConditionForms(CqVisioXMLForm& drawing);
    void AddDefaultForm(CqVisioXMLForm& drawing);

    CqReport* m_pReport = nullptr;  // not owned; set during WriteReport
};

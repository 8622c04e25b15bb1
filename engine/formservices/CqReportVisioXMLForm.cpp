/*
 * Builds the Visio XML report. CqReportVisioXMLForm::WriteReport appends the condition forms to an
 * empty drawing and fills their queries. It then appends a separately loaded default form whose
 * queries are filled and into which the narrative writer lays the tagged lines. The narrative
 * writer maps each line kind to the first template shape carrying its marker. It then stacks
 * copies of those shapes downward from the top of the narrative area, starting a new page from the
 * narrative page template whenever the next block would cross the area's bottom.
 */
#include "formservices/CqReportVisioXMLForm.h"

#include "formservices/CqFormSettings.h"
#include "common/TextEscape.h"
#include "formservices/CqFormsFolder.h"
#include "formservices/CqReportTagged.h"
#include "formservices/CqVisioXMLForm.h"
#include "platform/StringUtil.h"
#include "report/CqReport.h"
#include "interview/CqScreeningData.h"

IMPLEMENT_SERIAL(CqReportVisioXMLNarrative, CObject, 1)
IMPLEMENT_SERIAL(CqReportVisioXMLForm, CObject, 1)

namespace {

// Indexed by kind minus 33, so the entries must stay in the order of kinds 33 to 45.
const char* const kNarrativeScaleMarkers[] = {
    "VEXA_FMT_CAREPLAN_HEADING_1",
    "VEXA_FMT_CAREPLAN_HEADING_2",
    "VEXA_FMT_CAREPLAN_ITEM",
    "VEXA_FMT_SCALE_TITLE",
    "VEXA_FMT_SCALE_DESCRIPTION",
    "VEXA_FMT_SCALE_REFERENCE",
    "VEXA_FMT_SCALE_PATIENT_SCORE_VALUE",
    "VEXA_FMT_SCALE_PATIENT_SCORE_DESCRIPTION",
    "VEXA_FMT_SCALE_LEGEND_SCORE_LOWER",
    "VEXA_FMT_SCALE_LEGEND_SCORE_UPPER",
    "VEXA_FMT_SCALE_LEGEND_SCORE_DESCRIPTION",
    "VEXA_FMT_SCALE_PATIENT_SCORE_LINE",
    "VEXA_FMT_SCALE_LEGEND_SCORE_LINE",
};

float NarrativeNumber(const std::string& shape, const char* tag)
{
    std::string text;
    CqVisioXMLFile::GetElementText(shape, tag, text);
    return static_cast<float>(vexa_formservices::ParseLeadingNumber(text));
}

}  // namespace

// --- narrative --------------------------------------------------------------------------

CqReportVisioXMLNarrative& CqReportVisioXMLNarrative::operator=(const CqReportVisioXMLNarrative& other)
{
    if (this != &other)
        m_pReport = other.m_pReport;
    return *this;
}

std::string CqReportVisioXMLNarrative::GetMarker(int32_t kind)
{
    switch (kind) {
    case 0:
        return "VEXA_FMT_SCREENING_DATE";
    case 1:
        return "VEXA_FMT_PROVIDER_NAME";
    case 2:
        return "VEXA_FMT_PROVIDER_LOCATION";
    default:
        break;
    }
    // Examples: kind 4 gives VEXA_FMT_HEADING_2, kind 13 gives VEXA_FMT_POS_NARR_1, kind 24 gives
    // VEXA_FMT_NEG_NARR_2, and kind 35 gives VEXA_FMT_CAREPLAN_ITEM.
    if (kind >= 3 && kind <= 12)
        return vexa::Format("VEXA_FMT_HEADING_%d", kind - 2);
    if (kind >= 13 && kind <= 22)
        return vexa::Format("VEXA_FMT_POS_NARR_%d", kind - 12);
    if (kind >= 23 && kind <= 32)
        return vexa::Format("VEXA_FMT_NEG_NARR_%d", kind - 22);
    if (kind >= 33 && kind <= 45)
        return kNarrativeScaleMarkers[kind - 33];
    return std::string();
}

float CqReportVisioXMLNarrative::GetShapeHeight(const std::string& shape)
{
    return NarrativeNumber(shape, "Height");
}

float CqReportVisioXMLNarrative::GetShapePinY(const std::string& shape)
{
    return NarrativeNumber(shape, "PinY");
}

void CqReportVisioXMLNarrative::LoadShapeTemplates(const CqVisioXMLForm& form)
{
    // Cleared so that kinds absent from this form keep no shape from an earlier form.
    m_mapKindToShape.clear();
    m_mapKindToCharsPerLine.clear();
    for (int32_t kind = 0; kind <= 45; ++kind) {
        // A marker that only prefixes another (HEADING_1 in HEADING_10)
        // must match whole: the character after it is not a digit.
        const std::string marker = GetMarker(kind);
        std::string shape;
        const std::string& xml = form.File().GetXmlRef();
        // Only the first whole-marker match is used; the loop stops there even when no enclosing
        // shape is found.
        for (size_t at = xml.find(marker); at != std::string::npos; at = xml.find(marker, at + 1)) {
            const size_t after = at + marker.size();
            if (after < xml.size() && xml[after] >= '0' && xml[after] <= '9')
                continue;
            // The shape runs from the nearest preceding "<Shape " (case ignored) to the first
            // "</Shape>" after the marker, and 8 is the length of "</Shape>".
            const int32_t begin = CqVisioXMLFile::ReverseFindNoCase(xml, "<Shape ", static_cast<int32_t>(at));
            const size_t close = xml.find("</Shape>", at);
            if (begin >= 0 && close != std::string::npos)
                shape = xml.substr(static_cast<size_t>(begin), close + 8 - static_cast<size_t>(begin));
            break;
        }
        // A kind without a template shape gets no map entries, and PlaceLines skips its lines.
        if (shape.empty())
            continue;
        m_mapKindToShape[kind] = shape;
        CqVisioXMLFile file;
        file.SetXml(shape);
        std::string chars;
        file.FindElementText(nullptr, "Prop", "VEXA_FMT_CHARS_PER_LINE", "Value", 0, chars);
        const int32_t n = vexa::ToInt32(chars);
        // A property value that does not convert to a number above 0 falls back to 70 characters
        // per line.
        m_mapKindToCharsPerLine[kind] = n > 0 ? n : kDefaultCharsPerLine;
    }
}

void CqReportVisioXMLNarrative::PlaceLines(CqVisioXMLForm& form, const std::vector<std::string>& lines,
                                           const std::vector<int32_t>& kinds)
{
    LoadShapeTemplates(form);
    const std::string area = form.GetShapeXml("VEXA_FMT_NARRATIVE");
    const std::string pageTemplate = form.GetPageXml("VEXA_FMT_PAGE_NARRATIVE");
    // The area's PinY is taken as its top, and the bottom lies one area height below it.
    const float top = GetShapePinY(area);
    const float bottom = top - GetShapeHeight(area);
    float y = top;
    std::string pending;
    for (size_t i = 0; i < lines.size() && i < kinds.size(); ++i) {
        auto shapeIt = m_mapKindToShape.find(kinds[i]);
        if (shapeIt == m_mapKindToShape.end() || lines[i].empty())
            continue;
        std::string shape = shapeIt->second;
        const int32_t chars = m_mapKindToCharsPerLine[kinds[i]];
        // Rounds up: at 70 characters per line, 140 characters give (139 / 70) + 1 = 2 lines and
        // 141 give 3. Lines are known to be non-empty here, so the subtraction never goes below 0.
        const int32_t textLines = (static_cast<int32_t>(lines[i].size()) - 1) / chars + 1;
        const float block = static_cast<float>(textLines) * GetShapeHeight(shape);
        // When the block would end below the area's bottom, the pending shapes are appended, a
        // page copy follows, and y restarts at the top, so the block opens the new page.
        if (bottom > y - block) {
            form.AppendShape(pending);
            form.AppendPage(pageTemplate);
            y = top;
            pending.clear();
        }
        form.InsertIntoText(shape, vexa::EscapeHtml(lines[i], true));
        form.SetPinY(shape, y);
        form.SetShapeId(shape, kFirstShapeId + static_cast<int32_t>(i));
        y -= block;
        pending += shape;
    }
    // Appends the shapes still pending for the last page.
    if (!pending.empty())
        form.AppendShape(pending);
}

void CqReportVisioXMLNarrative::WriteReport(CqReport& report, CqVisioXMLForm& form)
{
    m_pReport = &report;
    // Cleared because CqReportTagged appends to the arrays it is given.
    m_arrLines.clear();
    m_arrKinds.clear();
    CqReportTagged().WriteReport(report, m_arrLines, m_arrKinds);
    PlaceLines(form, m_arrLines, m_arrKinds);
}

void CqReportVisioXMLNarrative::Serialize(CArchive& ar)
{
    vexa_formservices::SerializeVersionOnly(ar, kVersion);
}

// --- form ---------------------------------------------------------------------------------

CqReportVisioXMLForm& CqReportVisioXMLForm::operator=(const CqReportVisioXMLForm& other)
{
    if (this != &other)
        m_pReport = other.m_pReport;
    return *this;
}

void CqReportVisioXMLForm::AddConditionForms(CqVisioXMLForm& drawing)
{
    const CqScreeningData& data = m_pReport->GetReportScreeningData();
    const CqFormSettings settings;
    std::vector<std::string> conditions;
    for (const CqMedicalCondition& condition : data.Derived().GetMedicalConditions())
        conditions.push_back(condition.GetName());
    std::vector<std::string> forms;
    settings.ChooseForms(data.People().GetProvider().GetMainSpeciality().GetName(), conditions, true, forms);
    for (const std::string& form : forms) {
        std::string path;
        settings.GetFormFilename(form, path);
        drawing.AppendFile(path);
    }
}

void CqReportVisioXMLForm::AddDefaultForm(CqVisioXMLForm& drawing)
{
    const CqFormSettings settings;
    std::string path;
    settings.GetFormFilename(settings.GetDefaultForm(), path);
    CqVisioXMLForm defaultForm;
    // Loaded apart from the drawing so its queries and narrative are filled before Append adds it.
    defaultForm.Load(path);
    defaultForm.ApplyQueries(m_pReport->GetReportScreeningData());
    CqReportVisioXMLNarrative().WriteReport(*m_pReport, defaultForm);
    drawing.Append(defaultForm);
}

void CqReportVisioXMLForm::WriteReport(CqReport& report)
{
    m_pReport = &report;
    CqVisioXMLForm drawing;
    AddConditionForms(drawing);
    // Queries are applied before the default form is added; that form gets its own ApplyQueries in
    // AddDefaultForm.
    drawing.ApplyQueries(report.GetReportScreeningData());
    AddDefaultForm(drawing);
    report.SetReport(drawing.GetXml());
    m_pReport = nullptr;
}

void CqReportVisioXMLForm::Serialize(CArchive& ar)
{
    vexa_formservices::SerializeVersionOnly(ar, kVersion);
}

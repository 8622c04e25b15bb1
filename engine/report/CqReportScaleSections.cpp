// The self-assessment scales section: one block per scored scale of the
// screening with its title, description, score and interpretation, scoring
// key and reference, as much of it as the scale chart asks for.
#include "kbfiles/CqDataFile.h"
#include "platform/CStringArray.h"
#include "platform/StringUtil.h"
#include "report/CqReportParts.h"
#include "report/CqReportKeys.h"
#include "scales/CqScalePtrArray.h"
#include "services/CqResourceManager.h"

// All outputs are cleared first. When the data file has a scale with the same id for the report
// language, its texts are used. The interpretation is still chosen for the session's own scale,
// which is passed to GetInterpretationFor.
void CqReportScaleSections::GetScaleTexts(const CqScale& scale, std::string& name, std::string& description,
                                          std::string& reference, std::string& interpretation,
                                          std::vector<std::string>& keyLines) const
{
    name.clear();
    description.clear();
    reference.clear();
    interpretation.clear();
    keyLines.clear();
    const CqScale* pSource = &scale;
    if (m_ctx.DataFile() != nullptr) {
        const CqScalePtrArray* pScales = m_ctx.DataFile()->GetScalesOrMain(m_ctx.Parameters().GetReportLanguage());
        CqScale* pFound = nullptr;
        // If there is no data file, no scale array or no scale with that id, the session's scale
        // supplies the texts.
        if (pScales != nullptr && pScales->FindById(scale.GetId(), &pFound) && pFound != nullptr)
            pSource = pFound;
    }
    name = pSource->GetName();
    description = pSource->GetDescription();
    reference = pSource->GetReference();
    interpretation = pSource->GetInterpretationFor(scale);
    CStringArray texts;
    std::vector<int32_t> lower, upper;
    // Only the key texts are kept here. GetScalesText reads the bounds again from the session's
    // scale.
    pSource->GetScoringKey(texts, lower, upper);
    for (int i = 0; i < texts.GetSize(); ++i)
        keyLines.push_back(texts[i]);
}

std::string CqReportScaleSections::GetScalesHeading() const
{
    std::string heading;
    m_sections.AddDoubleSpaceHeading(heading);
    return heading + m_ctx.Template().GetValue("VEXA_FMT_SCALES_HEADING_BEGIN") +
           m_escaping.EscapeData(m_sections.ApplyUppercaseHeadings(
               CqResourceManager::GetSelfAssessmentScalesLabel(m_ctx.Parameters().GetReportLanguage()))) +
           m_ctx.Template().GetValue("VEXA_FMT_SCALES_HEADING_END");
}

std::string CqReportScaleSections::GetScalesText(const std::string& chart) const
{
    // DEFAULT and LONG show the description, the key and the reference. MEDIUM adds only the key.
    // Any other chart shows just the title and the score.
    const bool bLong = vexa::EqualsNoCase(chart, "DEFAULT") || vexa::EqualsNoCase(chart, "LONG");
    const bool bKey = bLong || vexa::EqualsNoCase(chart, "MEDIUM");
    auto code = [&](const char* part) { return m_ctx.Template().GetValue(std::string("VEXA_FMT_SCALE_") + part); };
    std::string text;
    // n numbers the ids of every part of one scale and is raised once at the end of each scale's
    // block.
    int32_t n = 1;
    for (const CqScale& scale : m_ctx.Screening().Derived().GetScales()) {
        std::string name, description, reference, interpretation;
        std::vector<std::string> keyLines;
        GetScaleTexts(scale, name, description, reference, interpretation, keyLines);
        auto numbered = [&](const char* part) {
            return m_sections.AppendCssIdSuffix(code(part), &n, false, nullptr, false);
        };
        // Writes a label and its value, each inside its own numbered begin code and plain end
        // code. Only the value is escaped, and the label is fixed English text.
        auto line = [&](const char* label, const char* labelPart, const char* valuePart, const std::string& value) {
            const std::string l = labelPart, v = valuePart;
            return numbered((l + "_BEGIN").c_str()) + label + code((l + "_END").c_str()) + " " +
                   numbered((v + "_BEGIN").c_str()) + m_escaping.EscapeData(value) + code((v + "_END").c_str());
        };
        text += numbered("BEGIN");
        text += line("Title:", "TITLE_LABEL", "TITLE", name);
        if (bLong)
            text += line("Description:", "DESCRIPTION_LABEL", "DESCRIPTION", description);
        // The score text gets a "%" when the scale is a percent of its maximum, so a score of 75
        // shows as "75%".
        text += line("Patient Score:", "PATIENT_SCORE_LABEL", "PATIENT_SCORE",
                     scale.GetScoreText() + (scale.IsPercentOfMaximum() ? "%" : "")) +
                numbered("PATIENT_SCORE_DESCRIPTION_BEGIN") + " - " + m_escaping.EscapeData(interpretation) +
                code("PATIENT_SCORE_DESCRIPTION_END");
        if (bKey) {
            CStringArray unused;
            std::vector<int32_t> lower, upper;
            // The bounds come from the session's scale, while the texts may come from the data
            // file's scale. If the lists differ in length, a missing bound prints as empty. "%3ld"
            // pads a bound to width 3, so 5 prints as "  5".
            scale.GetScoringKey(unused, lower, upper);
            text += numbered("SCORING_KEY_LABEL_BEGIN") +
                    "Scoring Key and Interpretation:" + code("SCORING_KEY_LABEL_END") + numbered("SCORING_KEY_BEGIN");
            int32_t m = 1;
            for (size_t j = 0; j < keyLines.size(); ++j) {
                const std::string lo = j < lower.size() ? vexa::Format("%3ld", static_cast<long>(lower[j])) : "";
                const std::string hi = j < upper.size() ? vexa::Format("%3ld", static_cast<long>(upper[j])) : "";
                text += m_sections.AppendCssIdSuffix(code("SCORING_KEY_ITEM_BEGIN"), &n, false, &m, true) + lo + " - " +
                        hi + " : " + m_escaping.EscapeData(keyLines[j]) + code("SCORING_KEY_ITEM_END");
            }
            text += code("SCORING_KEY_END");
        }
        if (bLong)
            text += line("Reference:", "REFERENCE_LABEL", "REFERENCE", reference);
        text += code("END");
        ++n;
    }
    return text;
}

void CqReportScaleSections::ProcessScalesTags(std::string& text) const
{
    // The chart is a template value read once. HEADING always gives the heading. ALL gives nothing
    // when the chart is NONE, and adds the heading only when some scale produced text.
    const std::string chart = m_ctx.Template().GetValue("VEXA_PARAM_SCALE_CHART");
    m_escaping.ReplaceDataTags(text, "<%{VEXA_DATA_SCALES}=", [&](const std::string& option) -> std::string {
        if (vexa::EqualsNoCase(option, "HEADING"))
            return GetScalesHeading();
        if (vexa::EqualsNoCase(option, "ALL") && !vexa::EqualsNoCase(chart, "NONE")) {
            const std::string text = GetScalesText(chart);
            return text.empty() ? text : GetScalesHeading() + text;
        }
        return {};
    });
}

// The care-plan and health-risk-assessment sections: the care-plan rules
// that the interview satisfied with their plan items, and the patient's
// health risks with their levels and risk factors. Both read what the
// session stored in the screening data.
#include "platform/CStringArray.h"
#include "platform/StringUtil.h"
#include "report/CqReportParts.h"
#include "report/CqReportKeys.h"
#include "services/CqResourceManager.h"

// --- care plan ------------------------------------------------------------------------------------

std::string CqReportRiskSections::GetCarePlanHeading() const
{
    // AddDoubleSpaceHeading puts in front whatever spacing the shared section helper places before
    // a heading. The level-1 heading with the Care_Plan_Heading CSS id follows that spacing.
    std::string heading;
    m_sections.AddDoubleSpaceHeading(heading);
    // The label comes from the resources in the report language and is uppercased as the headings
    // setting asks. It is escaped last, so the escaping sees the final text.
    return heading + m_sections.InsertCssId(m_ctx.Template().GetHeadingBegin(1), "Care_Plan_Heading") +
           m_escaping.EscapeData(m_sections.ApplyUppercaseHeadings(
               CqResourceManager::GetCarePlanLabel(m_ctx.Parameters().GetReportLanguage()))) +
           m_ctx.Template().GetHeadingEnd(1);
}

// GetCarePlanText calls this with group 0 for the items under the rule's main heading, and with
// group j + 1 for the items under the j-th sub-heading.
std::string CqReportRiskSections::GetCarePlanCodeList(const CqCarePlanRule& rule, int32_t nGroup,
                                                      int32_t nHeadingId) const
{
    CStringArray codes, answers;
    std::vector<bool> matched;
    // The rule fills the codes and answers arrays in parallel for this group and this patient.
    rule.GetPlanItems(nGroup, m_ctx.Screening().People().GetPatient(), codes, answers, matched);
    std::string list;
    int32_t item = 1;
    for (int k = 0; k < codes.GetSize(); ++k) {
        // The list's begin code is written only before the first item, so a group without codes
        // returns an empty string with no begin or end codes.
        if (list.empty())
            list = m_sections.AppendCssIdSuffix(m_ctx.Template().GetValue("VEXA_FMT_CARE_PLAN_CODE_LIST_BEGIN"),
                                                &nHeadingId, false, nullptr, false);
        // If answers is shorter than codes, the missing answer is written as an empty string
        // instead of being read past the end.
        list += m_sections.AppendCssIdSuffix(m_ctx.Template().GetValue("VEXA_FMT_CARE_PLAN_CODE_LIST_ITEM_BEGIN"),
                                             &nHeadingId, false, &item, true) +
                m_escaping.EscapeData(codes[k]) +
                m_ctx.Template().GetValue("VEXA_FMT_CARE_PLAN_CODE_ANSWER_SEPARATOR") +
                m_escaping.EscapeData(k < answers.GetSize() ? answers[k] : std::string()) +
                m_ctx.Template().GetValue("VEXA_FMT_CARE_PLAN_CODE_LIST_ITEM_END");
    }
    if (!list.empty())
        list += m_ctx.Template().GetValue("VEXA_FMT_CARE_PLAN_CODE_LIST_END");
    return list;
}

std::string CqReportRiskSections::GetCarePlanText() const
{
    const std::vector<CqCarePlanRule>& rules = m_ctx.Screening().Derived().GetCarePlanRules();
    // Without rules, not even the begin and end codes are written, so the ALL option sees empty
    // text and drops the heading.
    if (rules.empty())
        return {};
    std::string text = m_ctx.Template().GetValue("VEXA_FMT_CARE_PLAN_BEGIN");
    int32_t headingCounter = 1;
    for (size_t i = 0; i < rules.size(); ++i) {
        const CqCarePlanRule& rule = rules[i];
        // A rule without any heading text is a rule with an empty heading.
        const std::string heading = rule.GetHeadings().empty() ? std::string() : rule.GetHeading();
        // A rule with no heading gets no numbered H1, but its items are still listed. The number i
        // + 1 counts every rule, so with a headless rule 2 the headings read "1." and "3.".
        if (!heading.empty())
            text += m_sections.AppendCssIdSuffix(m_ctx.Template().GetValue("VEXA_FMT_CARE_PLAN_H1_BEGIN"),
                                                 &headingCounter, true, nullptr, false) +
                    vexa::Format("%d. ", static_cast<int>(i + 1)) + m_escaping.EscapeData(heading) +
                    m_ctx.Template().GetValue("VEXA_FMT_CARE_PLAN_H1_END");
        // headingCounter changes only through the pointer handed to AppendCssIdSuffix. A headless
        // rule therefore lists its codes with the n that the previous rule left.
        const int32_t n = headingCounter - 1;
        text += GetCarePlanCodeList(rule, 0, n);
        CStringArray subHeadings;
        rule.GetSubHeadings(subHeadings);
        // Sub-heading j carries the items of group j + 1. Sub-headings get no number and no id
        // suffix, and their lists reuse the rule's n.
        for (int j = 0; j < subHeadings.GetSize(); ++j)
            text += m_ctx.Template().GetValue("VEXA_FMT_CARE_PLAN_H2_BEGIN") + m_escaping.EscapeData(subHeadings[j]) +
                    m_ctx.Template().GetValue("VEXA_FMT_CARE_PLAN_H2_END") + GetCarePlanCodeList(rule, j + 1, n);
    }
    if (!text.empty())
        text += m_ctx.Template().GetValue("VEXA_FMT_CARE_PLAN_END");
    return text;
}

// Replaces the <%{VEXA_DATA_CARE_PLAN}= tags through ReplaceDataTags, where the lambda maps each
// tag's option to its text. HEADING, TEXT and ALL are matched with case ignored, and any other
// option yields empty text.
void CqReportRiskSections::ProcessCarePlanTags(std::string& text) const
{
    // Read once before the tags are scanned. When the switch is off, every care-plan tag yields
    // empty text whatever its option.
    const bool bInclude = m_ctx.Parameters().IsSwitchOn("VEXA_PARAM_INCLUDE_CARE_PLAN");
    m_escaping.ReplaceDataTags(text, "<%{VEXA_DATA_CARE_PLAN}=", [&](const std::string& option) -> std::string {
        if (!bInclude)
            return {};
        if (vexa::EqualsNoCase(option, "HEADING"))
            return GetCarePlanHeading();
        if (vexa::EqualsNoCase(option, "TEXT"))
            return GetCarePlanText();
        if (vexa::EqualsNoCase(option, "ALL")) {
            const std::string text = GetCarePlanText();
            // ALL adds the heading only when there is text, so a screening without care-plan rules
            // leaves no bare heading.
            return text.empty() ? text : GetCarePlanHeading() + text;
        }
        return {};
    });
}

// --- health risk assessment -------------------------------------------------------------------------

std::string CqReportRiskSections::GetHealthRiskAssessmentHeading() const
{
    std::string heading;
    m_sections.AddDoubleSpaceHeading(heading);
    return heading + m_sections.InsertCssId(m_ctx.Template().GetHeadingBegin(1), "Health_Risk_Assessment_Heading") +
           m_escaping.EscapeData(m_sections.ApplyUppercaseHeadings(
               CqResourceManager::GetHealthRiskAssessmentLabel(m_ctx.Parameters().GetReportLanguage()))) +
           m_ctx.Template().GetHeadingEnd(1);
}

// For example, a modifiable positive factor of value 3 gives its name, then the modifiable label
// with no space before it, then " - 3". A positive factor of value 0 gets no suffix at all. A
// negative factor gets " - 0", and any other factor gets " - n/a".
std::string CqReportRiskSections::GetHealthRiskFactorLine(const CqRiskFactor& factor) const
{
    std::string line = m_escaping.EscapeData(factor.GetName());
    if (factor.IsModifiable())
        line += m_escaping.EscapeData(CqResourceManager::GetModifiableLabel(m_ctx.Parameters().GetReportLanguage()));
    if (factor.IsPositive()) {
        if (factor.GetValue() > 0)
            line += vexa::Format(" - %d", static_cast<int>(factor.GetValue()));
    } else if (factor.IsNegative()) {
        line += " - 0";
    } else {
        line += " - n/a";
    }
    return line;
}

std::string CqReportRiskSections::GetHealthRiskAssessmentText() const
{
    // The switches, the namespace and the language are read once for the whole risk list, not once
    // per risk.
    const bool bFactors = m_ctx.Parameters().IsSwitchOn("VEXA_PARAM_INCLUDE_HRA_RISK_FACTORS");
    const bool bNegative = m_ctx.Parameters().IsSwitchOn("VEXA_PARAM_INCLUDE_HRA_NEGATIVE_RISK_FACTORS");
    const bool bNotAsked = m_ctx.Parameters().IsSwitchOn("VEXA_PARAM_INCLUDE_HRA_NOT_ASKED_RISK_FACTORS");
    const bool bHigh = m_ctx.Parameters().IsSwitchOn("VEXA_PARAM_INCLUDE_HRA_RISK_LEVEL_HIGH");
    const bool bAverage = m_ctx.Parameters().IsSwitchOn("VEXA_PARAM_INCLUDE_HRA_RISK_LEVEL_AVERAGE");
    const bool bLow = m_ctx.Parameters().IsSwitchOn("VEXA_PARAM_INCLUDE_HRA_RISK_LEVEL_LOW");
    const std::string ns = m_ctx.Template().GetValue("VEXA_PARAM_HRA_NAMESPACE");
    const CxLanguage language = m_ctx.Parameters().GetReportLanguage();
    std::string text;
    int32_t headingCounter = 1;
    const CqHealthRiskPtrArray& risks = m_ctx.Screening().Derived().GetHealthRisks();
    for (int r = 0; r < risks.GetSize(); ++r) {
        const CqHealthRisk* pRisk = risks.GetAt(r);
        if (pRisk == nullptr)
            continue;
        const CqHealthRisk& risk = *pRisk;
        // A risk with an empty level string is always taken. A high, average or low risk is taken
        // only when the switch for its level is on.
        const bool bTaken = (risk.IsHighRisk() && bHigh) || (risk.IsAverageRisk() && bAverage) ||
                            (risk.IsLowRisk() && bLow) || risk.GetRiskLevel().empty();
        if (!bTaken)
            continue;
        std::string name = risk.GetName();
        if (name.empty())
            continue;
        // Without a namespace, a name starting with '{' belongs to some namespace and is skipped.
        // With a namespace, only names that begin with "{ns}" are kept, and that prefix is cut
        // off. For example, ns "cv" turns "{cv}Stroke" into "Stroke" and drops "{dm}Diabetes".
        if (ns.empty()) {
            if (name[0] == '{')
                continue;
        } else {
            const std::string prefix = "{" + ns + "}";
            if (name.compare(0, prefix.size(), prefix) != 0)
                continue;
            name.erase(0, prefix.size());
        }
        // The HRA begin code is written just before the first risk that passes the filters, so no
        // passing risk means empty text.
        if (text.empty())
            text = m_ctx.Template().GetValue("VEXA_FMT_HRA_BEGIN");
        text += m_sections.AppendCssIdSuffix(m_ctx.Template().GetValue("VEXA_FMT_HRA_HEALTH_RISK_NAME_BEGIN"),
                                             &headingCounter, false, nullptr, false) +
                m_escaping.EscapeData(name);
        // level names the suffix of the template key, for example HIGH selects
        // VEXA_FMT_HRA_RISK_LEVEL_HIGH_BEGIN and _END. A risk that is none of the three levels
        // gets no level part.
        const char* level = risk.IsHighRisk()      ? "HIGH"
                            : risk.IsAverageRisk() ? "AVERAGE"
                            : risk.IsLowRisk()     ? "LOW"
                                                   : nullptr;
        if (level != nullptr) {
            const std::string label = risk.IsHighRisk()      ? CqResourceManager::GetHighLabel(language)
                                      : risk.IsAverageRisk() ? CqResourceManager::GetAverageLabel(language)
                                                             : CqResourceManager::GetLowLabel(language);
            text += " - " +
                    m_sections.AppendCssIdSuffix(
                        m_ctx.Template().GetValue(std::string("VEXA_FMT_HRA_RISK_LEVEL_") + level + "_BEGIN"),
                        &headingCounter, false, nullptr, false) +
                    m_escaping.EscapeData(label) +
                    m_ctx.Template().GetValue(std::string("VEXA_FMT_HRA_RISK_LEVEL_") + level + "_END");
        }
        text += m_ctx.Template().GetValue("VEXA_FMT_HRA_HEALTH_RISK_NAME_END");
        // The counter moves once per listed risk, after its name and level ids. n below is
        // therefore the value just used, and the factor ids share it.
        ++headingCounter;
        if (!bFactors)
            continue;
        // n is a copy, so the factor calls that get its pointer cannot move headingCounter.
        int32_t n = headingCounter - 1;
        int32_t item = 1;
        const CqRiskFactorPtrArray& factors = risk.GetRiskFactors();
        for (int f = 0; f < factors.GetSize(); ++f) {
            const CqRiskFactor* pFactor = factors.GetAt(f);
            if (pFactor == nullptr)
                continue;
            // Positive factors are always listed. Negative and not-asked factors are listed only
            // when their switches are on. A factor that is none of the three kinds is skipped.
            const char* kind = nullptr;
            if (pFactor->IsPositive())
                kind = "POS";
            else if (pFactor->IsNegative())
                kind = bNegative ? "NEG" : nullptr;
            else if (pFactor->IsNotAsked())
                kind = bNotAsked ? "NOTASKED" : nullptr;
            if (kind == nullptr)
                continue;
            const std::string key = std::string("VEXA_FMT_HRA_RISK_FACTOR_") + kind;
            text += m_sections.AppendCssIdSuffix(m_ctx.Template().GetValue(key + "_BEGIN"), &n, false, &item, true) +
                    GetHealthRiskFactorLine(*pFactor) + m_ctx.Template().GetValue(key + "_END");
        }
    }
    if (!text.empty())
        text += m_ctx.Template().GetValue("VEXA_FMT_HRA_END");
    return text;
}

// Handles the options in the same way as ProcessCarePlanTags, but gated by
// VEXA_PARAM_INCLUDE_HEALTH_RISK_ASSESSMENT and using the health risk assessment heading and text.
void CqReportRiskSections::ProcessHealthRiskAssessmentTags(std::string& text) const
{
    const bool bInclude = m_ctx.Parameters().IsSwitchOn("VEXA_PARAM_INCLUDE_HEALTH_RISK_ASSESSMENT");
    m_escaping.ReplaceDataTags(text,
                               "<%{VEXA_DATA_HEALTH_RISK_ASSESSMENT}=", [&](const std::string& option) -> std::string {
                                   if (!bInclude)
                                       return {};
                                   if (vexa::EqualsNoCase(option, "HEADING"))
                                       return GetHealthRiskAssessmentHeading();
                                   if (vexa::EqualsNoCase(option, "TEXT"))
                                       return GetHealthRiskAssessmentText();
                                   if (vexa::EqualsNoCase(option, "ALL")) {
                                       const std::string text = GetHealthRiskAssessmentText();
                                       return text.empty() ? text : GetHealthRiskAssessmentHeading() + text;
                                   }
                                   return {};
                               });
}

/*
 * Turns a finished screening into the tagged narrative. WriteReport points the object at the
 * report and at two caller-owned arrays, then runs the Add steps, each of which appends lines
 * through AddLine. The steps run in a fixed order (date, provider, historian, care plan, chief
 * complaint, report items, scales, skipped questions), and that order is the order of the output
 * lines. The three pointers are not reset afterwards, so AddLine and the Add steps need a prior
 * WriteReport whose arrays still exist.
 */
#include "formservices/CqReportTagged.h"

#include "formservices/CqFormsFolder.h"
#include "platform/StringUtil.h"
#include "report/CqReport.h"
#include "interview/CqScreeningData.h"
#include "report/CqReportItem.h"
#include "report/CqReportTexts.h"

IMPLEMENT_SERIAL(CqReportTagged, CObject, 1)

CqReportTagged& CqReportTagged::operator=(const CqReportTagged& other)
{
    if (this != &other) {
        m_pReport = other.m_pReport;
        m_pLines = other.m_pLines;
        m_pKinds = other.m_pKinds;
    }
    return *this;
}

int32_t CqReportTagged::LevelKind(int32_t base, int32_t level)
{
    // Example: LevelKind(kHeading, 2) is 4 and LevelKind(kHeading, 10) is 12, while levels 0, 1
    // and 11 all get 3.
    return level >= 2 && level <= 10 ? base + level - 1 : base;
}

void CqReportTagged::AddLine(const std::string& text, int32_t kind)
{
    m_pLines->push_back(text);
    // Resizing to the line count before setting the last code keeps the two arrays the same
    // length; a kinds array that was longer is cut down to match.
    m_pKinds->resize(m_pLines->size());
    m_pKinds->back() = kind;
}

void CqReportTagged::WriteReport(CqReport& report, std::vector<std::string>& lines, std::vector<int32_t>& kinds)
{
    m_pReport = &report;
    m_pLines = &lines;
    m_pKinds = &kinds;
    AddScreeningDate();
    AddProviderName();
    AddProviderLocation();
    AddHistorian();
    AddCarePlan();
    AddChiefComplaint();
    AddReportItems();
    AddScales();
    AddSkippedQuestions();
}

void CqReportTagged::AddScreeningDate()
{
    AddLine(m_pReport->GetReportScreeningData().Encounter().GetStartTime().Format("%b %#d, %Y %#I:%M %p"), kDate);
}

void CqReportTagged::AddProviderName()
{
    const std::string& name = m_pReport->GetReportScreeningData().People().GetProvider().GetName();
    if (!name.empty())
        AddLine(name, kProviderName);
}

void CqReportTagged::AddProviderLocation()
{
    const std::string& location = m_pReport->GetReportScreeningData().People().GetProvider().GetLocation();
    if (!location.empty())
        AddLine(location, kProviderLocation);
}

void CqReportTagged::AddHistorian()
{
    const std::string historian = m_pReport->Texts().HistorianText();
    if (historian.empty())
        return;
    AddLine("Historian", kHeading);
    AddLine("The historian is " + historian, kText);
}

void CqReportTagged::AddCarePlan()
{
    const CqScreeningData& data = m_pReport->GetReportScreeningData();
    // The "Care Plan" heading is written just before the first line actually added, so rules with
    // no heading, sub-heading or item produce no heading at all.
    bool bHeadingWritten = false;
    auto add = [&](const std::string& text, int32_t kind) {
        if (!bHeadingWritten) {
            AddLine("Care Plan", kHeading);
            bHeadingWritten = true;
        }
        AddLine(text, kind);
    };
    // Group 0 holds the items under the rule's own heading, and group j+1 holds those under
    // sub-heading j. An item whose matched flag is missing or false gets " (patient denied)"
    // appended.
    auto addItems = [&](const CqCarePlanRule& rule, int32_t group) {
        CStringArray items;
        CStringArray answers;
        std::vector<bool> matched;
        rule.GetPlanItems(group, data.People().GetPatient(), items, answers, matched);
        for (int32_t k = 0; k < items.GetSize(); ++k) {
            const bool bMatched = static_cast<size_t>(k) < matched.size() && matched[static_cast<size_t>(k)];
            add(bMatched ? items[k] : items[k] + " (patient denied)", kCarePlanItem);
        }
    };
    for (const CqCarePlanRule& rule : data.Derived().GetCarePlanRules()) {
        const std::string heading = rule.GetHeading();
        if (!heading.empty())
            add(heading, kCarePlanHeading);
        addItems(rule, 0);
        CStringArray subHeadings;
        rule.GetSubHeadings(subHeadings);
        for (int32_t j = 0; j < subHeadings.GetSize(); ++j) {
            // A sub-heading is written even when its group has no items.
            add(subHeadings[j], kCarePlanSubHeading);
            addItems(rule, j + 1);
        }
    }
}

void CqReportTagged::AddChiefComplaint()
{
    AddLine(m_pReport->Texts().ChiefComplaintHeading(), kHeading);
    AddLine(m_pReport->Texts().ChiefComplaintParagraph(true), kText);
}

void CqReportTagged::AddReportItems()
{
    struct Entry {
        std::string heading;
        int32_t level = 0;
        std::string positive, denied, reported;
        bool Empty() const { return positive.empty() && denied.empty() && reported.empty(); }
    };
    std::vector<Entry> entries;
    for (const auto& pItem : m_pReport->GetReportItems()) {
        if (!pItem)
            continue;
        Entry e;
        e.heading = m_pReport->Texts().ItemHeading(*pItem);
        e.level = pItem->GetLevel();
        m_pReport->Texts().PositiveParagraph(*pItem, true, e.positive, false);
        m_pReport->Texts().NegativeParagraph(*pItem, e.denied, e.reported, false);
        entries.push_back(std::move(e));
    }
    // Childless empty items go, deepest level first, so a parent whose
    // children all went goes too.
    for (int32_t level = 20; level >= 1; --level) {
        // Walking backwards means an erase does not shift entries still to be visited. An entry
        // counts as childless when it is last or the next entry is no deeper. Example with levels
        // 1, 2, 2, where all three are empty: pass 2 removes both level-2 entries, then pass 1
        // finds the level-1 entry last and removes it. Levels above 20 and level 0 are never
        // removed here.
        for (size_t i = entries.size(); i-- > 0;) {
            const bool bLast = i + 1 == entries.size();
            if (entries[i].level == level && entries[i].Empty() && (bLast || entries[i + 1].level <= level))
                entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    // A leading level-0 entry is dropped whatever its texts hold.
    if (!entries.empty() && entries.front().level == 0)
        entries.erase(entries.begin());

    const std::string subject = m_pReport->Texts().PatientPronoun(false, true);
    // The joined findings already end each finding with a period: the
    // sentence gets its own period only when the last one lacks it.
    auto sentence = [&subject](const std::string& verb, const std::string& findings) {
        // Trailing spaces are trimmed before the period check. Example: "cough. " becomes
        // "cough.", giving subject + " reported: cough.", while "cough" gets its period added.
        std::string text = findings;
        while (!text.empty() && text.back() == ' ')
            text.pop_back();
        if (text.empty() || text.back() != '.')
            text += '.';
        return subject + verb + text;
    };
    for (const Entry& e : entries) {
        AddLine(e.heading, LevelKind(kHeading, e.level));
        if (!e.positive.empty())
            AddLine(sentence(" reported: ", e.positive) + " ", LevelKind(kText, e.level));
        if (!e.denied.empty())
            AddLine(sentence(" denied: ", e.denied), LevelKind(kNegative, e.level));
        if (!e.reported.empty())
            AddLine(sentence(" reported: ", e.reported), LevelKind(kNegative, e.level));
    }
}

void CqReportTagged::AddScales()
{
    const std::vector<CqScale>& scales = m_pReport->GetReportScreeningData().Derived().GetScales();
    if (scales.empty())
        return;
    AddLine(m_pReport->Texts().ScalesHeading(), kHeading);
    for (const CqScale& scale : scales) {
        std::string name, description, reference, interpretation;
        std::vector<std::string> bands;
        m_pReport->Texts().ScaleTexts(scale, name, description, reference, interpretation, bands);
        AddLine(name, kScaleTitle);
        AddLine(description, kScaleDescription);
        // For a percent-of-maximum scale a score text "80" becomes "80%", and the value line and
        // the score line both use this form.
        const std::string score = scale.GetScoreText() + (scale.IsPercentOfMaximum() ? "%" : "");
        AddLine(score, kScaleScoreValue);
        AddLine(scale.GetInterpretation(), kScaleScoreDescription);
        AddLine("Patient Score: " + score + " - " + interpretation, kScaleScoreLine);
        CStringArray keyTexts;
        std::vector<int32_t> lower;
        std::vector<int32_t> upper;
        scale.GetScoringKey(keyTexts, lower, upper);
        // Bands beyond the scored scale's bounds have no numbers to show.
        const size_t count = std::min({bands.size(), lower.size(), upper.size()});
        // Each band yields four lines: lower bound, upper bound, description, and the combined
        // line. Example: 0, 4, "Minimal" gives "0 - 4 : Minimal".
        for (size_t i = 0; i < count; ++i) {
            const std::string low = vexa::FormatInt(lower[i]);
            const std::string high = vexa::FormatInt(upper[i]);
            AddLine(low, kScaleLegendLower);
            AddLine(high, kScaleLegendUpper);
            AddLine(bands[i], kScaleLegendDescription);
            AddLine(low + " - " + high + " : " + bands[i], kScaleLegendLine);
        }
        AddLine(reference, kScaleReference);
    }
}

void CqReportTagged::AddSkippedQuestions()
{
    if (!vexa::EqualsNoCase(m_pReport->GetTemplate().GetValue("VEXA_PARAM_INCLUDE_SKIPPED_QUESTIONS"), "1"))
        return;
    bool bHeading = false;
    for (const CqResultItem& item : m_pReport->GetResultItems()) {
        if (!item.IsSkipped())
            continue;
        // The heading is written once, before the first skipped item, so a screening with no
        // skipped questions adds no lines even when the parameter is on.
        if (!bHeading) {
            AddLine("Skipped Questions", kHeading);
            bHeading = true;
        }
        AddLine(item.GetQuestionText(), kText);
    }
}

void CqReportTagged::Serialize(CArchive& ar)
{
    vexa_formservices::SerializeVersionOnly(ar, kVersion);
}

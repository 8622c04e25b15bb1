/*
 * Builds the health-strengths chart page and splices it into a report. WriteReport gathers each
 * result item's categories, subcategories, question and answer, plus height, weight and BMI, into
 * Inputs. FillPage then scores questions 1 to 19, marks one column per question, sums three rows
 * and marks each row's position, fills the patient cells, and adds resource link blocks for the
 * red or yellow answers. Placeholders are HTML comments in the page; a placeholder with no
 * matching input is left in place.
 */
#include "formservices/CqHealthStrengthsChart.h"

#include <array>

#include "common/TextEscape.h"
#include "formats/CqStrengthsAssessmentPage.h"
#include "platform/StringUtil.h"
#include "report/CqReport.h"
#include "report/CqReportEscaping.h"

namespace {

const char* const kChartNbsp = "&nbsp;";
const char* const kChartMarker = "<p style=\"background-color:black\">X</p>";
const char* const kChartRed = "<p style=\"background-color:red\">&nbsp;</p>";
const char* const kChartYellow = "<p style=\"background-color:yellow\">&nbsp;</p>";
// These are the colour cells for a value of 1 (red), 2 (yellow) and 3 (green); anything else gets
// a blank cell.
const char* const kChartGreen = "<p style=\"background-color:#00FF00\">&nbsp;</p>";

// The subcategory of the first item coded with the category, or null.
const std::string* FindChartSubcategory(const std::vector<CqHealthStrengthsChart::Item>& items,
                                        const std::string& category)
{
    // The category match is exact and case-sensitive. The search stops at the first matching
    // category, even when that item has no subcategory at that position and the result is null.
    for (const CqHealthStrengthsChart::Item& item : items)
        for (size_t i = 0; i < item.categories.size(); ++i)
            if (item.categories[i] == category)
                return i < item.subcategories.size() ? &item.subcategories[i] : nullptr;
    return nullptr;
}

std::string ChartColourCell(int32_t n)
{
    switch (n) {
    case 1:
        return kChartRed;
    case 2:
        return kChartYellow;
    case 3:
        return kChartGreen;
    default:
        return kChartNbsp;
    }
}

}  // namespace

CqHealthStrengthsChart::Score CqHealthStrengthsChart::ScoreBodyMassIndex(float bmi)
{
    // A missing BMI (-1 or any value up to 0) scores as the middle band, 2, so it still counts
    // toward the row sum.
    if (bmi == -1.0f || bmi <= 0.0f)
        return {2, 2, true};
    // For example, 17 scores 1, 22 scores 3, 27 scores 2 and 31 scores 1. A value between 24.9 and
    // 25.0, such as 24.95, falls through to 2.
    if (bmi <= 18.5f)
        return {1, 1, true};
    if (bmi <= 24.9f)
        return {3, 3, true};
    if (bmi <= 29.9f)
        return {2, 2, true};
    return {1, 1, true};
}

CqHealthStrengthsChart::Score CqHealthStrengthsChart::ScoreQuestion(const std::vector<Item>& items, int32_t q)
{
    const std::string* pSub = FindChartSubcategory(items, vexa::Format("%s%d", kScoreCategory, q));
    if (pSub == nullptr)
        return {};
    Score s;
    s.bScored = true;
    // The score is the subcategory read as an integer. An out-of-range score still counts as
    // scored and goes into the row sum, but its column stays 0, so no column is marked.
    s.score = vexa::ToInt32(*pSub);
    // For questions 14 to 19, an answer of 2 becomes 1 (column 1) if a matching "a" category
    // exists, for example CernerHSAScoreQ16a; otherwise it stays 2 in column 2.
    if (q >= 14 && q <= 19 && s.score == 2) {
        if (FindChartSubcategory(items, vexa::Format("%s%da", kScoreCategory, q)) != nullptr) {
            s.score = 1;
            s.column = 1;
        } else {
            s.column = 2;
        }
    } else if (s.score >= 1 && s.score <= 3) {
        s.column = s.score;
    }
    return s;
}

int32_t CqHealthStrengthsChart::MapRow3Position(int32_t sum)
{
    struct Band {
        int32_t low, high, position;
    };
    // Questions 11 to 19 give nine scores of 1 to 3, so the sum is 9 to 27. The bands fold that
    // range onto positions 5 to 16, the range rows 1 and 2 use directly (five questions each, so 5
    // to 15). For example, a sum of 20 maps to 12.
    static constexpr std::array<Band, 12> kBands = {{{9, 10, 5},
                                                     {11, 12, 6},
                                                     {13, 13, 7},
                                                     {14, 15, 8},
                                                     {16, 17, 9},
                                                     {18, 18, 10},
                                                     {19, 19, 11},
                                                     {20, 21, 12},
                                                     {22, 23, 13},
                                                     {24, 24, 14},
                                                     {25, 25, 15},
                                                     {26, 27, 16}}};
    for (const Band& b : kBands)
        if (sum >= b.low && sum <= b.high)
            return b.position;
    // A sum outside the table is returned unchanged, so it matches no position from 5 to 16 and no
    // marker is drawn for row 3.
    return sum;
}

std::string CqHealthStrengthsChart::FormatBmi(float bmi)
{
    return vexa::Format("%.1f", static_cast<double>(bmi));
}

std::string CqHealthStrengthsChart::BmiFeedbackCell(float bmi)
{
    if (bmi <= 0.0f)
        return kChartNbsp;
    // Underweight and overweight are both shown yellow, 18.5 to 24.9 green, and anything above
    // 29.9 red.
    if (bmi <= 18.5f || (bmi > 24.9f && bmi <= 29.9f))
        return kChartYellow;
    if (bmi <= 24.9f)
        return kChartGreen;
    return kChartRed;
}

std::string CqHealthStrengthsChart::FillPage(const Inputs& in)
{
    return FillPage(in, GetStrengthsAssessmentPage());
}

std::string CqHealthStrengthsChart::FillPage(const Inputs& in, std::string page)
{
    std::array<int32_t, 3> sums{0, 0, 0};
    for (int32_t q = 1; q <= 19; ++q) {
        const Score s = q == 11 ? ScoreBodyMassIndex(in.bmi) : ScoreQuestion(in.items, q);
        if (s.bScored)
            sums[q <= 5 ? 0 : q <= 10 ? 1 : 2] += s.score;
        for (int32_t col = 1; col <= 3; ++col)
            vexa::Replace(page, vexa::Format("<!--Q%dS%d-->", q, col), s.column == col ? "O" : kChartNbsp);
    }
    const std::array<int32_t, 3> positions{sums[0], sums[1], MapRow3Position(sums[2])};
    // Every position from 5 to 16 of every row is replaced, so each row gets at most one marker
    // and the rest of the row is blank.
    for (int32_t p = 5; p <= 16; ++p)
        for (int32_t row = 1; row <= 3; ++row)
            vexa::Replace(page, vexa::Format("<!--C%dS%d-->", row, p),
                          positions[static_cast<size_t>(row - 1)] == p ? kChartMarker : kChartNbsp);

    // Height and weight are what the host typed: escaped for the page.
    vexa::Replace(page, "<!--Patient-Height-->",
                  in.heightText.empty() ? std::string(kChartNbsp) : vexa::EscapeHtml(in.heightText) + " inches");
    vexa::Replace(page, "<!--Patient-Weight-->",
                  in.weightText.empty() ? std::string(kChartNbsp) : vexa::EscapeHtml(in.weightText) + " lbs.");
    vexa::Replace(page, "<!--Patient-BMI-Score-->", in.bmi <= 0.0f ? std::string(kChartNbsp) : FormatBmi(in.bmi));
    vexa::Replace(page, "<!--Patient-BMI-Feedback-->", BmiFeedbackCell(in.bmi));

    // The weight resources depend on the BMI alone (25 or more), not on any answer.
    bool bWeight = in.bmi >= 25.0f, bHeart = false, bCancer = false, bDepression = false, bDiabetes = false,
         bAllergy = false, bStress = false, bTobacco = false, bAlcohol = false;
    for (const Item& item : in.items) {
        for (size_t i = 0; i < item.categories.size(); ++i) {
            const std::string& category = item.categories[i];
            // The test is a substring match, not a prefix match, so any category containing the
            // score prefix gets its T, A and F placeholders filled. The raw category text forms
            // the placeholder name.
            if (category.find(kScoreCategory) == std::string::npos)
                continue;
            const bool bHasSub = i < item.subcategories.size();
            const int32_t n = bHasSub ? vexa::ToInt32(item.subcategories[i]) : 0;
            vexa::Replace(page, "<!--" + category + "T-->", vexa::EscapeHtml(item.questionText));
            vexa::Replace(page, "<!--" + category + "A-->", vexa::EscapeHtml(item.answerText));
            vexa::Replace(page, "<!--" + category + "F-->", bHasSub ? ChartColourCell(n) : std::string(kChartNbsp));
            // Only red (1) and yellow (2) answers raise resource flags.
            if (n != 1 && n != 2)
                continue;
            auto is = [&category](int32_t q) {
                // Unlike the scoring lookup, this comparison ignores case. A category such as
                // CernerHSAScoreQ14a never equals Q14, so it raises no flag.
                return vexa::EqualsNoCase(category, vexa::Format("%s%d", kScoreCategory, q));
            };
            bHeart = bHeart || is(12) || is(13) || is(16);
            bCancer = bCancer || is(14) || is(15);
            bDepression = bDepression || is(17);
            bDiabetes = bDiabetes || is(18);
            bAllergy = bAllergy || is(19);
            bStress = bStress || is(3);
            bTobacco = bTobacco || is(6);
            bAlcohol = bAlcohol || is(7) || is(8);
        }
    }
    // A links placeholder is replaced only when at least one of its flags is set; otherwise the
    // comment stays in the page.
    if (bWeight || bHeart || bCancer || bDepression || bDiabetes || bAllergy) {
        std::string block = GetCoreHealthResourcesHeading();
        if (bWeight)
            block += GetWeightManagementResources();
        if (bHeart)
            block += GetCardiovascularResources();
        if (bCancer)
            block += GetCancerResources();
        if (bDepression)
            block += GetDepressionResources();
        if (bDiabetes)
            block += GetDiabetesResources();
        if (bAllergy)
            block += GetAllergyAsthmaResources();
        vexa::Replace(page, "<!--CoreLinks-->", block);
    }
    if (bStress)
        vexa::Replace(page, "<!--ConnectionsLinks-->", GetConnectionsResourcesHeading() + GetStressResources());
    if (bTobacco || bAlcohol) {
        std::string block = GetCommitmentResourcesHeading();
        if (bTobacco)
            block += GetTobaccoCessationResources();
        if (bAlcohol)
            block += GetAlcoholResources();
        vexa::Replace(page, "<!--CommittmentLinks-->", block);
    }
    return page;
}

void CqHealthStrengthsChart::WriteReport(CqReport& report)
{
    std::string text = report.GetReport();
    std::string wholeTag;
    std::string option;
    const int32_t at = CqReportEscaping::FindDataTag(text, kDataTag, wholeTag, option);
    // If there is no chart tag, or the tag has an empty option, the report is left unchanged. The
    // option is not used beyond this check.
    if (at < 0 || option.empty())
        return;

    const CqScreeningData& data = report.GetReportScreeningData();
    Inputs in;
    for (const CqResultItem& result : report.GetResultItems()) {
        Item item;
        // Categories and subcategories are kept as parallel lists, matched by position in
        // FindChartSubcategory and in FillPage.
        result.GetHVCodeRef().GetCategories(item.categories, item.subcategories);
        item.questionText = result.GetQuestionText();
        item.answerText = result.GetAnswerRef().GetText();
        in.items.push_back(std::move(item));
    }
    data.Properties().LookupStringProperty("Patient-Height", in.heightText);
    data.Properties().LookupStringProperty("Patient-Weight", in.weightText);
    in.bmi = data.Properties().GetPatientBMI();
    // Only the tag found by FindDataTag is replaced, using its offset and the length of the whole
    // tag.
    text.replace(static_cast<size_t>(at), wholeTag.size(), FillPage(in));
    report.SetReport(std::move(text));
}

/*
 * Builds a fixed HTML strengths-assessment page and the resource blocks appended to it, all as
 * strings. Small helpers wrap text in paragraph, cell and list markup. StrengthsZoneCell and
 * StrengthsQuestionTable place HTML-comment placeholders where values are filled in later, and
 * StrengthsSummaryChart assembles zone cells into the summary chart. GetStrengthsAssessmentPage
 * joins the introduction, chart, explanation text and question tables in one fixed order, while
 * the heading and resource functions return their blocks independently. No function here reads
 * input or shared state, so every call returns the same text.
 */
#include "formats/CqStrengthsAssessmentPage.h"

#include <utility>
#include <vector>

namespace {

using StrengthsResource = std::pair<const char*, const char*>;

// Wraps the text in a bold paragraph. The text is inserted as is, so it must already be valid
// HTML.
std::string StrengthsHeading(const char* text)
{
    return std::string("<p><b>") + text + "</b></p>";
}

// Writes an italic title paragraph, then a bullet list with one item per entry in the given order.
// Each item shows the name and a link whose visible text is the address itself and which opens in
// a new window. An empty entry list still yields an empty ul element.
std::string StrengthsResourceList(const char* title, const std::vector<StrengthsResource>& entries)
{
    std::string list = std::string("<p><i>") + title + "</i></p><ul>";
    for (const auto& [name, address] : entries)
        list += std::string("<li>") + name + ", <a target=\"_blank\" href=\"" + address + "\">" + address + "</a></li>";
    return list + "</ul>";
}

// Non-breaking space entity, so cells meant to look blank still hold content and keep their size.
const char* const kNbsp = "&nbsp;";

// Omits the class attribute when cls is null; for example, ("x", "score") gives <td
// class="score">x</td>. Content is not escaped, which lets callers pass placeholders and nested
// markup.
std::string StrengthsCell(const std::string& content, const char* cls = nullptr)
{
    return std::string("<td") + (cls != nullptr ? std::string(" class=\"") + cls + "\"" : std::string()) + ">" +
           content + "</td>";
}

// One zone cell of an area: a gridcell table of four rows; each row is a
// margin cell, then every score column followed by a margin cell. Columns
// are question numbers, 0 standing for the area's total column.
std::string StrengthsZoneCell(const char* levelClass, const std::vector<int>& columns, const char* totalPrefix,
                              const int totals[4], int zone, int answerRow)
{
    // The outer cell carries the zone's level class, so the whole grid takes that zone's styling.
    std::string cell = std::string("<td class=\"") + levelClass + "\"><table class=\"gridcell\">";
    for (int row = 0; row < 4; ++row) {
        cell += "<tr>" + StrengthsCell(kNbsp, "margin");
        for (int column : columns) {
            std::string content = kNbsp;
            // Column 0 gets the area-total placeholder only on rows whose total is positive. For
            // example, core green row 0 with prefix C3S and total 16 yields <!--C3S16-->, while a
            // 0 total leaves the cell blank. Question columns get a placeholder only on the zone's
            // answer row: question 11 in zone 3 gives <!--Q11S3-->.
            if (column == 0 && totals[row] > 0)
                content = std::string("<!--") + totalPrefix + std::to_string(totals[row]) + "-->";
            else if (column != 0 && row == answerRow)
                content = "<!--Q" + std::to_string(column) + "S" + std::to_string(zone) + "-->";
            // Each score cell is followed by a margin cell, so a row holds 1 + 2 × columns cells.
            // That is 21 cells for the ten core columns and 13 for the six columns of the other
            // areas.
            cell += StrengthsCell(content, "score") + StrengthsCell(kNbsp, "margin");
        }
        cell += "</tr>";
    }
    return cell + "</table></td>";
}

// Writes one row per question from first to last inclusive. A row starts with a label cell only
// when labels has an entry for that position, then has the T and A placeholder cells, plus a
// 20-wide F cell when bScored.
std::string StrengthsQuestionTable(int first, int last, bool bScored, const std::vector<const char*>& labels = {})
{
    std::string table = "<table border=\"1\" cellspacing=\"0\">";
    for (int n = first; n <= last; ++n) {
        const std::string q = "<!--CernerHSAScoreQ" + std::to_string(n);
        table += "<tr>";
        // This is the question's position within the table, used to pick its label: with first
        // equal to 6, question 8 takes labels[2]. Tables built without labels get no label column
        // at all.
        const size_t at = static_cast<size_t>(n - first);
        if (at < labels.size())
            table += StrengthsCell(labels[at]);
        table += StrengthsCell(q + "T-->") + StrengthsCell(q + "A-->");
        if (bScored)
            table += "<td width=\"20\">" + q + "F--></td>";
        table += "</tr>";
    }
    return table + "</table>";
}

// Builds the chart as one table: a title row, one row per zone from green down to red, and an axis
// row naming the three areas, all between the Top and Bottom comment markers.
std::string StrengthsSummaryChart()
{
    // The 0 in each list places the area's total column among its question columns: fifth of ten
    // for Core, fourth of six for Connections and Commitment.
    const std::vector<int> core = {11, 12, 13, 14, 0, 15, 16, 17, 18, 19};
    const std::vector<int> connections = {1, 2, 3, 0, 4, 5};
    const std::vector<int> commitment = {6, 7, 8, 0, 9, 10};
    // Totals per row of each zone, top to bottom (0: none).
    const int coreGreen[4] = {16, 15, 14, 13}, otherGreen[4] = {15, 14, 13, 12};
    const int coreYellow[4] = {12, 11, 10, 9}, otherYellow[4] = {11, 10, 9, 0};
    const int red[4] = {8, 7, 6, 5};
    std::string chart = "<!--Top--><table class=\"main\">";
    chart +=
        "<tr><td colspan=\"4\" align=\"center\"><font face=\"Arial\"><strong><big>Strengths Assessment "
        "Summary</big></strong></font></td></tr>";
    // first is the zone row's left label, and last is both its right label and the text of the
    // comment before each area cell. zone is the number used in answer placeholders, and answerRow
    // is the grid row that carries them.
    struct Zone {
        const char* first;
        const char* cls;
        int zone;
        int answerRow;
        const int* coreTotals;
        const int* otherTotals;
        const char* last;
    } zones[] = {
        {"Strengths", "level3", 3, 0, coreGreen, otherGreen, "Green Zone"},
        {kNbsp, "level2", 2, 1, coreYellow, otherYellow, "Yellow Zone"},
        {"Struggles", "level1", 1, 3, red, red, "Red Zone"},
    };
    // Each zone row holds a left label, then the Core, Connections and Commitment cells with total
    // prefixes C3S, C1S and C2S, then the zone name. Answers sit on row 0 for green, row 1 for
    // yellow and row 3 for red, so grid row 2 never carries an answer placeholder.
    for (const Zone& z : zones) {
        chart += "<tr>" + StrengthsCell(z.first);
        chart += "<!-- " + std::string(z.last) + ", Core -->" +
                 StrengthsZoneCell(z.cls, core, "C3S", z.coreTotals, z.zone, z.answerRow);
        chart += "<!-- " + std::string(z.last) + ", Connections -->" +
                 StrengthsZoneCell(z.cls, connections, "C1S", z.otherTotals, z.zone, z.answerRow);
        chart += "<!-- " + std::string(z.last) + ", Commitment -->" +
                 StrengthsZoneCell(z.cls, commitment, "C2S", z.otherTotals, z.zone, z.answerRow);
        chart += StrengthsCell(z.last) + "</tr>";
    }
    // A blank first cell lines the three area names up under their zone columns.
    chart += "<tr>" + StrengthsCell(kNbsp) + "<td align=\"center\">Core</td><td align=\"center\">Connections</td>" +
             "<td align=\"center\">Commitment</td></tr>";
    return chart + "</table><!--Bottom-->";
}

}  // namespace

// Appends the page in one fixed order. The summary chart sits between font blocks, so each text
// section opens and closes its own Arial font element.
std::string GetStrengthsAssessmentPage()
{
    std::string page;
    page += "<font face=\"Arial\">";
    page += "<p><b>Your Strengths Assessment Report</b></p>";
    page +=
        "<p>Congratulations! Completing this Strengths Assessment is the first step in better health awareness. "
        "This report holds a summary of your health strengths and struggles, next steps you can take to "
        "improve your health, additional health resources, and an index of the questions with the answers you "
        "reported. Please take the time to review it; the online resources included can help you learn more. "
        "Your clinician and the clinic's staff are resources for building your wellness plan.</p>";
    page +=
        "<p><i>Note: This document does not save to your PHR. Please print it or save it to your computer. A "
        "clinical report of your answers is routed securely to the clinic's care coordinator.</i></p>";
    page += "</font>";
    page += StrengthsSummaryChart();
    page += "<font face=\"Arial\">";
    page += "<p><b>Interpreting Your Strengths Assessment Summary</b></p>";
    page +=
        "<p>The summary is divided into three areas that correspond to sections in the assessment: Core, "
        "Connections and Commitment. The <b>Core</b> section examines your current vital statistics and your "
        "family history. It gives you a good snapshot of your physical well-being and your genetic risk "
        "factors. The <b>Connections</b> section indicates your emotional and social well-being and how they "
        "may impact your overall health. Lastly, the <b>Commitment</b> section shows how your everyday choices "
        "may place you at risk for health problems down the road.</p>";
    page +=
        "<p>The circles in the summary mark your individual answers; the squares or X mark the overall average "
        "of each area. The summary uses stop-light colours for low, medium and high areas of health risk.</p>";
    page +=
        "<ul><li><b>Green:</b> If your individual or average scores fall into the Green zone of the graph, these "
        "are strong areas for you and something you are managing well.</li>";
    page +=
        "<li><b>Yellow:</b> If your scores fall into the Yellow zone, it indicates areas of health struggle in "
        "your life where you need to focus more attention for better health. Everyday stressors in your life "
        "may put you at a higher risk for illnesses such as frequent colds in the winter and chronic diseases "
        "such as diabetes and heart disease. Increasing risk factors such as high cholesterol, excessive "
        "smoking, eating, drinking and high blood pressure can also lead to chronic disease and a decreased "
        "quality of life.</li>";
    page +=
        "<li><b>Red:</b> If you have any scores in the Red zone, your health is at risk. You may be making "
        "regular decisions in your life that are placing you at a higher risk for poor health, or you may "
        "already have a high risk disease indicator.</li></ul>";
    page += "</font>";
    page += "<font face=\"Arial\">";
    page += "<p><b>Next Step: Taking Action</b></p>";
    page +=
        "<p>You are the manager of your life and health. Most of us have areas we can improve for better "
        "health. Creating a plan can help you make positive changes in your health decisions. Starting action "
        "steps include:</p>";
    page += "<ul><li>Share your concerns with a close friend or family member</li>";
    page +=
        "<li>Define your health goals and list the action steps that you will take to reach them. Keep a journal "
        "of your progress.</li>";
    page +=
        "<li>Make an appointment with a health professional to discuss your risks and plan your wellness. The "
        "clinic's clinicians will work with you; appointments are made under Appointments in your patient "
        "portal.</li></ul>";
    page +=
        "<p>Your current health status is a reflection of your environment and lifestyle choices. Some values "
        "such as cholesterol and blood pressure are influenced by your genetic background and increase your "
        "risk for certain health conditions. Your Core, Connection, and Commitment indicators are reported in "
        "the next section. Looking at the areas where you are healthy, can you apply similar approaches to the "
        "areas where your health struggles? Use this information and the additional resources to gain a deeper "
        "understanding of any connections between the struggles in your life and any health problems you may "
        "be experiencing.</p>";
    page += "<p><b>Questions, Your Reported Answers, and Additional Resources</b></p>";
    page += "</font>";
    page += "<font face=\"Arial\">";
    page += "<p><b>Your <i>Core</i> Health Indicators</b></p><p><b>Vitals</b></p>";
    // The vitals cells hold placeholders for height, weight, BMI score and BMI feedback. The BMI
    // range table that follows is static text.
    page +=
        "<table border=\"0\"><tr><td>Your height:</td><td><!--Patient-Height--></td><td></td></tr>"
        "<tr><td>Your weight:</td><td><!--Patient-Weight--></td><td></td></tr>"
        "<tr><td>Your Body Mass Index (BMI):&nbsp;&nbsp; </td><td><!--Patient-BMI-Score--></td>"
        "<td width=\"20\"><!--Patient-BMI-Feedback--></td></tr></table>";
    page +=
        "<br><table border=\"1\" cellspacing=\"0\"><tr><td>BMI</td><td></td></tr>"
        "<tr><td>18.5 or less</td><td>Underweight</td></tr><tr><td>18.5 - 24.9</td><td>Normal</td></tr>"
        "<tr><td>25.0 - 29.9</td><td>Overweight</td></tr><tr><td>30.0 - 34.9</td><td>Obese</td></tr>"
        "<tr><td>35.0 and above</td><td>Extremely Obese</td></tr></table>";
    // Core questions 12–13 and 14–19 come first, then Connections 1–5 and Commitment 6–10 with
    // topic labels. Each area ends with its own links placeholder, where resource blocks can be
    // added.
    page += "<p><b>Cardiovascular</b></p>" + StrengthsQuestionTable(12, 13, true);
    page += "<p><b>Personal and Family History</b></p>" + StrengthsQuestionTable(14, 19, true) + "<!--CoreLinks-->";
    page += "<p><b>Your <i>Connections</i> Health Indicators</b></p>" + StrengthsQuestionTable(1, 5, true) +
            "<!--ConnectionsLinks-->";
    page += "<p><b>Your <i>Commitment</i> to Health Indicators</b></p>" +
            StrengthsQuestionTable(6, 10, true, {"Tobacco Use", "Drug Usage", "Alcohol", "Diet", "Physical Activity"}) +
            "<!--CommittmentLinks-->";
    // Questions 20–24 are unscored, so their rows have no F cell.
    page += "<p><b>Personal Health Indicators</b></p>" + StrengthsQuestionTable(20, 24, false);
    page += "<br></font>";
    return page;
}

// Each resources heading is a bold paragraph built by StrengthsHeading, with fixed text.
std::string GetCoreHealthResourcesHeading()
{
    return StrengthsHeading("Additional Core Health Resources");
}

std::string GetConnectionsResourcesHeading()
{
    return StrengthsHeading("Additional Connections Resources");
}

std::string GetCommitmentResourcesHeading()
{
    return StrengthsHeading("Additional Committment Resources");
}

// Each resource function returns a fixed title and list through StrengthsResourceList; this one
// has two entries.
std::string GetWeightManagementResources()
{
    return StrengthsResourceList("For more Information on Weight Management, visit these resources:",
                                 {{"Obesity Action Coalition", "https://www.obesityaction.org"},
                                  {"Weight-control Information Network", "https://www.niddk.nih.gov"}});
}

// A fixed list of six cardiovascular entries, in display order.
std::string GetCardiovascularResources()
{
    return StrengthsResourceList(
        "For more information on Cardiovascular Health visit these resources:",
        {{"American Heart Association", "https://www.heart.org"},
         {"National Heart, Lung, and Blood Institute", "https://www.nhlbi.nih.gov"},
         {"Cardiovascular Research Foundation", "https://www.crf.org"},
         {"National Center for Chronic Disease Prevention and Health Promotion", "https://www.cdc.gov/chronicdisease"},
         {"American Stroke Association", "https://www.stroke.org"},
         {"Women's Heart Foundation", "https://www.womensheart.org"}});
}

// A fixed list of four entries.
std::string GetCancerResources()
{
    return StrengthsResourceList("For more information on Cancer, visit these resources:",
                                 {{"American Cancer Society", "https://www.cancer.org"},
                                  {"American Institute for Cancer Research", "https://www.aicr.org"},
                                  {"National Cancer Institute", "https://www.cancer.gov"},
                                  {"National Coalition for Cancer Survivorship", "https://canceradvocacy.org"}});
}

// A fixed list of five entries.
std::string GetDepressionResources()
{
    return StrengthsResourceList("For more information on Depression, visit these resources:",
                                 {{"Anxiety and Depression Association of America", "https://adaa.org"},
                                  {"National Alliance on Mental Illness", "https://www.nami.org"},
                                  {"National Institute of Mental Health", "https://www.nimh.nih.gov"},
                                  {"Mental Health America", "https://www.mhanational.org"},
                                  {"Depression and Bipolar Support Alliance", "https://www.dbsalliance.org"}});
}

// A fixed list of three entries.
std::string GetDiabetesResources()
{
    return StrengthsResourceList(
        "For more information on Diabetes, visit these resources:",
        {{"American Diabetes Association", "https://www.diabetes.org"},
         {"National Diabetes Information Clearinghouse", "https://www.niddk.nih.gov/health-information/diabetes"},
         {"National Institute of Diabetes and Digestive and Kidney Diseases", "https://www.niddk.nih.gov"}});
}

// A fixed list of three entries.
std::string GetAllergyAsthmaResources()
{
    return StrengthsResourceList(
        "For more information on Allergies & Asthma, visit these resources:",
        {{"American Academy of Allergy, Asthma & Immunology", "https://www.aaaai.org"},
         {"Asthma and Allergy Foundation of America", "https://www.aafa.org"},
         {"National Institute of Allergy and Infectious Diseases", "https://www.niaid.nih.gov"}});
}

// A fixed list of three entries.
std::string GetStressResources()
{
    return StrengthsResourceList("For more information on Stress, visit these resources:",
                                 {{"The American Institute of Stress", "https://www.stress.org"},
                                  {"American Psychological Association", "https://www.apa.org"},
                                  {"MedlinePlus: Stress", "https://medlineplus.gov/stress.html"}});
}

// A fixed list of three entries.
std::string GetTobaccoCessationResources()
{
    return StrengthsResourceList("For more information on Tobacco Cessation, visit these resources:",
                                 {{"American Cancer Society", "https://www.cancer.org"},
                                  {"American Lung Association", "https://www.lung.org"},
                                  {"National Cancer Institute", "https://www.cancer.gov"}});
}

// A fixed list of four entries.
std::string GetAlcoholResources()
{
    return StrengthsResourceList("For more information on Alcoholism and Substance Abuse, visit these resources:",
                                 {{"National Clearinghouse for Alcohol and Drug Information", "https://www.samhsa.gov"},
                                  {"National Council on Alcoholism and Drug Dependence", "https://ncadd.us"},
                                  {"National Institute on Alcohol Abuse and Alcoholism", "https://www.niaaa.nih.gov"},
                                  {"National Institute on Drug Abuse", "https://nida.nih.gov"}});
}

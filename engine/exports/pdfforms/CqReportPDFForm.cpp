/*
 * Turns report data into FDF form text. WriteForm points m_pData at the data for the length of one
 * call and adds the patient, provider and screening fields. It then builds the narrative items in
 * a fixed order: care plan, historian, findings, scales, skipped questions. The paginator splits
 * them into line fields at the width GetMaxCharPerReportLine gives, and the form records the line
 * count. Last comes the virtual CreateReport, whose base version picks a page template from that
 * count using the pdfforms.ini keys. Subclasses replace CreateReport and the line width.
 */
#include "exports/pdfforms/CqReportPDFForm.h"

#include <algorithm>

#include "exports/pdfforms/CqPDFFormPaginator.h"
#include "exports/json/CqReportJsonNarrative.h"
#include "platform/CArchive.h"
#include "platform/IniFile.h"
#include "platform/ModulePath.h"
#include "platform/PathOverride.h"
#include "platform/StringUtil.h"
#include "report/CqReport.h"
#include "services/CxTrace.h"

IMPLEMENT_SERIAL(CqReportPDFForm, CObject, CqReportPDFForm::kVersion)

namespace {

vexa::PathOverride& PDFFormsIni()
{
    static vexa::PathOverride value;
    return value;
}

// The highest n of the section's "MaxLines<n>PageReport" and "<n>PageReport"
// keys; 0 without any.
int32_t LastPDFFormsTemplateNumber(const vexa::IniFile& ini)
{
    int32_t nLast = 0;
    for (const std::string& key : ini.Keys(CqReportPDFForm::kIniSection)) {
        std::string_view digits = key;
        const std::string upper = vexa::MakeUpper(key);
        // The MaxLines prefix is stripped in any case, so both key forms end as digits followed by
        // PageReport.
        if (upper.rfind("MAXLINES", 0) == 0)
            digits.remove_prefix(8);
        const size_t n = digits.find_first_not_of("0123456789");
        // Skips keys with no leading digits, nothing after the digits, a suffix other than
        // PageReport (any case), or more than nine digits, which keeps ToInt32 in range.
        // "MaxLines3PageReport" gives 3 and "2PageReport" gives 2.
        if (n == 0 || n == std::string_view::npos || !vexa::EqualsNoCase(digits.substr(n), "PageReport") || n > 9)
            continue;
        nLast = std::max(nLast, vexa::ToInt32(std::string(digits.substr(0, n))));
    }
    return nLast;
}

bool FindingIsEmpty(const CqPDFFormFinding& f)
{
    return f.positive.empty() && f.negative1.empty() && f.negative2.empty();
}

}  // namespace

std::filesystem::path GetPDFFormsIniPath()
{
    return PDFFormsIni().GetOr([] { return vexa::GetModuleFolder() / "PDFForms" / "pdfforms.ini"; });
}

void SetPDFFormsIniPath(const std::filesystem::path& path)
{
    PDFFormsIni().Set(path);
}

CqFormattedReportItem CqReportPDFForm::NarrativeItem(int32_t nType, int32_t nLevel, const std::string& text,
                                                     bool bRunIn)
{
    CqFormattedReportItem item;
    item.SetType(nType);
    item.SetLevel(nLevel);
    item.SetText(text);
    item.SetFlag(bRunIn);
    return item;
}

CqReportPDFForm& CqReportPDFForm::operator=(const CqReportPDFForm& other)
{
    // Only the data pointer is copied.
    m_pData = other.m_pData;
    return *this;
}

void CqReportPDFForm::WriteReport(CqReport& report)
{
    // The data is a local of this call; WriteForm clears m_pData before returning, so nothing
    // keeps pointing at it.
    const CqPDFFormData data = CqPDFFormData::FromReport(report);
    report.SetReport(WriteForm(data));
}

std::string CqReportPDFForm::WriteForm(const CqPDFFormData& data)
{
    // m_pData is good only from here to its reset below; every Add method and CreateReport read
    // through it.
    m_pData = &data;
    CqFDFFile fdf;
    AddStandardFields(fdf);
    // CreateReport comes after the standard fields because the base version chooses the template
    // from the line count those fields record.
    CreateReport(fdf);
    m_pData = nullptr;
    return fdf.GetText();
}

void CqReportPDFForm::AddStandardFields(CqFDFFile& fdf) const
{
    const CqPDFFormData& d = *m_pData;
    // A gender code of 1 is male; every other value is printed as female.
    const bool bMale = d.nGender == 1;
    fdf.AddField(CqFDFFormField("Screening.Date", d.screeningDate));
    fdf.AddField(CqFDFFormField("Patient.FullName", d.patientFullName));
    // Only the matching checkbox field is written, with the value "O".
    fdf.AddField(CqFDFFormField(bMale ? "Patient.Gender.Male.X" : "Patient.Gender.Female.X", "O"));
    fdf.AddField(CqFDFFormField("Patient.Gender", bMale ? "M" : "F"));
    fdf.AddField(CqFDFFormField("Patient.DOB", d.patientDOB));
    fdf.AddField(CqFDFFormField("Patient.ID", d.patientId));
    fdf.AddField(CqFDFFormField("Provider.FullName", d.providerName));
    fdf.AddField(CqFDFFormField("Provider.Location", d.providerLocation));
    fdf.AddField(CqFDFFormField("Screening.ChiefComplaint", d.chiefComplaint));

    std::vector<CqFormattedReportItem> items;
    BuildNarrativeItems(items);
    CqPDFFormPaginator paginator;
    // The width is virtual: 91 for the BRCA form, otherwise taken from pdfforms.ini with 65 as the
    // default.
    paginator.SetMaxCharPerLine(GetMaxCharPerReportLine());
    std::vector<CqFDFFormField> lines;
    paginator.Paginate(items, lines);
    fdf.AddFields(lines);
    // The number of paginated line fields, which the base CreateReport turns into a page template.
    fdf.SetReportLineCount(static_cast<int32_t>(lines.size()));
}

void CqReportPDFForm::BuildNarrativeItems(std::vector<CqFormattedReportItem>& items) const
{
    AddCarePlanItems(items);
    AddHistorianItems(items);
    AddFindingsItems(items);
    AddScaleItems(items);
    AddSkippedQuestionItems(items);
}

void CqReportPDFForm::AddCarePlanItems(std::vector<CqFormattedReportItem>& items) const
{
    const CqPDFFormData& d = *m_pData;
    // The section needs both the switch set to exactly "1" and at least one item.
    if (d.includeCarePlan != "1" || !d.bHasCarePlanItems)
        return;
    items.push_back(NarrativeItem(1, 0, "Care Plan"));
    for (size_t r = 0; r < d.carePlans.size(); ++r) {
        const CqPDFFormCarePlan& plan = d.carePlans[r];
        // Plans are numbered by position, so a plan without a heading still uses up its number.
        if (!plan.heading.empty())
            items.push_back(NarrativeItem(2, 1, std::to_string(r + 1) + ". " + plan.heading));
        for (size_t key = 0; key < plan.items.size(); ++key) {
            if (key > 0) {
                // items[0] sits under the plan heading and items[k] under subHeadings[k-1]. With
                // three item groups and one subheading, the third group is dropped.
                if (key - 1 >= plan.subHeadings.size())
                    break;
                items.push_back(NarrativeItem(3, 2, plan.subHeadings[key - 1]));
            }
            for (const std::string& text : plan.items[key])
                items.push_back(NarrativeItem(10, key == 0 ? 2 : 3, text));
        }
    }
}

void CqReportPDFForm::AddHistorianItems(std::vector<CqFormattedReportItem>& items) const
{
    if (m_pData->historian.empty())
        return;
    items.push_back(NarrativeItem(1, 0, "Historian"));
    items.push_back(NarrativeItem(11, 1, m_pData->historian));
}

void CqReportPDFForm::AddFindingsItems(std::vector<CqFormattedReportItem>& items) const
{
    // A copy, so the pruning leaves the caller's data as it is.
    std::vector<CqPDFFormFinding> entries = m_pData->findings;
    // Deepest first, so that a heading whose sub-entries all went is judged
    // without them; a heading that keeps deeper entries stays.
    for (int32_t level = 20; level >= 1; --level)
        for (size_t i = entries.size(); i-- > 0;) {
            const CqPDFFormFinding& e = entries[i];
            if (e.nLevel != level || !FindingIsEmpty(e))
                continue;
            // A heading directly followed by a deeper entry stays, even with no texts of its own.
            // Levels below 1 or above 20 are never dropped.
            if (i + 1 < entries.size() && e.nLevel < entries[i + 1].nLevel)
                continue;
            // Erasing from the back keeps the indices still to be visited valid. Take an empty
            // level-1 "A" followed by an empty level-2 "B": the level-2 pass drops B, so the
            // level-1 pass finds A with no deeper follower and drops it too.
            entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(i));
        }
    // A leading level-0 entry is dropped after pruning, whatever its texts.
    if (!entries.empty() && entries.front().nLevel == 0)
        entries.erase(entries.begin());

    int32_t nCounter = 1;
    for (const CqPDFFormFinding& e : entries) {
        std::string heading = e.heading;
        // The "#%D." marker is found in any case. Only marked headings take a number, so the
        // counter runs 1, 2, 3 over them alone.
        const bool bNumbered = vexa::MakeUpper(heading).find("#%D.") != std::string::npos;
        if (bNumbered)
            heading = CqReportJsonNarrative::NumberTitle(heading, nCounter++);
        const int32_t c = e.nLevel;
        // The item type follows the level clamped to 1..6, while the level itself stays as given;
        // a level of 0 or below takes type 1.
        items.push_back(NarrativeItem(c <= 0 ? 1 : std::min(c, 6), c, heading));
        bool bFirst = true;
        for (const auto& [nType, text] : {std::pair<int32_t, const std::string&>{12, e.positive},
                                          std::pair<int32_t, const std::string&>{13, e.negative1},
                                          std::pair<int32_t, const std::string&>{14, e.negative2}}) {
            if (text.empty())
                continue;
            // Only the first non-empty text of an unnumbered heading at level 2 or deeper runs in
            // after it. Types 12, 13 and 14 keep the positive text and the two negatives apart.
            items.push_back(NarrativeItem(nType, c + 1, text, bFirst && c >= 2 && !bNumbered));
            bFirst = false;
        }
    }
}

void CqReportPDFForm::AddScaleItems(std::vector<CqFormattedReportItem>& items) const
{
    const CqPDFFormData& d = *m_pData;
    if (d.scales.empty() || d.scaleChart == "NONE")
        return;
    const std::string& mode = d.scaleChart;
    // DEFAULT and LONG show everything. MEDIUM adds the scoring key but no description or
    // reference. Any other mode shows only the title and the score.
    const bool bLong = mode == "DEFAULT" || mode == "LONG";
    const bool bKey = bLong || mode == "MEDIUM";
    items.push_back(NarrativeItem(1, 1, "Self-assessment Scales"));
    for (const CqPDFFormScale& s : d.scales) {
        items.push_back(NarrativeItem(15, 2, "Title: "));
        items.push_back(NarrativeItem(16, 2, s.name));
        if (bLong) {
            items.push_back(NarrativeItem(17, 2, "Description: "));
            items.push_back(NarrativeItem(18, 2, s.description));
        }
        items.push_back(NarrativeItem(19, 2, "Patient Score: "));
        items.push_back(NarrativeItem(20, 2, s.scoreText + " - " + s.interpretation));
        if (bKey) {
            // A key line without its band (or a band without a line) has
            // nothing to show beside it.
            const size_t n = std::min({s.keyLines.size(), s.lower.size(), s.upper.size()});
            for (size_t j = 0; j < n; ++j) {
                // The key heading appears only when at least one full row exists.
                if (j == 0)
                    items.push_back(NarrativeItem(22, 2, "Scoring Key and Interpretation"));
                items.push_back(NarrativeItem(23, 2, std::to_string(s.lower[j])));
                items.push_back(NarrativeItem(24, 2, std::to_string(s.upper[j])));
                items.push_back(NarrativeItem(25, 2, s.keyLines[j]));
            }
        }
        if (bLong) {
            items.push_back(NarrativeItem(26, 2, "Reference: "));
            items.push_back(NarrativeItem(27, 2, s.reference));
        }
    }
}

void CqReportPDFForm::AddSkippedQuestionItems(std::vector<CqFormattedReportItem>& items) const
{
    const CqPDFFormData& d = *m_pData;
    // The switch must be exactly "1". The heading is added only before the first question, so an
    // empty list adds nothing.
    if (d.includeSkippedQuestions != "1")
        return;
    for (size_t i = 0; i < d.skippedQuestions.size(); ++i) {
        if (i == 0)
            items.push_back(NarrativeItem(1, 1, "Skipped Questions"));
        items.push_back(NarrativeItem(28, 2, d.skippedQuestions[i]));
    }
}

void CqReportPDFForm::CreateReport(CqFDFFile& fdf)
{
    fdf.SetPDFFile(ChoosePDFTemplate(fdf.GetReportLineCount()));
}

int32_t CqReportPDFForm::GetMaxCharPerReportLine() const
{
    // 65 when the file or the key is missing.
    return vexa::GetPrivateProfileInt(kIniSection, "MaxCharPerReportLine", 65, GetPDFFormsIniPath());
}

std::string CqReportPDFForm::ChoosePDFTemplate(int32_t nLines)
{
    const std::filesystem::path iniPath = GetPDFFormsIniPath();
    vexa::IniFile ini;
    const bool bRead = ini.Load(iniPath);
    // Used only to word the trace below.
    const bool bExists = bRead && std::filesystem::exists(iniPath);
    const int32_t nMaxPages = ini.GetInt(kIniSection, "MaxPagesReport", 1);
    // Past the last numbered key nothing can be chosen any more: the walk
    // stops there, so a huge MaxPagesReport cannot hold the report up.
    const int32_t nLast = std::min(nMaxPages, LastPDFFormsTemplateNumber(ini));
    int64_t nCapacity = 0;
    std::string chosen;
    // Adds each page count's capacity and takes the first template that holds nLines, or the
    // MaxPagesReport one regardless. With MaxPagesReport 2, MaxLines1PageReport 50 and
    // MaxLines2PageReport 60, 80 lines take 2PageReport, and so do 200. An empty template value
    // lets the walk go on to the next page count.
    for (int32_t i = 1; i <= nLast && chosen.empty(); ++i) {
        nCapacity += ini.GetInt(kIniSection, "MaxLines" + std::to_string(i) + "PageReport", 0);
        if (nLines <= nCapacity || i == nMaxPages)
            chosen = ini.GetString(kIniSection, std::to_string(i) + "PageReport", "");
    }
    // With nothing chosen, the result is the folder alone, ending in '/'.
    const std::string folder = iniPath.parent_path().string() + "/";
    if (chosen.empty()) {
        // The caller still gets its report; the trace says why the form
        // names no PDF file.
        if (!bExists)
            WriteTrace(
                "CqReportPDFForm::ChoosePDFTemplate - <%s> is missing or unreadable: the form names the "
                "folder alone\n",
                iniPath.string().c_str());
        else
            WriteTrace(
                "CqReportPDFForm::ChoosePDFTemplate - <%s> names no page template for %d lines "
                "(MaxPagesReport=%d): the form names the folder alone\n",
                iniPath.string().c_str(), nLines, nMaxPages);
    }
    return folder + chosen;
}

void CqReportPDFForm::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // Only the version word is stored; on loading it is read and not checked.
        ar << kVersion;
    } else {
        uint32_t nVersion = 0;
        ar >> nVersion;
    }
}

/*
 * Builds a screening's preview report as one RTF document and writes it as text. BuildDocument
 * lays out, in order: the screening date and practice, the historian, the chief complaint
 * paragraph, one heading per category row from BuildCategorySentences, the self-assessment scales,
 * skipped questions and ICD9-CM codes. Every user-supplied text passes through EscapeRtf, while
 * the paragraph prefixes below go in raw. Serialize appends its own version number after the base
 * text-file data.
 */
#include "station/files/CxScreeningOutputFileRTF.h"

#include <algorithm>
#include <map>
#include <set>

#include "common/TextEscape.h"
#include "platform/CArchive.h"
#include "platform/StringUtil.h"
#include "platform/Utf8Case.h"
#include "station/app/CxArchiveHelpers.h"
#include "station/app/CxOptions.h"

IMPLEMENT_SERIAL(CxScreeningOutputFileRTF, CxScreeningOutputFileText, 1)

namespace {

// This fixed prologue holds the font and colour tables that the paragraph prefixes below refer to
// by index, so the two must stay in step.
const char* const kRtfHeader =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deftab720"
    "{\\fonttbl{\\f0\\fswiss MS Sans Serif;}{\\f1\\froman\\fcharset2 Symbol;}{\\f2\\froman Times New Roman;}"
    "{\\f3\\fswiss\\fprq2 Arial;}{\\f4\\fmodern\\fprq1 Courier New;}}"
    "{\\colortbl\\red0\\green0\\blue0;\\red0\\green0\\blue255;\\red128\\green128\\blue128;\\red0\\green0\\blue128;}"
    "\\deflang1033\\horzdoc{\\*\\fchars }{\\*\\lchars }";
const char* const kRtfRight = "\\pard\\qr\\plain\\f2\\fs20\\cf0 ";
const char* const kRtfBlank = "\\par \\pard \\plain ";
const char* const kRtfKey = "\\par \\pard \\plain\\f4\\fs20\\fi360\\cf2 ";
const char* const kRtfIcd = "\\par \\pard \\plain\\f4\\fs20\\fi360\\tx1440 ";

// Levels 0 and 1 share the top style, level 2 is indented once, and level 3 and every deeper level
// share the deepest indent; RtfBody and RtfGrey follow the same scheme.
const char* RtfHeading(uint32_t level)
{
    if (level <= 1)
        return "\\par \\pard \\plain\\f3\\fs24\\cf1\\b\\ul ";
    return level == 2 ? "\\par \\pard \\plain\\f3\\fs24\\cf1\\b\\fi360 "
                      : "\\par \\pard \\plain\\f3\\fs24\\cf1\\b\\fi720 ";
}

const char* RtfBody(uint32_t level)
{
    if (level <= 1)
        return "\\par \\pard \\plain\\f2\\fs24\\fi360 ";
    return level == 2 ? "\\par \\pard \\plain\\f2\\fs24\\fi720 " : "\\par \\pard \\plain\\f2\\fs24\\fi1080 ";
}

const char* RtfGrey(uint32_t level)
{
    if (level <= 1)
        return "\\par \\pard \\plain\\f2\\fs24\\fi360\\cf2 ";
    return level == 2 ? "\\par \\pard \\plain\\f2\\fs24\\fi720\\cf2 " : "\\par \\pard \\plain\\f2\\fs24\\fi1080\\cf2 ";
}

void RtfDateParts(const COleDateTime& date, int& y, int& m, int& d)
{
    // All three parts become -1 for an invalid date, which GetAgeText treats as no date.
    if (date.GetStatus() != COleDateTime::valid) {
        y = m = d = -1;
        return;
    }
    y = date.GetYear();
    m = date.GetMonth();
    d = date.GetDay();
}

}  // namespace

void CxScreeningOutputFileRTF::Serialize(CArchive& ar)
{
    CxScreeningOutputFileText::Serialize(ar);
    station::SerializeVersion(ar, 1);
}

std::string CxScreeningOutputFileRTF::GetAgeText(const COleDateTime& dateOfBirth, const COleDateTime& screening)
{
    int by, bm, bd, sy, sm, sd;
    RtfDateParts(dateOfBirth, by, bm, bd);
    RtfDateParts(screening, sy, sm, sd);
    // Without both dates no age can be told.
    if (by < 0 || sy < 0)
        return {};
    // Ages stay in months through the second completed year and are given in whole years after
    // that. For example, with birth month 6 day 1 and screening two calendar years later in month
    // 4 day 1, completed is 1 and 24 + 4 - 6 gives "22 month old". In month 7 of that year,
    // completed is 2 and the result is "25 month old"; a year later it is "3 year old".
    const int years = sy - by;
    if (years < 0)
        return {};
    // Within one calendar year, the month difference drops by one when the birth day has not yet
    // come in a later month. For example, month 3 day 15 to month 5 day 10 gives 2 - 1 = 1 month.
    if (years == 0) {
        int months = sm - bm;
        if (sd < bd && sm != bm)
            --months;
        return vexa::Format("%d month old", months);
    }
    int completed = years;
    // completed counts only the birthdays already reached by the screening date.
    if (sm < bm || (sm == bm && sd < bd))
        --completed;
    if (completed <= 2)
        return vexa::Format("%d month old", 12 * years + sm - bm - (sd < bd ? 1 : 0));
    return vexa::Format("%d year old", completed);
}

void CxScreeningOutputFileRTF::RemoveDuplicateLines(std::vector<std::string>& lines)
{
    // Keeps the first copy of each exact line in the original order; matching is case-sensitive.
    std::set<std::string> seen;
    std::vector<std::string> kept;
    for (const std::string& line : lines)
        if (seen.insert(line).second)
            kept.push_back(line);
    lines.swap(kept);
}

std::string CxScreeningOutputFileRTF::GetHistorian(bool bValue) const
{
    // The first property named Historian, in any letter case, wins. bValue picks its value over
    // its display text, and an empty result means there is no historian.
    for (const CxScreeningProperty& p : GetProperties())
        if (vexa::EqualsNoCase(p.GetName(), "Historian"))
            return bValue ? p.GetValue() : p.GetText();
    return {};
}

std::string CxScreeningOutputFileRTF::GetSubjectText(bool bPossessive, bool bCapitalised) const
{
    const std::string historian = GetHistorian(true);
    // A historian overrides the pronoun; for example, "mother", possessive and capitalised, gives
    // "Mother's". Without one, gender 2 gives she/her and any other value gives he/his.
    if (!historian.empty())
        return (bCapitalised ? vexa::UpperFirstUtf8(historian) : historian) + (bPossessive ? "'s" : "");
    if (GetPatient().GetGender() == 2)
        return bPossessive ? (bCapitalised ? "Her" : "her") : (bCapitalised ? "She" : "she");
    return bPossessive ? (bCapitalised ? "His" : "his") : (bCapitalised ? "He" : "he");
}

void CxScreeningOutputFileRTF::BuildCategorySentences(std::vector<CategoryRow>& rows, std::vector<std::string>& skipped,
                                                      std::vector<std::string>& icd) const
{
    rows.clear();
    const CxReportFormattingOptions fmt = GetOptions().GetReportPreviewFormatting();
    std::map<int32_t, int32_t> order;
    std::set<int32_t> history, organ;
    const CxQCategory* pChiefCategory = nullptr;
    std::vector<CxResultItem> work;
    const std::vector<CxQCategory>& categories = GetQCategories();
    // Each category records its position and gets a heading item in work. This way, categories
    // without answers still reach the grouping below and can yield a row.
    for (size_t i = 0; i < categories.size(); ++i) {
        const CxQCategory& c = categories[i];
        order[c.GetID()] = c.GetPosition();
        for (auto [idRoot, pFamily] :
             {std::pair{kHistoryCategory, &history}, std::pair{kOrganSystemCategory, &organ}}) {
            if (c.GetID() != idRoot || !pFamily->empty())
                continue;
            pFamily->insert(c.GetID());
            for (size_t j = i + 1; j < categories.size() && categories[j].GetLevel() > c.GetLevel(); ++j)
                pFamily->insert(categories[j].GetID());
        }
        if (c.GetID() == kChiefComplaintCategory && pChiefCategory == nullptr)
            pChiefCategory = &c;
        CxResultItem heading;
        heading.SetQCategory(c);
        heading.SetQCategoryPosition(c.GetPosition());
        work.push_back(heading);
    }
    const CxComplaint* pChief = GetComplaints().empty() ? nullptr : &GetComplaints().front();
    for (const CxResultItem& source : GetResultItems()) {
        CxResultItem item = source;
        // Answers in the first complaint's category move under the chief complaint category, using
        // the listed one if present and a built one otherwise. Other answers take their category's
        // listed position, or 0 when the category is not listed.
        if (pChief != nullptr && item.GetQCategory().GetID() == pChief->GetQCategory().GetID()) {
            CxQCategory moved;
            if (pChiefCategory != nullptr)
                moved = *pChiefCategory;
            else
                moved.Set(kChiefComplaintCategory, 0, "", 1, 10, false, 0);
            item.SetQCategory(moved);
        } else {
            auto it = order.find(item.GetQCategory().GetID());
            item.SetQCategoryPosition(it != order.end() ? it->second : 0);
        }
        const bool bScale = item.GetFlag();
        // Flagged items are kept only when the include switch for their polarity is on. Items that
        // are neither positive nor negative, and all unflagged items, are always kept.
        if (!bScale || (item.IsPositive() && IncludesPositiveScaleResponses()) ||
            (item.IsNegative() && IncludesNegativeScaleResponses()) || (!item.IsPositive() && !item.IsNegative()))
            work.push_back(item);
        if (item.IsSkipped() && fmt.GetSkippedQuestionsOutputOption() == 1)
            skipped.push_back(item.GetQuestionTextUTF8());
        const CxICD9CMCode code = item.GetICD9CMCode();
        // ICD lines take the form "code<TAB>text", which BuildDocument later splits at the tab;
        // codes that are "0" or empty are left out.
        if (fmt.GetICD9CMOutputOption() == 1 && item.IsPositive() && code.GetCode() != "0" && !code.GetCode().empty())
            icd.push_back(code.GetCode() + "\t" + code.GetText());
    }
    // Sorts by position first, then by item number. Both are compared as unsigned, so a negative
    // value sorts after every non-negative one, and equal keys keep their order.
    std::stable_sort(work.begin(), work.end(), [](const CxResultItem& a, const CxResultItem& b) {
        const auto oa = static_cast<uint32_t>(a.GetQCategory().GetPosition());
        const auto ob = static_cast<uint32_t>(b.GetQCategory().GetPosition());
        if (oa != ob)
            return oa < ob;
        return static_cast<uint32_t>(a.GetNumber()) < static_cast<uint32_t>(b.GetNumber());
    });
    const std::string subject = GetSubjectText(false, true);
    for (size_t i = 0; i < work.size();) {
        const CxQCategory category = work[i].GetQCategory();
        const int32_t id = category.GetID();
        const bool bHistory = history.count(id) != 0;
        const bool bOrgan = organ.count(id) != 0;
        // The chief complaint test comes first, so it wins over family membership. Categories
        // outside all three groups always show their negative answers.
        const bool bNegatives = id == kChiefComplaintCategory ? fmt.GetHPIOutputOption() != 0
                                : bHistory                    ? fmt.GetPastHistoryOutputOption() != 0
                                : bOrgan                      ? fmt.GetROSOutputOption() != 0
                                                              : true;
        std::string positive, denied, reported;
        auto join = [](std::string& list, const std::string& text) {
            if (text.empty())
                return;
            if (!list.empty())
                list += ", ";
            list += text;
        };
        size_t j = i;
        // Each run of consecutive items with one category ID forms a group. Its positive, denied
        // and reported answers are each joined with ", ", skipping empty texts.
        for (; j < work.size() && work[j].GetQCategory().GetID() == id; ++j) {
            const CxResultItem& item = work[j];
            if (item.IsPositive()) {
                join(positive, GetResultItemText(item));
                const CxWhen when = item.GetWhen();
                // In the when category, a positive answer gets its when text appended, except when
                // the code is 5 or the text is empty.
                if (id == kWhenCategory && when.GetCode() != 5 && !when.GetText().empty())
                    positive += " " + when.GetText();
            } else if (item.IsNegativeDenied() && bNegatives) {
                join(denied, GetResultItemText(item));
            } else if (item.IsNegativeReported() && bNegatives) {
                join(reported, GetResultItemText(item));
            }
        }
        // Level-0 categories produce no row, so their answers never appear.
        if (category.GetLevel() != 0) {
            CategoryRow row;
            row.strTitle = category.GetName();
            row.nLevel = static_cast<uint32_t>(category.GetLevel());
            // Positives in the history family read "History of ..."; elsewhere they read
            // "<subject> reported ...".
            if (!positive.empty())
                row.strPositive = bHistory ? "History of " + positive + "." : subject + " reported " + positive + ".";
            if (!denied.empty())
                row.strDenied = subject + " denied " + denied + ".";
            if (!reported.empty())
                row.strReported = subject + " reported " + reported + ".";
            rows.push_back(row);
        }
        i = j;
    }
    // Removes rows without any sentence when they are last or the next row is not deeper, deepest
    // level first. That order lets a parent go once its empty children are gone: for rows A (level
    // 1, empty), B (level 2, empty) and C (level 1, with text), the level-2 pass removes B and the
    // level-1 pass removes A. Scanning backwards keeps unvisited indices valid after an erase, and
    // rows deeper than level 20 are never removed.
    for (uint32_t level = 20; level >= 1; --level) {
        for (size_t k = rows.size(); k-- > 0;) {
            const CategoryRow& r = rows[k];
            if (r.nLevel != level || !r.strPositive.empty() || !r.strDenied.empty() || !r.strReported.empty())
                continue;
            if (k + 1 == rows.size() || r.nLevel >= rows[k + 1].nLevel)
                rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(k));
        }
    }
}

std::string CxScreeningOutputFileRTF::BuildDocument() const
{
    const CxReportFormattingOptions fmt = GetOptions().GetReportPreviewFormatting();
    // Option 1 puts a blank paragraph before each level-1 row and before each later section that
    // appears.
    const bool bDouble = fmt.GetDoubleSpaceHeadingsOutputOption() == 1;
    const CxPatient patient = GetPatient();
    std::string out = kRtfHeader;
    out += kRtfRight + vexa::EscapeRtf(patient.GetScreeningDate().Format("%b %#d, %Y %#I:%M %p"));
    out += std::string("\\par ") + kRtfRight + vexa::EscapeRtf(GetPractice().m_strName);
    const std::string historian = GetHistorian(false);
    if (!historian.empty())
        out += RtfHeading(1) + std::string("Historian") + RtfBody(1) + "The historian is " +
               vexa::EscapeRtf(historian) + ".";
    // The paragraph reads "<name> is a <age> <gender>."; when no age can be told, the age and its
    // space are left out.
    out +=
        RtfHeading(1) + std::string("Chief Complaint") + RtfBody(1) + vexa::EscapeRtf(patient.GetFullName()) + " is a ";
    const std::string age = GetAgeText(patient.GetDateOfBirth(), patient.GetScreeningDate());
    out += (age.empty() ? "" : age + " ") + patient.GetGenderText() + ".";

    const std::vector<CxComplaint>& complaints = GetComplaints();
    bool bAnyText = false;
    if (!complaints.empty()) {
        const std::string& first = complaints.front().GetText();
        bAnyText = !first.empty();
        if (!first.empty())
            out += " " + vexa::EscapeRtf(GetSubjectText(true, true)) + " chief complaint is \"" +
                   vexa::EscapeRtf(first) + "\".";
        else
            out += " " + vexa::EscapeRtf(GetSubjectText(false, true)) + " did not enter a chief complaint.";
    }
    if (complaints.size() >= 2) {
        std::vector<std::string> further;
        for (size_t i = 1; i < complaints.size(); ++i)
            if (!complaints[i].GetText().empty())
                further.push_back(complaints[i].GetText());
        bAnyText = bAnyText || !further.empty();
        if (!further.empty()) {
            out += " Additional complaints reported are:";
            const size_t n = further.size();
            // Joins the further complaints as a list: one gives "a", two give "a" and "b", three
            // give "a", "b", and "c".
            for (size_t i = 0; i < n; ++i) {
                if (i >= 1 && n >= 3)
                    out += ",";
                if (i == n - 1 && n >= 2)
                    out += " and";
                out += " \"" + vexa::EscapeRtf(further[i]) + "\"";
            }
            out += ".";
        }
    }
    // The questionnaire names are listed only when no complaint has text, including when there are
    // no complaints at all. The singular wording is used for at most one complaint.
    if (!bAnyText) {
        out += " The";
        const size_t c = complaints.size();
        for (size_t i = 0; i < c; ++i) {
            if (complaints[i].GetName().empty())
                continue;
            if (i >= 1 && c >= 3)
                out += ",";
            if (i == c - 1 && i >= 1)
                out += " and";
            out += " \"" + vexa::EscapeRtf(complaints[i].GetName()) + "\"";
        }
        out += c <= 1 ? " screening questionnaire was administered by the Corvalis Software."
                      : " screening questionnaires were administered by the Corvalis Software.";
        out += " The following are " + vexa::EscapeRtf(GetSubjectText(true, false)) + " responses.";
    }

    std::vector<CategoryRow> rows;
    std::vector<std::string> skipped, icd;
    BuildCategorySentences(rows, skipped, icd);
    for (const CategoryRow& row : rows) {
        if (bDouble && row.nLevel == 1)
            out += kRtfBlank;
        out += RtfHeading(row.nLevel) + vexa::EscapeRtf(row.strTitle);
        if (!row.strPositive.empty())
            out += RtfBody(row.nLevel) + vexa::EscapeRtf(row.strPositive);
        if (!row.strDenied.empty())
            out += RtfGrey(row.nLevel) + vexa::EscapeRtf(row.strDenied);
        if (!row.strReported.empty())
            out += RtfGrey(row.nLevel) + vexa::EscapeRtf(row.strReported);
    }
    if (!GetScales().empty()) {
        if (bDouble)
            out += kRtfBlank;
        out += RtfHeading(1) + std::string("Self-assessment Scales");
        bool bFirst = true;
        for (const CxScale& scale : GetScales()) {
            // An extra grey paragraph separates each scale from the one before it.
            if (!bFirst)
                out += RtfGrey(1);
            bFirst = false;
            out += RtfGrey(1) + std::string("Title: \\cf0\\b \\ul ") + vexa::EscapeRtf(scale.GetName());
            out += RtfGrey(1) + std::string("Description: ") + vexa::EscapeRtf(scale.GetDescription());
            out += RtfGrey(1) + std::string("Patient Score: \\cf0\\b ") +
                   vexa::Format("%d - %s\n", static_cast<int>(scale.GetScore()),
                                vexa::EscapeRtf(scale.GetBandText()).c_str());
            out += RtfGrey(1) + std::string("Scoring Key and Interpretation:");
            std::vector<std::string> texts;
            std::vector<uint32_t> lower, upper;
            scale.GetBands(texts, lower, upper);
            // Band lines stop at the shortest of the three lists.
            for (size_t i = 0; i < texts.size() && i < lower.size() && i < upper.size(); ++i)
                out += kRtfKey + vexa::Format("%3d - %3d: %s\n", static_cast<int>(lower[i]), static_cast<int>(upper[i]),
                                              vexa::EscapeRtf(texts[i]).c_str());
            out += RtfGrey(1) + std::string("Reference: \\i ") + vexa::EscapeRtf(scale.GetReference());
        }
    }
    for (size_t i = 0; i < skipped.size(); ++i) {
        if (i == 0) {
            if (bDouble)
                out += kRtfBlank;
            out += RtfHeading(1) + std::string("Skipped Questions");
        }
        out += RtfBody(1) + vexa::EscapeRtf(skipped[i]);
    }
    // Duplicates are removed only here; each ICD line is then split at its tab into a code column
    // and a text column.
    RemoveDuplicateLines(icd);
    for (size_t i = 0; i < icd.size(); ++i) {
        if (i == 0) {
            if (bDouble)
                out += kRtfBlank;
            out += RtfHeading(1) + std::string("ICD9-CM");
        }
        const size_t tab = icd[i].find('\t');
        out += kRtfIcd + vexa::EscapeRtf(icd[i].substr(0, tab)) + "\\tab " + vexa::EscapeRtf(icd[i].substr(tab + 1));
    }
    // Closes the last paragraph and the group opened by the prologue.
    out += "\\par }";
    return out;
}

bool CxScreeningOutputFileRTF::Write(CxCVLError& err)
{
    // The whole document is built in memory and passed to WriteTextFile, whose result is returned.
    return WriteTextFile(BuildDocument(), err);
}

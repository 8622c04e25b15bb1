// Report sections: the category data tags with their headings and findings
// paragraphs, the observation text of a section, and the heading helpers
// they share.
#include <algorithm>
#include <array>

#include "kbfiles/CqDataFile.h"
#include "platform/StringUtil.h"
#include "report/CqReportParts.h"
#include "report/CqReportKeys.h"
#include "report/CqReportRouting.h"
#include "services/CqResourceManager.h"
#include "services/CqUtility.h"

namespace {

// Used only in the sentence form of GetNegativeParagraph, where it follows the patient pronoun and
// comes before the joined denied findings.
constexpr const char* kReportedLabel = " reported: ";
constexpr const char* kDeniedLabel = " denied: ";

// Upper case for the Latin letters of UTF-8 text (ASCII and Latin-1), so an
// accented heading letter is raised as well.
std::string ReportUpperCase(const std::string& text)
{
    // Each letter is changed as a UTF-16 unit, so a two-byte UTF-8 Latin-1 letter can be shifted
    // the same way as an ASCII letter and then re-encoded.
    std::u16string units = vexa::Utf8ToUtf16(text);
    for (char16_t& c : units) {
        // Lower-case letters sit 0x20 above their capitals in both ranges. So 'a' (0x61) becomes
        // 'A' (0x41) and U+00E9 becomes U+00C9. 0xF7 inside the Latin-1 range is left alone.
        if (c >= u'a' && c <= u'z')
            c = static_cast<char16_t>(c - 0x20);
        else if (c >= 0xE0 && c <= 0xFE && c != 0xF7)
            c = static_cast<char16_t>(c - 0x20);
    }
    return vexa::Utf16ToUtf8(units);
}

// One row of the table below: a category short name and the code that AddPPEMMarker puts in front
// of a heading for that category.
struct PracticePartnerSectionCode {
    std::string_view shortName;
    std::string_view code;
};

// Searched in order by AddPPEMMarker with a case-insensitive comparison, so the first row whose
// name matches decides the code. A category not listed gets no code.
constexpr std::array<PracticePartnerSectionCode, 21> kPracticePartnerSectionCodes = {{
    {"Location", "H1"},
    {"Quality", "H2"},
    {"Severity", "H3"},
    {"Duration", "H4"},
    {"Timing", "H5"},
    {"Context", "H6"},
    {"Modifying_Factors", "H7"},
    {"Associated_Signs_and_Symptoms", "H8"},
    {"Constitutional", "R1"},
    {"Eye", "R2"},
    {"Ear_Nose_and_Throat", "R3"},
    {"Cardiovascular", "R4"},
    {"Respiratory", "R5"},
    {"Gastrointestinal", "R6"},
    {"Genitourinary", "R7"},
    {"Musculoskeletal", "R8"},
    {"Skin", "R9"},
    {"Neurological", "R10"},
    {"Psychiatric", "R11"},
    {"Endocrine", "R12"},
    {"Hematological", "R13"},
}};

}  // namespace

// --- helpers -------------------------------------------------------------------------------

std::string CqReportSections::AppendCssIdSuffix(const std::string& text, int32_t* pFirst, bool bIncFirst,
                                                int32_t* pSecond, bool bIncSecond) const
{
    // Changes only HTML CSS output, and only when a first counter is given; otherwise the text is
    // returned unchanged and no counter is incremented.
    if (!m_ctx.Parameters().IsHTMLCSS() || pFirst == nullptr)
        return text;
    const size_t id = text.find("id=");
    if (id == std::string::npos)
        return text;
    // id + 4 skips the four characters of id=" so the closing quote of the value is found.
    const size_t quote = text.find('"', id + 4);
    if (quote == std::string::npos || id + 4 > text.size())
        return text;
    // The counters are read before they are incremented. With *pFirst 3 and *pSecond 1,
    // id="CVL_Eye" becomes id="CVL_Eye_3_1", and if both flags are set the counters become 4 and
    // 2.
    std::string suffix = "_" + vexa::FormatInt(*pFirst);
    if (bIncFirst)
        ++*pFirst;
    if (pSecond != nullptr) {
        suffix += "_" + vexa::FormatInt(*pSecond);
        if (bIncSecond)
            ++*pSecond;
    }
    std::string out = text;
    out.insert(quote, suffix);
    return out;
}

void CqReportSections::AddDoubleSpaceHeading(std::string& text) const
{
    // The template's double-space value goes in front of the heading, so the extra space comes
    // before the heading markup.
    if (m_ctx.Parameters().IsSwitchOn(VEXA_PARAM_DOUBLE_SPACE_HEADINGS))
        text = m_ctx.Template().GetValue(VEXA_FMT_DOUBLE_SPACE_HEADING) + text;
}

std::string CqReportSections::EscapeBackslashes(const std::string& text) const
{
    // Only output types with this flag get escaping. A single backslash becomes two, so "a\b"
    // turns into "a\\b".
    if (m_ctx.Parameters().HasTypeFlag(CqOutputType::kEscapeBackslashes))
        return vexa::ReplaceAll(text, "\\", "\\\\");
    return text;
}

// Replaces the whole existing id value rather than appending to it. For example, <h1 id="x"> with
// name Eye gives <h1 id="CVL_Eye">. Outside HTML CSS, or when there is no id= or closing quote,
// the code is returned unchanged.
std::string CqReportSections::InsertCssId(const std::string& code, const std::string& name) const
{
    if (!m_ctx.Parameters().IsHTMLCSS())
        return code;
    const size_t p = code.find("id=");
    if (p == std::string::npos)
        return code;
    const size_t v = p + 4;
    if (v > code.size())
        return code;
    const size_t q = code.find('"', v);
    if (q == std::string::npos)
        return code;
    return code.substr(0, v) + "CVL_" + name + code.substr(q);
}

std::string CqReportSections::ApplyUppercaseHeadings(const std::string& text) const
{
    return m_ctx.Parameters().IsSwitchOn(VEXA_PARAM_UPPERCASE_HEADINGS) ? ReportUpperCase(text) : text;
}

std::string CqReportSections::AddPPEMMarker(const std::string& title, const CqReportItem& item) const
{
    // Example: a category whose short name is "eye" matches the Eye row, so the title gets R2 in
    // front, placed between the bytes 0x86 and 0x87.
    const std::string shortName = item.GetCategory().GetShortName();
    for (const PracticePartnerSectionCode& c : kPracticePartnerSectionCodes)
        if (vexa::EqualsNoCase(c.shortName, shortName))
            return "\x86" + std::string(c.code) + "\x87" + title;
    return title;
}

void CqReportSections::AddPracticePartnerSectionCode(std::string& heading, const CqReportItem& item) const
{
    heading = AddPPEMMarker(heading, item);
}

// --- headings and paragraphs ---------------------------------------------------------------

std::string CqReportSections::GetCategoryTagPrefix(const CqReportItem& item) const
{
    // For a category tag name T the prefix is "<%{VEXA_DATA_T}=". ReplaceCategoryTags reads the
    // option that follows it, up to "%>".
    return "<%{VEXA_DATA_" + item.GetCategory().GetTagName() + "}=";
}

std::string CqReportSections::GetItemHeading(const CqReportItem& item) const
{
    const int level = item.GetLevel();
    // The styled types take the HPI complaint formats and the CSS id for HPI sub-items. Plain
    // types use the symptom-modifier formats for every HPI sub-item.
    const bool bStyled =
        m_ctx.Parameters().IsHTMLCSS() || m_ctx.Parameters().IsHtmlBootstrap() || m_ctx.Parameters().IsRTFColumn();
    const std::string shortName = item.GetCategory().GetShortName();
    std::string begin, end;
    // Ordinary items use the template's heading for their level, with the CSS id taken from the
    // short name. A level-2 HPI sub-item in a styled type gets the complaint heading. Any other
    // HPI sub-item gets the symptom-modifier heading, which carries a CSS id only when the output
    // is styled and the level is 3.
    if (!item.IsHPISubItem()) {
        begin = InsertCssId(m_ctx.Template().GetHeadingBegin(level), shortName);
        end = m_ctx.Template().GetHeadingEnd(level);
    } else if (bStyled && level == 2) {
        begin = m_ctx.Template().GetValue(VEXA_FMT_HPI_COMPLAINT_HEADING_BEGIN);
        end = m_ctx.Template().GetValue(VEXA_FMT_HPI_COMPLAINT_HEADING_END);
    } else {
        begin = m_ctx.Template().GetValue(VEXA_FMT_HPI_SYMPTOM_MODIFIER_HEADING_BEGIN);
        if (bStyled && level == 3)
            begin = InsertCssId(begin, shortName);
        end = m_ctx.Template().GetValue(VEXA_FMT_HPI_SYMPTOM_MODIFIER_HEADING_END);
    }
    // The text is upper-cased before it is escaped, so the case change never touches anything the
    // escaping adds.
    std::string title = m_escaping.EscapeData(
        ApplyUppercaseHeadings(item.GetHeading(m_ctx.Parameters().GetReportLanguage(), m_ctx.DataFile())));
    if (m_ctx.Flags().bPP8xEM)
        title = AddPPEMMarker(title, item);
    std::string heading = begin + title + end;
    // The double-space prefix is added only to non-empty level-1 headings, so sub-headings keep
    // their normal spacing.
    if (!heading.empty() && level == 1)
        AddDoubleSpaceHeading(heading);
    // With the PP8xRTF flag, these three sections get no heading at all, even though the heading
    // was already built above.
    if (m_ctx.Flags().bPP8xRTF)
        for (std::string_view dropped : {"Family_History", "Social_History", "Past_Medical_History"})
            if (vexa::EqualsNoCase(shortName, dropped))
                return {};
    return heading;
}

namespace {

// Whether a section switch leaves the item's paragraphs out.
bool ReportSectionSwitchedOff(const CqReportContext& report, const CqReportItem& item)
{
    // The first flag that is set decides which switch applies. A section is left out only when its
    // switch is explicitly off, because IsSwitchNotOff also counts an unset switch as on. A
    // category with none of these flags is never left out.
    const CqQSetCategory& c = item.GetCategory();
    if (c.IsFlag1())
        return !report.Parameters().IsSwitchNotOff(VEXA_PARAM_INCLUDE_SECTION_HISTORY_OF_PRESENT_ILLNESS);
    if (c.IsFlag3())
        return !report.Parameters().IsSwitchNotOff(VEXA_PARAM_INCLUDE_SECTION_REVIEW_OF_SYSTEMS);
    if (c.IsFlag4())
        return !report.Parameters().IsSwitchNotOff(VEXA_PARAM_INCLUDE_SECTION_PAST_FAMILY_AND_SOCIAL_HISTORY);
    if (c.IsFlag5())
        return !report.Parameters().IsSwitchNotOff(
            VEXA_PARAM_INCLUDE_SECTION_RISK_FACTORS_PREVENTION_AND_PATIENT_ISSUES);
    return false;
}

}  // namespace

namespace {

// The finding texts (already escaped), each with a capital first letter and
// a sentence end, framed by the level's code-narrative codes.
std::string JoinReportFindings(const CqReportContext& report, const std::vector<std::string>& texts, int level,
                               bool bPositive, const std::string& name)
{
    if (texts.empty())
        return {};
    // The culture of the report language drives the capitalisation of each finding's first letter.
    const std::string culture = report.Parameters().GetReportLanguage().GetCultureName();
    std::string joined;
    // The code-narrative numbering restarts at 1 on every call, so the positive, denied and
    // reported lists of one item each count from 1.
    int32_t k = 1;
    for (const std::string& text : texts) {
        const std::string t = CqUtility::CapitalizeFirstLetter(text, culture);
        // The sentence end is chosen from the text's '.' ending: either nothing is added or ". "
        // is added, so a finding never ends in a doubled period.
        joined += report.Template().GetCodeNarrBegin(level, bPositive, name, k++) + t +
                  CqReportFindings::SelectByEnding(t, ".", "", ". ") +
                  report.Template().GetCodeNarrEnd(level, bPositive);
    }
    return joined;
}

}  // namespace

std::string CqReportSections::GetPositiveParagraph(const CqReportItem& item, bool bRaw, std::string& rawText,
                                                   bool bReturnParagraph) const
{
    // A section that is switched off returns before rawText is touched.
    if (ReportSectionSwitchedOff(m_ctx, item))
        return {};
    // Most sections have no findings: nothing to look up for them.
    if (item.GetResultItems()->IsEmpty()) {
        rawText.clear();
        return {};
    }
    const int level = item.GetLevel();
    const std::string shortName = item.GetCategory().GetShortName();
    std::vector<std::string> texts;
    m_findings.GetFindingTexts(item, true, false, false, texts);
    const std::string q = JoinReportFindings(m_ctx, texts, level, true, shortName);
    // rawText always receives the bare joined findings first. Only with bReturnParagraph is it
    // replaced by the whole framed paragraph at the end.
    rawText = q;
    // Raw callers such as GetObservationText get the findings without the paragraph frame, the
    // label or the CSS id.
    if (bRaw)
        return q;
    if (q.empty())
        return {};
    const bool bStyled =
        m_ctx.Parameters().IsHTMLCSS() || m_ctx.Parameters().IsHtmlBootstrap() || m_ctx.Parameters().IsRTFColumn();
    std::string open, close;
    if (item.IsHPISubItem() && bStyled) {
        open = m_ctx.Template().GetValue(level == 2 ? VEXA_FMT_HPI_POS_1_PARAGRAPH_BEGIN
                                                    : VEXA_FMT_HPI_POS_2_PARAGRAPH_BEGIN);
        close =
            m_ctx.Template().GetValue(level == 2 ? VEXA_FMT_HPI_POS_1_PARAGRAPH_END : VEXA_FMT_HPI_POS_2_PARAGRAPH_END);
    } else if (item.IsHPISubItem()) {
        open = m_ctx.Template().GetValue(VEXA_FMT_HPI_SYMPTOM_MODIFIER_POS_PARAGRAPH_BEGIN);
        close = m_ctx.Template().GetValue(VEXA_FMT_HPI_SYMPTOM_MODIFIER_POS_PARAGRAPH_END);
    } else {
        open = m_ctx.Template().GetParagraphBegin(level, true);
        // Only HTML CSS output gets the positive-paragraph id. For example, a category named Eye
        // gets the id CVL_Eye_PositiveParagraph.
        if (m_ctx.Parameters().IsHTMLCSS())
            open = InsertCssId(open, shortName + "_PositiveParagraph");
        close = m_ctx.Template().GetParagraphEnd(level, true);
    }
    const int32_t gender = m_ctx.Screening().People().GetPatientGender().GetGender();
    const CxLanguage& language = m_ctx.Parameters().GetReportLanguage();
    // Categories with flag 4 use the history-of label instead of the patient-reported label. Both
    // labels depend on the report language and the patient's gender.
    const std::string label = item.GetCategory().IsFlag4()
                                  ? CqResourceManager::GetHistoryOfLabel(language, gender)
                                  : CqResourceManager::GetPatientReportedLabel2(language, gender);
    std::string result = open + m_ctx.Template().GetFindingsBegin(level, true) +
                         m_ctx.Template().GetPrefixBegin(level, true, shortName) + m_escaping.EscapeData(label) +
                         m_ctx.Template().GetPrefixEnd(level, true) + q + m_ctx.Template().GetFindingsEnd(level, true) +
                         close;
    if (bReturnParagraph)
        rawText = result;
    return result;
}

std::string CqReportSections::GetNegativeParagraph(const CqReportItem& item, std::string& denied, std::string& reported,
                                                   bool bSentence) const
{
    if (ReportSectionSwitchedOff(m_ctx, item))
        return {};
    if (item.GetResultItems()->IsEmpty()) {
        denied.clear();
        reported.clear();
        return {};
    }
    const int level = item.GetLevel();
    const std::string shortName = item.GetCategory().GetShortName();
    std::vector<std::string> texts;
    // Two separate lookups build the denied and reported groups. The reported group uses the name
    // suffix "_Reported", so its narrative codes and prefix can differ from those of the denied
    // group.
    m_findings.GetFindingTexts(item, false, true, false, texts);
    const std::string d = JoinReportFindings(m_ctx, texts, level, false, shortName);
    texts.clear();
    m_findings.GetFindingTexts(item, false, false, true, texts);
    const std::string r = JoinReportFindings(m_ctx, texts, level, false, shortName + "_Reported");
    denied = d;
    reported = r;
    // The paragraph is written when at least one group has findings; each group that is empty is
    // simply left out.
    if (d.empty() && r.empty())
        return {};
    const bool bStyled =
        m_ctx.Parameters().IsHTMLCSS() || m_ctx.Parameters().IsHtmlBootstrap() || m_ctx.Parameters().IsRTFColumn();
    std::string open, close;
    if (item.IsHPISubItem() && bStyled) {
        open = m_ctx.Template().GetValue(level == 2 ? VEXA_FMT_HPI_NEG_1_PARAGRAPH_BEGIN
                                                    : VEXA_FMT_HPI_NEG_2_PARAGRAPH_BEGIN);
        close =
            m_ctx.Template().GetValue(level == 2 ? VEXA_FMT_HPI_NEG_1_PARAGRAPH_END : VEXA_FMT_HPI_NEG_2_PARAGRAPH_END);
    } else if (item.IsHPISubItem()) {
        open = m_ctx.Template().GetValue(VEXA_FMT_HPI_SYMPTOM_MODIFIER_NEG_PARAGRAPH_BEGIN);
        close = m_ctx.Template().GetValue(VEXA_FMT_HPI_SYMPTOM_MODIFIER_NEG_PARAGRAPH_END);
    } else {
        open = m_ctx.Template().GetParagraphBegin(level, false);
        // InsertCssId changes nothing unless the output is HTML CSS, so in practice only that type
        // gets the negative-paragraph id.
        if (m_ctx.Parameters().IsHTMLCSS() || m_ctx.Parameters().IsHtmlBootstrap() || m_ctx.Parameters().IsRTFColumn())
            open = InsertCssId(open, shortName + "_NegativeParagraph");
        close = m_ctx.Template().GetParagraphEnd(level, false);
    }
    const int32_t gender = m_ctx.Screening().People().GetPatientGender().GetGender();
    const CxLanguage& language = m_ctx.Parameters().GetReportLanguage();
    std::string result = open;
    if (!d.empty()) {
        result += m_ctx.Template().GetFindingsBegin(level, false) +
                  m_ctx.Template().GetPrefixBegin(level, false, shortName) +
                  m_escaping.EscapeData(CqResourceManager::GetPatientDeniedLabel(language, gender)) +
                  m_ctx.Template().GetPrefixEnd(level, false) + d + m_ctx.Template().GetFindingsEnd(level, false);
        // In sentence form the output is replaced by the pronoun, the label and the findings, for
        // example pronoun + " denied: " + d. Otherwise it stays as the bare joined findings.
        if (bSentence)
            denied = m_escaping.EscapeData(m_findings.GetPatientPronoun(false, true) + kDeniedLabel) + d;
    }
    if (!r.empty()) {
        // A single space separates the denied and reported groups when both are present.
        if (!d.empty())
            result += " ";
        result += m_ctx.Template().GetFindingsBegin(level, false) +
                  m_ctx.Template().GetPrefixBegin(level, false, shortName + "_Reported") +
                  m_escaping.EscapeData(CqResourceManager::GetPatientReportedLabel(language, gender)) +
                  m_ctx.Template().GetPrefixEnd(level, false) + r + m_ctx.Template().GetFindingsEnd(level, false);
        if (bSentence)
            reported = m_escaping.EscapeData(m_findings.GetPatientPronoun(false, true) + kReportedLabel) + r;
    }
    return result + close;
}

std::string CqReportSections::GetObservationText(const std::string& tagName) const
{
    // Only the first matching item is used. An item matches either by its section category's tag
    // name (when it has one) or by its own category tag name, and the comparison ignores case.
    for (const auto& pItem : m_ctx.GetReportItems()) {
        const std::string section = pItem->GetSectionCategory().GetTagName();
        const bool bMatch = (!section.empty() && vexa::EqualsNoCase(section, tagName)) ||
                            vexa::EqualsNoCase(pItem->GetCategory().GetTagName(), tagName);
        if (!bMatch)
            continue;
        std::string scratch;
        // Uses the raw positive findings, trimmed, and adds a period when the text does not
        // already end with one.
        std::string text = vexa::Trim(GetPositiveParagraph(*pItem, true, scratch, false));
        if (!text.empty() && text.back() != '.')
            text += ".";
        // The negative findings are added only if IsNegativeIncluded accepts this item with a
        // default result item. Each non-empty group gets a plain "Denied: " or "Reported: " label
        // and is separated from the text before it by a space.
        if (m_findings.IsNegativeIncluded(*pItem, CqResultItem())) {
            std::string denied, reported;
            GetNegativeParagraph(*pItem, denied, reported, false);
            if (!denied.empty())
                text += (text.empty() ? "" : " ") + std::string("Denied: ") + denied;
            if (!reported.empty())
                text += (text.empty() ? "" : " ") + std::string("Reported: ") + reported;
        }
        return text;
    }
    return {};
}

// --- the category data tags ----------------------------------------------------------------

void CqReportSections::ReplaceCategoryTags(std::string& report) const
{
    // When this switch is on, the first heading of an ALLSUBITEMS block is omitted.
    const bool bHideMain = m_ctx.Parameters().IsSwitchOn(VEXA_PARAM_HIDE_MAIN_HEADING);
    for (size_t i = 0; i < m_ctx.GetReportItems().size(); ++i) {
        CqReportItem& item = *m_ctx.GetReportItems()[i];
        const std::string prefix = GetCategoryTagPrefix(item);
        size_t from = 0;
        bool bBlockWritten = false;
        // Every tag of the item is replaced in turn until none is left or an ALLSUBITEMS block has
        // been written. An unknown option makes text empty, so that tag is just removed.
        while (!bBlockWritten) {
            const size_t pos = report.find(prefix, from);
            if (pos == std::string::npos)
                break;
            // A prefix without a closing "%>" stops the search for this item and leaves the rest
            // of the report unchanged.
            const size_t close = report.find("%>", pos + prefix.size());
            if (close == std::string::npos)
                break;
            const std::string option = report.substr(pos + prefix.size(), close - pos - prefix.size());
            std::string text;
            std::string scratch, scratch2;
            if (vexa::EqualsNoCase(option, "HEADING")) {
                text = GetItemHeading(item);
            } else if (vexa::EqualsNoCase(option, "POSITIVES")) {
                text = GetPositiveParagraph(item, false, scratch, false);
            } else if (vexa::EqualsNoCase(option, "NEGATIVES")) {
                text = GetNegativeParagraph(item, scratch, scratch2, false);
            } else if (vexa::EqualsNoCase(option, "ALL")) {
                // The changed category is stored on the item itself. Its raised level therefore
                // affects the heading and paragraphs built just below, and any later use of the
                // item.
                if (m_ctx.Flags().bPP8xRTF && vexa::EqualsNoCase(item.GetCategory().GetShortName(), "History")) {
                    CqQSetCategory c = item.GetCategory();
                    c.SetLevel(c.GetLevel() + 1);
                    c.SetTitle("Past and Family History");
                    item.SetCategory(c);
                }
                const std::string pos = GetPositiveParagraph(item, false, scratch, false);
                const std::string neg = GetNegativeParagraph(item, scratch, scratch2, false);
                // The heading is written only when the item has positive or negative text, so an
                // empty section leaves nothing behind.
                if (!pos.empty() || !neg.empty())
                    text = GetItemHeading(item) + pos + neg;
            } else if (vexa::EqualsNoCase(option, "ALLSUBITEMS") || vexa::EqualsNoCase(option, "ALLSUBITEMS-PP8xTXT")) {
                struct Entry {
                    std::string heading, title, body;
                    int level;
                };
                std::vector<Entry> entries;
                const int base = item.GetLevel();
                size_t last = i;
                // The block takes this item and every following item deeper than it, stopping at
                // the first item at the same level or shallower. last records the final item
                // taken.
                for (size_t j = i; j < m_ctx.GetReportItems().size(); ++j) {
                    CqReportItem& sub = *m_ctx.GetReportItems()[j];
                    if (j > i && sub.GetLevel() <= base)
                        break;
                    last = j;
                    std::string a, b, c2;
                    entries.push_back(
                        {GetItemHeading(sub), sub.GetCategory().GetTitle(),
                         GetPositiveParagraph(sub, false, a, false) + GetNegativeParagraph(sub, b, c2, false),
                         sub.GetLevel()});
                }
                // Empty entries go, deepest first; one with content below it stays.
                for (int level = 20; level >= 1; --level)
                    for (size_t k = entries.size(); k-- > 0;)
                        if (entries[k].level == level && entries[k].body.empty() &&
                            (k + 1 == entries.size() || entries[k + 1].level <= level))
                            entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(k));
                // Each heading that contains "#%D." (in any case) gets the next number. The "%D"
                // is replaced, so "#%D." becomes "#1.", then "#2.", and so on.
                int counter = 1;
                for (Entry& e : entries) {
                    const size_t p = vexa::MakeUpper(e.heading).find("#%D.");
                    if (p != std::string::npos) {
                        e.heading = e.heading.substr(0, p + 1) + vexa::FormatInt(counter) + e.heading.substr(p + 3);
                        ++counter;
                    }
                }
                // The front entry, when any are left, is always the item itself, since the erase
                // loop removes it only after every deeper entry is gone. Its title has newlines
                // and colons stripped, so "Social History:" matches "Social History" exactly
                // below.
                std::string mainTitle = entries.empty() ? std::string() : entries.front().title;
                mainTitle.erase(
                    std::remove_if(mainTitle.begin(), mainTitle.end(), [](char ch) { return ch == '\n' || ch == ':'; }),
                    mainTitle.end());
                for (size_t k = 0; k < entries.size(); ++k)
                    text += (bHideMain && k == 0 ? std::string() : entries[k].heading) + entries[k].body;
                if (vexa::EqualsNoCase(option, "ALLSUBITEMS-PP8xTXT") && !text.empty()) {
                    // The encounter start date is written as month/day/four-digit year. It appears
                    // in the text form, and in the RTF form when the EM flag is off.
                    const std::string date = m_ctx.Screening().Encounter().GetStartTime().Format("%m/%d/%Y");
                    const std::string p10 = m_ctx.Template().GetValue(VEXA_FMT_POS_PARAGRAPH_10_BEGIN);
                    if (m_ctx.Flags().bPP8xRTF) {
                        std::string c, d;
                        if (m_ctx.Flags().bPP8xEM) {
                            if (mainTitle == "Social History")
                                c = p10 +
                                    "\x86"
                                    "P3\x87";
                            else if (mainTitle == "Family History")
                                c = p10 +
                                    "\x86"
                                    "P2\x87";
                        } else {
                            d = m_ctx.Template().GetValue(VEXA_FMT_POS_PARAGRAPH_9_END) + date;
                        }
                        // The RTF form wraps the block between ".K: title" and ".end" lines, each
                        // starting with the paragraph-10 code. With the EM flag a P3 or P2 code is
                        // added for social or family history; without that flag the paragraph-9
                        // end and the date are added.
                        text = p10 + ".K: " + m_escaping.EscapeData(mainTitle) + c + d + text + p10 + ".end";
                    } else if (m_ctx.Flags().bPP8xTXT) {
                        text = "\n\n.K: " + m_escaping.EscapeData(mainTitle) + "\n" + date + text + "\n.end";
                    }
                }
                bBlockWritten = true;
                // close + 2 covers the two characters of "%>", so the whole tag is replaced.
                report.replace(pos, close + 2 - pos, text);
                // The loop's ++i then resumes after the sub-items this block took in, so their own
                // category tags are not looked up.
                i = last;
                break;
            }
            report.replace(pos, close + 2 - pos, text);
            // The search resumes after the inserted text, so text that itself contains the prefix
            // is never replaced again.
            from = pos + text.size();
        }
    }
}

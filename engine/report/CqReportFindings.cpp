// Finding texts: the text of an answer's code in the chosen terminology and
// language, which findings the report's switches let in, the finding lists
// of a section with shared lead-ins merged, and the words that refer to the
// patient.
#include <algorithm>
#include <map>

#include "kbfiles/CqDataFile.h"
#include "platform/CStringArray.h"
#include "platform/StringUtil.h"
#include "report/CqReportParts.h"
#include "report/CqReportKeys.h"
#include "services/CqResourceManager.h"
#include "terminology/CqHVCode.h"

namespace {

// "{0}", "{1}", ... take the lines in one pass: a filled-in value is never
// searched again.
std::string FillReportFormLines(const std::string& text, const CStringArray& lines)
{
    // Copies the literal text between braces and substitutes each "{n}" whose n has one to five
    // digits and is below the line count. Any other braced text is kept as written, and an
    // unclosed "{" ends the scan with the rest copied unchanged. Example: "a {1} b {7}" with lines
    // x and y gives "a y b {7}".
    std::string out;
    size_t from = 0;
    for (size_t open = text.find('{'); open != std::string::npos; open = text.find('{', from)) {
        const size_t close = text.find('}', open);
        if (close == std::string::npos)
            break;
        const std::string digits = text.substr(open + 1, close - open - 1);
        // The length limit keeps the digits within what ToInt32 can hold; an empty "{}" is not a
        // placeholder.
        const bool bDigits =
            !digits.empty() && digits.size() < 6 && digits.find_first_not_of("0123456789") == std::string::npos;
        const int index = bDigits ? vexa::ToInt32(digits) : -1;
        out.append(text, from, open - from);
        if (bDigits && index < lines.GetSize())
            out += lines.GetAt(index);
        else
            out.append(text, open, close + 1 - open);
        from = close + 1;
    }
    out.append(text, from, std::string::npos);
    return out;
}

// A finding text and where it holds what the patient typed.
struct TypedText {
    std::string text;
    CqFilledValues typed;
};

// text[from, to) trimmed, its typed ranges moved along.
TypedText TrimmedPart(const TypedText& whole, size_t from, size_t to)
{
    const std::string_view part = std::string_view(whole.text).substr(from, to - from);
    const std::string left = vexa::TrimLeft(part);
    // begin is the whole text's offset of the first kept character, so typed ranges can be made
    // relative to the trimmed part.
    const size_t begin = from + (part.size() - left.size());
    TypedText out{vexa::TrimRight(left), {}};
    const size_t end = begin + out.text.size();
    // Each typed range is clipped to the kept span and shifted to start at zero; ranges outside it
    // are dropped. Example: "  Pain | left" with "left" typed at [9,13), cut at [8,13), gives
    // "left" with [0,4).
    for (const auto& [b, e] : whole.typed)
        if (std::max(b, begin) < std::min(e, end))
            out.typed.emplace_back(std::max(b, begin) - begin, std::min(e, end) - begin);
    return out;
}

// Shifts part's typed ranges by the length of to before the text grows, so they point into the
// joined text.
void AppendTyped(TypedText& to, const TypedText& part)
{
    for (const auto& [b, e] : part.typed)
        to.typed.emplace_back(to.text.size() + b, to.text.size() + e);
    to.text += part.text;
}

}  // namespace

// Looks the code up by id in the data file's code table for the language, and only for the four
// listed languages. On any failure it returns false and leaves *ppOut unchanged.
bool CqReportFindings::GetLocalizedHVCode(const CxLanguage& language, const CqHVCode& code,
                                          const CqHVCode** ppOut) const
{
    if (code.IsEmptyCode() || m_ctx.DataFile() == nullptr)
        return false;
    const uint16_t id = language.GetLangId();
    if (id != CxLanguage::kEnGB && id != CxLanguage::kSvSE && id != CxLanguage::kNbNO && id != CxLanguage::kCsCZ)
        return false;
    const CqHVCodePtrArray* pCodes = m_ctx.DataFile()->GetHVCodes(language);
    CqHVCode* pFound = nullptr;
    if (pCodes == nullptr || !pCodes->Lookup(code.GetId(), pFound) || pFound == nullptr)
        return false;
    *ppOut = pFound;
    return true;
}

// The typed ranges let FormatCodeText tell a "|" the patient typed from the code's own.
std::string CqReportFindings::GetHVCodeDisplayText(const CqResultItem& item, int nIdMode) const
{
    CqFilledValues typed;
    const std::string text = GetHVCodeText(item, nIdMode, &typed);
    return FormatCodeText(text, typed);
}

std::string CqReportFindings::GetHVCodeText(const CqResultItem& item, int nIdMode, CqFilledValues* pTyped) const
{
    if (pTyped != nullptr)
        pTyped->clear();
    CqHVCode code = item.GetHVCode();
    const CqHVCode* pLocal = nullptr;
    // The code as worded before anything was put into it: the report
    // language's own code, which is filled here, or the one the interview
    // filled.
    const CqHVCode* pUnfilled = nullptr;
    // With a localized code, its wording replaces the item's while the item's form-variable state
    // and value are kept, and its placeholders are filled from the item's form lines.
    if (GetLocalizedHVCode(m_ctx.Parameters().GetReportLanguage(), code, &pLocal)) {
        pUnfilled = pLocal;
        const bool bHas = code.HasFormVariables(), bFilled = code.HasFormVariableValue();
        const std::string value = code.GetFormValue();
        code = *pLocal;
        code.SetFormVariableState(bHas, bFilled, value);
        if (code.HasFormVariables()) {
            CStringArray lines;
            item.GetFormVariables(lines);
            code.SetDoctorText(FillReportFormLines(code.GetDoctorText(), lines));
            if (code.HasPatientText())
                code.SetPatientText(FillReportFormLines(code.GetPatientText(), lines));
            if (code.HasAbbrDoctorText())
                code.SetAbbrDoctorText(FillReportFormLines(code.GetAbbrDoctorText(), lines));
            code.SetFormVariableState(bHas, bFilled, value);
        }
    } else if (pTyped != nullptr && m_ctx.DataFile() != nullptr) {
        pUnfilled = m_ctx.DataFile()->GetAnswerHVCode(code.GetId());
    }
    std::string text;
    // A code with placeholders but no value gives no text, though mode 1 can still append the ids.
    if (!code.IsEmptyCode() && (!code.HasFormVariables() || code.HasFormVariableValue())) {
        const std::string terminology = m_ctx.Template().GetValue(VEXA_PARAM_TERMINOLOGY);
        // A member pointer picks the wording once, so the same wording is read from the filled and
        // the unfilled code; doctor text is the default and the terminology is compared without
        // case.
        const std::string& (CqHVCode::*wording)() const = &CqHVCode::GetDoctorTextRef;
        if (vexa::EqualsNoCase(terminology, "HVPATIENT"))
            wording = &CqHVCode::GetPatientTextRef;
        else if (vexa::EqualsNoCase(terminology, "HV_ABBR_DOCTOR"))
            wording = &CqHVCode::GetAbbrDoctorTextRef;
        text = (code.*wording)();
        if (pTyped != nullptr && pUnfilled != nullptr)
            *pTyped = FindFilledValues(text, (pUnfilled->*wording)());
    }
    // Mode 1 appends the ids after the text; mode 2 replaces the text with the code's id and both
    // wordings, so the typed ranges, which pointed into the old text, are cleared. Other modes add
    // nothing.
    if (m_ctx.Flags().bOutputIDs) {
        if (nIdMode == 1)
            text += vexa::Format("[{Seq=%d}{QSetID=%d}{QuestionID=%d}{AnswerID=%d}{HVCodeID=%d}]", item.GetSequence(),
                                 item.GetQSetId(), item.GetQuestionId(), item.GetAnswerRef().GetId(), code.GetId());
        else if (nIdMode == 2) {
            text = vexa::Format("[{HVCodeID=%d}{Doctor=%s}{Patient=%s}]", code.GetId(), code.GetDoctorText().c_str(),
                                code.GetPatientText().c_str());
            if (pTyped != nullptr)
                pTyped->clear();
        }
    }
    return text;
}

// The first category flag that is set picks the negatives switch, checked as flag 1, 3, 4, then 5;
// a category with none of them is included. For a scale item the scale-negatives switch must also
// not be off.
bool CqReportFindings::IsNegativeIncluded(const CqReportItem& item, const CqResultItem& result) const
{
    const CqQSetCategory& c = item.GetCategory();
    bool bIncluded = true;
    if (c.IsFlag1())
        bIncluded = m_ctx.Parameters().IsSwitchNotOff(VEXA_PARAM_INCLUDE_HPI_NEGATIVES);
    else if (c.IsFlag3())
        bIncluded = m_ctx.Parameters().IsSwitchNotOff(VEXA_PARAM_INCLUDE_ROS_NEGATIVES);
    else if (c.IsFlag4())
        bIncluded = m_ctx.Parameters().IsSwitchNotOff(VEXA_PARAM_INCLUDE_HISTORY_NEGATIVES);
    else if (c.IsFlag5())
        bIncluded = m_ctx.Parameters().IsSwitchNotOff(VEXA_PARAM_INCLUDE_RISK_FACTORS_NEGATIVES);
    if (result.IsScaleItem())
        bIncluded = bIncluded && m_ctx.Parameters().IsSwitchNotOff(VEXA_PARAM_INCLUDE_SCALE_NEGATIVES);
    return bIncluded;
}

// A finding is left out only when it is a scale item and the scale-positives switch is off; the
// report item is not consulted.
bool CqReportFindings::IsPositiveIncluded(const CqReportItem&, const CqResultItem& result) const
{
    return !(result.IsScaleItem() && !m_ctx.Parameters().IsSwitchNotOff(VEXA_PARAM_INCLUDE_SCALE_POSITIVES));
}

void CqReportFindings::GetFindingTexts(const CqReportItem& item, bool bPositives, bool bDenied, bool bReported,
                                       std::vector<std::string>& texts) const
{
    // Collects the phrases of the item's results in order. Phrases with a "|" outside typed values
    // are grouped by the lead-in before it, and each group becomes one text listing its tails.
    texts.clear();
    struct Entry {
        TypedText text;
        bool bGroup;
    };
    // entries keeps each standalone phrase and each first-seen lead-in in order of appearance;
    // tails holds every lead-in's tails, keyed by the trimmed lead-in text.
    std::vector<Entry> entries;
    std::map<std::string, std::vector<TypedText>> tails;
    for (const CqResultItem* pResult : item.GetResultItems()->GetElements()) {
        if (pResult == nullptr)
            continue;
        const CqResultItem& r = *pResult;
        // Only the code's own "|" and "\n" are structure: what the patient
        // typed into the code stays the patient's text.
        TypedText phrase;
        // The three kinds are tried in this order, and each contributes only if its argument is
        // set and the switches let it in; only positives get the when-category text, after a
        // blank.
        if (bPositives && r.IsPositive()) {
            if (IsPositiveIncluded(item, r)) {
                phrase.text = GetHVCodeText(r, 1, &phrase.typed);
                const std::string when = r.GetWhenCategory().GetText();
                if (!phrase.text.empty() && !when.empty())
                    phrase.text += " " + when;
            }
        } else if (bDenied && r.IsNegativeDenied()) {
            if (IsNegativeIncluded(item, r))
                phrase.text = GetHVCodeText(r, 1, &phrase.typed);
        } else if (bReported && r.IsNegativeReported() && IsNegativeIncluded(item, r)) {
            phrase.text = GetHVCodeText(r, 1, &phrase.typed);
        }
        if (phrase.text.empty())
            continue;
        const size_t bar = FindCodeSeparator(phrase.text, phrase.typed);
        TypedText leadIn, tail;
        if (bar != std::string::npos) {
            leadIn = TrimmedPart(phrase, 0, bar);
            tail = TrimmedPart(phrase, bar + 1, phrase.text.size());
        }
        // A phrase without a separator, or with an empty lead-in, stands alone untrimmed.
        if (leadIn.text.empty()) {
            entries.push_back({std::move(phrase), false});
        } else if (tails.count(leadIn.text) == 0) {
            tails[leadIn.text].push_back(std::move(tail));
            entries.push_back({std::move(leadIn), true});
        } else if (!tail.text.empty()) {
            tails[leadIn.text].push_back(std::move(tail));
        }
    }
    if (entries.empty())
        return;
    // Message 15 of the report language is the conjunction before the last tail.
    const std::string conjunction = CqResourceManager::GetMessage(m_ctx.Parameters().GetReportLanguage(), 15);
    for (const Entry& e : entries) {
        if (!e.bGroup) {
            texts.push_back(m_escaping.EscapeDataWithNewlines(e.text.text, e.text.typed));
            continue;
        }
        std::vector<const TypedText*> parts;
        for (const TypedText& t : tails[e.text.text])
            if (!t.text.empty())
                parts.push_back(&t);
        // A lead-in of the code's own that ends in "/" takes its first tail
        // without a blank; a typed "/" does not.
        const bool bSlash = e.text.text.back() == '/' && !IsInFilledValue(e.text.typed, e.text.text.size() - 1);
        TypedText text = e.text;
        // With tails B, C and D the text is "Lead B, C, <c> D"; with B and C it is "Lead B <c> C";
        // with B alone it is "Lead B", where <c> is the conjunction. A lead-in whose tails are all
        // empty stays alone.
        for (size_t k = 0; k < parts.size(); ++k) {
            if (k == 0)
                text.text += bSlash ? "" : " ";
            else if (k + 1 < parts.size())
                text.text += ", ";
            else
                text.text += parts.size() == 2 ? " " + conjunction + " " : ", " + conjunction + " ";
            AppendTyped(text, *parts[k]);
        }
        // The joined text is trimmed again, its typed ranges kept, before escaping.
        text = TrimmedPart(text, 0, text.text.size());
        if (!text.text.empty())
            texts.push_back(m_escaping.EscapeDataWithNewlines(text.text, text.typed));
    }
}

// An empty text never counts as ending with anything, not even with an empty ending.
std::string CqReportFindings::SelectByEnding(const std::string& text, const std::string& ending,
                                             const std::string& ifEnds, const std::string& otherwise)
{
    const bool bEnds = !text.empty() && text.size() >= ending.size() &&
                       text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
    return bEnds ? ifEnds : otherwise;
}

// Reads the screening's "Historian" property: its value when bSecondText is set, else its text,
// and empty when there is no such property.
std::string CqReportFindings::GetHistorianName(bool bSecondText) const
{
    CqScreeningProperty property;
    if (!m_ctx.Screening().Properties().LookupScreeningProperty("Historian", property))
        return {};
    return bSecondText ? property.GetValue() : property.GetText();
}

// A historian name, when present, replaces the pronoun: on request its first character is
// upper-cased by ASCII rules, and "'s" forms the possessive.
std::string CqReportFindings::GetPatientPronoun(bool bPossessive, bool bCapital) const
{
    std::string name = GetHistorianName(true);
    if (!name.empty()) {
        if (bCapital)
            name[0] = vexa::ToUpperAscii(name[0]);
        return bPossessive ? name + "'s" : name;
    }
    // Gender 2 gives the female forms; any other value gives the male ones.
    const bool bFemale = m_ctx.Screening().People().GetPatientGender().GetGender() == 2;
    if (bPossessive)
        return bFemale ? (bCapital ? "Her" : "her") : (bCapital ? "His" : "his");
    return bFemale ? (bCapital ? "She" : "she") : (bCapital ? "He" : "he");
}

// Maps the encounter's historian code to a message of the report language: 0–13 to messages 17–30
// and 15–21 to 31–37, while 14 gives the encounter's own historian text and any other code an
// empty string. Example: code 16 gives message 32.
std::string CqReportFindings::GetHistorianText() const
{
    const int32_t code = m_ctx.Screening().Encounter().GetHistorian();
    const CxLanguage language = m_ctx.Parameters().GetReportLanguage();
    if (code >= 0 && code <= 13)
        return CqResourceManager::GetMessage(language, 17 + code);
    if (code == 14)
        return m_ctx.Screening().Encounter().GetHistorianText();
    if (code >= 15 && code <= 21)
        return CqResourceManager::GetMessage(language, 31 + code - 15);
    return {};
}

// Finding texts: the text of an answer's code in the chosen terminology and
// language, which findings the report's switches let in, the finding lists
// of a section with shared lead-ins merged, and the words that refer to the
// patient.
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
    std::string out;
    size_t from = 0;
    for (size_t open = text.find('{'); open != std::string::npos; open = text.find('{', from)) {
        const size_t close = text.find('}', open);
        if (close == std::string::npos)
            break;
        const std::string digits = text.substr(open + 1, close - open - 1);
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

}  // namespace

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

std::string CqReportFindings::GetHVCodeText(const CqResultItem& item, int nIdMode) const
{
    CqHVCode code = item.GetHVCode();
    const CqHVCode* pLocal = nullptr;
    if (GetLocalizedHVCode(m_ctx.Parameters().GetReportLanguage(), code, &pLocal)) {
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
    }
    std::string text;
    if (!code.IsEmptyCode() && (!code.HasFormVariables() || code.HasFormVariableValue())) {
        const std::string terminology = m_ctx.Template().GetValue(VEXA_PARAM_TERMINOLOGY);
        if (vexa::EqualsNoCase(terminology, "HVPATIENT"))
            text = code.GetPatientText();
        else if (vexa::EqualsNoCase(terminology, "HV_ABBR_DOCTOR"))
            text = code.GetAbbrDoctorText();
        else
            text = code.GetDoctorText();
    }
    if (m_ctx.Flags().bOutputIDs) {
        if (nIdMode == 1)
            text += vexa::Format("[{Seq=%d}{QSetID=%d}{QuestionID=%d}{AnswerID=%d}{HVCodeID=%d}]", item.GetSequence(),
                                 item.GetQSetId(), item.GetQuestionId(), item.GetAnswerRef().GetId(), code.GetId());
        else if (nIdMode == 2)
            text = vexa::Format("[{HVCodeID=%d}{Doctor=%s}{Patient=%s}]", code.GetId(), code.GetDoctorText().c_str(),
                                code.GetPatientText().c_str());
    }
    return text;
}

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

bool CqReportFindings::IsPositiveIncluded(const CqReportItem&, const CqResultItem& result) const
{
    return !(result.IsScaleItem() && !m_ctx.Parameters().IsSwitchNotOff(VEXA_PARAM_INCLUDE_SCALE_POSITIVES));
}

void CqReportFindings::GetFindingTexts(const CqReportItem& item, bool bPositives, bool bDenied, bool bReported,
                                       std::vector<std::string>& texts) const
{
    texts.clear();
    struct Entry {
        std::string text;
        bool bGroup;
    };
    std::vector<Entry> entries;
    std::map<std::string, std::vector<std::string>> tails;
    for (const CqResultItem* pResult : item.GetResultItems()->GetElements()) {
        if (pResult == nullptr)
            continue;
        const CqResultItem& r = *pResult;
        std::string phrase;
        if (bPositives && r.IsPositive()) {
            if (IsPositiveIncluded(item, r)) {
                phrase = GetHVCodeText(r, 1);
                const std::string when = r.GetWhenCategory().GetText();
                if (!phrase.empty() && !when.empty())
                    phrase += " " + when;
            }
        } else if (bDenied && r.IsNegativeDenied()) {
            if (IsNegativeIncluded(item, r))
                phrase = GetHVCodeText(r, 1);
        } else if (bReported && r.IsNegativeReported() && IsNegativeIncluded(item, r)) {
            phrase = GetHVCodeText(r, 1);
        }
        if (phrase.empty())
            continue;
        const size_t bar = phrase.find('|');
        const std::string leadIn = bar == std::string::npos ? std::string() : vexa::Trim(phrase.substr(0, bar));
        const std::string tail = bar == std::string::npos ? std::string() : vexa::Trim(phrase.substr(bar + 1));
        if (leadIn.empty()) {
            entries.push_back({phrase, false});
        } else if (tails.count(leadIn) == 0) {
            entries.push_back({leadIn, true});
            tails[leadIn].push_back(tail);
        } else if (!tail.empty()) {
            tails[leadIn].push_back(tail);
        }
    }
    if (entries.empty())
        return;
    const std::string conjunction = CqResourceManager::GetMessage(m_ctx.Parameters().GetReportLanguage(), 15);
    for (const Entry& e : entries) {
        if (!e.bGroup) {
            texts.push_back(m_escaping.EscapeDataWithNewlines(e.text));
            continue;
        }
        std::vector<std::string> parts;
        for (const std::string& t : tails[e.text])
            if (!t.empty())
                parts.push_back(t);
        std::string text = e.text;
        for (size_t k = 0; k < parts.size(); ++k) {
            if (k == 0)
                text += e.text.back() == '/' ? "" : " ";
            else if (k + 1 < parts.size())
                text += ", ";
            else
                text += parts.size() == 2 ? " " + conjunction + " " : ", " + conjunction + " ";
            text += parts[k];
        }
        text = vexa::Trim(text);
        if (!text.empty())
            texts.push_back(m_escaping.EscapeDataWithNewlines(text));
    }
}

std::string CqReportFindings::SelectByEnding(const std::string& text, const std::string& ending,
                                             const std::string& ifEnds, const std::string& otherwise)
{
    const bool bEnds = !text.empty() && text.size() >= ending.size() &&
                       text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
    return bEnds ? ifEnds : otherwise;
}

std::string CqReportFindings::GetHistorianName(bool bSecondText) const
{
    CqScreeningProperty property;
    if (!m_ctx.Screening().Properties().LookupScreeningProperty("Historian", property))
        return {};
    return bSecondText ? property.GetValue() : property.GetText();
}

std::string CqReportFindings::GetPatientPronoun(bool bPossessive, bool bCapital) const
{
    std::string name = GetHistorianName(true);
    if (!name.empty()) {
        if (bCapital)
            name[0] = vexa::ToUpperAscii(name[0]);
        return bPossessive ? name + "'s" : name;
    }
    const bool bFemale = m_ctx.Screening().People().GetPatientGender().GetGender() == 2;
    if (bPossessive)
        return bFemale ? (bCapital ? "Her" : "her") : (bCapital ? "His" : "his");
    return bFemale ? (bCapital ? "She" : "she") : (bCapital ? "He" : "he");
}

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

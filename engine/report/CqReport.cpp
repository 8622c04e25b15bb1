// The report object: its life cycle, parameters and output-type tests, the
// tag finder and the data escaping, the result items and the report item
// tree with the arrangement of the history of present illness.
#include "report/CqReport.h"

#include <algorithm>

#include "common/TextEscape.h"
#include "kbfiles/CqDataFile.h"
#include "platform/CArchive.h"
#include "platform/StringUtil.h"
#include "report/CqReportKeys.h"
#include "services/CqStatus.h"

IMPLEMENT_SERIAL(CqReport, CObject, CqReport::kVersion)

namespace {

constexpr std::string_view kReportTagOpen = "<%{";
constexpr std::string_view kReportTagClose = "%>";
// Marks the tag brackets inside data values; taken out when the report is
// finished. DEL never stands in a report text of its own.
constexpr char kDataBracketMark = '\x7F';

}  // namespace

CqReport::CqReport()
{
    Reset();
}

CqReport::CqReport(const CqReport& other) : CObject(), CqSessionReport()
{
    Reset();
    Copy(other);
}

CqReport::~CqReport()
{
    DeleteReportItems();
}

CqReport& CqReport::operator=(const CqReport& other)
{
    if (this != &other)
        Copy(other);
    return *this;
}

void CqReport::Reset()
{
    m_template = CqReportTemplate();
    m_screeningData = CqScreeningData();
    m_strReport.clear();
    m_arrResultItems.clear();
    m_strReported = " reported: ";
    m_strDenied = " denied: ";
    m_bPP8xTXT = m_bPP8xRTF = m_bPP8xEM = m_bPPNarrative = false;
    m_strPMHStart = "*****PMH-START*****";
    m_strPMHStop = "*****PMH_STOP*****";
    m_strRTF2Start = "*****RTF2-START*****";
    m_strRTF2Stop = "*****RTF2-STOP*****";
    m_bOutputIDs = false;
}

void CqReport::Copy(const CqReport& other)
{
    m_template = other.m_template;
    m_screeningData = other.m_screeningData;
    m_strReport = other.m_strReport;
    m_arrResultItems = other.m_arrResultItems;
    m_pDataFile = other.m_pDataFile;
}

void CqReport::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kVersion;
    } else {
        uint32_t nVersion = 0;
        ar >> nVersion;
    }
}

void CqReport::SetReportTemplate(const CqReportTemplate& tmpl)
{
    m_template = tmpl;
    m_template.ParseParams();
}

// --- parameters and output-type tests ----------------------------------------------

bool CqReport::IsOutputType(std::string_view name) const
{
    return vexa::EqualsNoCase(GetOutputType(), name);
}

std::string CqReport::GetCustomData() const
{
    return m_template.GetValue(VEXA_PARAM_CUSTOM_DATA);
}
std::string CqReport::GetEHREncounterId() const
{
    return m_template.GetValue(VEXA_PARAM_EHR_ENCOUNTER_ID);
}
std::string CqReport::GetEnterpriseId() const
{
    return m_template.GetValue(VEXA_PARAM_ENTERPRISE_ID);
}
std::string CqReport::GetPersonId() const
{
    return m_template.GetValue(VEXA_PARAM_PERSON_ID);
}
std::string CqReport::GetPersonNumber() const
{
    return m_template.GetValue(VEXA_PARAM_PERSON_NUMBER);
}
std::string CqReport::GetPracticeId() const
{
    return m_template.GetValue(VEXA_PARAM_PRACTICE_ID);
}

bool CqReport::IsDebugOutputIDs() const
{
    return m_template.GetValue(VEXA_PARAM_DEBUG_SETTINGS).find("OutputIDs") != std::string::npos;
}

bool CqReport::IsDebugOutputProps() const
{
    return m_template.GetValue(VEXA_PARAM_DEBUG_SETTINGS).find("OutputProps") != std::string::npos;
}

int CqReport::GetDocCategoryVersion() const
{
    return vexa::EqualsNoCase(m_template.GetValue(VEXA_PARAM_DOC_CATEGORY_VERSION), "2") ? 2 : 1;
}

CxLanguage CqReport::GetReportLanguage() const
{
    const std::string name = m_template.GetValue(VEXA_PARAM_LANGUAGE);
    if (vexa::EqualsNoCase(name, "en-GB"))
        return CxLanguage::MakeEnGB();
    if (vexa::EqualsNoCase(name, "sv-SE"))
        return CxLanguage::MakeSvSE();
    if (vexa::EqualsNoCase(name, "nb-NO"))
        return CxLanguage::MakeNbNO();
    if (vexa::EqualsNoCase(name, "cs-CZ"))
        return CxLanguage::MakeCsCZ();
    return CxLanguage::MakeEnUS();
}

bool CqReport::IsHTMLCSS() const
{
    return IsOutputType("HTMLCSS") || IsOutputType("HTMLCSSList");
}
bool CqReport::IsHtmlBootstrap() const
{
    return IsOutputType("HtmlBootstrap");
}
bool CqReport::IsRTFColumn() const
{
    return IsOutputType("RTFColumn");
}

bool CqReport::IsSwitchNotOff(std::string_view key) const
{
    return m_template.GetValue(key) != "0";
}
bool CqReport::IsSwitchOn(std::string_view key) const
{
    return m_template.GetValue(key) == "1";
}

// --- tags and data values --------------------------------------------------------------

int32_t CqReport::FindDataTag(const std::string& text, std::string_view prefix, std::string& wholeTag,
                              std::string& option)
{
    wholeTag.clear();
    option.clear();
    const size_t pos = text.find(prefix);
    if (pos == std::string::npos)
        return -1;
    const size_t start = pos + prefix.size();
    const size_t close = text.find(kReportTagClose, start);
    if (close == std::string::npos)
        return static_cast<int32_t>(pos);
    option = text.substr(start, close - start);
    wholeTag = text.substr(pos, close + kReportTagClose.size() - pos);
    return static_cast<int32_t>(pos);
}

std::string CqReport::RemoveUnresolvedTags(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    size_t from = 0;
    for (;;) {
        const size_t open = text.find(kReportTagOpen, from);
        if (open == std::string::npos)
            break;
        const size_t close = text.find(kReportTagClose, open + 1);
        if (close == std::string::npos)
            break;
        out.append(text, from, open - from);
        from = close + kReportTagClose.size();
    }
    out.append(text, from, std::string::npos);
    return out;
}

std::string CqReport::EscapeData(std::string_view value) const
{
    std::string out;
    switch (m_template.GetEscaping()) {
    case CqReportTemplate::Escaping::Rtf:
        out = vexa::EscapeRtf(value);
        break;
    case CqReportTemplate::Escaping::Html:
        out = vexa::EscapeHtml(value);
        break;
    case CqReportTemplate::Escaping::Hl7:
        out = vexa::EscapeHl7(value);
        break;
    case CqReportTemplate::Escaping::RtfInHl7:
        out = vexa::EscapeRtf(value);
        for (const auto& [ch, hex] :
             {std::pair<const char*, const char*>{"|", "\\'7c"}, {"^", "\\'5e"}, {"~", "\\'7e"}, {"&", "\\'26"}})
            vexa::Replace(out, ch, hex);
        break;
    case CqReportTemplate::Escaping::None:
        out = std::string(value);
        break;
    }
    if (out.find('<') == std::string::npos && out.find('>') == std::string::npos)
        return out;
    vexa::Replace(out, "<%", std::string{'<', kDataBracketMark, '%'});
    vexa::Replace(out, "%>", std::string{'%', kDataBracketMark, '>'});
    return out;
}

std::string CqReport::DataMarker(int index)
{
    return std::string("\x01") + vexa::FormatInt(index) + "\x02";
}

std::string CqReport::EscapeSentence(const std::string& sentence, const std::vector<std::string>& values) const
{
    // The sentence is escaped piece by piece between its markers (RTF leaves
    // control characters out), and a value is never searched again.
    std::string out;
    size_t from = 0;
    for (size_t open = sentence.find('\x01'); open != std::string::npos; open = sentence.find('\x01', from)) {
        const size_t close = sentence.find('\x02', open);
        if (close == std::string::npos)
            break;
        const int index = vexa::ToInt32(sentence.substr(open + 1, close - open - 1));
        out += EscapeData(std::string_view(sentence).substr(from, open - from));
        if (index >= 0 && static_cast<size_t>(index) < values.size())
            out += EscapeData(values[static_cast<size_t>(index)]);
        from = close + 1;
    }
    out += EscapeData(std::string_view(sentence).substr(from));
    return out;
}

std::string CqReport::EscapeDataWithNewlines(std::string_view value) const
{
    const std::string newline = m_template.GetValue(VEXA_FMT_NEWLINE);
    std::string out;
    size_t from = 0;
    for (size_t pos = value.find("\\n"); pos != std::string_view::npos; pos = value.find("\\n", from)) {
        out += EscapeData(value.substr(from, pos - from));
        out += newline;
        from = pos + 2;
    }
    out += EscapeData(value.substr(from));
    return out;
}

std::string CqReport::RestoreDataBrackets(std::string text)
{
    if (text.find(kDataBracketMark) == std::string::npos)
        return text;
    vexa::Replace(text, std::string{'<', kDataBracketMark, '%'}, "<%");
    vexa::Replace(text, std::string{'%', kDataBracketMark, '>'}, "%>");
    return text;
}

void CqReport::ReplaceDataTags(std::string_view prefix,
                               const std::function<std::string(const std::string&)>& replacementFor)
{
    std::string wholeTag, option;
    size_t from = 0;
    for (;;) {
        const size_t pos = m_strReport.find(prefix, from);
        if (pos == std::string::npos)
            return;
        const size_t start = pos + prefix.size();
        const size_t close = m_strReport.find(kReportTagClose, start);
        if (close == std::string::npos)
            return;
        option = m_strReport.substr(start, close - start);
        const std::string replacement = replacementFor(option);
        m_strReport.replace(pos, close + kReportTagClose.size() - pos, replacement);
        from = pos + replacement.size();
    }
}

// --- the default templates ---------------------------------------------------------------

void CqReport::CreateReportTemplate(int32_t nKind, CqReportTemplate& tmpl)
{
    tmpl = CqReportTemplate();
    static constexpr const char* kTypes[] = {"HTML", "RTF", "TXT", "UNFORMATTED_TXT"};
    if (nKind < 1 || nKind > 8)
        return;
    std::string text = "<%{VEXA_PARAM_OUTPUT_FILE_TYPE}=";
    text += kTypes[(nKind - 1) % 4];
    text += "%>";
    if (nKind >= 5)
        text +=
            "<%{VEXA_PARAM_INCLUDE_HISTORY_NEGATIVES}=1%><%{VEXA_PARAM_INCLUDE_ROS_NEGATIVES}=1%>"
            "<%{VEXA_PARAM_INCLUDE_RISK_FACTORS_NEGATIVES}=1%>";
    text += "<%{VEXA_DATA_SCREENING_ALL}=DEFAULT%>";
    tmpl.SetText(text);
}

// --- building the report -----------------------------------------------------------------

void CqReport::CreateReport()
{
    m_strReport.clear();
    const std::string type = GetOutputType();
    if (IsDebugOutputIDs())
        m_bOutputIDs = true;
    m_strStylesheet = m_template.GetValue(VEXA_PARAM_HTMLCSS_STYLESHEET);
    m_strStylesheetFileName = m_template.GetValue(VEXA_PARAM_HTMLCSS_STYLESHEET_FILENAME);
    if (vexa::EqualsNoCase(type, "PracticePartner8xTXT"))
        m_bPP8xTXT = true;
    if (vexa::EqualsNoCase(type, "PracticePartner8xRTF"))
        m_bPP8xRTF = true;
    if (vexa::EqualsNoCase(type, "PracticePartner8xEM") || vexa::EqualsNoCase(type, "PracticePartner9x"))
        m_bPP8xRTF = m_bPP8xEM = true;
    if (vexa::EqualsNoCase(type, "PracticePartnerNarrative"))
        m_bPPNarrative = true;
    m_screeningData.CopyResultItems(vexa::EqualsNoCase(type, "A4Healthmatics") ? kResultOptionsA4 : kResultOptions,
                                    m_arrResultItems);
    CreateReportItems();
    if (DispatchLogWriter())
        return;
    if (vexa::EqualsNoCase(type, "SOAPWare") || IsSwitchOn(VEXA_PARAM_HPI_SECTION_PER_COMPLAINT))
        FillReportItemsPerComplaint();
    else
        FillReportItems();
    DispatchOutputType();
    m_strReport = RestoreDataBrackets(std::move(m_strReport));
}

void CqReport::CreateReportItems()
{
    DeleteReportItems();
    const std::vector<CqQSetCategory>& categories =
        GetDocCategoryVersion() == 2 ? m_screeningData.GetQCategories() : m_screeningData.GetQSetCategories();
    for (const CqQSetCategory& category : categories) {
        auto pItem = std::make_unique<CqReportItem>();
        pItem->SetCategory(category);
        m_arrReportItems.push_back(std::move(pItem));
    }
}

void CqReport::DeleteReportItems()
{
    m_arrReportItems.clear();
}

CqQSetCategory CqReport::GetHPICategory() const
{
    CqQSetCategory hpi;
    for (const auto& pItem : m_arrReportItems)
        if (pItem->GetCategory().IsFlag2())
            hpi = pItem->GetCategory();
    return hpi;
}

CqReportItem* CqReport::FindReportItem(const CqQSetCategory& category) const
{
    for (const auto& pItem : m_arrReportItems)
        if (pItem->GetCategory().GetId() == category.GetId())
            return pItem.get();
    return nullptr;
}

CqQSetCategory CqReport::GetSymptomModifierCategory(const CqSymptomModifier& modifier) const
{
    CqQSetCategory category;
    for (const auto& pItem : m_arrReportItems)
        if (pItem->GetCategory().GetId() == modifier.GetReportCategoryId())
            category = pItem->GetCategory();
    return category;
}

void CqReport::FillReportItems()
{
    const bool bModifiers = IsSwitchOn(VEXA_PARAM_INCLUDE_HPI_SYMPTOM_MODIFIERS);
    const CqQSetCategory hpi = GetHPICategory();
    const CqQSetCategory cc = m_screeningData.GetComplaints().empty()
                                  ? CqQSetCategory()
                                  : m_screeningData.GetComplaints().front().GetQSetCategory();
    for (const CqResultItem& item : m_arrResultItems) {
        const CqQSetCategory cat = item.GetCategory();
        CqQSetCategory target = hpi;
        bool bInHpi = false;
        if (cc.GetId() != -1) {
            bInHpi = cat.GetId() == cc.GetId();
            if (bInHpi && bModifiers) {
                const CqQSetCategory m = GetSymptomModifierCategory(item.GetSymptomModifier());
                if (m.GetId() != -1)
                    target = m;
            }
        }
        if (!bInHpi)
            target = cat;
        if (CqReportItem* pItem = FindReportItem(target))
            pItem->AddResultItem(item);
    }
}

void CqReport::FillReportItemsPerComplaint()
{
    const bool bModifiers = IsSwitchOn(VEXA_PARAM_INCLUDE_HPI_SYMPTOM_MODIFIERS);
    const int nVersion = GetDocCategoryVersion();
    size_t f = m_arrReportItems.size();
    for (size_t i = 0; i < m_arrReportItems.size(); ++i)
        if (m_arrReportItems[i]->GetCategory().IsFlag2()) {
            f = i;
            break;
        }
    if (f == m_arrReportItems.size())
        return;
    const CqQSetCategory hpi = GetHPICategory();

    std::vector<std::unique_ptr<CqReportItem>> subItems;
    size_t end = f + 1;
    while (end < m_arrReportItems.size() && m_arrReportItems[end]->GetCategory().GetParentId() == hpi.GetId())
        ++end;
    for (size_t i = f + 1; i < end; ++i)
        subItems.push_back(std::move(m_arrReportItems[i]));
    m_arrReportItems.erase(m_arrReportItems.begin() + static_cast<std::ptrdiff_t>(f + 1),
                           m_arrReportItems.begin() + static_cast<std::ptrdiff_t>(end));

    auto lastItemWithId = [this](int32_t id) {
        CqQSetCategory found;
        for (const auto& pItem : m_arrReportItems)
            if (pItem->GetCategory().GetId() == id)
                found = pItem->GetCategory();
        return found;
    };
    const CxLanguage language = GetReportLanguage();
    std::vector<std::unique_ptr<CqReportItem>> newItems;
    for (const CqComplaint& complaint : m_screeningData.GetComplaints()) {
        CqQSetCategory category;
        if (nVersion == 2) {
            category = complaint.GetQSetCategory();
        } else {
            const CqQSetCategory own = complaint.GetQSetCategory();
            const int32_t key = own.GetAlternateId() != -1 ? own.GetAlternateId() : own.GetId();
            category = lastItemWithId(key);
        }
        std::string quoted;
        if (!complaint.GetText().empty())
            quoted = "\"" + complaint.GetText() + "\"";
        else if (!complaint.GetName().empty())
            quoted =
                "\"" + (complaint.GetReportName().empty() ? complaint.GetName() : complaint.GetReportName()) + "\"";
        CqReportItem* pExisting = nullptr;
        for (const auto& pItem : newItems)
            if (pItem->GetCategory().GetLevel() == hpi.GetLevel() + 1 &&
                pItem->GetCategory().GetId() == category.GetId()) {
                pExisting = pItem.get();
                break;
            }
        if (pExisting != nullptr) {
            CqQSetCategory c = pExisting->GetCategory();
            c.SetTitle(c.GetLocalizedTitle(language) + ", " + quoted);
            pExisting->SetCategory(c);
            continue;
        }
        CqQSetCategory h = category;
        h.SetFlag1(true);
        h.SetTitle("#%d. " + quoted);
        h.SetLevel(hpi.GetLevel() + 1);
        CqOID oid = hpi.GetOID();
        oid.AppendComponent(999);
        h.SetOID(oid);
        h.SetShortName((IsHTMLCSS() ? "Complaint_" : "Complaint:") + category.GetShortName());
        auto pHeading = std::make_unique<CqReportItem>();
        pHeading->SetCategory(h);
        newItems.push_back(std::move(pHeading));
        if (bModifiers)
            for (const auto& pSub : subItems) {
                auto pCopy = std::make_unique<CqReportItem>(*pSub);
                const CqQSetCategory& s = pSub->GetCategory();
                pCopy->SetSectionCategory(s);
                CqQSetCategory u = h;
                u.SetTitle(s.GetLocalizedTitle(language));
                u.SetShortName(s.GetShortName());
                u.SetLevel(s.GetLevel() + 1);
                u.SetOID(s.GetOID());
                pCopy->SetCategory(u);
                newItems.push_back(std::move(pCopy));
            }
    }
    m_arrReportItems.insert(m_arrReportItems.begin() + static_cast<std::ptrdiff_t>(f + 1),
                            std::make_move_iterator(newItems.begin()), std::make_move_iterator(newItems.end()));

    for (const CqResultItem& item : m_arrResultItems) {
        const CqQSetCategory cat = item.GetCategory();
        const int32_t mod = item.GetSymptomModifier().GetId();
        CqReportItem* pTarget = nullptr;
        const int32_t key =
            nVersion == 2 ? cat.GetId() : (cat.GetAlternateId() != -1 ? cat.GetAlternateId() : cat.GetId());
        for (const auto& pItem : m_arrReportItems) {
            const CqQSetCategory& c = pItem->GetCategory();
            const bool bSameSection = pItem->GetSectionCategory().GetId() == mod;
            const bool bMatch = nVersion == 2 ? (c.GetId() == key && bSameSection) ||
                                                    (key == hpi.GetId() && c.IsFlag1() && bSameSection)
                                              : c.GetId() == key && bSameSection;
            if (bMatch) {
                pTarget = pItem.get();
                break;
            }
        }
        if (pTarget == nullptr)
            for (const auto& pItem : m_arrReportItems)
                if (pItem->GetCategory().GetId() == key) {
                    pTarget = pItem.get();
                    break;
                }
        if (pTarget != nullptr)
            pTarget->AddResultItem(item);
    }
}

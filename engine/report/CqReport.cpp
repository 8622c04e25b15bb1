// The report object: its life cycle and the building of a report.
#include "report/CqReport.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "common/TextEscape.h"
#include "kbfiles/CqDataFile.h"
#include "platform/CArchive.h"
#include "platform/StringUtil.h"
#include "report/CqReportKeys.h"
#include "report/CqReportParts.h"
#include "report/CqReportRouting.h"
#include "services/CqStatus.h"

IMPLEMENT_SERIAL(CqReport, CObject, CqReport::kVersion)

namespace {

// The values a document's head gives a key (charset, encoding) in the
// forms HTML and XML allow: blanks around "=", the value quoted or not.
std::vector<std::string> HeadValues(std::string_view head, std::string_view key)
{
    std::vector<std::string> values;
    for (size_t pos = head.find(key); pos != std::string::npos; pos = head.find(key, pos + 1)) {
        size_t i = head.find_first_not_of(" \t\r\n", pos + key.size());
        if (i == std::string::npos || head[i] != '=')
            continue;
        i = head.find_first_not_of(" \t\r\n\"'", i + 1);
        if (i == std::string::npos)
            break;
        values.emplace_back(head.substr(i, head.find_first_of(" \t\r\n\"';>/?", i) - i));
    }
    return values;
}

bool IsUtf8Name(std::string_view name)
{
    return name == "utf-8" || name == "utf8";
}

// Whether the finished text declares UTF-8: a type whose documents are
// UTF-8 (JSON), an XML document (UTF-8 unless it names another encoding) or
// a page with a UTF-8 charset.
bool ReportDeclaresUtf8(bool bUtf8Type, const std::string& text)
{
    if (bUtf8Type)
        return true;
    const std::string head = vexa::MakeLower(std::string_view(text).substr(0, 2048));
    const std::vector<std::string> charsets = HeadValues(head, "charset");
    if (std::any_of(charsets.begin(), charsets.end(), IsUtf8Name))
        return true;
    const size_t first = head.find_first_not_of(" \t\r\n");
    if (first == std::string::npos || head.compare(first, 5, "<?xml") != 0)
        return false;
    const std::string_view declaration = std::string_view(head).substr(first, head.find("?>", first) - first);
    const std::vector<std::string> encodings = HeadValues(declaration, "encoding");
    return encodings.empty() || IsUtf8Name(encodings.front());
}

// Patient text is stored as given; a document that declares UTF-8 gets
// U+FFFD in place of bytes that are not UTF-8, so its readers accept it.
void RepairReportUtf8(bool bUtf8Type, std::string& text)
{
    if (ReportDeclaresUtf8(bUtf8Type, text))
        text = vexa::ToValidUtf8(text);
}

}  // namespace

CqReport::CqReport() : m_pParts(std::make_unique<CqReportParts>(m_context)), m_dispatch(*m_pParts, *this)
{
    Reset();
}

CqReport::CqReport(const CqReport& other)
    : CObject(), m_pParts(std::make_unique<CqReportParts>(m_context)), m_dispatch(*m_pParts, *this)
{
    Reset();
    Copy(other);
}

CqReport::~CqReport()
{
    m_pParts->itemTree.DeleteReportItems();
}

CqReport& CqReport::operator=(const CqReport& other)
{
    if (this != &other)
        Copy(other);
    return *this;
}

void CqReport::Reset()
{
    m_context.SetTemplate(CqReportTemplate());
    ReleaseScreeningData();
    m_strReport.clear();
    m_context.BuildResultItems().clear();
    m_context.BuildFlags() = CqReportFlags();
    m_dispatch.ClearMissingWriter();
}

void CqReport::Copy(const CqReport& other)
{
    m_context.SetTemplate(other.m_context.Template());
    m_context.SetScreening(other.m_context.SharedScreening());
    m_strReport = other.m_strReport;
    m_context.BuildResultItems() = other.m_context.ResultItems();
    m_context.SetDataFile(other.m_context.DataFile());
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
    m_context.ParseTemplate(tmpl);
}

void CqReport::SetScreeningData(const CqScreeningData& data)
{
    m_context.SetScreening(std::make_shared<const CqScreeningData>(data));
}

void CqReport::SetScreeningStringProperties(const std::map<std::string, std::string>& properties)
{
    auto pCopy = std::make_shared<CqScreeningData>(m_context.Screening());
    for (const auto& [name, value] : properties)
        pCopy->SetStringProperty(name, value);
    m_context.SetScreening(std::move(pCopy));
}

void CqReport::ShareScreeningData(std::shared_ptr<const CqScreeningData> pData)
{
    if (pData != nullptr)
        m_context.SetScreening(std::move(pData));
}

void CqReport::ReleaseScreeningData()
{
    // One empty screening serves every report that has not been given one.
    static const std::shared_ptr<const CqScreeningData> pEmpty = std::make_shared<const CqScreeningData>();
    m_context.SetScreening(pEmpty);
}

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

void CqReport::CreateReport()
{
    m_strReport.clear();
    m_dispatch.ClearMissingWriter();
    const CqOutputType* pType = Parameters().GetOutputTypeDescriptor();
    const auto has = [pType](uint32_t flag) { return pType != nullptr && pType->Has(flag); };
    // Worked out whole for every report: a report object used again for
    // another type keeps nothing of the last one's markers.
    CqReportFlags& flags = m_context.BuildFlags();
    flags.bOutputIDs = Parameters().IsDebugOutputIDs();
    flags.bPP8xTXT = has(CqOutputType::kPracticePartnerText);
    flags.bPP8xRTF = has(CqOutputType::kPracticePartnerRtf);
    flags.bPP8xEM = has(CqOutputType::kPracticePartnerEM);
    flags.bPPNarrative = has(CqOutputType::kPracticePartnerNarrative);
    ScreeningData().Results().CopyResultItems(has(CqOutputType::kA4ResultOptions) ? kResultOptionsA4 : kResultOptions,
                                              m_context.BuildResultItems());
    m_pParts->itemTree.CreateReportItems();
    // A type may rework the new items first (the SOAPware RTF headings take
    // fixed levels, set by that export).
    if (pType != nullptr && pType->prepare)
        pType->prepare(*this);
    const bool bUtf8Type = has(CqOutputType::kUtf8Document);
    if (m_dispatch.DispatchLogWriter(m_strReport)) {
        RepairReportUtf8(bUtf8Type, m_strReport);
        return;
    }
    if (has(CqOutputType::kSectionPerComplaint) || Parameters().IsSwitchOn(VEXA_PARAM_HPI_SECTION_PER_COMPLAINT))
        m_pParts->itemTree.FillReportItemsPerComplaint();
    else
        m_pParts->itemTree.FillReportItems();
    // The last change to the context: the code separator of the routes that
    // ask for it loses "|", "/" and "\" before the template path reads it.
    if (pType != nullptr && pType->route != CqReportRoute::ReplaceTemplate &&
        has(CqOutputType::kNormalizeCodeSeparator))
        m_context.NormalizeCodeSeparator();
    m_dispatch.DispatchOutputType(m_strReport);
    m_strReport = CqReportEscaping::RestoreDataBrackets(std::move(m_strReport));
    RepairReportUtf8(bUtf8Type, m_strReport);
}

const CqReportEscaping& CqReport::Escaping() const
{
    return m_pParts->escaping;
}

const CqReportFindings& CqReport::Findings() const
{
    return m_pParts->findings;
}

const CqReportSections& CqReport::Sections() const
{
    return m_pParts->sections;
}

const CqReportStructuredLists& CqReport::StructuredLists() const
{
    return m_pParts->structuredLists;
}

const CqReportLogs& CqReport::Logs() const
{
    return m_pParts->logs;
}

const CqReportTexts& CqReport::Texts() const
{
    return m_pParts->texts;
}

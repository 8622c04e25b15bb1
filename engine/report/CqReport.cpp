// The report object: its life cycle and the building of a report.
#include "report/CqReport.h"

#include <algorithm>

#include "common/TextEscape.h"
#include "kbfiles/CqDataFile.h"
#include "platform/CArchive.h"
#include "platform/StringUtil.h"
#include "report/CqReportKeys.h"
#include "report/CqReportRouting.h"
#include "services/CqStatus.h"

IMPLEMENT_SERIAL(CqReport, CObject, CqReport::kVersion)

namespace {

// Whether the finished text declares UTF-8: a type whose documents are
// UTF-8 (JSON), an XML document (UTF-8 unless it names another encoding) or
// a page with a UTF-8 charset.
bool ReportDeclaresUtf8(bool bUtf8Type, const std::string& text)
{
    if (bUtf8Type)
        return true;
    const std::string head = vexa::MakeLower(std::string_view(text).substr(0, 2048));
    if (head.find("charset=utf-8") != std::string::npos)
        return true;
    const size_t first = head.find_first_not_of(" \t\r\n");
    return first != std::string::npos && head.compare(first, 5, "<?xml") == 0 &&
           (head.find("encoding=") == std::string::npos || head.find("encoding=\"utf-8\"") != std::string::npos);
}

// Patient text is stored as given; a document that declares UTF-8 gets
// U+FFFD in place of bytes that are not UTF-8, so its readers accept it.
void RepairReportUtf8(bool bUtf8Type, std::string& text)
{
    if (ReportDeclaresUtf8(bUtf8Type, text))
        text = vexa::ToValidUtf8(text);
}

}  // namespace

CqReport::CqReport()
{
    Reset();
}

CqReport::CqReport(const CqReport& other) : CObject()
{
    Reset();
    Copy(other);
}

CqReport::~CqReport()
{
    ItemTree().DeleteReportItems();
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
    ReleaseScreeningData();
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
    m_dispatch.ClearMissingWriter();
}

void CqReport::Copy(const CqReport& other)
{
    m_template = other.m_template;
    m_pScreeningData = other.m_pScreeningData;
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

void CqReport::SetScreeningData(const CqScreeningData& data)
{
    m_pScreeningData = std::make_shared<const CqScreeningData>(data);
}

void CqReport::SetScreeningStringProperties(const std::map<std::string, std::string>& properties)
{
    auto pCopy = std::make_shared<CqScreeningData>(*m_pScreeningData);
    for (const auto& [name, value] : properties)
        pCopy->SetStringProperty(name, value);
    m_pScreeningData = std::move(pCopy);
}

void CqReport::ShareScreeningData(std::shared_ptr<const CqScreeningData> pData)
{
    if (pData != nullptr)
        m_pScreeningData = std::move(pData);
}

void CqReport::ReleaseScreeningData()
{
    // One empty screening serves every report that has not been given one.
    static const std::shared_ptr<const CqScreeningData> pEmpty = std::make_shared<const CqScreeningData>();
    m_pScreeningData = pEmpty;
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
    if (Parameters().IsDebugOutputIDs())
        m_bOutputIDs = true;
    m_strStylesheet = m_template.GetValue(VEXA_PARAM_HTMLCSS_STYLESHEET);
    m_strStylesheetFileName = m_template.GetValue(VEXA_PARAM_HTMLCSS_STYLESHEET_FILENAME);
    if (has(CqOutputType::kPracticePartnerText))
        m_bPP8xTXT = true;
    if (has(CqOutputType::kPracticePartnerRtf))
        m_bPP8xRTF = true;
    if (has(CqOutputType::kPracticePartnerEM))
        m_bPP8xEM = true;
    if (has(CqOutputType::kPracticePartnerNarrative))
        m_bPPNarrative = true;
    ScreeningData().Results().CopyResultItems(has(CqOutputType::kA4ResultOptions) ? kResultOptionsA4 : kResultOptions,
                                              m_arrResultItems);
    ItemTree().CreateReportItems();
    // A type may rework the new items first (the SOAPware RTF headings take
    // fixed levels, set by that export).
    if (pType != nullptr && pType->prepare)
        pType->prepare(*this);
    const bool bUtf8Type = has(CqOutputType::kUtf8Document);
    if (Dispatch().DispatchLogWriter()) {
        RepairReportUtf8(bUtf8Type, m_strReport);
        return;
    }
    if (has(CqOutputType::kSectionPerComplaint) || Parameters().IsSwitchOn(VEXA_PARAM_HPI_SECTION_PER_COMPLAINT))
        ItemTree().FillReportItemsPerComplaint();
    else
        ItemTree().FillReportItems();
    Dispatch().DispatchOutputType();
    m_strReport = CqReportEscaping::RestoreDataBrackets(std::move(m_strReport));
    RepairReportUtf8(bUtf8Type, m_strReport);
}

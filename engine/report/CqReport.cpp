// The report object: its life cycle and the building of a report.
#include "report/CqReport.h"

#include <algorithm>

#include "common/TextEscape.h"
#include "kbfiles/CqDataFile.h"
#include "platform/CArchive.h"
#include "platform/StringUtil.h"
#include "report/CqReportKeys.h"
#include "services/CqStatus.h"

IMPLEMENT_SERIAL(CqReport, CObject, CqReport::kVersion)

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
    m_dispatch.ClearMissingWriter();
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
    const std::string type = Parameters().GetOutputType();
    if (Parameters().IsDebugOutputIDs())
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
    ItemTree().CreateReportItems();
    if (Dispatch().DispatchLogWriter())
        return;
    if (vexa::EqualsNoCase(type, "SOAPWare") || Parameters().IsSwitchOn(VEXA_PARAM_HPI_SECTION_PER_COMPLAINT))
        ItemTree().FillReportItemsPerComplaint();
    else
        ItemTree().FillReportItems();
    Dispatch().DispatchOutputType();
    m_strReport = CqReportEscaping::RestoreDataBrackets(std::move(m_strReport));
}

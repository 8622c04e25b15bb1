// The output-type dispatcher: special writers, or the template path with
// the built-in layout, the 27 data-tag processors in their fixed order, the
// report end, HL7 wrapping, Practice Partner markers and the removal of
// tags that nothing expanded.
#include "platform/StringUtil.h"
#include "report/CqReport.h"
#include "report/CqReportKeys.h"
#include "report/CqReportRouting.h"

void CqReport::RunWriter(std::string_view writer)
{
    if (CqReportWriter fn = FindReportWriter(writer))
        fn(*this);
    else
        m_strReport.clear();
}

bool CqReport::DispatchLogWriter()
{
    const CqReportRouteEntry* pRoute = FindReportRoute(GetOutputType());
    if (pRoute == nullptr || pRoute->route != CqReportRoute::Log)
        return false;
    // The log writers are the report's own; the route table names them.
    if (pRoute->writer == "CqReport::WriteLog")
        WriteLog();
    else if (pRoute->writer == "CqReport::WriteLog2")
        WriteLog2();
    else if (pRoute->writer == "CqReport::WriteJsonLog")
        WriteJsonLog();
    else
        RunWriter(pRoute->writer);
    return true;
}

std::string CqReport::GetRtfPatientLine() const
{
    std::string line = m_screeningData.GetPatientFullName(false);
    const COleDateTime dob = m_screeningData.GetPatientBirthDate();
    if (dob.GetStatus() == COleDateTime::valid)
        line += ", " + dob.Format("%m/%d/%Y");
    line += m_screeningData.GetPatientGender().GetGender() == 1 ? ", M" : ", F";
    if (!m_screeningData.GetPatientId().empty())
        line += ", " + m_screeningData.GetPatientId();
    return line;
}

void CqReport::DispatchOutputType()
{
    const std::string type = GetOutputType();
    const CqReportRouteEntry* pRoute = FindReportRoute(type);
    if (pRoute != nullptr && pRoute->route == CqReportRoute::ReplaceTemplate) {
        RunWriter(pRoute->writer);
        return;
    }

    m_strReport = m_template.GetText();
    std::string header = m_template.GetValue(VEXA_FMT_REPORT_BEGIN);
    if (IsOutputType("rtf") || IsRTFColumn())
        header = FillCodePlaceholders(header, EscapeData(GetRtfPatientLine()));

    std::string prefix;
    if (pRoute != nullptr && pRoute->bHiddenTextPrefix) {
        const std::string complaint =
            m_screeningData.GetComplaints().empty() ? std::string() : m_screeningData.GetComplaints().front().GetText();
        prefix = m_template.GetValue(VEXA_FMT_HIDDEN_TEXT_BEGIN) + EscapeData(complaint);
    }
    if (pRoute != nullptr && pRoute->bNormalizeSeparator)
        m_template.NormalizeCodeSeparator();

    if (pRoute != nullptr && pRoute->route == CqReportRoute::BeforeLayout) {
        RunWriter(pRoute->writer);
        return;
    }

    m_strReport = header + prefix + m_strReport;
    ExpandScreeningAll();

    if (pRoute != nullptr && pRoute->route == CqReportRoute::AfterLayout) {
        RunWriter(pRoute->writer);
        return;
    }

    // The identity tags of the first ten processors stay for the A4 RTF
    // type and are removed with the other unexpanded tags at the end.
    if (!IsOutputType("A4RTF")) {
        ProcessScreeningDateTags();
        ProcessPatientPayConsentTags();
        ProcessProviderNameTags();
        ProcessProviderLocationTags();
        ProcessEmployerNameTags();
        ProcessPatientNameTags();
        ProcessPatientDobTags();
        ProcessPatientIdTags();
        ProcessPatientGenderTags();
        ProcessPatientSsnTags();
    }
    WriteHealthStrengthsChart();
    ProcessHistorianTags();
    ProcessCarePlanTags();
    ProcessHealthRiskAssessmentTags();
    ProcessChiefComplaintTags();
    ProcessSpecialStatusTags();
    ProcessReasonForVisitTags();
    ReplaceCategoryTags();
    ProcessScalesTags();
    ProcessSkippedQuestionsTags();
    ProcessQuestionsAnswersTags();
    ProcessPatientAdditionalCommentsTags();
    ProcessICD9CMTags();
    ProcessPatientSignatureTags();
    ProcessCompletedByPatientTags();
    AppendSessionProperties();
    ProcessHtmlSearchFormTags();

    m_strReport += m_template.GetValue(VEXA_FMT_REPORT_END);

    if (pRoute != nullptr && !pRoute->wrapper.empty()) {
        // The wrapper reads the narrative with its tags taken out.
        m_strReport = RemoveUnresolvedTags(m_strReport);
        RunWriter(pRoute->wrapper);
    }
    if (m_bPP8xTXT || m_bPP8xRTF || m_bPPNarrative)
        ResolvePracticePartnerMarkers();
    m_strReport = RemoveUnresolvedTags(m_strReport);
    // After the tags are gone, so that the page parses.
    if (IsHTMLCSS())
        PostProcessHtml();
}

void CqReport::ResolvePracticePartnerMarkers()
{
    const std::string begin2 = m_template.GetValue(VEXA_FMT_REPORT_BEGIN_2);
    const std::string end2 = m_template.GetValue(VEXA_FMT_REPORT_END_2);
    const std::string p10 = m_template.GetValue(VEXA_FMT_POS_PARAGRAPH_10_BEGIN);
    const std::string p9e = m_template.GetValue(VEXA_FMT_POS_PARAGRAPH_9_END);
    bool bEmptyPmh = false;
    for (;;) {
        int32_t n = vexa::Replace(m_strReport, m_strRTF2Start + m_strRTF2Stop, "");
        n += vexa::Replace(m_strReport, m_strRTF2Start, begin2);
        n += vexa::Replace(m_strReport, m_strRTF2Stop, end2);
        const int32_t nPmh = vexa::Replace(m_strReport, m_strPMHStart + m_strPMHStop, "");
        bEmptyPmh = bEmptyPmh || nPmh > 0;
        if (n + nPmh == 0)
            break;
    }
    if (bEmptyPmh)
        return;
    const std::string date = m_screeningData.GetStartTime().Format("%m/%d/%Y");
    const size_t start = m_strReport.find(m_strPMHStart);
    if (start != std::string::npos) {
        std::string heading;
        if (m_bPP8xRTF && m_bPP8xEM)
            heading = p10 + ".K: Past Medical History" + p10 +
                      "\x86"
                      "P1\x87";
        else if (m_bPP8xRTF)
            heading = p10 + ".K: Past Medical History" + p9e + date;
        else
            heading = "\n\n.K: Past Medical History\n" + date;
        m_strReport.replace(start, m_strPMHStart.size(), heading);
    }
    const size_t stop = m_strReport.find(m_strPMHStop);
    if (stop != std::string::npos)
        m_strReport.replace(stop, m_strPMHStop.size(), m_bPP8xRTF ? p10 + ".end" : std::string("\n.end"));
}

// The output-type dispatcher: special writers, or the template path with
// the built-in layout, the 27 data-tag processors in their fixed order, the
// report end, HL7 wrapping, Practice Partner markers and the removal of
// tags that nothing expanded.
#include "platform/StringUtil.h"
#include "report/CqReport.h"
#include "report/CqReportKeys.h"
#include "report/CqReportRouting.h"

void CqReportDispatch::RunWriter(const CqReportWriter& writer)
{
    if (writer) {
        writer(m_report);
    } else {
        m_report.m_strReport.clear();
        m_strMissingWriter = m_report.Parameters().GetOutputType();
    }
}

bool CqReportDispatch::DispatchLogWriter()
{
    const CqOutputType* pType = m_report.Parameters().GetOutputTypeDescriptor();
    if (pType == nullptr || pType->route != CqReportRoute::Log)
        return false;
    RunWriter(pType->writer);
    return true;
}

std::string CqReportDispatch::GetRtfPatientLine() const
{
    std::string line = m_report.ScreeningData().People().GetPatientFullName(false);
    const COleDateTime dob = m_report.ScreeningData().People().GetPatientBirthDate();
    if (dob.GetStatus() == COleDateTime::valid)
        line += ", " + dob.Format("%m/%d/%Y");
    line += m_report.ScreeningData().People().GetPatientGender().GetGender() == 1 ? ", M" : ", F";
    if (!m_report.ScreeningData().People().GetPatientId().empty())
        line += ", " + m_report.ScreeningData().People().GetPatientId();
    return line;
}

void CqReportDispatch::DispatchOutputType()
{
    const CqOutputType* pType = m_report.Parameters().GetOutputTypeDescriptor();
    const CqReportRoute route = pType != nullptr ? pType->route : CqReportRoute::TemplatePath;
    if (route == CqReportRoute::ReplaceTemplate) {
        RunWriter(pType->writer);
        return;
    }

    m_report.m_strReport = m_report.m_template.GetText();
    std::string header = m_report.m_template.GetValue(VEXA_FMT_REPORT_BEGIN);
    // The footer of some RTF types names the patient on every page.
    if (m_report.Parameters().HasTypeFlag(CqOutputType::kPatientLineInHeader))
        header = FillCodePlaceholders(header, m_report.Escaping().EscapeData(GetRtfPatientLine()));

    std::string prefix;
    if (m_report.Parameters().HasTypeFlag(CqOutputType::kHiddenTextPrefix)) {
        const std::string complaint = m_report.ScreeningData().GetComplaints().empty()
                                          ? std::string()
                                          : m_report.ScreeningData().GetComplaints().front().GetText();
        prefix = m_report.m_template.GetValue(VEXA_FMT_HIDDEN_TEXT_BEGIN) + m_report.Escaping().EscapeData(complaint);
    }
    if (m_report.Parameters().HasTypeFlag(CqOutputType::kNormalizeCodeSeparator))
        m_report.m_template.NormalizeCodeSeparator();

    if (route == CqReportRoute::BeforeLayout) {
        RunWriter(pType->writer);
        return;
    }

    m_report.m_strReport = header + prefix + m_report.m_strReport;
    m_report.Layouts().ExpandScreeningAll();

    if (route == CqReportRoute::AfterLayout) {
        RunWriter(pType->writer);
        return;
    }

    // The identity tags of the first ten processors stay for a type that
    // keeps them (A4 RTF) and are removed with the other unexpanded tags at
    // the end.
    if (!m_report.Parameters().HasTypeFlag(CqOutputType::kKeepIdentityTags)) {
        m_report.Tags().ProcessScreeningDateTags();
        m_report.PatientSections().ProcessPatientPayConsentTags();
        m_report.PatientSections().ProcessProviderNameTags();
        m_report.PatientSections().ProcessProviderLocationTags();
        m_report.PatientSections().ProcessEmployerNameTags();
        m_report.PatientSections().ProcessPatientNameTags();
        m_report.PatientSections().ProcessPatientDobTags();
        m_report.PatientSections().ProcessPatientIdTags();
        m_report.PatientSections().ProcessPatientGenderTags();
        m_report.PatientSections().ProcessPatientSsnTags();
    }
    m_report.Tags().WriteHealthStrengthsChart();
    m_report.PatientSections().ProcessHistorianTags();
    m_report.RiskSections().ProcessCarePlanTags();
    m_report.RiskSections().ProcessHealthRiskAssessmentTags();
    m_report.PatientSections().ProcessChiefComplaintTags();
    m_report.Tags().ProcessSpecialStatusTags();
    m_report.PatientSections().ProcessReasonForVisitTags();
    m_report.Sections().ReplaceCategoryTags();
    m_report.ScaleSections().ProcessScalesTags();
    m_report.Tags().ProcessSkippedQuestionsTags();
    m_report.Lists().ProcessQuestionsAnswersTags();
    m_report.PatientSections().ProcessPatientAdditionalCommentsTags();
    m_report.Lists().ProcessICD9CMTags();
    m_report.PatientSections().ProcessPatientSignatureTags();
    m_report.PatientSections().ProcessCompletedByPatientTags();
    m_report.PatientSections().AppendSessionProperties();
    m_report.SearchForm().ProcessHtmlSearchFormTags();

    m_report.m_strReport += m_report.m_template.GetValue(VEXA_FMT_REPORT_END);

    if (route == CqReportRoute::Wrapped) {
        // The wrapper reads the narrative with its tags taken out. Its
        // message holds the patient's data as typed, so no tag is looked for
        // in it: a name holding "<%{" and "%>" stays in its field.
        m_report.m_strReport = CqReportEscaping::RemoveUnresolvedTags(m_report.m_strReport);
        RunWriter(pType->writer);
        return;
    }
    if (m_report.m_bPP8xTXT || m_report.m_bPP8xRTF || m_report.m_bPPNarrative)
        ResolvePracticePartnerMarkers();
    m_report.m_strReport = CqReportEscaping::RemoveUnresolvedTags(m_report.m_strReport);
    // After the tags are gone, so that the page parses.
    if (m_report.Parameters().IsHTMLCSS())
        m_report.HtmlPost().PostProcessHtml();
}

void CqReportDispatch::ResolvePracticePartnerMarkers()
{
    const std::string begin2 = m_report.m_template.GetValue(VEXA_FMT_REPORT_BEGIN_2);
    const std::string end2 = m_report.m_template.GetValue(VEXA_FMT_REPORT_END_2);
    const std::string p10 = m_report.m_template.GetValue(VEXA_FMT_POS_PARAGRAPH_10_BEGIN);
    const std::string p9e = m_report.m_template.GetValue(VEXA_FMT_POS_PARAGRAPH_9_END);
    bool bEmptyPmh = false;
    for (;;) {
        int32_t n = vexa::Replace(m_report.m_strReport, m_report.m_strRTF2Start + m_report.m_strRTF2Stop, "");
        n += vexa::Replace(m_report.m_strReport, m_report.m_strRTF2Start, begin2);
        n += vexa::Replace(m_report.m_strReport, m_report.m_strRTF2Stop, end2);
        const int32_t nPmh = vexa::Replace(m_report.m_strReport, m_report.m_strPMHStart + m_report.m_strPMHStop, "");
        bEmptyPmh = bEmptyPmh || nPmh > 0;
        if (n + nPmh == 0)
            break;
    }
    if (bEmptyPmh)
        return;
    const std::string date = m_report.ScreeningData().Encounter().GetStartTime().Format("%m/%d/%Y");
    const size_t start = m_report.m_strReport.find(m_report.m_strPMHStart);
    if (start != std::string::npos) {
        std::string heading;
        if (m_report.m_bPP8xRTF && m_report.m_bPP8xEM)
            heading = p10 + ".K: Past Medical History" + p10 +
                      "\x86"
                      "P1\x87";
        else if (m_report.m_bPP8xRTF)
            heading = p10 + ".K: Past Medical History" + p9e + date;
        else
            heading = "\n\n.K: Past Medical History\n" + date;
        m_report.m_strReport.replace(start, m_report.m_strPMHStart.size(), heading);
    }
    const size_t stop = m_report.m_strReport.find(m_report.m_strPMHStop);
    if (stop != std::string::npos)
        m_report.m_strReport.replace(stop, m_report.m_strPMHStop.size(),
                                     m_report.m_bPP8xRTF ? p10 + ".end" : std::string("\n.end"));
}

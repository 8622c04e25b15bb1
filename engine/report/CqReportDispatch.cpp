// The output-type dispatcher: special writers, or the template path with
// the built-in layout, the 27 data-tag processors in their fixed order, the
// report end, HL7 wrapping, Practice Partner markers and the removal of
// tags that nothing expanded.
#include "platform/StringUtil.h"
#include "report/CqReport.h"
#include "report/CqReportParts.h"
#include "report/CqReportKeys.h"
#include "report/CqReportRouting.h"

void CqReportDispatch::RunWriter(const CqReportWriter& writer, std::string& text)
{
    if (writer) {
        writer(m_report);
    } else {
        text.clear();
        m_strMissingWriter = m_parts.ctx.Parameters().GetOutputType();
    }
}

bool CqReportDispatch::DispatchLogWriter(std::string& text)
{
    const CqOutputType* pType = m_parts.ctx.Parameters().GetOutputTypeDescriptor();
    if (pType == nullptr || pType->route != CqReportRoute::Log)
        return false;
    RunWriter(pType->writer, text);
    return true;
}

std::string CqReportDispatch::GetRtfPatientLine() const
{
    std::string line = m_parts.ctx.Screening().People().GetPatientFullName(false);
    const COleDateTime dob = m_parts.ctx.Screening().People().GetPatientBirthDate();
    if (dob.GetStatus() == COleDateTime::valid)
        line += ", " + dob.Format("%m/%d/%Y");
    line += m_parts.ctx.Screening().People().GetPatientGender().GetGender() == 1 ? ", M" : ", F";
    if (!m_parts.ctx.Screening().People().GetPatientId().empty())
        line += ", " + m_parts.ctx.Screening().People().GetPatientId();
    return line;
}

void CqReportDispatch::DispatchOutputType(std::string& text)
{
    const CqOutputType* pType = m_parts.ctx.Parameters().GetOutputTypeDescriptor();
    const CqReportRoute route = pType != nullptr ? pType->route : CqReportRoute::TemplatePath;
    if (route == CqReportRoute::ReplaceTemplate) {
        RunWriter(pType->writer, text);
        return;
    }

    text = m_parts.ctx.Template().GetText();
    // A writer before the layout takes the template text as it stands: no
    // header or prefix is made for it.
    if (route == CqReportRoute::BeforeLayout) {
        RunWriter(pType->writer, text);
        return;
    }
    std::string header = m_parts.ctx.Template().GetValue(VEXA_FMT_REPORT_BEGIN);
    // The footer of some RTF types names the patient on every page.
    if (m_parts.ctx.Parameters().HasTypeFlag(CqOutputType::kPatientLineInHeader))
        header = FillCodePlaceholders(header, m_parts.escaping.EscapeData(GetRtfPatientLine()));

    std::string prefix;
    if (m_parts.ctx.Parameters().HasTypeFlag(CqOutputType::kHiddenTextPrefix)) {
        const std::string complaint = m_parts.ctx.Screening().GetComplaints().empty()
                                          ? std::string()
                                          : m_parts.ctx.Screening().GetComplaints().front().GetText();
        prefix = m_parts.ctx.Template().GetValue(VEXA_FMT_HIDDEN_TEXT_BEGIN) + m_parts.escaping.EscapeData(complaint);
    }
    // The code separator was normalized for the route when the context was
    // built.

    text = header + prefix + text;
    m_parts.layouts.ExpandScreeningAll(text);

    if (route == CqReportRoute::AfterLayout) {
        RunWriter(pType->writer, text);
        return;
    }

    // The identity tags of the first ten processors stay for a type that
    // keeps them (A4 RTF) and are removed with the other unexpanded tags at
    // the end.
    if (!m_parts.ctx.Parameters().HasTypeFlag(CqOutputType::kKeepIdentityTags)) {
        m_parts.tags.ProcessScreeningDateTags(text);
        m_parts.patientSections.ProcessPatientPayConsentTags(text);
        m_parts.patientSections.ProcessProviderNameTags(text);
        m_parts.patientSections.ProcessProviderLocationTags(text);
        m_parts.patientSections.ProcessEmployerNameTags(text);
        m_parts.patientSections.ProcessPatientNameTags(text);
        m_parts.patientSections.ProcessPatientDobTags(text);
        m_parts.patientSections.ProcessPatientIdTags(text);
        m_parts.patientSections.ProcessPatientGenderTags(text);
        m_parts.patientSections.ProcessPatientSsnTags(text);
    }
    // A type's own data tag (the health-strengths chart, whose page belongs
    // to the output formats and whose filling to the forms layer) is
    // written by the tag writer of its descriptor.
    if (pType != nullptr && pType->tagWriter)
        pType->tagWriter(m_report);
    m_parts.patientSections.ProcessHistorianTags(text);
    m_parts.riskSections.ProcessCarePlanTags(text);
    m_parts.riskSections.ProcessHealthRiskAssessmentTags(text);
    m_parts.patientSections.ProcessChiefComplaintTags(text);
    m_parts.tags.ProcessSpecialStatusTags(text);
    m_parts.patientSections.ProcessReasonForVisitTags(text);
    m_parts.sections.ReplaceCategoryTags(text);
    m_parts.scaleSections.ProcessScalesTags(text);
    m_parts.tags.ProcessSkippedQuestionsTags(text);
    m_parts.lists.ProcessQuestionsAnswersTags(text);
    m_parts.patientSections.ProcessPatientAdditionalCommentsTags(text);
    m_parts.lists.ProcessICD9CMTags(text);
    m_parts.patientSections.ProcessPatientSignatureTags(text);
    m_parts.patientSections.ProcessCompletedByPatientTags(text);
    m_parts.patientSections.AppendSessionProperties(text);
    m_parts.searchForm.ProcessHtmlSearchFormTags(text);

    text += m_parts.ctx.Template().GetValue(VEXA_FMT_REPORT_END);

    if (route == CqReportRoute::Wrapped) {
        // The wrapper reads the narrative with its tags taken out. Its
        // message holds the patient's data as typed, so no tag is looked for
        // in it: a name holding "<%{" and "%>" stays in its field.
        text = CqReportEscaping::RemoveUnresolvedTags(text);
        RunWriter(pType->writer, text);
        return;
    }
    if (m_parts.ctx.Flags().bPP8xTXT || m_parts.ctx.Flags().bPP8xRTF || m_parts.ctx.Flags().bPPNarrative)
        ResolvePracticePartnerMarkers(text);
    text = CqReportEscaping::RemoveUnresolvedTags(text);
    // After the tags are gone, so that the page parses.
    if (m_parts.ctx.Parameters().IsHTMLCSS())
        m_parts.htmlPost.PostProcessHtml(text);
}

void CqReportDispatch::ResolvePracticePartnerMarkers(std::string& text) const
{
    const std::string begin2 = m_parts.ctx.Template().GetValue(VEXA_FMT_REPORT_BEGIN_2);
    const std::string end2 = m_parts.ctx.Template().GetValue(VEXA_FMT_REPORT_END_2);
    const std::string p10 = m_parts.ctx.Template().GetValue(VEXA_FMT_POS_PARAGRAPH_10_BEGIN);
    const std::string p9e = m_parts.ctx.Template().GetValue(VEXA_FMT_POS_PARAGRAPH_9_END);
    bool bEmptyPmh = false;
    for (;;) {
        int32_t n = vexa::Replace(text, CqReportLayouts::kRTF2Start + CqReportLayouts::kRTF2Stop, "");
        n += vexa::Replace(text, CqReportLayouts::kRTF2Start, begin2);
        n += vexa::Replace(text, CqReportLayouts::kRTF2Stop, end2);
        const int32_t nPmh = vexa::Replace(text, CqReportLayouts::kPMHStart + CqReportLayouts::kPMHStop, "");
        bEmptyPmh = bEmptyPmh || nPmh > 0;
        if (n + nPmh == 0)
            break;
    }
    if (bEmptyPmh)
        return;
    const std::string date = m_parts.ctx.Screening().Encounter().GetStartTime().Format("%m/%d/%Y");
    const size_t start = text.find(CqReportLayouts::kPMHStart);
    if (start != std::string::npos) {
        std::string heading;
        if (m_parts.ctx.Flags().bPP8xRTF && m_parts.ctx.Flags().bPP8xEM)
            heading = p10 + ".K: Past Medical History" + p10 +
                      "\x86"
                      "P1\x87";
        else if (m_parts.ctx.Flags().bPP8xRTF)
            heading = p10 + ".K: Past Medical History" + p9e + date;
        else
            heading = "\n\n.K: Past Medical History\n" + date;
        text.replace(start, CqReportLayouts::kPMHStart.size(), heading);
    }
    const size_t stop = text.find(CqReportLayouts::kPMHStop);
    if (stop != std::string::npos)
        text.replace(stop, CqReportLayouts::kPMHStop.size(),
                     m_parts.ctx.Flags().bPP8xRTF ? p10 + ".end" : std::string("\n.end"));
}

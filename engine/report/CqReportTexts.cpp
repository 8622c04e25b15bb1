// The finished section texts the writers read.
#include "report/CqReportTexts.h"

#include "report/CqReportParts.h"

namespace {

// Takes the text by value, so the temporaries the section builders return move straight into
// RestoreDataBrackets.
std::string Finished(std::string text)
{
    return CqReportEscaping::RestoreDataBrackets(std::move(text));
}

// The in-place form, for the out-parameters the builders fill beside their return value.
void Finish(std::string& text)
{
    text = CqReportEscaping::RestoreDataBrackets(std::move(text));
}

}  // namespace

std::string CqReportTexts::ChiefComplaintHeading() const
{
    return Finished(m_parts.patientSections.GetChiefComplaintHeading());
}

std::string CqReportTexts::ChiefComplaintParagraph(bool bWithAge) const
{
    return Finished(m_parts.patientSections.GetChiefComplaintParagraph(bWithAge));
}

std::string CqReportTexts::ChiefComplaintList() const
{
    return Finished(m_parts.patientSections.GetChiefComplaintList());
}

std::string CqReportTexts::HistorianText() const
{
    return Finished(m_parts.findings.GetHistorianText());
}

std::string CqReportTexts::HistorianName(bool bSecondText) const
{
    return Finished(m_parts.findings.GetHistorianName(bSecondText));
}

std::string CqReportTexts::PatientPronoun(bool bPossessive, bool bCapital) const
{
    return Finished(m_parts.findings.GetPatientPronoun(bPossessive, bCapital));
}

std::string CqReportTexts::ObservationText(const std::string& tagName) const
{
    return Finished(m_parts.sections.GetObservationText(tagName));
}

std::string CqReportTexts::ItemHeading(const CqReportItem& item) const
{
    return Finished(m_parts.sections.GetItemHeading(item));
}

// The builder fills rawText first; then both it and the returned paragraph get their data brackets
// restored.
std::string CqReportTexts::PositiveParagraph(const CqReportItem& item, bool bRaw, std::string& rawText,
                                             bool bReturnParagraph) const
{
    std::string paragraph = m_parts.sections.GetPositiveParagraph(item, bRaw, rawText, bReturnParagraph);
    Finish(rawText);
    return Finished(std::move(paragraph));
}

// denied and reported are out-parameters of the builder and are finished in place, just like the
// returned paragraph.
std::string CqReportTexts::NegativeParagraph(const CqReportItem& item, std::string& denied, std::string& reported,
                                             bool bSentence) const
{
    std::string paragraph = m_parts.sections.GetNegativeParagraph(item, denied, reported, bSentence);
    Finish(denied);
    Finish(reported);
    return Finished(std::move(paragraph));
}

void CqReportTexts::FindingTexts(const CqReportItem& item, bool bPositives, bool bDenied, bool bReported,
                                 std::vector<std::string>& texts) const
{
    // Only the texts this builder call appends are finished. Entries already in the vector from
    // earlier calls are left alone, so a second call never restores their brackets twice.
    const size_t first = texts.size();
    m_parts.findings.GetFindingTexts(item, bPositives, bDenied, bReported, texts);
    for (size_t i = first; i < texts.size(); ++i)
        Finish(texts[i]);
}

std::string CqReportTexts::HVCodeText(const CqResultItem& item, int nIdMode) const
{
    return Finished(m_parts.findings.GetHVCodeText(item, nIdMode));
}

std::string CqReportTexts::HVCodeDisplayText(const CqResultItem& item, int nIdMode) const
{
    return Finished(m_parts.findings.GetHVCodeDisplayText(item, nIdMode));
}

// The inclusion checks return a yes or no and carry no text, so they pass straight through to the
// findings builder.
bool CqReportTexts::IsPositiveIncluded(const CqReportItem& item, const CqResultItem& result) const
{
    return m_parts.findings.IsPositiveIncluded(item, result);
}

bool CqReportTexts::IsNegativeIncluded(const CqReportItem& item, const CqResultItem& result) const
{
    return m_parts.findings.IsNegativeIncluded(item, result);
}

// The category is returned as the item tree gives it; there is no text here to finish.
CqQSetCategory CqReportTexts::HPICategory() const
{
    return m_parts.itemTree.GetHPICategory();
}

std::string CqReportTexts::ScalesHeading() const
{
    return Finished(m_parts.scaleSections.GetScalesHeading());
}

void CqReportTexts::ScaleTexts(const CqScale& scale, std::string& name, std::string& description,
                               std::string& reference, std::string& interpretation,
                               std::vector<std::string>& keyLines) const
{
    // Plain texts: the scale sections escape them where they write them.
    m_parts.scaleSections.GetScaleTexts(scale, name, description, reference, interpretation, keyLines);
}

// The builder's pointer is returned as is; the definitions behind it are not finished here.
const CqScaleDefinitionPtrArray* CqReportTexts::ScaleDefinitions() const
{
    return m_parts.structuredLists.GetScaleDefinitions();
}

// The questions, answers and skipped-question texts pass through unchanged, unlike the section
// texts above that go through Finished.
void CqReportTexts::QuestionsAndAnswers(std::vector<std::string>& questions,
                                        std::map<int, std::vector<std::string>>& answers,
                                        std::map<int, std::vector<std::string>>& notSelected) const
{
    m_parts.structuredLists.GetQuestionsAndAnswers(questions, answers, notSelected);
}

void CqReportTexts::SkippedQuestionTexts(std::vector<std::string>& texts) const
{
    m_parts.structuredLists.GetSkippedQuestionTexts(texts);
}

bool CqReportTexts::InsuranceEnrolled() const
{
    return m_parts.structuredLists.GetInsuranceEnrolled();
}

std::string CqReportTexts::InsuranceProvider() const
{
    // The provider text is returned as the structured lists give it, without Finished.
    return m_parts.structuredLists.GetInsuranceProvider();
}

CqMediNotesCode CqReportTexts::FirstComplaintMediNotesCode() const
{
    return m_parts.structuredLists.GetFirstComplaintMediNotesCode();
}

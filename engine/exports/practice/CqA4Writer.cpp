/*
 * Writes the A4 tab-separated record from the practice export data. WriteA4Healthmatics joins the
 * head, which is fixed label-and-value lines, one line per coded complaint and a closing "-" line,
 * with the item lines that WriteItemLine does not filter out. Text values pass through
 * TabSeparatedField, and numbers pass through A4Number.
 */
#include "exports/practice/CqA4Writer.h"

#include "common/TextEscape.h"
#include "platform/StringUtil.h"

namespace {

// Plain decimal text, so a missing code id of -1 is written as "-1".
std::string A4Number(int32_t n)
{
    return vexa::FormatInt(n);
}

}  // namespace

std::string CqA4Writer::WriteHead() const
{
    const CqPracticeExportData& d = m_data;
    // The order of this table is the order of the head lines. The screening time is split into
    // separate two-digit parts, for example a month of "03".
    const std::pair<const char*, std::string> lines[] = {
        {"First name", d.firstName},
        {"Middle name", d.middleName},
        {"Last name", d.lastName},
        {"DOB month", A4Number(d.nBirthMonth)},
        {"DOB day", A4Number(d.nBirthDay)},
        {"DOB year", A4Number(d.nBirthYear)},
        {"Gender", d.GenderLetter()},
        {"Patient ID", d.patientId},
        {"Screening date month", d.startTime.Format("%m")},
        {"Screening date day", d.startTime.Format("%d")},
        {"Screening date year", d.startTime.Format("%Y")},
        {"Screening date hour", d.startTime.Format("%H")},
        {"Screening date minute", d.startTime.Format("%M")},
        {"Screening date second", d.startTime.Format("%S")},
        {"Provider name", d.providerName},
        {"Provider ID", d.providerId},
        {"Provider location", d.providerLocation},
    };
    std::string head;
    for (const auto& [label, value] : lines)
        head += std::string(label) + '\t' + vexa::TabSeparatedField(value) + '\n';
    // i is the complaint's position in the full list, placeholders included, so for the list
    // [none, X] X is written with index 1.
    for (size_t i = 0; i < d.complaintCodes.size(); ++i) {
        const CqA4ComplaintCode& code = d.complaintCodes[i];
        // The placeholder stands for no code; its position still counts.
        if (code.IsNone())
            continue;
        head += "A4 Complaint Code\t" + A4Number(static_cast<int32_t>(i)) + '\t' + A4Number(code.GetComplaintId()) +
                '\t' + vexa::TabSeparatedField(code.GetCode()) + '\n';
    }
    return head + "-\n";
}

std::string CqA4Writer::WriteItemLine(const CqPracticeFinding& f) const
{
    // An item is written only when its positive or its negative side is included in the report.
    if (!f.bNegativeIncluded && !f.bPositiveIncluded)
        return {};
    const CqA4ComplaintCode& c = f.a4Complaint;
    const CqA4DetailCode& detail = f.a4Detail;
    // An id of -1 means the complaint or the detail has no A4 code.
    if (c.GetComplaintId() == -1 || detail.GetDetailId() == -1)
        return {};
    // An item is skipped when its complaint id, detail GetId and A4 HV code id are all 1 and no
    // answer is flagged.
    if (c.GetComplaintId() == 1 && detail.GetId() == 1 && f.nA4HVCodeId == 1 && f.flaggedAnswerText.empty())
        return {};
    // Both forms give four columns: the second and third numbers with their texts, or the
    // complaint id and code with the second number and text.
    const bool bLevel3 = c.HasSecondAndThirdNumbers();
    std::string line = bLevel3
                           ? A4Number(c.GetSecondNumber()) + '\t' + vexa::TabSeparatedField(c.GetSecondText()) + '\t' +
                                 A4Number(c.GetThirdNumber()) + '\t' + vexa::TabSeparatedField(c.GetThirdText())
                           : A4Number(c.GetComplaintId()) + '\t' + vexa::TabSeparatedField(c.GetCode()) + '\t' +
                                 A4Number(c.GetSecondNumber()) + '\t' + vexa::TabSeparatedField(c.GetSecondText());
    // This adds four columns, for eight in all; with OutputQA the five question-and-answer columns
    // make thirteen.
    line += '\t' + A4Number(detail.GetDetailId()) + '\t' + vexa::TabSeparatedField(detail.GetDetailText()) + '\t' +
            vexa::TabSeparatedField(f.a4HVDoctorText) + '\t' + vexa::TabSeparatedField(f.flaggedAnswerText);
    if (m_data.bA4OutputQA)
        line += '\t' + A4Number(f.nQSetId) + '\t' + A4Number(f.nQuestionId) + '\t' +
                vexa::TabSeparatedField(f.questionText) + '\t' + A4Number(f.nAnswerId) + '\t' +
                vexa::TabSeparatedField(f.answerText);
    return line + '\n';
}

std::string CqA4Writer::WriteA4Healthmatics() const
{
    std::string text = WriteHead();
    // Skipped items return empty strings, so they add nothing.
    for (const CqPracticeFinding& f : m_data.findings)
        text += WriteItemLine(f);
    return text;
}

/*
 * Writes the HV-code exports from the practice export data: a demographics line of eleven
 * tab-separated fields, and one line for each finding that has a reportable status and HV text.
 */
#include "exports/practice/CqHVCodeWriter.h"

#include "common/TextEscape.h"
#include "platform/StringUtil.h"

std::string CqHVCodeWriter::WriteHVCodesDemographics() const
{
    const CqPracticeExportData& d = m_data;
    // Zero-padded; month 3, day 7, year 1985 gives "03/07/1985".
    const std::string dob = vexa::Format("%02ld/%02ld/%04ld", static_cast<long>(d.nBirthMonth),
                                         static_cast<long>(d.nBirthDay), static_cast<long>(d.nBirthYear));
    const std::string fields[] = {d.patientGuid,
                                  d.firstName,
                                  d.middleName,
                                  d.lastName,
                                  dob,
                                  d.GenderLetter(),
                                  d.patientId,
                                  d.startTime.Format("%m/%d/%Y"),
                                  d.providerName,
                                  d.providerId,
                                  d.providerLocation};
    std::string line;
    for (const std::string& field : fields) {
        // A tab goes before every field except the first, giving ten tabs and no line end.
        if (&field != &fields[0])
            line += '\t';
        line += vexa::TabSeparatedField(field);
    }
    return line;
}

std::string CqHVCodeWriter::WriteHVCodesResults() const
{
    std::string text;
    for (const CqPracticeFinding& f : m_data.findings) {
        const char* status = nullptr;
        // Positive is checked first, so a finding with more than one flag gets the first status
        // whose include flag is also set.
        if (f.bPositive && f.bPositiveIncluded)
            status = "Positive";
        else if (f.bNegativeDenied && f.bNegativeIncluded)
            status = "NegativeDenied";
        else if (f.bNegativeReported && f.bNegativeIncluded)
            status = "NegativeReported";
        // Findings with no status or with empty HV text are left out.
        if (status == nullptr || f.hvCodeText.empty())
            continue;
        // Each line has five columns: the patient GUID, the HV code id, its text, the status and
        // the category title.
        text += vexa::TabSeparatedField(m_data.patientGuid) + '\t' + vexa::FormatInt(f.nHVCodeId) + '\t' +
                vexa::TabSeparatedField(f.hvCodeText) + '\t' + status + '\t' +
                vexa::TabSeparatedField(f.categoryTitle) + '\n';
    }
    return text;
}

/*
 * Checks the typed login entry, searches a registration folder for that patient's messages, and
 * keeps the found records with one of them on display. ValidateEntry comes first and yields the
 * trimmed name and the date that Search takes. SetFound then hands the results to the model, and
 * ViewNext and ViewPrevious move through them; each of these refreshes the shown fields through
 * Show. PatientFromRecord turns the chosen record into the interview's patient.
 */
#include "station/admin/CxAuthorizeLoginHL7Folder.h"

#include "platform/StringUtil.h"
#include "station/admin/CxHL7FileManager.h"
#include "station/app/CxOptions.h"
#include "station/interview/CxPatientValidator.h"

namespace {

// Builds a failed check that names the field to focus and gives the message's number and text; bOk
// stays false.
CxLoginEntryCheck LoginEntryFailure(CxLoginEntryCheck::Field field, int32_t nId, const char* text)
{
    CxLoginEntryCheck check;
    check.field = field;
    check.nMessageId = nId;
    check.strMessage = text;
    return check;
}

// MSH-7 as YYYYMMDD[HHMM[SS]]; invalid when it holds no date.
COleDateTime RegistrationTime(const CxHL7Message& message)
{
    const std::string text = message.GetField("MSH.7");
    // Reads count characters starting at first as a number, so "20240305143000" gives 2024, 3, 5,
    // 14, 30 and 0.
    auto part = [&text](int32_t first, int32_t count) { return vexa::ToInt32(vexa::Mid(text, first, count)); };
    COleDateTime time;
    if (text.size() < 8)
        time.SetDate(0, 0, 0);
    else
        time.SetDateTime(part(0, 4), part(4, 2), part(6, 2), part(8, 2), part(10, 2), part(12, 2));
    return time;
}

}  // namespace

CxLoginEntryCheck CxAuthorizeLoginHL7Folder::ValidateEntry(const std::string& lastName, const std::string& month,
                                                           const std::string& day, const std::string& year,
                                                           const COleDateTime& now)
{
    const std::string last = vexa::Trim(lastName);
    if (last.empty())
        return LoginEntryFailure(CxLoginEntryCheck::fieldLastName, 131, "Please enter a name.");
    const int nMonth = ParseMonthText(month);
    // An empty month and a month that ParseMonthText cannot read (0) get the same refusal.
    if (vexa::Trim(month).empty() || nMonth == 0)
        return LoginEntryFailure(CxLoginEntryCheck::fieldMonth, 132,
                                 "The Month is not valid or is missing. Please enter a number from 1 to 12.");
    const int32_t nDay = vexa::ToInt32(day);
    if (vexa::Trim(day).empty() || nDay < 1 || nDay > 31)
        return LoginEntryFailure(CxLoginEntryCheck::fieldDay, 133,
                                 "The Day is not valid or is missing. Please enter a number from 1 to 31.");
    const int32_t nYear = vexa::ToInt32(year);
    // Years before 1870 are refused. There is no upper bound here; the future-date check below
    // covers late dates.
    if (vexa::Trim(year).empty() || nYear < 1870)
        return LoginEntryFailure(CxLoginEntryCheck::fieldYear, 134,
                                 "The Year is not valid or is missing. Please enter the correct year.");
    COleDateTime dob;
    // The date is refused when SetDate fails or when the day does not read back as typed, as with
    // month 2 and day 30. The error goes on the year field.
    if (dob.SetDate(nYear, nMonth, nDay) != 0 || dob.GetDay() != nDay)
        return LoginEntryFailure(
            CxLoginEntryCheck::fieldYear, 135,
            "The date of birth is not valid. This is usually caused by an incorrect number being entered. For "
            "example, entering '13' for the Month would cause this error. Also, entering '2' for the Month and '30' "
            "for the Day could cause this.");
    if (dob > now)
        return LoginEntryFailure(CxLoginEntryCheck::fieldYear, 179,
                                 "The date of birth is in the future.\n\nPlease re-enter the date.");
    // A passing check carries the trimmed name and the date of birth for the search.
    CxLoginEntryCheck check;
    check.bOk = true;
    check.strLastName = last;
    check.dob = dob;
    return check;
}

std::vector<CxHL7Message> CxAuthorizeLoginHL7Folder::Search(const std::string& folder, const std::string& lastName,
                                                            const COleDateTime& dob, int32_t maxAgeHours,
                                                            const COleDateTime& now,
                                                            std::vector<std::string>* pReadErrors)
{
    CxHL7FileManager manager;
    manager.SetFolder(folder);
    std::vector<CxHL7Message> found;
    manager.FindPatientMessages(lastName, dob, found);
    // Read errors are handed out before the age filter, so they are reported even when the filter
    // drops every message.
    if (pReadErrors != nullptr)
        *pReadErrors = manager.GetReadErrors();
    // A limit of zero or below returns every match unfiltered.
    if (maxAgeHours <= 0)
        return found;
    // With now at 10:00 and a 24-hour limit, oldest is 10:00 the day before; a message stamped
    // exactly at that moment is still kept.
    const COleDateTime oldest = now - COleDateTimeSpan(0, maxAgeHours, 0, 0);
    std::vector<CxHL7Message> recent;
    // Messages are moved out of found, which is not used afterwards.
    for (CxHL7Message& message : found) {
        const COleDateTime time = RegistrationTime(message);
        // A registration without a readable time cannot show its age.
        if (time.GetStatus() == COleDateTime::valid && time >= oldest)
            recent.push_back(std::move(message));
    }
    return recent;
}

std::vector<CxHL7Message> CxAuthorizeLoginHL7Folder::Search(const CxOptions& options, const std::string& lastName,
                                                            const COleDateTime& dob, const COleDateTime& now,
                                                            std::vector<std::string>* pReadErrors)
{
    return Search(options.GetLoginAuthorizeHL7Folder(), lastName, dob, options.GetLoginAuthorizeMaxAgeHours(), now,
                  pReadErrors);
}

void CxAuthorizeLoginHL7Folder::SetFound(std::vector<CxHL7Message> found)
{
    m_arrFound = std::move(found);
    // With an empty list HasRecord is false, whatever m_nCurrent holds.
    if (m_arrFound.empty())
        return;  // the fields keep what an earlier search showed
    m_nCurrent = 0;
    Show();
}

void CxAuthorizeLoginHL7Folder::ViewNext()
{
    // At the last record the index stays where it is, and Show still runs.
    if (m_nCurrent + 1 < static_cast<int32_t>(m_arrFound.size()))
        ++m_nCurrent;
    Show();
}

void CxAuthorizeLoginHL7Folder::ViewPrevious()
{
    if (m_nCurrent > 0)
        --m_nCurrent;
    Show();
}

void CxAuthorizeLoginHL7Folder::Show()
{
    // The fields are cleared first, so without a record all four stay empty.
    m_display = Display();
    if (!HasRecord())
        return;
    const CxHL7Message& record = CurrentRecord();
    m_display.strPatientID = record.GetPatientID();
    m_display.strName = record.GetFullName();
    m_display.strGender = record.GetGenderText();
    const COleDateTime dob = record.GetDateOfBirth();
    // Dates are shown as month/day/year, for example 03/05/2024.
    m_display.strDOB = dob.GetStatus() == COleDateTime::valid
                           ? vexa::Format("%02d/%02d/%04d", dob.GetMonth(), dob.GetDay(), dob.GetYear())
                           : "Invalid DateTime";
}

CxPatient CxAuthorizeLoginHL7Folder::PatientFromRecord(const CxHL7Message& record)
{
    CxPatient patient;
    patient.SetSSN(record.GetSSN());
    const std::string first = record.GetFirstName(), middle = record.GetMiddleName(), last = record.GetLastName();
    // When the record has no name parts, the full name goes into the last-name slot.
    if (!first.empty() || !middle.empty() || !last.empty())
        patient.SetName(first, middle, last);
    else
        patient.SetName("", "", record.GetFullName());
    patient.SetPatientID(record.GetPatientID());
    const CxHL7DateParts parts(record.GetDateOfBirth());
    patient.SetDateOfBirth(parts.nYear, parts.nMonth, parts.nDay);
    // Any record that is not male is given 2.
    patient.SetGender(record.IsMale() ? 1 : 2);
    return patient;
}

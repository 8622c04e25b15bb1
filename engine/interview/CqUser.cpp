/*
 * Holds one patient's identity, birth date, body measures and de-identification choice, and
 * converts them to and from the API record and an archive. SetFromUserInfo validates a record
 * before taking any field and derives the age in days from the clock. The age getters work from
 * the birth date and the current clock, and fall back on the stored day count when no birth year
 * is set. Storing can swap names and the social security number for placeholders; reading goes
 * through a copy.
 */
#include "interview/CqUser.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

#include "platform/CArchive.h"
#include "platform/Clock.h"
#include "services/CqStatus.h"
#include "platform/Exceptions.h"
#include "platform/OleDateTime.h"
#include "platform/StringUtil.h"
#include "interview/VexaRecordText.h"
#include "services/CqRecordCheck.h"

IMPLEMENT_SERIAL(CqUser, CObject, CqUser::kSchema)

namespace {

// Completed days between two times, rounded to the nearest second first.
int32_t WholeDays(const COleDateTime& from, const COleDateTime& to)
{
    // Adding half a second before truncating turns 3 days less 0.2 s into 3 days, not 2; a
    // negative span is rounded toward zero the same way.
    double days = (to - from).GetTotalDays();
    days += (days < 0 ? -0.5 : 0.5) / 86400.0;
    return static_cast<int32_t>(std::trunc(days));
}

bool ParseInt32Decimal(std::string_view token, int32_t& out)
{
    // Decimal only: "08" is eight, not a malformed octal number.
    if (!token.empty() && token.front() == '+')
        token.remove_prefix(1);
    // One leading plus was dropped above; a second one, as in "++5", fails here, as does an empty
    // token.
    if (token.empty() || token.front() == '+')
        return false;
    int32_t value = 0;
    // from_chars must consume the whole token, so "12kg" fails instead of giving 12.
    auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), value, 10);
    if (ec != std::errc() || end != token.data() + token.size())
        return false;
    out = value;
    return true;
}

bool ParseDoubleDecimal(std::string_view token, double& out)
{
    if (!token.empty() && token.front() == '+')
        token.remove_prefix(1);
    if (token.empty() || token.front() == '+')
        return false;
    double value = 0.0;
    // Fixed format takes no exponent, so "1e3" stops at the 'e' and fails the whole-token test.
    auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), value, std::chars_format::fixed);
    if (ec != std::errc() || end != token.data() + token.size() || !std::isfinite(value))
        return false;
    // Values outside the 32-bit integer range are refused: "3000000000" leaves the member
    // unchanged.
    if (value > 2147483647.0 || value < -2147483648.0)
        return false;
    out = value;
    return true;
}

template <class Parse, class T>
void SetFromFirstNumber(const std::string& text, Parse parse, T& member)
{
    // Tokens are tried in order and the first that parses wins, so "about 180 lbs" sets 180; if
    // none parses, the member keeps its value.
    for (const std::string& token : vexa::Tokenize(vexa::Trim(text), " ")) {
        T value{};
        if (parse(token, value)) {
            member = value;
            return;
        }
    }
}

int32_t MonthLimit(int32_t month)
{
    // February allows 29 whatever the year; ValidateUserInfo later rejects 29 February of a common
    // year through its date check.
    switch (month) {
    case 2:
        return 29;
    case 4:
    case 6:
    case 9:
    case 11:
        return 30;
    default:
        return 31;
    }
}

}  // namespace

CqUser::CqUser()
{
    Clear(true);
}

CqUser::CqUser(const CqUser& other) : CObject(), CqPatientAttributes()
{
    // No GUID is created here, since Copy overwrites it straight away.
    Clear(false);
    Copy(other);
}

CqUser& CqUser::operator=(const CqUser& other)
{
    // Copy takes every field, the GUID and de-identification flag included.
    if (this != &other)
        Copy(other);
    return *this;
}

CqUser::~CqUser() = default;

void CqUser::Clear(bool bNewGuid)
{
    m_strPatientName.clear();
    m_strFirstName.clear();
    m_strMiddleName.clear();
    m_strLastName.clear();
    m_strPatientId.clear();
    m_strSSN.clear();
    m_gender.Clear();
    // Defaults are male gender, user type 2, an all-zero unset birth date and no measures.
    m_gender.SetGender(CqGender::genderMale);
    m_lUserType = 2;
    m_lDOBMonth = m_lDOBDay = m_lDOBYear = 0;
    m_lAgeDays = 0;
    m_bDOBSet = false;
    m_bDeidentifyOnWrite = false;
    m_lWeight = 0;
    m_dHeightFeet = m_dHeightInches = 0.0;
    if (bNewGuid)
        m_guid.Create();
}

void CqUser::Copy(const CqUser& other)
{
    m_strPatientName = other.m_strPatientName;
    m_strFirstName = other.m_strFirstName;
    m_strMiddleName = other.m_strMiddleName;
    m_strLastName = other.m_strLastName;
    m_strPatientId = other.m_strPatientId;
    m_gender = other.m_gender;
    m_lUserType = other.m_lUserType;
    m_lDOBMonth = other.m_lDOBMonth;
    m_lDOBDay = other.m_lDOBDay;
    m_lDOBYear = other.m_lDOBYear;
    m_lAgeDays = other.m_lAgeDays;
    m_bDOBSet = other.m_bDOBSet;
    m_guid = other.m_guid;
    m_strSSN = other.m_strSSN;
    m_bDeidentifyOnWrite = other.m_bDeidentifyOnWrite;
    m_lWeight = other.m_lWeight;
    m_dHeightFeet = other.m_dHeightFeet;
    m_dHeightInches = other.m_dHeightInches;
}

bool CqUser::ValidateUserInfo(const QUserInfo* pInfo, CqStatus& status)
{
    // CheckRecord sets the status for a null record or a wrong size; each later check stops at the
    // first bad field with that field's own error.
    if (!CheckRecord(pInfo, VEXA_ERC_USER_INFO_NULL, VEXA_ERC_USER_INFO_SIZE, status))
        return false;
    if (pInfo->nGender != 1 && pInfo->nGender != 2) {
        status.SetErc(VEXA_ERC_USER_GENDER);
        return false;
    }
    if (pInfo->nUserType != 1 && pInfo->nUserType != 2) {
        status.SetErc(VEXA_ERC_USER_TYPE);
        return false;
    }
    if (pInfo->nMonthOfBirth < 1 || pInfo->nMonthOfBirth > 12) {
        status.SetErc(VEXA_ERC_USER_BIRTH_MONTH);
        return false;
    }
    // Casting to unsigned turns a negative day into a huge value, so the upper bound rejects it
    // too.
    const auto day = static_cast<uint32_t>(pInfo->nDayOfBirth);
    if (day < 1 || day > static_cast<uint32_t>(MonthLimit(pInfo->nMonthOfBirth))) {
        status.SetErc(VEXA_ERC_USER_BIRTH_DAY);
        return false;
    }
    const COleDateTime now = vexa::CurrentClock().Now();
    // With an invalid clock reading the upper bound is -1, so every year of zero or more fails.
    const int32_t currentYear = now.GetStatus() == COleDateTime::valid ? now.GetYear() : -1;
    if (pInfo->nYearOfBirth < kFirstYear || pInfo->nYearOfBirth > currentYear) {
        status.SetErc(VEXA_ERC_USER_BIRTH_YEAR);
        return false;
    }
    // 29 February of a common year passes the field checks but is no date.
    if (COleDateTime(pInfo->nYearOfBirth, pInfo->nMonthOfBirth, pInfo->nDayOfBirth, 0, 0, 0).GetStatus() !=
        COleDateTime::valid) {
        status.SetErc(VEXA_ERC_USER_BIRTH_DATE);
        return false;
    }
    return true;
}

bool CqUser::SetFromUserInfo(const QUserInfo* pInfo, CqStatus& status)
{
    if (!ValidateUserInfo(pInfo, status))
        return false;
    // Names and id are trimmed; gender 2 becomes female and 1 becomes male, as validated above.
    m_strPatientName = vexa::Trim(VexaRecordText(pInfo->szPatientName));
    m_strFirstName = vexa::Trim(VexaRecordText(pInfo->szFirstName));
    m_strMiddleName = vexa::Trim(VexaRecordText(pInfo->szMiddleName));
    m_strLastName = vexa::Trim(VexaRecordText(pInfo->szLastName));
    m_strPatientId = vexa::Trim(VexaRecordText(pInfo->szPatientId));
    m_gender.Clear();
    m_gender.SetGender(pInfo->nGender == 2 ? CqGender::genderFemale : CqGender::genderMale);
    m_lUserType = pInfo->nUserType;
    m_lDOBMonth = pInfo->nMonthOfBirth;
    m_lDOBDay = pInfo->nDayOfBirth;
    m_lDOBYear = pInfo->nYearOfBirth;
    const COleDateTime birth(m_lDOBYear, m_lDOBMonth, m_lDOBDay, 0, 0, 0);
    // The age in days runs from midnight of the birth date to now, rounded as WholeDays does.
    m_lAgeDays = WholeDays(birth, vexa::CurrentClock().Now());
    m_bDOBSet = true;
    return true;
}

bool CqUser::CopyToUserInfo(QUserInfo* pInfo, CqStatus& status) const
{
    if (!CheckRecord(pInfo, VEXA_ERC_USER_INFO_NULL, VEXA_ERC_USER_INFO_SIZE, status))
        return false;
    // The record is zeroed first, so unused text bytes are empty, and cbSize is set again to this
    // build's record size.
    std::memset(pInfo, 0, sizeof *pInfo);
    pInfo->cbSize = static_cast<int32_t>(sizeof(QUserInfo));
    vexa::CopyToField(pInfo->szPatientName, sizeof pInfo->szPatientName, m_strPatientName);
    vexa::CopyToField(pInfo->szFirstName, sizeof pInfo->szFirstName, m_strFirstName);
    vexa::CopyToField(pInfo->szMiddleName, sizeof pInfo->szMiddleName, m_strMiddleName);
    vexa::CopyToField(pInfo->szLastName, sizeof pInfo->szLastName, m_strLastName);
    vexa::CopyToField(pInfo->szPatientId, sizeof pInfo->szPatientId, m_strPatientId);
    pInfo->nGender = m_gender.GetGender() == CqGender::genderMale ? 1 : 2;
    pInfo->nUserType = m_lUserType;
    pInfo->nMonthOfBirth = m_lDOBMonth;
    pInfo->nDayOfBirth = m_lDOBDay;
    pInfo->nYearOfBirth = m_lDOBYear;
    return true;
}

std::string CqUser::GetName(bool bComposite) const
{
    if (!bComposite)
        return m_strPatientName;
    // The composite form is last, first and middle joined by '^', with empty parts skipped: an
    // empty middle gives "Last^First", and only a first name gives "First".
    std::string name = m_strLastName;
    for (const std::string* part : {&m_strFirstName, &m_strMiddleName}) {
        if (part->empty())
            continue;
        if (!name.empty())
            name += "^";
        name += *part;
    }
    return name;
}

void CqUser::GetDateOfBirth(int32_t* pMonth, int32_t* pDay, int32_t* pYear) const
{
    if (pMonth)
        *pMonth = m_lDOBMonth;
    if (pDay)
        *pDay = m_lDOBDay;
    if (pYear)
        *pYear = m_lDOBYear;
}

int32_t CqUser::GetAgeYears() const
{
    // Without a birth year the stored day count is used, so 800 days gives 2 years.
    if (m_lDOBYear == 0)
        return m_lAgeDays / 365;
    return GetAgeYearsAt(vexa::CurrentClock().Now());
}

int32_t CqUser::GetAgeYearsAt(const COleDateTime& now) const
{
    if (m_lDOBYear == 0)
        return m_lAgeDays / 365;
    if (now.GetStatus() != COleDateTime::valid)
        return m_lAgeDays / 365;
    // A birth year read from screening data can be any 32-bit value.
    int64_t years = int64_t{now.GetYear()} - m_lDOBYear;
    // The count drops by one before this year's birthday: born on the 15th of month 6 and asked on
    // the 10th of month 6 twenty-four years later gives 23.
    if (now.GetMonth() < m_lDOBMonth || (now.GetMonth() == m_lDOBMonth && now.GetDay() < m_lDOBDay))
        --years;
    return vexa::SaturateToInt32(years);
}

int32_t CqUser::GetAgeMonths() const
{
    const COleDateTime now = vexa::CurrentClock().Now();
    const bool bValid = now.GetStatus() == COleDateTime::valid;
    const int32_t year = bValid ? now.GetYear() : -1;
    const int32_t month = bValid ? now.GetMonth() : -1;
    // Counts calendar months only and ignores the day: born on the 28th of month 1 and asked on
    // the 1st of month 3 of the same year gives 2.
    return vexa::SaturateToInt32((int64_t{year} - m_lDOBYear) * 12 + month - m_lDOBMonth);
}

int32_t CqUser::GetCompletedAgeMonths() const
{
    if (!m_bDOBSet)
        return 0;
    return GetCompletedAgeMonthsAt(vexa::CurrentClock().Now());
}

int32_t CqUser::GetCompletedAgeMonthsAt(const COleDateTime& now) const
{
    if (!m_bDOBSet || now.GetStatus() != COleDateTime::valid)
        return 0;
    // Unlike GetAgeMonths, a month is taken off before the birth day: born on the 20th of month 1
    // and asked on the 5th of month 3 gives 1. A time before birth gives 0.
    int64_t months = (int64_t{now.GetYear()} - m_lDOBYear) * 12 + now.GetMonth() - m_lDOBMonth;
    if (now.GetDay() < m_lDOBDay)
        --months;
    return months < 0 ? 0 : vexa::SaturateToInt32(months);
}

int32_t CqUser::GetAgeDaysNow() const
{
    // Birth is taken at 01:00 here rather than midnight, so the count steps up one hour later each
    // day than the one SetFromUserInfo stores.
    const COleDateTime birth(m_lDOBYear, m_lDOBMonth, m_lDOBDay, 1, 0, 0);
    return WholeDays(birth, vexa::CurrentClock().Now());
}

std::string CqUser::GetAgePhrase() const
{
    const int32_t years = GetAgeYears();
    // Under one year the phrase switches to months, as in "8 month old".
    if (years > 0)
        return vexa::Format("%d year old", years);
    return vexa::Format("%d month old", GetAgeMonths());
}

std::string CqUser::GetAgeText() const
{
    const int32_t years = GetAgeYears();
    if (years > 0)
        return vexa::Format(years == 1 ? "%d year" : "%d years", years);
    const int32_t months = GetAgeMonths();
    return vexa::Format(months == 1 ? "%d month" : "%d months", months);
}

std::string CqUser::GetHpiIntro(int32_t* pnEdit) const
{
    std::string text;
    const int32_t years = GetAgeYears();
    if (years > 0) {
        text = vexa::Format("This %d year old", years);
    } else {
        const int32_t months = GetAgeMonths();
        text = vexa::Format(months == 1 ? "This %d month old" : "This %d months old", months);
    }
    text += m_gender.GetGender() == CqGender::genderMale ? " male." : " female.";
    if (pnEdit)
        *pnEdit = 5;
    return text;
}

double CqUser::GetBMI() const
{
    // Height is counted in inches, feet times 12 plus inches. The index is weight over height
    // squared times 703, so 150 and 70 inches give about 21.5. No weight, or a height under one
    // inch, gives 0.
    const double height = m_dHeightFeet * 12.0 + m_dHeightInches;
    if (m_lWeight <= 0 || height < 1.0)
        return 0.0;
    return m_lWeight / (height * height) * 703.0;
}

void CqUser::SetWeight(const std::string& text)
{
    SetFromFirstNumber(text, ParseInt32Decimal, m_lWeight);
}

void CqUser::SetHeightFeet(const std::string& text)
{
    SetFromFirstNumber(text, ParseDoubleDecimal, m_dHeightFeet);
}

void CqUser::SetHeightInches(const std::string& text)
{
    SetFromFirstNumber(text, ParseDoubleDecimal, m_dHeightInches);
}

void CqUser::SetSSN(const std::string& text)
{
    std::string ssn;
    // Only spaces and hyphens are dropped, so "12-34 56" becomes "123456"; any other character
    // stays.
    for (char ch : text)
        if (ch != ' ' && ch != '-')
            ssn += ch;
    m_strSSN = ssn;
}

void CqUser::SetDeidentifiedNames()
{
    m_strPatientName.clear();
    // The placeholder first name follows the gender; the name, id and social security number are
    // emptied.
    m_strFirstName = m_gender.GetGender() == CqGender::genderMale ? "John" : "Jane";
    m_strMiddleName.clear();
    m_strLastName = "User";
    m_strPatientId.clear();
    m_strSSN.clear();
}

void CqUser::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        SerializeFields(ar);
        return;
    }
    // Into a copy first: a damaged stream must not leave half a patient.
    CqUser read(*this);
    read.SerializeFields(ar);
    // The de-identify flag is not in the stream and keeps the value it had before the read.
    const bool bDeidentify = m_bDeidentifyOnWrite;
    Copy(read);
    m_bDeidentifyOnWrite = bDeidentify;
}

void CqUser::SerializeFields(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kSchema;
        // De-identified storing writes fixed placeholder strings in place of the name fields and
        // an empty id; the fields in memory stay as they are.
        ar << (m_bDeidentifyOnWrite ? std::string("PatientName") : m_strPatientName);
        CqGender gender(m_gender);
        gender.Serialize(ar);
        ar << m_lUserType << m_lDOBMonth << m_lDOBDay << m_lDOBYear << m_lAgeDays;
        if (m_bDeidentifyOnWrite)
            ar << std::string("FirstName") << std::string("MiddleName") << std::string("LastName") << std::string();
        else
            ar << m_strFirstName << m_strMiddleName << m_strLastName << m_strPatientId;
        CqGUID guid(m_guid);
        guid.Serialize(ar);
        // A de-identified record never carries the social security number.
        ar << (m_bDeidentifyOnWrite ? std::string() : m_strSSN);
        ar << static_cast<uint32_t>(m_bDOBSet ? 1 : 0);
        return;
    }
    uint32_t schema = 0;
    ar >> schema;
    // An unknown schema ends the read at once with the fields as they were, so Serialize then
    // changes nothing.
    if (schema < 1 || schema > kSchema)
        return;
    ar >> m_strPatientName;
    m_gender.Serialize(ar);
    ar >> m_lUserType >> m_lDOBMonth >> m_lDOBDay >> m_lDOBYear >> m_lAgeDays;
    // Each later schema adds fields: 2 adds the names and id, 3 the GUID, 4 the social security
    // number and 5 the birth-date flag. Fields an older stream lacks keep their current values.
    if (schema >= 2)
        ar >> m_strFirstName >> m_strMiddleName >> m_strLastName >> m_strPatientId;
    if (schema >= 3)
        m_guid.Serialize(ar);
    if (schema >= 4)
        ar >> m_strSSN;
    if (schema >= 5) {
        uint32_t bSet = 0;
        ar >> bSet;
        m_bDOBSet = bSet != 0;
    }
}

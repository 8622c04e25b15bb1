#pragma once
// The patient of one interview: identity texts, gender, user type, date of
// birth with the age in days fixed when the date was set, the patient's
// GUID, the social security number and the body measures of the BMI.
#include <cstdint>
#include <string>

#include "platform/CObject.h"
#include "services/CqGUID.h"
#include "model/CqGender.h"
#include "model/CqPatientAttributes.h"
#include "vexa/vexaapi.h"

class CArchive;
class COleDateTime;
class CqStatus;

class CqUser : public CObject, public CqPatientAttributes {
    DECLARE_SERIAL(CqUser)
public:
    static constexpr uint32_t kSchema = 5;
    static constexpr int32_t kFirstYear = 1870;

    // A new patient has a fresh GUID.
    CqUser();
    // A copy keeps the source's GUID.
    CqUser(const CqUser& other);
    CqUser& operator=(const CqUser& other);
    ~CqUser() override;

    void Clear(bool bNewGuid);
    void Copy(const CqUser& other);

    static bool ValidateUserInfo(const QUserInfo* pInfo, CqStatus& status);
    static bool ValidateUserInfoUtf8(const QUserInfo* pInfo, CqStatus& status)
    {
        return ValidateUserInfo(pInfo, status);
    }
    // The caller's record is only read; its text fields are read up to their
    // terminator and never beyond the field.
    bool SetFromUserInfo(const QUserInfo* pInfo, CqStatus& status);
    // Names are UTF-8 in both setters, so both store the same bytes.
    bool SetFromUserInfoUtf8(const QUserInfo* pInfo, CqStatus& status) { return SetFromUserInfo(pInfo, status); }
    bool CopyToUserInfo(QUserInfo* pInfo, CqStatus& status) const;

    const std::string& GetPatientName() const { return m_strPatientName; }
    const std::string& GetFirstName() const { return m_strFirstName; }
    const std::string& GetMiddleName() const { return m_strMiddleName; }
    const std::string& GetLastName() const { return m_strLastName; }
    const std::string& GetPatientId() const { return m_strPatientId; }
    const std::string& GetSSN() const { return m_strSSN; }
    int32_t GetUserType() const { return m_lUserType; }
    // bComposite: "Last^First^Middle" with the empty parts left out.
    std::string GetName(bool bComposite) const;
    std::string GetGuidText() const { return m_guid.GetString(); }
    const CqGUID& GetGuid() const { return m_guid; }
    void GetDateOfBirth(int32_t* pMonth, int32_t* pDay, int32_t* pYear) const;
    bool IsDOBSet() const { return m_bDOBSet; }

    // CqPatientAttributes
    CqGender GetGender() const override { return m_gender; }
    int32_t GetAgeDays() const override { return m_lAgeDays; }

    // Completed calendar years from the date of birth to today (not days /
    // 365, which drifts a day every four years); 0 without a date of birth.
    int32_t GetAgeYears() const;
    // The same as of that local time (one reading serves several ages).
    int32_t GetAgeYearsAt(const COleDateTime& now) const;
    int32_t GetAgeMonths() const;
    // Completed calendar months from the date of birth to today (a month is
    // complete on the day of the month of birth); 0 without a date of birth.
    int32_t GetCompletedAgeMonths() const;
    int32_t GetCompletedAgeMonthsAt(const COleDateTime& now) const;
    // Counted at the moment of the call from the date of birth at 01:00.
    int32_t GetAgeDaysNow() const;
    int32_t GetAgeHours() const { return GetAgeDaysNow() * 24; }
    int32_t GetAgeMinutes() const { return GetAgeDaysNow() * 24 * 60; }
    int32_t GetAgeWeeks() const { return GetAgeDaysNow() / 7; }
    std::string GetAgePhrase() const;
    std::string GetAgeText() const;
    std::string GetHpiIntro(int32_t* pnEdit = nullptr) const;

    double GetBMI() const;
    int32_t GetWeight() const { return m_lWeight; }
    double GetHeightFeet() const { return m_dHeightFeet; }
    double GetHeightInches() const { return m_dHeightInches; }
    // The first blank-separated token that is wholly a decimal number sets
    // the measure; otherwise it keeps its value.
    void SetWeight(const std::string& text);
    void SetHeightFeet(const std::string& text);
    void SetHeightInches(const std::string& text);

    // Stored without blanks and dashes.
    void SetSSN(const std::string& text);
    void SetDeidentifiedNames();
    void SetDeidentifyOnWrite(bool bDeidentify) { m_bDeidentifyOnWrite = bDeidentify; }

    // Writes schema 5; reads 1 to 5 (members an older schema lacks keep
    // their values). An unknown schema stops the read there. A damaged
    // stream leaves the record as it was.
    void Serialize(CArchive& ar) override;

private:
    void SerializeFields(CArchive& ar);

    std::string m_strPatientName;
    std::string m_strFirstName;
    std::string m_strMiddleName;
    std::string m_strLastName;
    std::string m_strPatientId;
    CqGender m_gender;
    int32_t m_lUserType;
    int32_t m_lDOBMonth;
    int32_t m_lDOBDay;
    int32_t m_lDOBYear;
    int32_t m_lAgeDays;
    bool m_bDOBSet;
    CqGUID m_guid;
    std::string m_strSSN;
    bool m_bDeidentifyOnWrite;
    int32_t m_lWeight;
    double m_dHeightFeet;
    double m_dHeightInches;
};

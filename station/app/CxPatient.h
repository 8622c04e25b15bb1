#pragma once
// The patient of one screening: names, patient id, date of birth, gender,
// the screening's date and time and the social security number.
#include <cstdint>
#include <string>

#include "platform/CObject.h"
#include "platform/OleDateTime.h"

struct QUserInfo;

class CxPatient : public CObject {
    DECLARE_SERIAL(CxPatient)
public:
    static constexpr uint32_t kVersion = 2;

    // The screening date is now; the date of birth starts as today.
    CxPatient();
    CxPatient(const CxPatient&) = default;
    CxPatient& operator=(const CxPatient&) = default;

    void SetName(const std::string& first, const std::string& middle, const std::string& last);
    void SetMiddleName(const std::string& middle) { SetName(m_strFirst, middle, m_strLast); }
    const std::string& GetFullName() const { return m_strFullName; }
    const std::string& GetFirstName() const { return m_strFirst; }
    const std::string& GetMiddleName() const { return m_strMiddle; }
    const std::string& GetLastName() const { return m_strLast; }
    void SetPatientID(const std::string& id) { m_strPatientID = id; }
    const std::string& GetPatientID() const { return m_strPatientID; }
    void SetSSN(const std::string& ssn) { m_strSSN = ssn; }
    const std::string& GetSSN() const { return m_strSSN; }
    // 2 gives female; every other value male (1).
    void SetGender(int32_t n) { m_nGender = n == 2 ? 2 : 1; }
    int32_t GetGender() const { return m_nGender; }
    std::string GetGenderText() const { return m_nGender == 2 ? "female" : "male"; }

    void SetDateOfBirth(int32_t year, int32_t month, int32_t day);
    // Parses a date; unchanged when the text is no date.
    void SetDateOfBirthFromText(const std::string& text);
    bool HasDateOfBirth() const { return m_nBirthYear != 0; }
    int32_t GetBirthYear() const { return m_nBirthYear; }
    int32_t GetBirthMonth() const { return m_nBirthMonth; }
    int32_t GetBirthDay() const { return m_nBirthDay; }
    // Invalid when year, month and day form no date.
    COleDateTime GetDateOfBirth() const;

    void SetScreeningDate(const COleDateTime& date, uint16_t milliseconds);
    COleDateTime GetScreeningDate(uint16_t* pMilliseconds = nullptr) const;

    // The engine's record; texts are cut at character boundaries.
    void FillUserInfo(QUserInfo* pInfo) const;

    void Serialize(CArchive& ar) override;

private:
    std::string m_strFullName;
    std::string m_strFirst;
    std::string m_strMiddle;
    std::string m_strLast;
    std::string m_strPatientID;
    int32_t m_nBirthMonth = -1;
    int32_t m_nBirthDay = -1;
    int32_t m_nBirthYear = -1;
    int32_t m_nGender = 1;
    COleDateTime m_dtScreening;
    uint16_t m_wMilliseconds = 0;
    std::string m_strSSN;
};

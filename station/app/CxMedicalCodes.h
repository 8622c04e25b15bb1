#pragma once
// Codes of a finding in several terminologies (a code text and a display
// text each) and the engine's when and who values of a result item.
#include <cstdint>
#include <string>

#include "platform/CObject.h"

class CxMedicalCode : public CObject {
    DECLARE_SERIAL(CxMedicalCode)
public:
    CxMedicalCode() = default;
    CxMedicalCode(const CxMedicalCode&) = default;
    CxMedicalCode& operator=(const CxMedicalCode&) = default;
    virtual std::string GetCode() const { return m_strCode; }
    virtual std::string GetText() const { return m_strText; }
    virtual void Set(const std::string& code, const std::string& text);
    void Serialize(CArchive& ar) override;

private:
    std::string m_strCode;
    std::string m_strText;
};

// The subclasses add their own version word after the base record.
#define VEXA_STATION_MEDICAL_CODE(cls)         \
    class cls : public CxMedicalCode {         \
        DECLARE_SERIAL(cls)                    \
    public:                                    \
        cls() = default;                       \
        cls(const cls&) = default;             \
        cls& operator=(const cls&) = default;  \
        void Serialize(CArchive& ar) override; \
    };

VEXA_STATION_MEDICAL_CODE(CxMedcinCode)
VEXA_STATION_MEDICAL_CODE(CxICD9CMCode)
VEXA_STATION_MEDICAL_CODE(CxHVDoctorCode)
VEXA_STATION_MEDICAL_CODE(CxHVPatientCode)
#undef VEXA_STATION_MEDICAL_CODE

// A coded value: the engine's code with its text.
class CxCodedValue : public CObject {
public:
    int32_t GetCode() const { return m_nCode; }
    const std::string& GetText() const { return m_strText; }
    bool IsCode(int32_t code) const { return m_nCode == code; }
    void Set(int32_t code, const std::string& text)
    {
        m_nCode = code;
        m_strText = text;
    }
    void Serialize(CArchive& ar) override;

protected:
    explicit CxCodedValue(int32_t code) : m_nCode(code) {}
    CxCodedValue(const CxCodedValue&) = default;
    CxCodedValue& operator=(const CxCodedValue&) = default;

private:
    int32_t m_nCode;
    std::string m_strText;
};

class CxWhen : public CxCodedValue {
    DECLARE_SERIAL(CxWhen)
public:
    CxWhen() : CxCodedValue(5) {}
    CxWhen(const CxWhen&) = default;
    CxWhen& operator=(const CxWhen&) = default;
};

class CxWho : public CxCodedValue {
    DECLARE_SERIAL(CxWho)
public:
    CxWho() : CxCodedValue(15) {}
    CxWho(const CxWho&) = default;
    CxWho& operator=(const CxWho&) = default;
};

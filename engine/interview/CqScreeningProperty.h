#pragma once
// The small annotations of a screening: a named value that an answer of
// the knowledge base carries (screening property), and a MedWord of the
// screening with where it came from and how often positive answers carried
// it (screening MedWord).
#include <cstdint>
#include <string>

#include "platform/CObject.h"
#include "terminology/CqMediNotesCode.h"
#include "vexa/vexaapi.h"

class CArchive;
class CqStatus;

class CqScreeningProperty : public CObject {
    DECLARE_SERIAL(CqScreeningProperty)
public:
    static constexpr uint32_t kVersion = 1;

    CqScreeningProperty() = default;
    CqScreeningProperty(std::string name, std::string value, std::string text = {})
        : m_strName(std::move(name)), m_strValue(std::move(value)), m_strText(std::move(text))
    {
    }
    CqScreeningProperty(const CqScreeningProperty& other) : CObject() { Copy(other); }
    virtual CqScreeningProperty& operator=(const CqScreeningProperty& other)
    {
        if (this != &other)
            Copy(other);
        return *this;
    }
    ~CqScreeningProperty() override = default;
    bool operator==(const CqScreeningProperty& other) const;

    void Copy(const CqScreeningProperty& other);
    std::string GetName() const { return m_strName; }
    std::string GetValue() const { return m_strValue; }
    std::string GetText() const { return m_strText; }
    void SetNumbers(int32_t n1, int32_t n2, int32_t n3)
    {
        m_lNumber1 = n1;
        m_lNumber2 = n2;
        m_lNumber3 = n3;
    }

    // 186 null, 187 size not 772; each text cut to 254 bytes without
    // splitting a character.
    bool ToInfo(QScreeningPropertyInfo* pInfo, CqStatus& status) const;

    // Version 1; another stored version reads nothing more.
    void Serialize(CArchive& ar) override;

private:
    int32_t m_lNumber1 = -1;
    int32_t m_lNumber2 = -1;
    int32_t m_lNumber3 = -1;
    std::string m_strName;
    std::string m_strValue;
    std::string m_strText;
};

class CqScreeningMedWord : public CqMedWord {
    DECLARE_SERIAL(CqScreeningMedWord)
public:
    static constexpr uint32_t kOwnVersion = 1;

    CqScreeningMedWord() = default;
    explicit CqScreeningMedWord(const CqMedWord& word) : CqMedWord(word) {}
    CqScreeningMedWord(const CqScreeningMedWord& other) : CqMedWord(other) { CopyOwn(other); }
    CqScreeningMedWord& operator=(const CqScreeningMedWord& other)
    {
        if (this != &other) {
            CqMedWord::Copy(other);
            CopyOwn(other);
        }
        return *this;
    }
    ~CqScreeningMedWord() override = default;
    bool operator==(const CqScreeningMedWord& other) const
    {
        return CqMedWord::operator==(other) && m_bChiefComplaint == other.m_bChiefComplaint &&
               m_bOtherComplaint == other.m_bOtherComplaint && m_nCount == other.m_nCount;
    }

    bool IsChiefComplaint() const { return m_bChiefComplaint; }
    bool IsOtherComplaint() const { return m_bOtherComplaint; }
    bool IsAnswerWord() const { return !m_bChiefComplaint && !m_bOtherComplaint; }
    void SetChiefComplaint(bool b = true) { m_bChiefComplaint = b; }
    void SetOtherComplaint(bool b = true) { m_bOtherComplaint = b; }
    int32_t GetCount() const { return m_nCount; }
    void SetCount(int32_t n) { m_nCount = n; }
    void IncrementCount() { ++m_nCount; }
    // Chief-complaint words first, then other complaints', then answer
    // words by ascending count.
    int Compare(const CqScreeningMedWord& other) const;

    // The MedWord, then version 1, the two flags as bytes and the count.
    void Serialize(CArchive& ar) override;

private:
    void CopyOwn(const CqScreeningMedWord& other)
    {
        m_bChiefComplaint = other.m_bChiefComplaint;
        m_bOtherComplaint = other.m_bOtherComplaint;
        m_nCount = other.m_nCount;
    }

    bool m_bChiefComplaint = false;
    bool m_bOtherComplaint = false;
    int32_t m_nCount = 0;
};

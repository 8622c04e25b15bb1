#pragma once
// A MedWord of a screening with where it came from and how often positive
// answers carried it.
#include <cstdint>

#include "terminology/CqMediNotesCode.h"

class CArchive;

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

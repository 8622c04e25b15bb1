#pragma once
// A ready-made interview offered for a medical speciality, and the list of
// them with the listing texts hosts read.
#include <cstdint>
#include <string>

#include "platform/CObject.h"
#include "model/CqAgeRange.h"
#include "model/CqMedicalSpeciality.h"
#include "model/CqTypedPtrArray.h"
#include "platform/OleDateTime.h"

class CArchive;

class CqSpecialtyInterview : public CObject {
    DECLARE_SERIAL(CqSpecialtyInterview)
public:
    static constexpr uint32_t kVersion = 1;

    CqSpecialtyInterview() = default;
    CqSpecialtyInterview(const CqSpecialtyInterview& other);
    virtual CqSpecialtyInterview& operator=(const CqSpecialtyInterview& other);
    ~CqSpecialtyInterview() override = default;

    void Set(int32_t id, const std::string& strName, const CqMedicalSpeciality& speciality, int32_t idComplaintItem,
             const std::string& strComplaintText, const std::string& strDetailLevelSettings, int32_t nGender,
             const CqAgeRange& ageRange, const CqMedicalSpeciality& sourceSpeciality);

    int32_t GetId() const { return m_id; }
    std::string GetName() const { return m_strName; }
    CqMedicalSpeciality GetSpeciality() const { return m_speciality; }
    CqMedicalSpeciality GetSourceSpeciality() const { return m_sourceSpeciality; }
    bool HasSourceSpeciality() const { return !m_sourceSpeciality.GetAbbreviation().empty(); }
    int32_t GetComplaintItemId() const { return m_idComplaintItem; }
    std::string GetComplaintText() const { return m_strComplaintText; }
    std::string GetDetailLevelSettings() const { return m_strDetailLevelSettings; }
    int32_t GetGender() const { return m_nGender; }
    CqAgeRange GetAgeRange() const { return m_ageRange; }

    bool MatchesSpeciality(const std::string& strAbbreviation) const;
    bool MatchesGender(int32_t nGender) const;
    // Age in days up to the current local time of the engine's clock.
    bool MatchesAge(const COleDateTime& dateOfBirth) const;
    bool Matches(const std::string& strAbbreviation, int32_t nGender, const COleDateTime& dateOfBirth) const;

    // "SPI.<id>.I.<complaint item id>.QS.0"
    std::string GetQueueKey() const;
    // One tab-separated line ending in a line feed, with the reported
    // speciality's texts.
    std::string GetLine(const CqMedicalSpeciality& reported) const;

    // Writes schema 1; any other stored schema fails the read.
    void Serialize(CArchive& ar) override;

private:
    int32_t m_id = -1;
    std::string m_strName;
    CqMedicalSpeciality m_speciality;
    int32_t m_idComplaintItem = -1;
    std::string m_strComplaintText;
    std::string m_strDetailLevelSettings;
    int32_t m_nGender = 3;
    CqAgeRange m_ageRange;
    CqMedicalSpeciality m_sourceSpeciality;
};

// Owned form; reading appends. Keeps the order read.
class CqSpecialtyInterviewPtrArray : public CqTypedPtrArray<CqSpecialtyInterview, false> {
    DECLARE_SERIAL(CqSpecialtyInterviewPtrArray)
public:
    static constexpr uint32_t kVersion = 1;

    using CqTypedPtrArray::FindById;
    // pFound is set to null, then to the first interview with the id;
    // returns its position or -1.
    int32_t FindById(int32_t id, CqSpecialtyInterview*& pFound) const;

    // The listing for a speciality abbreviation, a gender and a date of
    // birth: "1\n" and one line per fitting interview, or empty.
    std::string GetListText(const std::string& strAbbreviation, int32_t nGender, int32_t nYear, int32_t nMonth,
                            int32_t nDay) const;
    // "1\n" and the interview's line; false when no interview has the id.
    bool GetInterviewText(int32_t id, std::string& text) const;

    void Serialize(CArchive& ar) override { SerializeOwnedForm(ar, true); }
};

#pragma once
// A provider's field of medicine, known by its abbreviation, and the list
// of them with the specialty filter text.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/CObject.h"
#include "model/CqTypedPtrArray.h"
#include "vexa/vexaapi.h"

class CArchive;
class CqStatus;

class CqMedicalSpeciality : public CObject {
    DECLARE_SERIAL(CqMedicalSpeciality)
public:
    static constexpr uint32_t kVersion = 2;

    CqMedicalSpeciality() = default;
    CqMedicalSpeciality(const CqMedicalSpeciality& other);
    virtual CqMedicalSpeciality& operator=(const CqMedicalSpeciality& other);
    ~CqMedicalSpeciality() override = default;

    int32_t GetId() const { return m_id; }
    std::string GetAbbreviation() const { return m_strAbbreviation; }
    std::string GetName() const { return m_strName; }
    std::string GetGroup() const { return m_strGroup; }
    void SetAbbreviation(const std::string& s) { m_strAbbreviation = s; }
    void Set(int32_t id, const std::string& strAbbreviation, const std::string& strName, const std::string& strGroup);

    bool ToInfo(QMedicalSpecialityInfo* pInfo, CqStatus& status) const;

    // Writes schema 2; reads schemas 1 and 2, any other fails the read.
    void Serialize(CArchive& ar) override;

private:
    int32_t m_id = -1;
    std::string m_strAbbreviation;
    std::string m_strName;
    std::string m_strGroup;
};

// Owned form; reading appends. No index. Owns the record block it hands out.
class CqMedicalSpecialityPtrArray : public CqTypedPtrArray<CqMedicalSpeciality, false> {
    DECLARE_SERIAL(CqMedicalSpecialityPtrArray)
public:
    static constexpr uint32_t kVersion = 1;

    // The first speciality whose abbreviation equals the text regardless of
    // letter case; null when none.
    CqMedicalSpeciality* FindByAbbreviation(const std::string& text) const;
    // Deletes the target's elements, then appends a new copy of each own one.
    void CopyTo(CqMedicalSpecialityPtrArray& target) const;
    // The block stays valid until FreeInfoArray or destruction.
    bool ToInfoArray(int32_t* pCount, QMedicalSpecialityInfo** ppInfo, CqStatus& status);
    bool FreeInfoArray();
    // The abbreviations joined by " | ".
    std::string GetAbbreviationList() const;
    // Fills the target (which then does not own its elements) with this
    // list's specialities named by the text; names matching none go to
    // pUnmatched when given.
    void ParseAbbreviationList(const std::string& text, CqMedicalSpecialityPtrArray& target,
                               std::vector<std::string>* pUnmatched = nullptr) const;

    void Serialize(CArchive& ar) override { SerializeOwnedForm(ar, true); }

private:
    std::vector<QMedicalSpecialityInfo> m_infoBuffer;
};

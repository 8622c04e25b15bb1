#pragma once
// A gender code as a patient filter (male, female or both) and as the
// patient's own gender.
#include <cstdint>
#include <string>

#include "platform/CObject.h"
#include "model/CqTypedPtrArray.h"

class CqGender : public CObject {
    DECLARE_SERIAL(CqGender)
public:
    static constexpr uint32_t kVersion = 1;

    enum Code : int32_t { genderMale = 1, genderFemale = 2, genderBoth = 3 };

    CqGender();
    CqGender(const CqGender& other);
    CqGender& operator=(const CqGender& other);
    ~CqGender() override = default;

    void Clear();
    void Copy(const CqGender& other);
    // The code follows the id: 2 female, 3 both, any other id male.
    void Set(int32_t id, const std::string& strName);
    void SetMale();
    void SetFemale();
    void SetBoth();
    void SetGender(int32_t lGender) { m_lGender = lGender; }
    void SetId(int32_t id) { m_id = id; }

    int32_t GetId() const { return m_id; }
    int32_t GetGender() const { return m_lGender; }
    // The stored name, or a name made from the code when it is empty.
    std::string GetName() const;
    bool IsMale() const { return m_lGender == genderMale; }
    bool IsEqual(const CqGender& other) const { return m_lGender == other.m_lGender; }
    // Asked of a filter with the patient's gender: equal codes, or a filter
    // for both genders.
    bool Matches(const CqGender& patientGender) const;

    // Version 1 only; any other stored version fails the read.
    void Serialize(CArchive& ar) override;

    int32_t m_id;
    int32_t m_lGender;
    std::string m_strName;
};

// Owned form; reading appends. No index.
class CqGenderPtrArray : public CqTypedPtrArray<CqGender, false> {
    DECLARE_SERIAL(CqGenderPtrArray)
public:
    static constexpr uint32_t kVersion = 1;

    // The first gender whose GetName equals the given name regardless of
    // letter case.
    bool FindByName(const std::string& strName, CqGender*& pGender) const;
    // The first gender with the same code, or null.
    CqGender* FindEqual(const CqGender& gender) const;
    // The first gender with that id; *ppGender is set only when given.
    bool FindById(int32_t id, CqGender** ppGender = nullptr) const;

    void Serialize(CArchive& ar) override { SerializeOwnedForm(ar, true); }
};

#pragma once
// The clinician and place of one interview, with the provider's medical
// specialities; the main speciality is one the knowledge base knows.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/CObject.h"
#include "model/CqMedicalSpeciality.h"
#include "vexa/vexaapi.h"

class CArchive;
class CqStatus;

class CqProvider : public CObject {
    DECLARE_SERIAL(CqProvider)
public:
    static constexpr uint32_t kSchema = 5;

    CqProvider();
    CqProvider(const CqProvider& other);
    virtual CqProvider& operator=(const CqProvider& other);
    ~CqProvider() override;

    void Clear();
    void Copy(const CqProvider& other);

    static bool ValidateProviderInfo(const QProviderInfo* pInfo, CqStatus& status);
    static bool ValidateProviderInfo2(const QProviderInfo2* pInfo, CqStatus& status);
    static bool ValidateProviderInfo3(const QProviderInfo3* pInfo, CqStatus& status);
    // The caller's record is only read, each field up to its terminator and
    // never past its last byte.
    bool SetFromProviderInfo(const QProviderInfo* pInfo, CqStatus& status);
    bool SetFromProviderInfo2(const QProviderInfo2* pInfo, CqStatus& status);
    bool SetFromProviderInfo3(const QProviderInfo3* pInfo, CqStatus& status);
    bool CopyToProviderInfo2(QProviderInfo2* pInfo, CqStatus& status) const;
    bool CopyToProviderInfo3(QProviderInfo3* pInfo, CqStatus& status) const;

    const std::string& GetName() const { return m_strName; }
    const std::string& GetId() const { return m_strId; }
    const std::string& GetLocation() const { return m_strLocation; }
    CqMedicalSpeciality GetMainSpeciality() const { return m_speciality; }
    void SetMainSpeciality(const CqMedicalSpeciality& speciality) { m_speciality = speciality; }
    const std::vector<CqMedicalSpeciality>& GetSpecialities() const { return m_arrSpecialities; }
    void SetName(const std::string& text) { m_strName = text; }
    void SetId(const std::string& text) { m_strId = text; }
    void SetLocation(const std::string& text) { m_strLocation = text; }

    // Writes schema 5; reads 1 to 5, members an older schema lacks keep
    // their values; an unknown schema stops the read there. A damaged stream
    // leaves the record as it was.
    void Serialize(CArchive& ar) override;

private:
    template <class Info>
    void SetTexts(const Info* pInfo);
    void SerializeFields(CArchive& ar);

    std::string m_strName;
    std::string m_strId;
    std::string m_strLocation;
    CqMedicalSpeciality m_speciality;
    std::vector<CqMedicalSpeciality> m_arrSpecialities;
};

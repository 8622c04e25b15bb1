#pragma once
// The three small records that tie a session to its encounter: who it
// belongs to (CqEncounterId), how the client wants it run
// (CqEncounterSettings) and whether it disqualified the patient for an
// e-visit (CqEvisitStatus).
#include <cstdint>
#include <string>

#include "platform/CObject.h"
#include "model/CqQSetNamespace.h"
#include "vexa/vexaapi.h"

class CArchive;
class CqStatus;

class CqEncounterId : public CObject {
    DECLARE_SERIAL(CqEncounterId)
public:
    static constexpr uint32_t kVersion = 1;

    CqEncounterId() = default;
    CqEncounterId(std::string domain, std::string encounterId)
        : m_strDomain(std::move(domain)), m_strEncounterId(std::move(encounterId))
    {
    }
    CqEncounterId(const CqEncounterId& other)
        : CObject(), m_strDomain(other.m_strDomain), m_strEncounterId(other.m_strEncounterId)
    {
    }
    virtual CqEncounterId& operator=(const CqEncounterId& other);
    ~CqEncounterId() override;

    // "domain/id", or the id alone without a domain; lower case.
    std::string GetKeyText() const;
    // Domains and ids each equal regardless of letter case.
    bool operator==(const CqEncounterId& other) const;
    bool operator!=(const CqEncounterId& other) const { return !(*this == other); }

    // Reads the caller's record (never writing into it); texts trimmed.
    bool FromInfo(const QEncounterIdInfo* pInfo, CqStatus& status);
    bool ToInfo(QEncounterIdInfo* pInfo, CqStatus& status) const;
    // The id becomes the text of a new GUID ("{...}", upper case).
    void NewEncounterId();
    void SetDomain(const std::string& domain) { m_strDomain = domain; }
    const std::string& GetDomain() const { return m_strDomain; }
    const std::string& GetEncounterId() const { return m_strEncounterId; }

    // Version word 1 and the two texts; another version reads nothing more.
    void Serialize(CArchive& ar) override;

private:
    std::string m_strDomain;
    std::string m_strEncounterId;
};

class CqEncounterSettings : public CObject {
    DECLARE_SERIAL(CqEncounterSettings)
public:
    static constexpr uint32_t kVersion = 2;
    static constexpr int32_t kDefaultBias = 300;
    static constexpr int32_t kMaxBias = 1440;

    CqEncounterSettings() = default;
    CqEncounterSettings(const CqEncounterSettings& other);
    virtual CqEncounterSettings& operator=(const CqEncounterSettings& other);
    ~CqEncounterSettings() override;

    void Clear();
    void Copy(const CqEncounterSettings& other);

    // A bias outside -1440..1440 is not taken (the object keeps its own).
    bool FromInfo(const QEncounterSettingsInfo* pInfo, CqStatus& status);
    bool ToInfo(QEncounterSettingsInfo* pInfo, CqStatus& status) const;

    bool GetClientSupportsFormQuestions() const { return m_bQuestionFormModeOn; }
    bool GetConvertGridsToGroups() const { return m_bQuestionFormConvertGridsToGroupsOn; }
    int32_t GetPatientTimezoneBias() const { return m_nPatientTimezoneBias; }
    const std::string& GetCulture() const { return m_strCultureName; }
    void SetCulture(const std::string& culture) { m_strCultureName = culture; }
    CqQSetNamespace GetNamespace() const { return m_namespace; }
    void SetNamespace(const CqQSetNamespace& ns) { m_namespace = ns; }
    const std::string& GetText() const { return m_strText; }

    // Version 2: the two flags as bytes, the namespace, the culture name.
    // Reads versions 1 (no culture) and 2. Neither the bias nor the free
    // text is stored.
    void Serialize(CArchive& ar) override;

private:
    bool m_bQuestionFormModeOn = false;
    bool m_bQuestionFormConvertGridsToGroupsOn = false;
    int32_t m_nPatientTimezoneBias = kDefaultBias;
    std::string m_strCultureName;
    CqQSetNamespace m_namespace;
    std::string m_strText;
};

class CqEvisitStatus : public CObject {
    DECLARE_SERIAL(CqEvisitStatus)
public:
    enum : int32_t { statusNone = 0, statusAdministrative = 1, statusClinical = 2 };

    CqEvisitStatus() = default;
    CqEvisitStatus(const CqEvisitStatus& other) : CObject(), m_nStatus(other.m_nStatus), m_nReason(other.m_nReason) {}
    virtual CqEvisitStatus& operator=(const CqEvisitStatus& other);
    ~CqEvisitStatus() override;

    bool ToInfo(QEvisitStatusInfo* pInfo, CqStatus& status) const;
    std::string GetText() const;
    int32_t GetStatus() const { return m_nStatus; }
    int32_t GetReason() const { return m_nReason; }
    void SetStatus(int32_t nStatus) { m_nStatus = nStatus; }
    void SetReason(int32_t nReason) { m_nReason = nReason; }
    void Clear() { m_nStatus = m_nReason = 0; }

    // Never stored: writes and reads nothing.
    void Serialize(CArchive& ar) override;

private:
    int32_t m_nStatus = 0;
    int32_t m_nReason = 0;
};

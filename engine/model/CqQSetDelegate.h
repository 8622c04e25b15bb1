#pragma once
// A delegate is a named slot that one question set declares and that other
// question sets implement for a namespace, a culture and a kind of client.
// Both records are built from the sets' delegate configuration when the
// engine starts; they are not part of a question set's stored form.
#include <cstdint>
#include <string>

#include "platform/CObject.h"

class CqEncounterAttributes;

class CqQSetDelegateDeclaration : public CObject {
    DECLARE_SERIAL(CqQSetDelegateDeclaration)
public:
    static constexpr uint32_t kVersion = 1;

    CqQSetDelegateDeclaration() = default;
    explicit CqQSetDelegateDeclaration(std::string strName);
    CqQSetDelegateDeclaration(const CqQSetDelegateDeclaration& other);
    ~CqQSetDelegateDeclaration() override;
    virtual CqQSetDelegateDeclaration& operator=(const CqQSetDelegateDeclaration& other);

    void Clear() { m_strName.clear(); }
    std::string GetName() const { return m_strName; }
    bool IsEmpty() const { return m_strName.empty(); }

    // Unknown stored versions fail with CArchiveException(badSchema).
    void Serialize(CArchive& ar) override;

private:
    std::string m_strName;
};

class CqQSetDelegateImplementation : public CObject {
    DECLARE_SERIAL(CqQSetDelegateImplementation)
public:
    static constexpr uint32_t kVersion = 1;
    // The culture that an implementation without a culture stands for.
    static constexpr const char* kDefaultCulture = "en-US";

    CqQSetDelegateImplementation() = default;
    CqQSetDelegateImplementation(std::string strName, bool bForms, std::string strCulture, std::string strNamespace,
                                 int32_t idQSet);
    CqQSetDelegateImplementation(const CqQSetDelegateImplementation& other);
    ~CqQSetDelegateImplementation() override;
    virtual CqQSetDelegateImplementation& operator=(const CqQSetDelegateImplementation& other);

    void Copy(const CqQSetDelegateImplementation& other);
    void Clear();

    std::string GetName() const { return m_strName; }
    bool GetForms() const { return m_bForms; }
    std::string GetCulture() const { return m_strCulture; }
    std::string GetNamespace() const { return m_strNamespace; }
    int32_t GetQSetId() const { return m_idQSet; }

    // All comparisons are exact and case-sensitive.
    bool MatchesForms(bool bForms) const { return bForms == m_bForms; }
    bool MatchesNamespace(const std::string& strNamespace) const { return m_strNamespace == strNamespace; }
    bool HasNoNamespace() const { return m_strNamespace.empty(); }
    bool MatchesCulture(const std::string& strCulture) const { return m_strCulture == strCulture; }
    bool IsDefaultCulture() const { return m_strCulture.empty() || m_strCulture == kDefaultCulture; }
    bool Matches(bool bForms, const std::string& strNamespace, const std::string& strCulture) const;
    // The strict test: same kind of client, same or default-equivalent
    // culture, and exactly the encounter's joined namespace.
    bool MatchesEncounter(const CqEncounterAttributes& settings) const;

    // The question-set id is not stored (the linking step knows it).
    // Unknown stored versions fail with CArchiveException(badSchema).
    void Serialize(CArchive& ar) override;

private:
    std::string m_strName;
    bool m_bForms = false;
    std::string m_strCulture;
    std::string m_strNamespace;
    int32_t m_idQSet = 0;
};

#pragma once
// The customer context of an encounter: up to seven name parts, such as a
// customer followed by its sites. Delegation compares the joined form,
// redirection the single parts.
#include <cstdint>
#include <string>

#include "platform/CObject.h"

class CqQSetNamespace : public CObject {
    DECLARE_SERIAL(CqQSetNamespace)
public:
    static constexpr uint32_t kVersion = 1;
    static constexpr int kPartCount = 7;

    CqQSetNamespace() = default;
    CqQSetNamespace(std::string strPart1, std::string strPart2 = {}, std::string strPart3 = {},
                    std::string strPart4 = {}, std::string strPart5 = {}, std::string strPart6 = {},
                    std::string strPart7 = {});
    CqQSetNamespace(const CqQSetNamespace& other);
    ~CqQSetNamespace() override;
    virtual CqQSetNamespace& operator=(const CqQSetNamespace& other);

    void Copy(const CqQSetNamespace& other);
    void Clear();

    std::string GetPart1() const { return m_strPart1; }
    std::string GetPart2() const { return m_strPart2; }
    std::string GetPart3() const { return m_strPart3; }
    std::string GetPart4() const { return m_strPart4; }
    std::string GetPart5() const { return m_strPart5; }
    std::string GetPart6() const { return m_strPart6; }
    std::string GetPart7() const { return m_strPart7; }
    // Part 0 to 6; empty outside that range.
    const std::string& GetPart(int nIndex) const;
    // Part 0 to 6; nothing outside that range.
    void SetPart(int nIndex, const std::string& strPart);

    bool IsEmpty() const;
    // The non-empty parts joined with "." (part 1 always leads, even empty).
    std::string GetJoined() const;
    // The joined form with the legacy customer names replaced; for the
    // narrative and vendor exports only.
    std::string GetNamespace() const;

    // Unknown stored versions fail with CArchiveException(badSchema); a
    // failed read leaves the namespace as it was.
    void Serialize(CArchive& ar) override;

private:
    std::string* PartPtr(int nIndex);

    std::string m_strPart1;
    std::string m_strPart2;
    std::string m_strPart3;
    std::string m_strPart4;
    std::string m_strPart5;
    std::string m_strPart6;
    std::string m_strPart7;
};

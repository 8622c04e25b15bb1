#pragma once
// The patient's employer: a name only.
#include <cstdint>
#include <string>

#include "platform/CObject.h"

class CArchive;

class CqEmployer : public CObject {
    DECLARE_SERIAL(CqEmployer)
public:
    static constexpr uint32_t kSchema = 1;

    CqEmployer() = default;
    CqEmployer(const CqEmployer& other) : CObject(), m_strName(other.m_strName) {}
    virtual CqEmployer& operator=(const CqEmployer& other);
    ~CqEmployer() override;

    void Clear() { m_strName.clear(); }
    void Copy(const CqEmployer& other) { m_strName = other.m_strName; }
    const std::string& GetName() const { return m_strName; }
    void SetName(const std::string& name) { m_strName = name; }

    // Schema word 1, then the name; another schema word reads nothing more.
    void Serialize(CArchive& ar) override;

private:
    std::string m_strName;
};

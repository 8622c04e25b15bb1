#pragma once
// One provider of the practice: name, provider id, speciality abbreviation
// and speciality.
#include <string>

#include "platform/CObject.h"

class CxProviderEntry : public CObject {
    DECLARE_SERIAL(CxProviderEntry)
public:
    CxProviderEntry() = default;
    CxProviderEntry(const CxProviderEntry&) = default;
    CxProviderEntry& operator=(const CxProviderEntry&) = default;
    bool operator==(const CxProviderEntry& o) const
    {
        return m_strName == o.m_strName && m_strID == o.m_strID &&
               m_strSpecialityAbbreviation == o.m_strSpecialityAbbreviation && m_strSpeciality == o.m_strSpeciality;
    }
    // Screening files embed the record: version 1, then the four texts.
    void Serialize(CArchive& ar) override;

    std::string m_strName;
    std::string m_strID;
    std::string m_strSpecialityAbbreviation;
    std::string m_strSpeciality;
};

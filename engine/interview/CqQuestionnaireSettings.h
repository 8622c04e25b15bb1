#pragma once
// Settings a caller may append to a complaint-lookup request, as a JSON
// object or as a query part; the engine keeps the culture name.
#include <string>

#include "platform/CObject.h"

class CqQuestionnaireSettings : public CObject {
    DECLARE_DYNCREATE(CqQuestionnaireSettings)
public:
    CqQuestionnaireSettings() = default;
    CqQuestionnaireSettings(const CqQuestionnaireSettings& other) : CObject(), m_strCultureName(other.m_strCultureName)
    {
    }
    virtual CqQuestionnaireSettings& operator=(const CqQuestionnaireSettings& other);
    ~CqQuestionnaireSettings() override;

    // The request without its settings part. Sets the culture name from
    // {"Settings":{"CultureName":...}} or, while none is set yet, from a
    // "?culturename=..." query part; never clears it.
    std::string ParseRequest(const std::string& request);

    const std::string& GetCultureName() const { return m_strCultureName; }
    void SetCultureName(const std::string& name) { m_strCultureName = name; }

private:
    std::string m_strCultureName;
};

#pragma once
// A locale by its Windows locale id, with its default 8-bit code page; the
// Language menu shows each interview language by its name.
#include <cstdint>
#include <string>

#include "common/CxLanguage.h"
#include "platform/CObject.h"

class CxLocaleInfo : public CObject {
    DECLARE_SERIAL(CxLocaleInfo)
public:
    CxLocaleInfo();
    explicit CxLocaleInfo(const CxLanguage& language);
    CxLocaleInfo(const CxLocaleInfo&) = default;
    CxLocaleInfo& operator=(const CxLocaleInfo&) = default;
    uint32_t GetLocaleId() const { return m_lcid; }
    int32_t GetCodePage() const { return m_nCodePage; }
    std::string GetDisplayName() const;
    // Version 2 and the locale id; the code page is not stored.
    void Serialize(CArchive& ar) override;

private:
    uint32_t m_lcid;
    int32_t m_nCodePage = 0;
};

class CxVexaSession;
class CxOptions;
class CxCVLError;

// The Language menu's choice: the session takes the language, and only a
// language the engine accepted becomes the station's language in the
// options. False (options unchanged) when the engine refused it.
bool ChooseInterviewLanguage(CxVexaSession& session, CxOptions& options, const CxLanguage& language, CxCVLError& err);

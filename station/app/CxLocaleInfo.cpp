/*
 * Builds locale records from the station's languages, picking each one's 8-bit code page, and
 * archives only the locale id. The free function applies a language chosen in the menu to the
 * session and, once the engine accepted it, to the options.
 */
#include "station/app/CxLocaleInfo.h"

#include "platform/CArchive.h"
#include "station/app/CxOptions.h"
#include "station/app/CxVexaSession.h"

IMPLEMENT_SERIAL(CxLocaleInfo, CObject, 2)

CxLocaleInfo::CxLocaleInfo() : m_lcid(CxLanguage::GetUserDefaultLangId()) {}

CxLocaleInfo::CxLocaleInfo(const CxLanguage& language) : m_lcid(language.GetLangId())
{
    // Central European languages use code page 1250, the others of the
    // station's languages 1252.
    switch (language.GetLangId() & 0x3FF) {
    case 0x05:  // Czech
    case 0x15:  // Polish
    case 0x0E:  // Hungarian
    case 0x1B:  // Slovak
    case 0x24:  // Slovenian
        m_nCodePage = 1250;
        break;
    default:
        // A language with no name gets code page 0.
        m_nCodePage = language.GetLanguageName().empty() ? 0 : 1252;
        break;
    }
}

std::string CxLocaleInfo::GetDisplayName() const
{
    // Only the low 16 bits of the locale id go to CxLanguage.
    return CxLanguage(static_cast<uint16_t>(m_lcid & 0xFFFF)).GetLanguageName();
}

void CxLocaleInfo::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << uint32_t{2} << m_lcid;
        return;
    }
    uint32_t nVersion = 0;
    // Any version other than 2 leaves the locale id as it was; the code page is never read, so it
    // keeps the value set at construction.
    ar >> nVersion;
    if (nVersion == 2)
        ar >> m_lcid;
}

bool ChooseInterviewLanguage(CxVexaSession& session, CxOptions& options, const CxLanguage& language, CxCVLError& err)
{
    // On failure err holds what the session reported, and the options stay unchanged.
    if (!session.SetLanguage(language, err))
        return false;
    if (session.GetLanguage() != language)
        return false;  // refused: the session fell back to US English
    options.SetLanguage(language);
    return true;
}

/*
 * Implements a language value keyed by a 16-bit LANGID, with optional language and country codes.
 * Two static tables map POSIX locale names to LANGIDs: an exact locale is tried first, then the
 * two-letter language alone. The default constructor takes the user's LANGID from the locale
 * environment. A process-wide atomic form, set through SetForm, is read on every Serialize call to
 * choose between two record layouts: the id with both codes, or the id alone. The form must
 * therefore be set before any archive is read or written. HashKey spreads the LANGID for
 * per-language hash maps.
 */
#include "common/CxLanguage.h"

#include <atomic>
#include <cstdlib>

#include "platform/CArchive.h"

IMPLEMENT_SERIAL(CxLanguage, CObject, CxLanguage::kEngineVersion | VERSIONABLE_SCHEMA)

namespace {

// Engine is the form until SetForm runs. The atomic lets the start-up store and later loads from
// other threads proceed without a data race.
std::atomic<CxLanguage::Form> g_form{CxLanguage::Form::Engine};

struct KnownLanguage {
    uint16_t wLangId;
    const char* pszLocale;  // POSIX form
    const char* pszName;
};

// Display names as the platform's locale data gives them in English.
constexpr KnownLanguage kKnownLanguages[] = {
    {1033, "en_US", "English (United States)"},
    {2057, "en_GB", "English (United Kingdom)"},
    {3081, "en_AU", "English (Australia)"},
    {4105, "en_CA", "English (Canada)"},
    {1053, "sv_SE", "Swedish (Sweden)"},
    {2077, "sv_FI", "Swedish (Finland)"},
    {1044, "nb_NO", "Norwegian, Bokm\xC3\xA5l (Norway)"},
    {1044, "no_NO", "Norwegian, Bokm\xC3\xA5l (Norway)"},
    {2068, "nn_NO", "Norwegian, Nynorsk (Norway)"},
    {1029, "cs_CZ", "Czech (Czech Republic)"},
    {1030, "da_DK", "Danish (Denmark)"},
    {1031, "de_DE", "German (Germany)"},
    {1035, "fi_FI", "Finnish (Finland)"},
    {1036, "fr_FR", "French (France)"},
    {3082, "es_ES", "Spanish (Spain)"},
};

// A locale name with the language alone maps to the language's main LANGID.
constexpr KnownLanguage kPrimaryLanguages[] = {
    {1033, "en", ""}, {1053, "sv", ""}, {1044, "nb", ""}, {1044, "no", ""}, {1029, "cs", ""},
    {1030, "da", ""}, {1031, "de", ""}, {1035, "fi", ""}, {1036, "fr", ""}, {3082, "es", ""},
};

char LowerAscii(char ch)
{
    // Only A to Z are lowered and bytes beyond ASCII stay as they are, so every comparison built
    // on this is ASCII case-insensitive.
    return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch;
}

}  // namespace

CxLanguage::CxLanguage()
{
    // The LANGID comes from the environment, but the codes are fixed. With LANG=sv_SE the object
    // holds 1053 while GetCultureName still gives "en-US".
    InitDefault();
}

CxLanguage::CxLanguage(uint16_t wLangId) : m_wLangId(wLangId), m_strLanguage("en"), m_strCountry("US") {}

// The base is default-constructed; only the id and the two codes are copied, as Copy does for
// assignment.
CxLanguage::CxLanguage(const CxLanguage& other)
    : CObject(), m_wLangId(other.m_wLangId), m_strLanguage(other.m_strLanguage), m_strCountry(other.m_strCountry)
{
}

CxLanguage& CxLanguage::operator=(const CxLanguage& other)
{
    // Assigning an object to itself skips the copy.
    if (this != &other)
        Copy(other);
    return *this;
}

CxLanguage::~CxLanguage() = default;

void CxLanguage::Copy(const CxLanguage& other)
{
    m_wLangId = other.m_wLangId;
    m_strLanguage = other.m_strLanguage;
    m_strCountry = other.m_strCountry;
}

void CxLanguage::InitDefault()
{
    m_wLangId = GetUserDefaultLangId();
    m_strLanguage = "en";
    m_strCountry = "US";
}

void CxLanguage::SetLangId(uint16_t wLangId)
{
    // Clearing the codes keeps them from describing another language. After SetLangId(1053),
    // GetCultureName returns "" until SetCodes is called.
    m_wLangId = wLangId;
    m_strLanguage.clear();
    m_strCountry.clear();
}

void CxLanguage::SetCodes(const std::string& language, const std::string& country)
{
    m_strLanguage = language;
    m_strCountry = country;
}

std::string CxLanguage::GetCultureName() const
{
    // With both codes empty the result is "", not "-".
    if (m_strCountry.empty())
        return m_strLanguage;
    return m_strLanguage + "-" + m_strCountry;
}

bool CxLanguage::IsSameLanguage(const CxLanguage& other, bool bPrimaryOnly) const
{
    if (bPrimaryOnly)
        return (m_wLangId & 0x3FF) == (other.m_wLangId & 0x3FF);
    return m_wLangId == other.m_wLangId;
}

bool CxLanguage::IsEnUSName(const std::string& cultureName)
{
    static constexpr char kEnUSName[] = "en-us";
    // The length check, 5 here, keeps the index loop in bounds. Only the input is lowered: "EN-US"
    // matches, "en_US" does not.
    if (cultureName.size() != sizeof(kEnUSName) - 1)
        return false;
    for (size_t i = 0; i < cultureName.size(); ++i) {
        if (LowerAscii(cultureName[i]) != kEnUSName[i])
            return false;
    }
    return true;
}

namespace {
CxLanguage MakeLanguage(uint16_t wLangId, const char* language, const char* country)
{
    // The constructor sets "en" and "US", and SetCodes then overwrites both.
    CxLanguage result(wLangId);
    result.SetCodes(language, country);
    return result;
}
}  // namespace

CxLanguage CxLanguage::MakeEnUS()
{
    return MakeLanguage(kEnUS, "en", "US");
}
CxLanguage CxLanguage::MakeEnGB()
{
    return MakeLanguage(kEnGB, "en", "GB");
}
CxLanguage CxLanguage::MakeSvSE()
{
    return MakeLanguage(kSvSE, "sv", "SE");
}
CxLanguage CxLanguage::MakeNbNO()
{
    return MakeLanguage(kNbNO, "nb", "NO");
}
CxLanguage CxLanguage::MakeCsCZ()
{
    return MakeLanguage(kCsCZ, "cs", "CZ");
}

std::string CxLanguage::GetLanguageName() const
{
    // The first entry with the id wins. 1044 appears twice, but both entries carry the same name.
    for (const KnownLanguage& known : kKnownLanguages) {
        if (known.wLangId == m_wLangId)
            return known.pszName;
    }
    return {};
}

void CxLanguage::SetForm(Form form)
{
    g_form.store(form);
}

CxLanguage::Form CxLanguage::GetForm()
{
    return g_form.load();
}

uint16_t CxLanguage::LangIdFromLocaleName(const std::string& localeName)
{
    // "sv_SE.UTF-8@euro" -> "sv_SE"; "sv-SE" is taken as well.
    std::string name = localeName.substr(0, localeName.find_first_of(".@"));
    // Hyphens become underscores so "sv-SE" compares equal to the table's "sv_SE".
    for (char& ch : name) {
        if (ch == '-')
            ch = '_';
    }
    // The check comes after trimming, so "C.UTF-8" is cut to "C" and yields 0.
    if (name.empty() || name == "C" || name == "POSIX")
        return 0;
    for (const KnownLanguage& known : kKnownLanguages) {
        const std::string locale = known.pszLocale;
        // The length test comes before the character loop. "SV_se" passes both and returns 1053.
        if (locale.size() == name.size()) {
            bool equal = true;
            for (size_t i = 0; i < name.size() && equal; ++i) {
                equal = LowerAscii(locale[i]) == LowerAscii(name[i]);
            }
            if (equal)
                return known.wLangId;
        }
    }
    // This is the fallback when no full locale matched. "sv_AX" gives primary "sv" and 1053, "de"
    // alone gives 1031, and "pt_BR" or a three-letter language such as "ast_ES" gives 0.
    const std::string primary = name.substr(0, name.find('_'));
    for (const KnownLanguage& known : kPrimaryLanguages) {
        if (primary.size() == 2 && LowerAscii(primary[0]) == known.pszLocale[0] &&
            LowerAscii(primary[1]) == known.pszLocale[1]) {
            return known.wLangId;
        }
    }
    return 0;
}

uint16_t CxLanguage::GetUserDefaultLangId()
{
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value == nullptr || *value == '\0')
            continue;
        // The first variable that is set decides, as for the C library.
        const uint16_t wLangId = LangIdFromLocaleName(value);
        // Later variables are not consulted. LC_ALL="C" with LANG="sv_SE" returns kEnUS, because
        // LC_ALL is set and yields 0.
        return wLangId != 0 ? wLangId : kEnUS;
    }
    return kEnUS;
}

void CxLanguage::Serialize(CArchive& ar)
{
    // The form is read on each call, so a change made through SetForm applies to the next archive
    // operation.
    if (GetForm() == Form::Station) {
        SerializeStationForm(ar);
    } else {
        SerializeEngineForm(ar);
    }
}

void CxLanguage::SerializeEngineForm(CArchive& ar)
{
    if (ar.IsStoring()) {
        // The version goes first, then the id widened to 32 bits, then both codes.
        ar << kEngineVersion << static_cast<uint32_t>(m_wLangId) << m_strLanguage << m_strCountry;
        return;
    }
    uint32_t nVersion = 0;
    ar >> nVersion;
    // A version 1 record ends after the id, so the codes keep whatever values they had before the
    // read.
    if (nVersion == 1 || nVersion == 2) {
        uint32_t nLangId = 0;
        ar >> nLangId;
        // Only the low 16 bits are kept: 0x00010409 becomes 0x0409, which is 1033.
        m_wLangId = static_cast<uint16_t>(nLangId & 0xFFFF);
    }
    if (nVersion >= 2) {
        // Read both before changing either, so a short record changes nothing.
        std::string language;
        std::string country;
        ar >> language >> country;
        m_strLanguage = std::move(language);
        m_strCountry = std::move(country);
    }
}

void CxLanguage::SerializeStationForm(CArchive& ar)
{
    if (ar.IsStoring()) {
        // Station records carry no codes. Reading one back changes the id only.
        ar << kStationVersion << static_cast<uint32_t>(m_wLangId);
        return;
    }
    uint32_t nVersion = 0;
    ar >> nVersion;
    // A record of any version other than 1 leaves the object unchanged.
    if (nVersion == 1) {
        uint32_t nLangId = 0;
        ar >> nLangId;
        m_wLangId = static_cast<uint16_t>(nLangId & 0xFFFF);
    }
}

uint32_t HashKey(const CxLanguage& language)
{
    // The generic integer hash: 16807 * r - 2836 * q with q, r the quotient
    // and remainder by 127773; q is 0 for every 16-bit value.
    const int64_t key = language.GetLangId();
    // For 1033: q = 0 and r = 1033, so the hash is 16807 * 1033 = 17361631.
    const int64_t q = key / 127773;
    const int64_t r = key % 127773;
    int64_t hash = 16807 * r - 2836 * q;
    if (hash < 0)
        hash += 2147483647;
    return static_cast<uint32_t>(hash);
}

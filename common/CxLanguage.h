#pragma once
// An interview language: a Windows language id (LANGID) with its ISO 639
// language and ISO 3166 country codes. Identity is the LANGID alone; the
// codes only serve display and the culture name ("en-US").
//
// The class serves both deliverables. The engine's form stores schema 2 (id
// and codes) and reads schemas 1 and 2; the station's form stores and reads
// schema 1 (id only). The form is chosen once at start-up through
// RegisterCommonClasses().
#include <cstdint>
#include <string>

#include "platform/CObject.h"

class CxLanguage : public CObject {
    DECLARE_SERIAL(CxLanguage)
public:
    enum class Form { Engine, Station };
    static constexpr uint32_t kEngineVersion = 2;
    static constexpr uint32_t kStationVersion = 1;

    static constexpr uint16_t kEnUS = 1033;
    static constexpr uint16_t kEnGB = 2057;
    static constexpr uint16_t kSvSE = 1053;
    static constexpr uint16_t kNbNO = 1044;
    static constexpr uint16_t kCsCZ = 1029;

    // The user's default language, codes "en" and "US".
    CxLanguage();
    // That LANGID, codes "en" and "US" whatever the LANGID.
    explicit CxLanguage(uint16_t wLangId);
    CxLanguage(const CxLanguage& other);
    CxLanguage& operator=(const CxLanguage& other);
    ~CxLanguage() override;

    void Copy(const CxLanguage& other);
    void InitDefault();

    bool operator==(const CxLanguage& other) const { return m_wLangId == other.m_wLangId; }
    bool operator!=(const CxLanguage& other) const { return m_wLangId != other.m_wLangId; }

    uint16_t GetLangId() const { return m_wLangId; }
    // Sets the LANGID and empties both codes.
    void SetLangId(uint16_t wLangId);
    void SetCodes(const std::string& language, const std::string& country);
    const std::string& GetLanguageCode() const { return m_strLanguage; }
    const std::string& GetCountryCode() const { return m_strCountry; }
    // "en-US"; the language code alone when the country code is empty.
    std::string GetCultureName() const;
    // bPrimaryOnly compares the primary language (low 10 bits) only.
    bool IsSameLanguage(const CxLanguage& other, bool bPrimaryOnly) const;

    bool IsEnUS() const { return m_wLangId == kEnUS; }
    bool IsEnGB() const { return m_wLangId == kEnGB; }
    bool IsSvSE() const { return m_wLangId == kSvSE; }
    bool IsNbNO() const { return m_wLangId == kNbNO; }
    static bool IsEnUSName(const std::string& cultureName);

    static CxLanguage MakeEnUS();
    static CxLanguage MakeEnGB();
    static CxLanguage MakeSvSE();
    static CxLanguage MakeNbNO();
    static CxLanguage MakeCsCZ();

    // The language's display name (station): English name with the country,
    // as the system's locale names read; empty for a LANGID we do not know.
    std::string GetLanguageName() const;

    void Serialize(CArchive& ar) override;

    static void SetForm(Form form);
    static Form GetForm();

    // The user's default LANGID, taken from the locale environment
    // (LC_ALL, LC_MESSAGES, LANG); US English when none names a language we
    // know.
    static uint16_t GetUserDefaultLangId();
    // The LANGID of a POSIX locale name such as "sv_SE.UTF-8"; 0 when unknown.
    static uint16_t LangIdFromLocaleName(const std::string& localeName);

private:
    void SerializeEngineForm(CArchive& ar);
    void SerializeStationForm(CArchive& ar);

    uint16_t m_wLangId = kEnUS;
    std::string m_strLanguage;
    std::string m_strCountry;
};

// The class library's default integer hash of a key, applied to the LANGID;
// per-language hash maps place a language in bucket HashKey % size.
uint32_t HashKey(const CxLanguage& language);

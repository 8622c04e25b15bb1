/*
 * Tests a language value that holds a Windows language id and optional language and region codes.
 * It covers the named factories, culture names, and equality and hashing by id alone. It also
 * covers the default language read from LC_ALL and the two archive forms. RegisterCommonClasses
 * chooses the form: the engine form (versioned schema 2, id and codes) or the station form (schema
 * 1, id only). Store and Load run a callable over an in-memory archive, and LanguageForm tests put
 * the engine form back when they finish.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/CArchive.h"
#include "platform/CFile.h"
#include "common/CommonRegistration.h"
#include "common/CxLanguage.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The archive is closed inside the block so every buffered byte reaches the memory file before its
// data is taken.
template <class F>
Bytes Store(F write)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        write(ar);
        ar.Close();
    }
    return file.GetData();
}

template <class F>
void Load(const Bytes& bytes, F read)
{
    CMemFile file(bytes);
    CArchive ar(&file, CArchive::load);
    read(ar);
}

// Little-endian 32-bit word; PutStr writes a one-byte length then the characters, so it fits only
// strings under 256 bytes.
void Put32(Bytes& b, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void PutStr(Bytes& b, const std::string& s)
{
    b.push_back(static_cast<uint8_t>(s.size()));
    b.insert(b.end(), s.begin(), s.end());
}

// Each test chooses the form it checks and leaves the engine's behind.
class LanguageForm : public ::testing::Test {
protected:
    // Registration is process-wide, so a test that switched to the station form would otherwise
    // leave it for every later test.
    void TearDown() override { RegisterCommonClasses(CxLanguage::Form::Engine); }
};

TEST(CxLanguageTest, NamedLanguagesHaveIdsAndCultureNames)
{
    struct Case {
        CxLanguage language;
        uint16_t id;
        const char* culture;
    };
    // A language built from an id alone reports "en-US" as its culture, not the culture of that
    // id; only the factories set matching codes.
    const Case cases[] = {
        {CxLanguage::MakeEnUS(), 1033, "en-US"}, {CxLanguage::MakeEnGB(), 2057, "en-GB"},
        {CxLanguage::MakeSvSE(), 1053, "sv-SE"}, {CxLanguage::MakeNbNO(), 1044, "nb-NO"},
        {CxLanguage::MakeCsCZ(), 1029, "cs-CZ"}, {CxLanguage(1029), 1029, "en-US"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.language.GetLangId(), c.id);
        EXPECT_EQ(c.language.GetCultureName(), c.culture) << c.id;
    }
    EXPECT_TRUE(CxLanguage::MakeEnUS().IsEnUS());
    EXPECT_TRUE(CxLanguage::MakeEnGB().IsEnGB());
    EXPECT_TRUE(CxLanguage::MakeSvSE().IsSvSE());
    EXPECT_TRUE(CxLanguage::MakeNbNO().IsNbNO());
    EXPECT_FALSE(CxLanguage::MakeCsCZ().IsEnUS());
}

TEST(CxLanguageTest, SetLangIdEmptiesCodesAndSetCodesKeepsId)
{
    CxLanguage language = CxLanguage::MakeEnUS();
    // Setting the id empties the codes; an empty region then yields just "en", and the id set
    // before is kept.
    language.SetLangId(1053);
    EXPECT_EQ(language.GetCultureName(), "");
    language.SetCodes("en", "");
    EXPECT_EQ(language.GetCultureName(), "en");
    EXPECT_EQ(language.GetLangId(), 1053);
}

TEST(CxLanguageTest, IdentityIsTheLangIdAlone)
{
    CxLanguage a = CxLanguage::MakeEnUS();
    CxLanguage b(1033);
    b.SetCodes("xx", "YY");
    EXPECT_TRUE(a == b);
    EXPECT_EQ(HashKey(a), HashKey(b));
    // The hash is 16807 times the id, so 1033 hashes to 17361631 whatever the codes are.
    EXPECT_EQ(HashKey(a), 16807u * 1033u);
    EXPECT_EQ(HashKey(a) % 17, (16807u * 1033u) % 17);

    const CxLanguage gb = CxLanguage::MakeEnGB();
    // With true, ids sharing the low primary-language part match: 0x409, 0x809 and 0xC09 are all
    // 0x09, while Swedish 0x41D is not.
    EXPECT_TRUE(a.IsSameLanguage(gb, true));
    EXPECT_FALSE(a.IsSameLanguage(gb, false));
    EXPECT_TRUE(CxLanguage(3081).IsSameLanguage(a, true));
    EXPECT_FALSE(CxLanguage(3081).IsSameLanguage(a, false));
    EXPECT_FALSE(CxLanguage::MakeSvSE().IsSameLanguage(a, true));
}

TEST(CxLanguageTest, EnUSNameIgnoresCaseOnly)
{
    struct Case {
        const char* name;
        bool expected;
    };
    // Only letter case is ignored; an underscore, a missing region or an extra letter fails.
    const Case cases[] = {{"en-US", true}, {"EN-us", true}, {"En-Us", true},   {"en_US", false},
                          {"en", false},   {"", false},     {"en-USA", false}, {"en-GB", false}};
    for (const Case& c : cases)
        EXPECT_EQ(CxLanguage::IsEnUSName(c.name), c.expected) << c.name;
}

TEST(CxLanguageTest, DefaultLanguageComesFromTheLocaleEnvironment)
{
    struct Case {
        const char* locale;
        uint16_t id;
    };
    // Only the part before the dot or @ counts: "no" maps to 1044 like "nb", a bare "sv" to 1053,
    // and C or unknown locales fall back to 1033.
    const Case cases[] = {{"sv_SE.UTF-8", 1053}, {"nb_NO.UTF-8", 1044}, {"no_NO", 1044},   {"cs_CZ.UTF-8@euro", 1029},
                          {"en_GB.UTF-8", 2057}, {"sv", 1053},          {"C.UTF-8", 1033}, {"xx_YY", 1033}};
    for (const Case& c : cases) {
        ::setenv("LC_ALL", c.locale, 1);
        CxLanguage language;
        EXPECT_EQ(language.GetLangId(), c.id) << c.locale;
        // Default construction sets no codes, so the culture stays "en-US" whatever the locale.
        EXPECT_EQ(language.GetCultureName(), "en-US") << c.locale;
    }
    ::unsetenv("LC_ALL");
}

TEST(CxLanguageTest, LanguageNamesComeFromOurTable)
{
    EXPECT_EQ(CxLanguage::MakeEnUS().GetLanguageName(), "English (United States)");
    EXPECT_EQ(CxLanguage::MakeCsCZ().GetLanguageName(), "Czech (Czech Republic)");
    EXPECT_EQ(CxLanguage::MakeNbNO().GetLanguageName(), "Norwegian, Bokm\xC3\xA5l (Norway)");
    EXPECT_EQ(CxLanguage(0x7FFF).GetLanguageName(), "");
}

TEST_F(LanguageForm, EngineFormStoresVersionIdAndCodes)
{
    RegisterCommonClasses(CxLanguage::Form::Engine);
    CxLanguage language = CxLanguage::MakeSvSE();
    Bytes expected;
    // Version 2, the id, then both codes; the class schema carries the versionable flag, so
    // reading takes the version from the record.
    Put32(expected, 2);
    Put32(expected, 1053);
    PutStr(expected, "sv");
    PutStr(expected, "SE");
    EXPECT_EQ(Store([&](CArchive& ar) { language.Serialize(ar); }), expected);
    EXPECT_EQ(RUNTIME_CLASS(CxLanguage)->m_wSchema, 2u | VERSIONABLE_SCHEMA);
}

TEST_F(LanguageForm, EngineFormReadsEachVersion)
{
    RegisterCommonClasses(CxLanguage::Form::Engine);
    struct Case {
        const char* name;
        Bytes bytes;
        uint16_t id;
        const char* culture;
    };
    Bytes v1, v0, v2, v3;
    Put32(v1, 1);
    // Only the low 16 bits become the id, so 0xABCD0000 | 1044 reads as 1044.
    Put32(v1, 0xABCD0000u | 1044);
    Put32(v0, 0);
    Put32(v2, 2);
    Put32(v2, 1029);
    PutStr(v2, "cs");
    PutStr(v2, "CZ");
    Put32(v3, 3);
    PutStr(v3, "nb");
    PutStr(v3, "NO");
    // Each case starts from 1031 with codes "de-AT": version 1 replaces the id only, and version 3
    // replaces the codes only.
    const Case cases[] = {{"version 1 sets the id only", v1, 1044, "de-AT"},
                          {"version 0 changes nothing", v0, 1031, "de-AT"},
                          {"version 2 reads all", v2, 1029, "cs-CZ"},
                          {"version 3 reads codes, keeps id", v3, 1031, "nb-NO"}};
    for (const Case& c : cases) {
        CxLanguage language(1031);
        language.SetCodes("de", "AT");
        Load(c.bytes, [&](CArchive& ar) { language.Serialize(ar); });
        EXPECT_EQ(language.GetLangId(), c.id) << c.name;
        EXPECT_EQ(language.GetCultureName(), c.culture) << c.name;
    }
}

TEST_F(LanguageForm, TruncatedRecordThrowsAndKeepsTheCodes)
{
    RegisterCommonClasses(CxLanguage::Form::Engine);
    Bytes bytes;
    Put32(bytes, 2);
    Put32(bytes, 1053);
    PutStr(bytes, "sv");
    CxLanguage language = CxLanguage::MakeCsCZ();
    // The region code is missing, so reading throws and the earlier codes are not partly replaced.
    EXPECT_THROW(Load(bytes, [&](CArchive& ar) { language.Serialize(ar); }), CArchiveException);
    EXPECT_EQ(language.GetCultureName(), "cs-CZ");
}

TEST_F(LanguageForm, StationFormStoresAndReadsSchemaOne)
{
    RegisterCommonClasses(CxLanguage::Form::Station);
    EXPECT_EQ(RUNTIME_CLASS(CxLanguage)->m_wSchema, 1u);
    const CxLanguage language = CxLanguage::MakeEnGB();
    Bytes expected;
    Put32(expected, 1);
    Put32(expected, 2057);
    EXPECT_EQ(Store([&](CArchive& ar) {
                  // Serialize is called on a copy because the stored language is const.
                  CxLanguage copy(language);
                  copy.Serialize(ar);
              }),
              expected);

    CxLanguage read(1033);
    Load(expected, [&](CArchive& ar) { read.Serialize(ar); });
    EXPECT_EQ(read.GetLangId(), 2057);

    Bytes v2;
    Put32(v2, 2);
    Put32(v2, 1053);
    // The station form reads only version 1, so a version 2 record leaves the id at 1033.
    CxLanguage unchanged(1033);
    Load(v2, [&](CArchive& ar) { unchanged.Serialize(ar); });
    EXPECT_EQ(unchanged.GetLangId(), 1033);

    // The engine reads the station's records as version 1.
    RegisterCommonClasses(CxLanguage::Form::Engine);
    // The engine reads the station record as version 1: it takes the id 2057 and keeps the id-only
    // culture "en-US".
    CxLanguage engine(1033);
    Load(expected, [&](CArchive& ar) { engine.Serialize(ar); });
    EXPECT_EQ(engine.GetLangId(), 2057);
    EXPECT_EQ(engine.GetCultureName(), "en-US");
}

TEST_F(LanguageForm, PolymorphicRoundTripCarriesTheSchemaInTheClassTag)
{
    RegisterCommonClasses(CxLanguage::Form::Engine);
    const CxLanguage language = CxLanguage::MakeNbNO();
    // Through a pointer, the class tag comes first: 0xFFFF, then the schema 2 as a little-endian
    // word without the versionable flag, then the class name.
    const Bytes bytes = Store([&](CArchive& ar) { ar << &language; });
    // New-class tag, schema 2, name length and name, then the object.
    ASSERT_GE(bytes.size(), 8u);
    EXPECT_EQ(bytes[0], 0xFF);
    EXPECT_EQ(bytes[1], 0xFF);
    EXPECT_EQ(bytes[2], 2);
    EXPECT_EQ(bytes[3], 0);
    std::unique_ptr<CxLanguage> read;
    Load(bytes, [&](CArchive& ar) {
        CxLanguage* p = nullptr;
        ar >> p;
        // The archive creates the object it reads, so the unique_ptr takes ownership and frees it.
        read.reset(p);
    });
    ASSERT_TRUE(read);
    EXPECT_EQ(read->GetLangId(), 1044);
    EXPECT_EQ(read->GetCultureName(), "nb-NO");
}

}  // namespace

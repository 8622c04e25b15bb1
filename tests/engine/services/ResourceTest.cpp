/*
 * Tests the localized text tables behind the resource manager. It covers labels, messages and
 * category titles for en-US, en-GB, sv-SE, nb-NO and cs-CZ, which the resource files store in each
 * language's code page and return as UTF-8. Lookups go by the language's LANGID alone. A language
 * without a table gets empty text or a null term map, with no fallback to English. Sentence
 * builders combine stored templates with the caller's name, age, gender and counts. Other tests
 * compare the compiled tables with their UTF-8 source files, check that placeholders agree across
 * languages, and check how answer and question lookups fall back to the caller's default.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/CArchive.h"
#include "platform/CFile.h"
#include "services/CqResourceFile.h"
#include "services/CqResourceManager.h"
#include "common/CxLanguage.h"

namespace {

// Gender codes passed to the label and sentence builders. In every case below, kBoth takes the
// female form.
constexpr int32_t kMale = 1;
constexpr int32_t kFemale = 2;
constexpr int32_t kBoth = 3;

class ResourceTest : public ::testing::Test {
protected:
    // Initialize runs once for the whole suite, before any lookup in any test.
    static void SetUpTestSuite() { CqResourceManager::Initialize(); }
};

const CxLanguage kEnUS = CxLanguage::MakeEnUS();
const CxLanguage kEnGB = CxLanguage::MakeEnGB();
const CxLanguage kSvSE = CxLanguage::MakeSvSE();
const CxLanguage kNbNO = CxLanguage::MakeNbNO();
const CxLanguage kCsCZ = CxLanguage::MakeCsCZ();

// Texts written as UTF-8 bytes so the expected encoding is explicit.
TEST_F(ResourceTest, LabelsComeOutInUtf8PerLanguage)
{
    struct Case {
        CxLanguage language;
        std::string high;
        std::string skipped;
        std::string carePlan;
        std::string healthRisk;
    };
    const Case cases[] = {
        {kEnUS, "High", "Skipped", "Care Plan", "Health Risk Assessment"},
        {kEnGB, "High", "Skipped", "Care Plan", "Health Risk Assessment"},
        {kSvSE, "H\xC3\xB6g", "\xC3\x96verhoppade", "V\xC3\xA5rdplan", "Bed\xC3\xB6mning av h\xC3\xA4lsorisker"},
        {kNbNO, "H\xC3\xB8y", "Forbig\xC3\xA5tte", "Pleieplan", "Bed\xC3\xB8mmelse av helserisiko"},
        {kCsCZ, "Vysok\xC3\xA9",
         "P\xC5\x99"
         "esko\xC4\x8D"
         "eno",
         "Pl\xC3\xA1n p\xC3\xA9\xC4\x8D"
         "e",
         "Posouzen\xC3\xAD zdravotn\xC3\xADho rizika."},
    };
    for (const Case& c : cases) {
        const std::string culture = c.language.GetCultureName();
        EXPECT_EQ(CqResourceManager::GetHighLabel(c.language), c.high) << culture;
        EXPECT_EQ(CqResourceManager::GetSkippedLabel(c.language), c.skipped) << culture;
        EXPECT_EQ(CqResourceManager::GetCarePlanLabel(c.language), c.carePlan) << culture;
        EXPECT_EQ(CqResourceManager::GetHealthRiskAssessmentLabel(c.language), c.healthRisk) << culture;
        // No two different labels may share a text, which would happen if a table row were shifted
        // by one.
        EXPECT_NE(CqResourceManager::GetCarePlanLabel(c.language),
                  CqResourceManager::GetAdditionalCommentsLabel(c.language));
    }
    EXPECT_EQ(CqResourceManager::GetModifiableLabel(kCsCZ), " (upraviteln\xC3\xA9)");
    EXPECT_EQ(CqResourceManager::GetHistoryOfLabel(kEnUS, kMale), "History of: ");
}

TEST_F(ResourceTest, StoredBytesAreInTheLanguagesCodePage)
{
    CqResourceFile* pFile = nullptr;
    struct Case {
        uint16_t langId;
        int32_t id;
        std::string stored;
        std::string utf8;
    };
    const Case cases[] = {
        {1053, 1, "Ange ett v\xE4rde.", "Ange ett v\xC3\xA4rde."},
        {1044, 33, "s\xF8ster", "s\xC3\xB8ster"},
        // The closing quote after %d is a right single quotation mark.
        {1044, 6, "Du m\xE5 angi en verdi like stor som eller st\xF8rre enn '%d\x92 for '%s'.",
         "Du m\xC3\xA5 angi en verdi like stor som eller st\xC3\xB8rre enn '%d\xE2\x80\x99 for '%s'."},
        {1029, 3, "Zadejte \xE8\xEDslo.", "Zadejte \xC4\x8D\xC3\xADslo."},
        {1029, 35, "ze\x9D", "ze\xC5\xA5"},
        {1033, 5, "You must enter a value equal to or greater than '%d'",
         "You must enter a value equal to or greater than '%d'"},
    };
    for (const Case& c : cases) {
        // Lookup finds the language's resource file by LANGID and sets pFile only on success.
        ASSERT_TRUE(CqResourceManager::Lookup(c.langId, pFile));
        // GetStoredMessage returns the raw code-page bytes and GetMessage returns the same text
        // converted to UTF-8. Single high bytes become multibyte sequences, while plain ASCII, as
        // in the 1033 case, is unchanged.
        EXPECT_EQ(pFile->GetStoredMessage(c.id), c.stored) << c.langId << " " << c.id;
        EXPECT_EQ(pFile->GetMessage(c.id), c.utf8) << c.langId << " " << c.id;
    }
    const auto* terms = CqResourceManager::GetTermMap(kCsCZ);
    ASSERT_NE(terms, nullptr);
    std::string title;
    // Term maps return their titles as UTF-8 as well.
    ASSERT_TRUE(terms->Lookup(8, title));
    EXPECT_EQ(title, "Osobn\xC3\xAD anamn\xC3\xA9za ");
}

TEST_F(ResourceTest, UnknownLanguagesGetEmptyTextsWithoutFallback)
{
    // None of these LANGIDs, including 0, has a table.
    for (uint16_t langId : {uint16_t{3081}, uint16_t{0}, uint16_t{1031}}) {
        const CxLanguage language(langId);
        EXPECT_EQ(CqResourceManager::GetChiefComplaintLabel(language), "") << langId;
        EXPECT_EQ(CqResourceManager::GetMessage(language, 1), "") << langId;
        EXPECT_EQ(CqResourceManager::GetAgeSexSentence(language, "Ann", 30, 0, kFemale), "");
        EXPECT_EQ(CqResourceManager::GetTermMap(language), nullptr);
        // A non-null marker shows that a failed Lookup leaves the out pointer untouched.
        CqResourceFile* pFile = reinterpret_cast<CqResourceFile*>(0x1);
        EXPECT_FALSE(CqResourceManager::Lookup(langId, pFile));
        EXPECT_EQ(pFile, reinterpret_cast<CqResourceFile*>(0x1));
    }
    // Only the LANGID counts: 1053 with the default codes en-US is Swedish.
    EXPECT_EQ(CqResourceManager::GetHighLabel(CxLanguage(1053)), "H\xC3\xB6g");
}

TEST_F(ResourceTest, AgeSexSentenceForms)
{
    struct Case {
        CxLanguage language;
        int32_t years;
        int32_t months;
        int32_t gender;
        std::string expected;
    };
    // Below one year the age is given in months, and zero or negative years, such as -1, count as
    // below one year. From one year on, the months are dropped.
    const Case cases[] = {
        {kEnUS, 0, 7, kMale, "Bo is a 7 month old male."},
        {kEnUS, 1, 7, kMale, "Bo is a 1 year old male."},
        {kEnUS, -1, 3, kMale, "Bo is a 3 month old male."},
        {kEnGB, 40, 2, kFemale, "Bo is a 40 year old female."},
        {kEnUS, 40, 2, kBoth, "Bo is a 40 year old female."},
        {kSvSE, 40, 0, kMale, "Bo \xC3\xA4r en 40-\xC3\xA5rig man."},
        {kSvSE, 0, 5, kMale, "Bo \xC3\xA4r en 5 -m\xC3\xA5naders pojke."},
        {kSvSE, 0, 5, kFemale, "Bo \xC3\xA4r en 5 -m\xC3\xA5naders flicka."},
        {kNbNO, 33, 0, kFemale, "Bo er en 33-\xC3\xA5rig kvinne."},
        {kNbNO, 0, 2, kMale, "Bo er en 2 -m\xC3\xA5neders gutt."},
        {kCsCZ, 12, 0, kMale, "Bo \xE2\x80\x93 v\xC4\x9Bk 12 roky/let, mu\xC5\xBEsk\xC3\xA9ho pohlav\xC3\xAD."},
        {kCsCZ, 0, 9, kBoth,
         "Bo \xE2\x80\x93 v\xC4\x9Bk 9 m\xC4\x9Bs., \xC5\xBE"
         "ensk\xC3\xA9ho pohlav\xC3\xAD."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CqResourceManager::GetAgeSexSentence(c.language, "Bo", c.years, c.months, c.gender), c.expected);
    }
    // The name is inserted as it is, even when it looks like a placeholder.
    EXPECT_EQ(CqResourceManager::GetAgeSexSentence(kEnUS, "%s %d", 5, 0, kMale), "%s %d is a 5 year old male.");
}

TEST_F(ResourceTest, SentencesAndGenderedLabels)
{
    // The text is placed inside quotes and the gender does not change this sentence.
    EXPECT_EQ(CqResourceManager::GetReasonForVisitSentence(kEnUS, kMale, "cough"), "Reason for visit: \"cough\".");
    EXPECT_EQ(CqResourceManager::GetReasonForVisitSentence(kNbNO, kFemale, "hoste"),
              "\xC3\x85rsak til s\xC3\xB8k: \"hoste\".");
    EXPECT_EQ(CqResourceManager::GetHistorianLine(kEnGB, "Mum"), "Historian: Mum");
    EXPECT_EQ(CqResourceManager::GetHistorianLine(kCsCZ, "Eva"), "Anamn\xC3\xA9za: Eva.");

    struct Count {
        int32_t count;
        std::string enUS;
        std::string enGB;
    };
    // Counts 0 and 1 take the singular form and 2 takes the plural. en-GB adds a word that en-US
    // lacks.
    const Count counts[] = {
        {0, "The PHQ-9 questionnaire was administered.", "The PHQ-9 screening questionnaire was administered."},
        {1, "The PHQ-9 questionnaire was administered.", "The PHQ-9 screening questionnaire was administered."},
        {2, "The PHQ-9 questionnaires were administered.", "The PHQ-9 screening questionnaires were administered."},
    };
    for (const Count& c : counts) {
        EXPECT_EQ(CqResourceManager::GetQuestionnairesAdministeredSentence(kEnUS, "PHQ-9", c.count), c.enUS);
        EXPECT_EQ(CqResourceManager::GetQuestionnairesAdministeredSentence(kEnGB, "PHQ-9", c.count), c.enGB);
    }
    EXPECT_EQ(CqResourceManager::GetQuestionnairesAdministeredSentence(kSvSE, "X", 2),
              "Screeningformul\xC3\xA4r X administrerades.");

    struct Gendered {
        CxLanguage language;
        std::string deniedMale;
        std::string deniedFemale;
        std::string reportedFemale;
    };
    // en-US and cs-CZ use one neutral form for both genders. The others choose by gender, and
    // kBoth takes the female form.
    const Gendered gendered[] = {
        {kEnUS, "Patient denied: ", "Patient denied: ", "Patient reported: "},
        {kEnGB, "He denied: ", "She denied: ", "She reported: "},
        {kSvSE, "Han negerade: ", "Hon negerade: ", "Hon rapporterade: "},
        {kNbNO, "Han nektet: ", "Hun nektet: ", "Hun rapporterte: "},
        {kCsCZ, "Pacient neguje: ", "Pacient neguje: ", "Pacient ud\xC3\xA1v\xC3\xA1: "},
    };
    for (const Gendered& g : gendered) {
        EXPECT_EQ(CqResourceManager::GetPatientDeniedLabel(g.language, kMale), g.deniedMale);
        EXPECT_EQ(CqResourceManager::GetPatientDeniedLabel(g.language, kFemale), g.deniedFemale);
        EXPECT_EQ(CqResourceManager::GetPatientDeniedLabel(g.language, kBoth), g.deniedFemale);
        EXPECT_EQ(CqResourceManager::GetPatientReportedLabel(g.language, kBoth), g.reportedFemale);
        EXPECT_EQ(CqResourceManager::GetPatientReportedLabel2(g.language, kBoth), g.reportedFemale);
    }
    EXPECT_EQ(CqResourceManager::GetPatientResponsesSentence(kEnUS, kMale),
              "The following are the patient's responses.");
    // Only en-GB uses a gendered possessive in this sentence.
    EXPECT_EQ(CqResourceManager::GetPatientResponsesSentence(kEnGB, kMale), "The following are his responses.");
}

// Placeholders as the printf-style callers fill them: same kinds, same order.
std::string Placeholders(const std::string& text)
{
    std::string out;
    // The loop stops one short of the end, so a trailing % has no character to take. %% yields %
    // and skips the pair. For "'%d' for '%s'" the result is "ds".
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] == '%')
            out += text[++i];
    }
    return out;
}

TEST_F(ResourceTest, MessageTablesAgreeAcrossLanguages)
{
    for (const CxLanguage& language : {kEnUS, kEnGB, kSvSE, kNbNO, kCsCZ}) {
        const std::string culture = language.GetCultureName();
        // Ids 1 to 41 form the message table. 39 and 41 are empty in every language, and the
        // placeholders of each id must match en-US in kind and order.
        for (int32_t id = 1; id <= 41; ++id) {
            const std::string text = CqResourceManager::GetMessage(language, id);
            EXPECT_EQ(Placeholders(text), Placeholders(CqResourceManager::GetMessage(kEnUS, id)))
                << culture << " " << id;
            if (id == 39 || id == 41) {
                EXPECT_EQ(text, "") << culture << " " << id;
            } else {
                EXPECT_NE(text, "") << culture << " " << id;
            }
        }
        // Ids 15 and 16 hold the same text in each language.
        EXPECT_EQ(CqResourceManager::GetMessage(language, 15), CqResourceManager::GetMessage(language, 16));
        // Ids outside 1 to 41, on both sides, give empty text.
        for (int32_t id : {0, 42, -1})
            EXPECT_EQ(CqResourceManager::GetMessage(language, id), "") << id;
    }
    EXPECT_EQ(CqResourceManager::GetMessage(kEnUS, 13), "The input must be less than %d characters.");
    // en-GB shares every message with en-US.
    for (int32_t id = 1; id <= 41; ++id) {
        EXPECT_EQ(CqResourceManager::GetMessage(kEnGB, id), CqResourceManager::GetMessage(kEnUS, id));
    }
}

TEST_F(ResourceTest, CategoryTitleTablesHoldTheSameIds)
{
    // The English languages have no category title map at all.
    EXPECT_EQ(CqResourceManager::GetTermMap(kEnUS), nullptr);
    EXPECT_EQ(CqResourceManager::GetTermMap(kEnGB), nullptr);
    // 25 ids between 1 and 272 have no title, leaving 272 - 25 = 247 entries, which is the count
    // checked below.
    const std::set<int32_t> absent = {4,  12, 13, 14, 15, 20, 21, 23, 24, 25,  26,  27, 29,
                                      30, 35, 46, 49, 50, 51, 52, 53, 59, 109, 110, 140};
    for (const CxLanguage& language : {kSvSE, kNbNO, kCsCZ}) {
        const auto* terms = CqResourceManager::GetTermMap(language);
        ASSERT_NE(terms, nullptr);
        EXPECT_EQ(terms->GetCount(), 247);
        std::string title;
        // The scan runs past both ends, from 0 to 280, to show that no id outside 1 to 272 is
        // present.
        for (int32_t id = 0; id <= 280; ++id) {
            const bool expected = id >= 1 && id <= 272 && absent.count(id) == 0;
            EXPECT_EQ(terms->Lookup(id, title), expected) << language.GetCultureName() << " " << id;
        }
        // Ids 133 and 161 share one title in each language.
        std::string a, b;
        terms->Lookup(133, a);
        terms->Lookup(161, b);
        EXPECT_EQ(a, b);
    }
}

// The compiled-in tables match the UTF-8 sources they were generated from.
std::map<std::string, std::string> ReadSource(const std::string& name)
{
    // VEXA_SOURCE_DIR is a macro path into the source tree, so the data files are read in place. A
    // missing file yields an empty map, which the caller checks.
    std::ifstream in(std::string(VEXA_SOURCE_DIR) + "/data/resources/" + name);
    std::map<std::string, std::string> texts;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty())
            continue;
        const size_t bar = line.find('|');
        // The key is the text before the first bar. The value drops the bar and the line's last
        // character: for "7|Hello!" the value is "Hello". A later line with the same key
        // overwrites an earlier one.
        texts[line.substr(0, bar)] = line.substr(bar + 1, line.size() - bar - 2);
    }
    return texts;
}

TEST_F(ResourceTest, CompiledTextsMatchTheirSources)
{
    struct Case {
        CxLanguage language;
        const char* file;
        int titleColumn;
    };
    // titleColumn picks the column of the title line to compare, counting English as 1; 0 skips
    // the title check. So sv-SE with 2 reads the Swedish column.
    const Case cases[] = {{kEnUS, "en-US.txt", 0},
                          {kEnGB, "en-GB.txt", 0},
                          {kSvSE, "sv-SE.txt", 2},
                          {kNbNO, "nb-NO.txt", 3},
                          {kCsCZ, "cs-CZ.txt", 4}};
    const auto titles = ReadSource("category-titles.txt");
    // 247 matches the size of each term map.
    ASSERT_EQ(titles.size(), 247u);
    for (const Case& c : cases) {
        const auto texts = ReadSource(c.file);
        ASSERT_FALSE(texts.empty()) << c.file;
        for (int32_t id = 1; id <= 41; ++id) {
            EXPECT_EQ(CqResourceManager::GetMessage(c.language, id), texts.at(std::to_string(id)))
                << c.file << " " << id;
        }
        // Non-numeric keys in the sources hold the named labels.
        EXPECT_EQ(CqResourceManager::GetSelfAssessmentScalesLabel(c.language), texts.at("SelfAssessmentScales"));
        EXPECT_EQ(CqResourceManager::GetSkippedQuestionsLabel(c.language), texts.at("SkippedQuestions"));
        if (c.titleColumn == 0)
            continue;
        const auto* terms = CqResourceManager::GetTermMap(c.language);
        ASSERT_NE(terms, nullptr);
        for (const auto& [id, rest] : titles) {
            // rest: English|Swedish|Norwegian|Czech
            std::vector<std::string> columns;
            size_t start = 0;
            // The loop splits at every bar, and the text after the last bar is added after the
            // loop, so three bars give four columns.
            for (size_t bar; (bar = rest.find('|', start)) != std::string::npos; start = bar + 1) {
                columns.push_back(rest.substr(start, bar - start));
            }
            columns.push_back(rest.substr(start));
            ASSERT_EQ(columns.size(), 4u) << id;
            std::string title;
            ASSERT_TRUE(terms->Lookup(std::stoi(id), title)) << id;
            // The column index is one less than titleColumn because English is column 1 and index
            // 0.
            EXPECT_EQ(title, columns[static_cast<size_t>(c.titleColumn) - 1]) << c.file << " " << id;
        }
    }
}

class FakeTexts : public CqLocalizedTextSource {
public:
    // Only sv-SE has answers. Id 10 has text, and id 11 exists with empty text. The return value,
    // not the text, says whether an answer exists.
    bool FindAnswerText(const CxLanguage& language, int32_t id, std::string& text) const override
    {
        if (!language.IsSvSE())
            return false;
        if (id == 10)
            text = "Ja";
        if (id == 11)
            text = "";
        return id == 10 || id == 11;
    }
    // Only question 5 in sv-SE is known; everything else reports not found.
    bool FindQuestionText(const CxLanguage& language, int32_t id, std::string& text) const override
    {
        if (language.IsSvSE() && id == 5) {
            text = "Har du feber?";
            return true;
        }
        return false;
    }
};

TEST_F(ResourceTest, AnswerAndQuestionTextsFallBackToTheCallersDefault)
{
    FakeTexts data;
    // A null source or a false return yields the caller's default. A true return wins even when
    // its text is empty, as with id 11.
    EXPECT_EQ(CqResourceManager::GetAnswerText(nullptr, kSvSE, 10, "Yes"), "Yes");
    EXPECT_EQ(CqResourceManager::GetAnswerText(&data, kSvSE, 10, "Yes"), "Ja");
    EXPECT_EQ(CqResourceManager::GetAnswerText(&data, kSvSE, 11, "No"), "");
    EXPECT_EQ(CqResourceManager::GetAnswerText(&data, kSvSE, 12, "Maybe"), "Maybe");
    EXPECT_EQ(CqResourceManager::GetAnswerText(&data, kNbNO, 10, "Yes"), "Yes");
    EXPECT_EQ(CqResourceManager::GetQuestionText(&data, kSvSE, 5, "Fever?"), "Har du feber?");
    EXPECT_EQ(CqResourceManager::GetQuestionText(&data, kSvSE, 6, "Cough?"), "Cough?");
}

TEST_F(ResourceTest, ResourceFilesStoreTwoVersionWords)
{
    CqResourceFile_cs_CZ file;
    CMemFile memory;
    {
        CArchive ar(&memory, CArchive::store);
        file.Serialize(ar);
        ar.Close();
    }
    // A cs-CZ file stores just two 32-bit words, each 1, and no texts.
    EXPECT_EQ(memory.GetData(), (std::vector<uint8_t>{1, 0, 0, 0, 1, 0, 0, 0}));
    CqResourceFile base;
    // A base resource file has no texts: empty labels and messages and no term map.
    EXPECT_EQ(base.GetHighLabel(), "");
    EXPECT_EQ(base.GetMessage(1), "");
    EXPECT_EQ(base.GetTermMap(), nullptr);
}

}  // namespace

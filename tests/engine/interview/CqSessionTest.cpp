// The session's records through its operations: properties, client
// parameters, language, encounter settings, provider specialities, and the
// encounter, queue and questionnaire-settings classes.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/Clock.h"
#include "interview/CqEncounterRecords.h"
#include "interview/CqEngine.h"
#include "interview/CqMapEncounterIdToSessionObject.h"
#include "interview/CqQuestionnaireQueue.h"
#include "interview/CqQuestionnaireSettings.h"
#include "interview/CqSession.h"
#include "interview/CqSessionProperties.h"
#include "interview/CqSessionRecords.h"
#include "InterviewTestSupport.h"
#include "SessionTestKnowledgeBase.h"
#include "vexa/vexaapi.h"

namespace {

using interview_test::Record;

// Members are built top to bottom and destroyed in reverse, so the knowledge-base loader and the
// fake clock are installed before m_engine is constructed and are still installed when it is
// destroyed.
class CqSessionTest : public ::testing::Test {
protected:
    std::shared_ptr<SessionTestKnowledgeBaseLoader> m_pLoader = std::make_shared<SessionTestKnowledgeBaseLoader>();
    ScopedKnowledgeBaseLoader m_installLoader{m_pLoader};
    vexa::FakeClock m_clock;
    vexa::ScopedClock m_installClock{m_clock};
    CqEngine m_engine;
    CqStatus m_status;

    // Logs on with the given logon text (null by default) and looks the session up by its handle.
    // A failed logon is recorded as a test failure without stopping the test, and h then stays 0.
    CqEngine::SessionPtr Logon(const char* pszLogon = nullptr)
    {
        QHSESSION h = 0;
        EXPECT_TRUE(m_engine.Logon(pszLogon, &h, m_status));
        return m_engine.FindSession(h);
    }
};

TEST_F(CqSessionTest, PropertiesSetGetDelete)
{
    // The logon text later reads back as the HvCvlService.ApiKey property.
    auto pSession = Logon("the-key");
    CqSession& s = *pSession;
    // The medication word texts answer the InterviewStats-MedwordN names by index, so Medword0
    // reads "aspirin". A stored property of the same name is read instead, as the Medword1 case
    // shows.
    s.Properties().SetMedWordTexts({"aspirin", "ibuprofen"});
    ASSERT_TRUE(s.Properties().SetSessionProperty("Color", "blue", m_status));
    ASSERT_TRUE(s.Properties().SetSessionProperty("InterviewStats-Medword1", "mine", m_status));
    // An empty name is accepted and stored like any other property.
    ASSERT_TRUE(s.Properties().SetSessionProperty("", "empty name", m_status));

    struct Case {
        const char* name;
        bool bResult;
        int32_t erc;
        const char* value;
    };
    // Each case gives the expected return, the error code left in m_status and the value read.
    // Names compare exactly for stored properties but not for the Medword names, which match in
    // any case.
    const Case cases[] = {
        {"Color", true, VEXA_ERC_OK, "blue"},
        {"color", false, VEXA_ERC_NO_SUCH_PROPERTY, ""},  // names compare exactly
        {"never set", false, 226, ""},
        {"", true, VEXA_ERC_OK, "empty name"},
        {"HvCvlService.ApiKey", true, VEXA_ERC_OK, "the-key"},
        {"InterviewStats-Medword0", true, VEXA_ERC_OK, "aspirin"},
        {"interviewstats-medword0", true, VEXA_ERC_OK, "aspirin"},
        {"InterviewStats-Medword1", true, VEXA_ERC_OK, "mine"},  // a stored property wins
        {"InterviewStats-Medword5", true, 0, ""},
        {"InterviewStats-Medword-1", true, VEXA_ERC_OK, ""},
    };
    for (const Case& c : cases) {
        const char* pszValue = nullptr;
        EXPECT_EQ(s.Properties().GetSessionProperty(c.name, &pszValue, m_status), c.bResult) << c.name;
        EXPECT_EQ(m_status.GetErc(), c.erc) << c.name;
        // Even a failing read is expected to fill the value cell, here with an empty string, so
        // the string check below never reads a null pointer.
        ASSERT_NE(pszValue, nullptr) << c.name;
        EXPECT_STREQ(pszValue, c.value) << c.name;
    }

    // Deleting an absent name fails with the same code as reading one.
    EXPECT_FALSE(s.Properties().DeleteSessionProperty("absent", m_status));
    EXPECT_EQ(m_status.GetErc(), VEXA_ERC_NO_SUCH_PROPERTY);
    EXPECT_TRUE(s.Properties().DeleteSessionProperty("Color", m_status));
    const char* pszValue = nullptr;
    EXPECT_FALSE(s.Properties().GetSessionProperty("Color", &pszValue, m_status));
    EXPECT_EQ(m_status.GetErc(), VEXA_ERC_NO_SUCH_PROPERTY);
    // A null value cell is refused with VEXA_ERC_MISSING, even though a property with the empty
    // name exists.
    EXPECT_FALSE(s.Properties().GetSessionProperty("", nullptr, m_status)) << "a null value cell";
    EXPECT_EQ(m_status.GetErc(), VEXA_ERC_MISSING);
}

TEST_F(CqSessionTest, TheLogonTextIsNeverListed)
{
    auto pSession = Logon("secret-key");
    pSession->Properties().SetSessionProperty("Other", "x", m_status);
    // The logon-text property is readable but never listed, so with one other property set the
    // list has exactly one entry.
    for (const std::string& name : pSession->Records().GetSessionPropertyNames())
        EXPECT_NE(name, "HvCvlService.ApiKey");
    EXPECT_EQ(pSession->Records().GetSessionPropertyNames().size(), 1u);

    // Without logon text, the key property still reads as an empty string, and the session's
    // encounter id has an empty domain.
    auto pPlain = Logon();
    const char* pszValue = nullptr;
    EXPECT_TRUE(pPlain->Properties().GetSessionProperty("HvCvlService.ApiKey", &pszValue, m_status));
    EXPECT_STREQ(pszValue, "");
    EXPECT_EQ(pPlain->GetEncounterId().GetDomain(), "");
}

TEST_F(CqSessionTest, Utf8ValuesAndThePatientBias)
{
    auto pSession = Logon();
    // The 6000-byte value is stored but reads back as 5000 bytes.
    std::string big(6000, 'x');
    ASSERT_TRUE(pSession->Properties().SetSessionPropertyUtf8("Big", big.data(), 6000, m_status));
    // An embedded zero byte ends the stored value, so "0123456789\0tail" reads back as
    // "0123456789".
    std::string zero = "0123456789";
    zero += '\0';
    zero += "tail";
    ASSERT_TRUE(pSession->Properties().SetSessionPropertyUtf8("Zero", zero.data(), static_cast<int32_t>(zero.size()),
                                                              m_status));
    // A negative length and a null buffer are both accepted. The negative case reads back as an
    // empty string.
    ASSERT_TRUE(pSession->Properties().SetSessionPropertyUtf8("Negative", "abc", -3, m_status));
    ASSERT_TRUE(pSession->Properties().SetSessionPropertyUtf8("Null", nullptr, 10, m_status));
    const char* pszValue = nullptr;
    pSession->Properties().GetSessionProperty("Big", &pszValue, m_status);
    EXPECT_EQ(std::strlen(pszValue), 5000u);
    pSession->Properties().GetSessionProperty("Zero", &pszValue, m_status);
    EXPECT_STREQ(pszValue, "0123456789");
    pSession->Properties().GetSessionProperty("Negative", &pszValue, m_status);
    EXPECT_STREQ(pszValue, "");

    // Setting Patient-TimezoneBias also updates the records' patient bias. The lower-case spelling
    // updates the same bias but is stored as a separate property.
    pSession->Properties().SetSessionProperty("Patient-TimezoneBias", "-60", m_status);
    EXPECT_EQ(pSession->Records().GetPatientTimezoneBias(), -60);
    pSession->Properties().SetSessionProperty("patient-timezonebias", "120", m_status);
    EXPECT_EQ(pSession->Records().GetPatientTimezoneBias(), 120);
    // The six names are Big, Zero, Negative, Null and the two spellings of the bias.
    EXPECT_EQ(pSession->Records().GetSessionPropertyNames().size(), 6u) << "two entries for the two spellings";
}

TEST_F(CqSessionTest, LanguageSwitching)
{
    auto pSession = Logon();
    struct Case {
        uint16_t wLangId;
        bool bResult;
        const char* culture;  // after the call
    };
    // A refused language id (3084 or 0) leaves the previous culture in place. Each accepted id
    // updates both the encounter settings' culture and the language's culture name.
    const Case cases[] = {
        {1053, true, "sv-SE"}, {3084, false, "sv-SE"},  // no fallback to a language of the same primary language
        {1044, true, "nb-NO"}, {0, false, "nb-NO"},    {1033, true, "en-US"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pSession->Properties().SetLanguage(c.wLangId, m_status), c.bResult) << c.wLangId;
        EXPECT_EQ(m_status.GetErc(), c.bResult ? VEXA_ERC_OK : VEXA_ERC_LANGUAGE) << c.wLangId;
        EXPECT_EQ(pSession->Properties().GetEncounterSettings().GetCulture(), c.culture) << c.wLangId;
        EXPECT_EQ(pSession->Properties().GetLanguage().GetCultureName(), c.culture) << c.wLangId;
    }
    // Culture lookup ignores case, so "SV-se" selects 1053.
    EXPECT_TRUE(pSession->Properties().SetLanguageByCulture("SV-se", m_status));
    EXPECT_EQ(pSession->Properties().GetLanguage().GetLangId(), 1053);
}

TEST_F(CqSessionTest, EncounterSettingsBounds)
{
    struct Case {
        int32_t lBias;
        int32_t stored;  // from a fresh session (300)
    };
    // Biases from -1440 to 1440 inclusive are stored. 1441 or -1441 leaves the fresh session's
    // 300, while SetEncounterSettings still returns true.
    const Case cases[] = {{1440, 1440}, {-1440, -1440}, {1441, 300}, {-1441, 300}, {0, 0}};
    for (const Case& c : cases) {
        // A fresh session per case, so each case starts from the bias of 300.
        auto pSession = Logon();
        QEncounterSettingsInfo info = Record<QEncounterSettingsInfo>();
        info.lTimeZoneBias = c.lBias;
        CqEncounterSettings settings;
        ASSERT_TRUE(settings.FromInfo(&info, m_status));
        EXPECT_TRUE(pSession->Properties().SetEncounterSettings(settings, m_status));
        QEncounterSettingsInfo out = Record<QEncounterSettingsInfo>();
        ASSERT_TRUE(pSession->Properties().GetEncounterSettingsInfo(&out, m_status));
        EXPECT_EQ(out.lTimeZoneBias, c.stored) << c.lBias;
        // The patient bias reported by the records follows the stored encounter bias.
        EXPECT_EQ(pSession->Records().GetPatientTimezoneBias(), c.stored) << c.lBias;
    }

    CqEncounterSettings settings;
    // FromInfo checks for a null record before it checks the size.
    EXPECT_FALSE(settings.FromInfo(nullptr, m_status));
    EXPECT_EQ(m_status.GetErc(), VEXA_ERC_ENCOUNTER_SETTINGS_NULL);
    QEncounterSettingsInfo bad = Record<QEncounterSettingsInfo>();
    bad.cbSize = 623;
    EXPECT_FALSE(settings.FromInfo(&bad, m_status));
    EXPECT_EQ(m_status.GetErc(), VEXA_ERC_ENCOUNTER_SETTINGS_SIZE);
}

TEST_F(CqSessionTest, EncounterSettingsCultureFormsAndClientWord)
{
    auto pSession = Logon();
    // The client parameter word is expected to read 2 after the failing SetEncounterSettings below
    // and 0 after the succeeding one.
    pSession->Properties().SetClientParameters(5, m_status);
    QEncounterSettingsInfo info = Record<QEncounterSettingsInfo>();
    info.bQuestionFormMode = 7;
    std::strcpy(info.szCulture, "xx-YY");
    std::strcpy(info.szRoot, "Root");
    // The client text fills its buffer with no terminator and reads back as 127 't' characters.
    std::memset(info.szClientText, 't', sizeof info.szClientText);  // unterminated
    CqEncounterSettings settings;
    ASSERT_TRUE(settings.FromInfo(&info, m_status));
    // An unknown culture makes SetEncounterSettings fail with VEXA_ERC_LANGUAGE. Even so, the
    // settings are stored and the language stays at 1033.
    EXPECT_FALSE(pSession->Properties().SetEncounterSettings(settings, m_status));
    EXPECT_EQ(m_status.GetErc(), VEXA_ERC_LANGUAGE);
    EXPECT_EQ(pSession->Properties().GetLanguage().GetLangId(), 1033) << "the language stays";
    EXPECT_EQ(pSession->Records().GetClientParameterWord(), 2u);
    QEncounterSettingsInfo out = Record<QEncounterSettingsInfo>();
    ASSERT_TRUE(pSession->Properties().GetEncounterSettingsInfo(&out, m_status));
    EXPECT_STREQ(out.szCulture, "xx-YY") << "stored all the same";
    EXPECT_STREQ(out.szRoot, "Root");
    // A form mode of 7 is stored as 1.
    EXPECT_EQ(out.bQuestionFormMode, 1);
    EXPECT_EQ(std::string(out.szClientText), std::string(127, 't'));

    // A lower-case culture still selects 1053, and the settings keep the text exactly as given.
    std::strcpy(info.szCulture, "sv-se");
    info.bQuestionFormMode = 0;
    ASSERT_TRUE(settings.FromInfo(&info, m_status));
    EXPECT_TRUE(pSession->Properties().SetEncounterSettings(settings, m_status));
    EXPECT_EQ(pSession->Properties().GetLanguage().GetLangId(), 1053);
    EXPECT_EQ(pSession->Properties().GetEncounterSettings().GetCulture(), "sv-se") << "kept as given";
    EXPECT_EQ(pSession->Records().GetClientParameterWord(), 0u);
}

TEST_F(CqSessionTest, ProviderSpecialities)
{
    auto pSession = Logon();
    struct Case {
        const char* abbreviation;
        bool bResult;
        const char* main;  // after the call
    };
    // "card" matches in any case and is stored as "CARD". An unknown abbreviation fails and leaves
    // the previous speciality. An empty one is stored as "OS". The name keeps its leading spaces
    // in every case.
    const Case cases[] = {
        {"card", true, "CARD"},
        {"XYZ", false, "CARD"},  // refused: the previous provider stays
        {"", true, "OS"},
        {"FP", true, "FP"},
    };
    for (const Case& c : cases) {
        QProviderInfo2 info = Record<QProviderInfo2>();
        std::strcpy(info.szName, "  Dr. Who");
        std::strcpy(info.szSpeciality, c.abbreviation);
        CqProvider provider;
        // SetFromProviderInfo2 accepts any abbreviation; only SetProviderInfo checks it against
        // the known specialities.
        ASSERT_TRUE(provider.SetFromProviderInfo2(&info, m_status));
        EXPECT_EQ(pSession->Properties().SetProviderInfo(provider, m_status), c.bResult) << c.abbreviation;
        EXPECT_EQ(m_status.GetErc(), c.bResult ? VEXA_ERC_OK : VEXA_ERC_UNKNOWN_SPECIALITY) << c.abbreviation;
        QProviderInfo2 out = Record<QProviderInfo2>();
        ASSERT_TRUE(pSession->Properties().GetProviderInfo2(&out, m_status));
        EXPECT_STREQ(out.szSpeciality, c.main) << c.abbreviation;
        EXPECT_STREQ(out.szName, "  Dr. Who");
    }

    QProviderInfo3 info3 = Record<QProviderInfo3>();
    // Empty entries are dropped, so "FP,,Some thing,CARD" reads back as "FP,Some thing,CARD". An
    // entry containing a space is kept.
    std::strcpy(info3.szSpecialities, "FP,,Some thing,CARD");
    CqProvider provider;
    ASSERT_TRUE(provider.SetFromProviderInfo3(&info3, m_status));
    ASSERT_TRUE(pSession->Properties().SetProviderInfo(provider, m_status));
    QProviderInfo3 out3 = Record<QProviderInfo3>();
    ASSERT_TRUE(pSession->Properties().GetProviderInfo3(&out3, m_status));
    EXPECT_STREQ(out3.szSpecialities, "FP,Some thing,CARD");
    // GetProviderInfo3 checks for a null record before the size, just as FromInfo does.
    EXPECT_FALSE(pSession->Properties().GetProviderInfo3(nullptr, m_status));
    EXPECT_EQ(m_status.GetErc(), VEXA_ERC_PROVIDER_NULL);
    out3.cbSize = 596;
    EXPECT_FALSE(pSession->Properties().GetProviderInfo3(&out3, m_status));
    EXPECT_EQ(m_status.GetErc(), VEXA_ERC_PROVIDER_SIZE);
}

TEST(CqEncounterRecords, IdKeyTextEqualityAndEvisitText)
{
    // The key text is the lower-cased "domain/id", or just the lower-cased id when the domain is
    // empty. Equality ignores case but does compare the domain.
    CqEncounterId id("Clinic", "{ABC}");
    EXPECT_EQ(id.GetKeyText(), "clinic/{abc}");
    EXPECT_EQ(CqEncounterId("", "{ABC}").GetKeyText(), "{abc}");
    EXPECT_EQ(id, CqEncounterId("CLINIC", "{abc}"));
    EXPECT_NE(id, CqEncounterId("", "{ABC}"));

    CqEncounterId fresh;
    fresh.NewEncounterId();
    EXPECT_EQ(fresh.GetEncounterId().size(), 38u);
    EXPECT_EQ(fresh.GetEncounterId().front(), '{');

    CqStatus status;
    QEncounterIdInfo info = Record<QEncounterIdInfo>();
    // The 200-character domain is cut to 127 characters in the record.
    CqEncounterId longDomain(std::string(200, 'd'), "{X}");
    ASSERT_TRUE(longDomain.ToInfo(&info, status));
    EXPECT_EQ(std::string(info.szDomain), std::string(127, 'd'));
    EXPECT_FALSE(longDomain.ToInfo(nullptr, status));
    EXPECT_EQ(status.GetErc(), VEXA_ERC_ENCOUNTER_ID_NULL);
    // A cbSize of 1 is refused only after the null check has passed.
    info.cbSize = 1;
    EXPECT_FALSE(longDomain.ToInfo(&info, status));
    EXPECT_EQ(status.GetErc(), VEXA_ERC_ENCOUNTER_ID_SIZE);

    // A default e-visit status reads as not disqualified with empty text. Status 2 reads as
    // disqualified, and the reason code is appended in parentheses to the status text.
    CqEvisitStatus evisit;
    QEvisitStatusInfo out = Record<QEvisitStatusInfo>();
    ASSERT_TRUE(evisit.ToInfo(&out, status));
    EXPECT_EQ(out.bDisqualified, 0);
    EXPECT_STREQ(out.szStatus, "");
    evisit.SetStatus(2);
    evisit.SetReason(12);
    ASSERT_TRUE(evisit.ToInfo(&out, status));
    EXPECT_EQ(out.bDisqualified, 1);
    EXPECT_EQ(out.lReason, 12);
    EXPECT_STREQ(out.szStatus, "Disqualified for e-visit for clinical reasons. (12)");
}

TEST(CqMapEncounterIdToSessionObject, KeysIgnoreCaseAndNullSessionsStay)
{
    CqMapEncounterIdToSessionObject map;
    auto* p1 = reinterpret_cast<CqSession*>(0x1000);
    auto* p2 = reinterpret_cast<CqSession*>(0x2000);
    CqStatus status;
    // Removing from an empty map fails with VEXA_ERC_NO_SUCH_ENCOUNTER.
    EXPECT_FALSE(map.RemoveKey(CqEncounterId("d", "{A}"), status));
    EXPECT_EQ(status.GetErc(), VEXA_ERC_NO_SUCH_ENCOUNTER);
    map.SetAt(CqEncounterId("Dom", "{A}"), p1);
    // An id equal apart from case replaces the entry, so the count stays 1 and the lookup finds
    // p2.
    map.SetAt(CqEncounterId("dom", "{a}"), p2);
    EXPECT_EQ(map.GetCount(), 1);
    CqSession* pFound = nullptr;
    ASSERT_TRUE(map.Lookup(CqEncounterId("DOM", "{A}"), pFound));
    EXPECT_EQ(pFound, p2);
    map.SetAt(CqEncounterId("", "{A}"), p1);
    // "a/b" with "c" and "a" with "b/c" would give the same joined text, yet they count as two
    // entries. That brings the count to 4 with the two {A} ids.
    map.SetAt(CqEncounterId("a/b", "c"), p1);
    map.SetAt(CqEncounterId("a", "b/c"), p2);
    EXPECT_EQ(map.GetCount(), 4);
    // A null session is stored, raising the count to 5. RemoveKey then reports
    // VEXA_ERC_NO_SUCH_ENCOUNTER for it and the entry stays.
    map.SetAt(CqEncounterId("n", "{N}"), nullptr);
    EXPECT_FALSE(map.RemoveKey(CqEncounterId("n", "{N}"), status));
    EXPECT_EQ(status.GetErc(), VEXA_ERC_NO_SUCH_ENCOUNTER);
    EXPECT_EQ(map.GetCount(), 5);
    EXPECT_TRUE(map.RemoveKey(CqEncounterId("DOM", "{a}"), status));
    EXPECT_EQ(map.GetCount(), 4);
}

TEST(CqQuestionnaireSettings, ParseRequest)
{
    struct Case {
        const char* before;  // culture name before the call
        const char* request;
        const char* result;
        const char* culture;
    };
    // Trailing JSON is cut, along with the spaces before it, only when it carries
    // Settings.CultureName. With a culture already set, a query is left in the request and the
    // culture is kept. A value containing '=' is stripped from the request but not taken as the
    // culture.
    const Case cases[] = {
        {"", "headache", "headache", ""},
        {"", "headache   {\"Settings\":{\"CultureName\":\"sv-SE\"}}", "headache", "sv-SE"},
        {"", "headache {\"Settings\":{\"Other\":1}}", "headache {\"Settings\":{\"Other\":1}}", ""},
        {"", "headache ?CultureName=nb-NO;x=1", "headache", "nb-NO"},
        {"en-US", "headache?culturename=en-GB", "headache?culturename=en-GB", "en-US"},
        {"", "headache?culturename=a=b", "headache", ""},
        {"", "cough {not json", "cough {not json", ""},  // no culture: the query step returns it whole
    };
    for (const Case& c : cases) {
        CqQuestionnaireSettings settings;
        settings.SetCultureName(c.before);
        EXPECT_EQ(settings.ParseRequest(c.request), c.result) << c.request;
        EXPECT_EQ(settings.GetCultureName(), c.culture) << c.request;
    }
}

// Builds queue items that carry only a name; every other field keeps its default.
std::vector<CqQuestionnaireQueueItem> Named(std::initializer_list<const char*> names)
{
    std::vector<CqQuestionnaireQueueItem> items;
    for (const char* name : names) {
        items.emplace_back();
        items.back().m_strName = name;
    }
    return items;
}

TEST(CqQuestionnaireQueue, InsertRemoveAndStatus)
{
    CqQuestionnaireQueue queue;
    // Sequences start at 1 in insertion order, and every inserted item starts pending.
    queue.InsertItems(0, Named({"one", "two", "three"}), true);
    ASSERT_EQ(queue.GetSize(), 3);
    for (int32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(queue.GetAt(i).m_nSequence, i + 1);
        EXPECT_EQ(queue.GetAt(i).m_nStatus, CqQuestionnaireQueueItem::statusPending);
    }
    // A name already in the queue, compared without regard to case, is skipped.
    queue.InsertItems(1, Named({"TWO"}), true);
    EXPECT_EQ(queue.GetSize(), 3) << "a queued name is skipped";
    // An index past the end appends the item.
    queue.InsertItems(99, Named({"four"}), true);
    EXPECT_EQ(queue.GetAt(3).m_strName, "four");

    // Of the four items, only "two" and "three" go: the count of 5 reaches the last item, but that
    // item is kept.
    queue.RemoveItems(1, 5);
    ASSERT_EQ(queue.GetSize(), 2) << "the last item stays";
    EXPECT_EQ(queue.GetAt(1).m_strName, "four");

    CqQuestionnaireQueueItem current = queue.GetFirstPending();
    EXPECT_EQ(current.m_strName, "one");
    // The status is set through the item's sequence, so the next pending item is "four".
    queue.SetStatusOfSequence(current, CqQuestionnaireQueueItem::statusDone);
    EXPECT_EQ(queue.GetFirstPending().m_strName, "four");
    queue.SetAllDone();
    // Once all items are done, GetFirstPending returns an item without a sequence.
    EXPECT_FALSE(queue.GetFirstPending().HasSequence());

    CqStatus status;
    std::vector<QQueueItemInfo> records;
    int32_t count = 0;
    const QQueueItemInfo* pItems = nullptr;
    // A null count pointer is refused with VEXA_ERC_QUEUE_COUNT_NULL.
    EXPECT_FALSE(queue.GetItems(0, -1, nullptr, &pItems, records, status));
    EXPECT_EQ(status.GetErc(), VEXA_ERC_QUEUE_COUNT_NULL);
    // A start index of 7 on a two-item queue still succeeds, and the single record returned is the
    // first item.
    EXPECT_TRUE(queue.GetItems(7, 1, &count, &pItems, records, status));
    ASSERT_EQ(count, 1);
    EXPECT_STREQ(pItems[0].szName, "one");
}

// The undo snapshots hold copies of the queue: a copy and its original
// change apart, whatever was changed on which side.
TEST(CqQuestionnaireQueue, CopiesChangeApart)
{
    CqQuestionnaireQueue queue;
    queue.InsertItems(0, Named({"one", "two", "three"}), true);
    const CqQuestionnaireQueue before = queue;
    CqQuestionnaireQueueItem current = queue.GetFirstPending();
    queue.SetStatusOfSequence(current, CqQuestionnaireQueueItem::statusCurrent);
    // The item inserted at the front takes the next sequence, 4, not 1.
    queue.InsertItems(0, Named({"zero"}), true);
    CqQuestionnaireQueue after = queue;
    after.SetAllDone();
    // The copy's changes (all done, first item removed) leave the original's four items and their
    // statuses untouched.
    after.RemoveItems(0, 1);

    ASSERT_EQ(before.GetSize(), 3);
    for (int32_t i = 0; i < 3; ++i)
        EXPECT_EQ(before.GetAt(i).m_nStatus, CqQuestionnaireQueueItem::statusPending);
    ASSERT_EQ(queue.GetSize(), 4);
    EXPECT_EQ(queue.GetAt(0).m_strName, "zero");
    EXPECT_EQ(queue.GetAt(0).m_nSequence, 4);
    EXPECT_EQ(queue.GetAt(1).m_nStatus, CqQuestionnaireQueueItem::statusCurrent);
    EXPECT_EQ(queue.GetAt(2).m_nStatus, CqQuestionnaireQueueItem::statusPending);
    ASSERT_EQ(after.GetSize(), 3);
    EXPECT_EQ(after.GetAt(0).m_strName, "one");
    EXPECT_EQ(after.GetAt(2).m_nStatus, CqQuestionnaireQueueItem::statusDone);
    // The copy's next sequence is 5, one past the highest sequence used.
    EXPECT_EQ(after.GetNextSequence(), 5);
}

TEST(CqQuestionnaireQueue, KeysAndRecords)
{
    CqQuestionnaireQueueItem item;
    // MakeKey joins type, source, interview and question set as "NQB.12.I.3.QS.4567", and SetKey
    // parses that text back into the four fields.
    item.SetKey(CqQuestionnaireQueueItem::MakeKey("NQB", 12, 3, 4567));
    EXPECT_EQ(item.m_strKey, "NQB.12.I.3.QS.4567");
    EXPECT_EQ(item.m_strType, "NQB");
    EXPECT_EQ(item.m_idSource, 12);
    EXPECT_EQ(item.m_nInterview, 3);
    EXPECT_EQ(item.m_idQSet, 4567);

    QQueueItemInfo info = Record<QQueueItemInfo>();
    // The unterminated key reads back as 127 'k' characters.
    std::memset(info.szKey, 'k', sizeof info.szKey);  // unterminated
    std::strcpy(info.szName, "back pain");
    info.bConceptFlag = 1;
    CqStatus status;
    CqQuestionnaireQueueItem read;
    ASSERT_TRUE(read.FromInfo(&info, status));
    EXPECT_EQ(read.m_strKey, std::string(127, 'k'));
    EXPECT_EQ(read.m_strName, "back pain");
    EXPECT_TRUE(read.m_bConceptFlag);
    // Fields left zero in the record read as false.
    EXPECT_FALSE(read.m_bAddAsComplaint);
    // A cbSize of 0 is refused with VEXA_ERC_QUEUE_ITEM_SIZE.
    info.cbSize = 0;
    EXPECT_FALSE(read.FromInfo(&info, status));
    EXPECT_EQ(status.GetErc(), VEXA_ERC_QUEUE_ITEM_SIZE);
}

}  // namespace

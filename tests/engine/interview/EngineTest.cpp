// The engine object: start-up, record checks, handles, logon and logoff,
// parking, the idle purge and the session list.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <thread>

#include "platform/Clock.h"
#include "interview/CqDataFileKnowledgeBase.h"
#include "interview/CqEngine.h"
#include "interview/CqSession.h"
#include "interview/CqSessionInterview.h"
#include "interview/CqSessionProperties.h"
#include "InterviewTestSupport.h"
#include "platform/StringUtil.h"
#include "TestKnowledgeBase.h"
#include "vexa/vexaapi.h"

namespace {

using interview_test::Record;

// Copies a record byte for byte, so a whole record can be compared before and after a call to show
// the engine left it untouched.
template <class T>
std::array<unsigned char, sizeof(T)> Bytes(const T& record)
{
    std::array<unsigned char, sizeof(T)> bytes;
    std::memcpy(bytes.data(), &record, sizeof(T));
    return bytes;
}

class EngineTest : public ::testing::Test {
protected:
    // The test loader counts loads and can be told to fail. The test keeps a pointer to it to read
    // those counters, while the scoped loader installs it for the engine.
    std::shared_ptr<TestKnowledgeBaseLoader> m_pLoader = std::make_shared<TestKnowledgeBaseLoader>();
    ScopedKnowledgeBaseLoader m_installLoader{m_pLoader};
    vexa::FakeClock m_clock;
    vexa::ScopedClock m_installClock{m_clock};
    CqEngine m_engine;
    CqStatus m_status;

    // Each logon here must succeed and leave code 0 in m_status.
    QHSESSION Logon(const char* pszLogon = nullptr)
    {
        QHSESSION h = 0;
        EXPECT_TRUE(m_engine.Logon(pszLogon, &h, m_status));
        EXPECT_EQ(m_status.GetErc(), 0);
        return h;
    }
};

// With no loader installed, Logon tries to open the knowledge base itself and fails. The handle
// cell is set to -1, and the error text names the data file it looked for.
TEST(EngineStart, WithoutAReaderTheKnowledgeBaseCannotBeOpened)
{
    ScopedKnowledgeBaseLoader none(nullptr);
    CqEngine engine;
    CqStatus status;
    QHSESSION h = 0;
    EXPECT_FALSE(engine.Logon(nullptr, &h, status));
    EXPECT_EQ(status.GetErc(), VEXA_ERC_OPEN_DATA_FILE);
    EXPECT_EQ(h, static_cast<QHSESSION>(-1));
    EXPECT_NE(status.GetText().find("vexadata.vkd"), std::string::npos);
    EXPECT_EQ(engine.GetKnowledgeBase(), nullptr);
}

// A damaged file in which two owning lists name one category: the start
// fails with 178 and leaves nothing, and the next start on a sound file
// works in the same engine.
TEST(EngineStart, DamagedKnowledgeBaseFailsCleanlyAndIsTriedAgain)
{
    // This reads the real file format instead of the test loader, so the damaged file is actually
    // parsed.
    ScopedKnowledgeBaseLoader reader(std::make_shared<CqDataFileKnowledgeBaseLoader>());
    CqEngine engine;
    CqStatus status;
    QInitInfo damaged =
        interview_test::InitInfo(VEXA_SOURCE_DIR "/tests/engine/kbfiles/data/category-in-two-owning-lists.vkd");
    // Both failed attempts leave no knowledge base, so a failed start is not kept as a lasting
    // state.
    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_FALSE(engine.Initialize(&damaged, status));
        EXPECT_EQ(status.GetErc(), VEXA_ERC_OPEN_DATA_FILE);
        EXPECT_EQ(engine.GetKnowledgeBase(), nullptr);
    }
    QInitInfo sample = interview_test::InitInfo(VEXA_BINARY_DIR "/vexadata.vkd");
    // The same engine still loads a sound file after the failures.
    EXPECT_TRUE(engine.Initialize(&sample, status)) << status.GetErc();
    EXPECT_NE(engine.GetKnowledgeBase(), nullptr);
}

// A damaged file whose repeatable start set has no question texts in the
// session language: every pass takes the start set again, as nothing has
// been answered. The first page ends with VEXA_ERC_NO_PAGE instead of
// holding the session for ever, no page is pending after it, and a second
// call ends the same way.
TEST(EngineStart, StartSetComingBackWithoutQuestionsEndsThePage)
{
    ScopedKnowledgeBaseLoader reader(std::make_shared<CqDataFileKnowledgeBaseLoader>());
    CqEngine engine;
    CqStatus status;
    QInitInfo damaged = interview_test::InitInfo(VEXA_TEST_DATA_DIR "/repeatable-start-set-without-question-texts.vkd");
    ASSERT_TRUE(engine.Initialize(&damaged, status)) << status.GetErc();
    QHSESSION h = 0;
    ASSERT_TRUE(engine.Logon(nullptr, &h, status));
    // A patient record must be set before the interview can build a page.
    QUserInfo patient = interview_test::PatientInfo(1);
    ASSERT_TRUE(engine.WithSession(h, status, [&patient](CqSession& session, CqStatus& s) {
        return session.Properties().SetUserInfo(&patient, true, s);
    }));
    // Both calls must fail the same way, so the first failure leaves no half-built page for the
    // second to pick up.
    for (int call = 0; call < 2; ++call) {
        const int32_t* pIds = nullptr;
        // -1 is a sentinel; the failed call must reset the count to 0 and the pointer to null.
        int32_t cIds = -1;
        EXPECT_FALSE(engine.WithSession(
            h, status,
            [&](CqSession& session, CqStatus& s) { return session.Interview().GetNextQuestionIds(&pIds, &cIds, s); }))
            << "call " << call;
        EXPECT_EQ(status.GetErc(), VEXA_ERC_NO_PAGE) << "call " << call;
        EXPECT_EQ(pIds, nullptr);
        EXPECT_EQ(cIds, 0);
    }
    EXPECT_TRUE(engine.Logoff(h, status));
}

TEST_F(EngineTest, InitInfoChecks)
{
    struct Case {
        int32_t cbSize;
        int32_t lConnectionType;
        int32_t erc;
    };
    // 268 passes the size check, since only it reaches the connection-type check. Connection types
    // 3 and -1 are refused. In {269, 7}, the size error is reported ahead of the bad type, so size
    // is checked first.
    const Case cases[] = {
        {0, 0, VEXA_ERC_INIT_INFO_SIZE},    {267, 0, VEXA_ERC_INIT_INFO_SIZE},   {269, 7, VEXA_ERC_INIT_INFO_SIZE},
        {268, 3, VEXA_ERC_CONNECTION_TYPE}, {268, -1, VEXA_ERC_CONNECTION_TYPE},
    };
    for (const Case& c : cases) {
        QInitInfo info = Record<QInitInfo>();
        info.cbSize = c.cbSize;
        info.lConnectionType = c.lConnectionType;
        const auto before = Bytes(info);
        EXPECT_FALSE(m_engine.Initialize(&info, m_status)) << c.cbSize << "/" << c.lConnectionType;
        EXPECT_EQ(m_status.GetErc(), c.erc);
        EXPECT_EQ(Bytes(info), before) << "the caller's record is not changed";
    }
    // None of the refused records reached the loader.
    EXPECT_EQ(m_pLoader->cLoads, 0) << "a failed check loads nothing";
}

TEST_F(EngineTest, PathIsTrimmedAndReadWithinItsField)
{
    QInitInfo info = Record<QInitInfo>();
    // A path that fills the field without a terminator is cut at the field.
    std::memset(info.szDataFile, 'a', sizeof info.szDataFile);
    // The field is filled with 'a' and has no terminator. The two leading blanks are trimmed, and
    // the rest is read up to the field's end: 4 characters of "/kb/" plus 254 'a' make up the 258
    // left of the field after the blanks.
    std::memcpy(info.szDataFile, "  /kb/", 6);
    const auto before = Bytes(info);
    EXPECT_TRUE(m_engine.Initialize(&info, m_status));
    EXPECT_EQ(m_pLoader->lastPath, "/kb/" + std::string(254, 'a'));
    EXPECT_EQ(Bytes(info), before);
}

TEST_F(EngineTest, BlankPathFallsBackToTheFileBesideTheLibrary)
{
    QInitInfo info = Record<QInitInfo>();
    // A path of blanks only counts as no path.
    std::strcpy(info.szDataFile, "   ");
    EXPECT_TRUE(m_engine.Initialize(&info, m_status));
    EXPECT_NE(m_pLoader->lastPath.find("vexadata.vkd"), std::string::npos);
    // The fallback path is more than blanks.
    EXPECT_NE(m_pLoader->lastPath.find_first_not_of(' '), std::string::npos);
}

TEST_F(EngineTest, KnowledgeBaseLoadsOnceAndFailedLoadsAreRetried)
{
    m_pLoader->bFail = true;
    // A null record starts the engine with defaults, so the loader is reached and its failure
    // comes back as VEXA_ERC_OPEN_DATA_FILE.
    EXPECT_FALSE(m_engine.Initialize(nullptr, m_status));
    EXPECT_EQ(m_status.GetErc(), VEXA_ERC_OPEN_DATA_FILE);
    EXPECT_EQ(m_engine.GetKnowledgeBase(), nullptr);

    m_pLoader->bFail = false;
    EXPECT_TRUE(m_engine.Initialize(nullptr, m_status));
    QInitInfo other = Record<QInitInfo>();
    std::strcpy(other.szDataFile, "/elsewhere.vkd");
    // Once loaded, a start with a different path does not reload. A later Logon does not reload
    // either.
    EXPECT_TRUE(m_engine.Initialize(&other, m_status));
    Logon();
    // Two loads: the failed one and the first successful one. Libraries, PED and delegates are set
    // up once, on the successful load only.
    EXPECT_EQ(m_pLoader->cLoads, 2);
    EXPECT_EQ(m_pLoader->cLibraries, 1);
    EXPECT_EQ(m_pLoader->cPED, 1);
    EXPECT_EQ(m_pLoader->cDelegates, 1) << "delegates are linked once";
}

TEST_F(EngineTest, ConcurrentStartsLoadOnce)
{
    std::vector<std::thread> threads;
    // Eight threads start at once. Only one load happens, and every thread still gets success.
    for (int i = 0; i < 8; ++i)
        threads.emplace_back([this] {
            CqStatus status;
            EXPECT_TRUE(m_engine.Initialize(nullptr, status));
        });
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(m_pLoader->cLoads, 1);
}

TEST_F(EngineTest, VersionInfo)
{
    EXPECT_FALSE(m_engine.GetVersionInfo(nullptr, m_status));
    EXPECT_EQ(m_status.GetErc(), VEXA_ERC_VERSION_INFO_NULL);
    QVersionInfo info = Record<QVersionInfo>();
    // 539 is a wrong size. The call is refused and the record stays byte for byte as it was.
    info.cbSize = 539;
    const auto before = Bytes(info);
    EXPECT_FALSE(m_engine.GetVersionInfo(&info, m_status));
    EXPECT_EQ(m_status.GetErc(), VEXA_ERC_VERSION_INFO_SIZE);
    EXPECT_EQ(Bytes(info), before);

    info = Record<QVersionInfo>();
    // The reserved field is filled with 'x' to show the call clears it.
    std::memset(info.szReserved1, 'x', sizeof info.szReserved1);
    EXPECT_TRUE(m_engine.GetVersionInfo(&info, m_status));
    EXPECT_EQ(info.lMajor, 2);
    EXPECT_EQ(info.lDBVersion, 0) << "no knowledge base yet";
    EXPECT_EQ(info.szReserved1[0], '\0');

    ASSERT_TRUE(m_engine.Initialize(nullptr, m_status));
    EXPECT_TRUE(m_engine.GetVersionInfo(&info, m_status));
    // After the load, the database fields come from the knowledge base.
    EXPECT_EQ(info.lDBVersion, 7);
    EXPECT_EQ(info.lDBBuild, 1234);
}

TEST_F(EngineTest, Languages)
{
    EXPECT_FALSE(m_engine.GetLanguages(nullptr, m_status));
    EXPECT_EQ(m_status.GetErc(), VEXA_ERC_LANGUAGES_NULL);
    QLanguagesInfo info = Record<QLanguagesInfo>();
    info.cbSize = 0;
    EXPECT_FALSE(m_engine.GetLanguages(&info, m_status));
    EXPECT_EQ(m_status.GetErc(), VEXA_ERC_LANGUAGES_SIZE);
    info = Record<QLanguagesInfo>();
    // A correctly sized record still fails until a knowledge base is loaded.
    EXPECT_FALSE(m_engine.GetLanguages(&info, m_status));
    EXPECT_EQ(m_status.GetErc(), VEXA_ERC_OPEN_DATA_FILE) << "before the knowledge base is loaded";

    // 300 language ids, more than the record holds. The copy stops at QLANGUAGES_MAX and keeps the
    // first ids in order.
    m_pLoader->languages.assign(300, 0);
    for (size_t i = 0; i < 300; ++i)
        m_pLoader->languages[i] = static_cast<uint16_t>(1000 + i);
    ASSERT_TRUE(m_engine.Initialize(nullptr, m_status));
    EXPECT_TRUE(m_engine.GetLanguages(&info, m_status));
    EXPECT_EQ(info.cLanguages, QLANGUAGES_MAX) << "count and ids stay within the record";
    EXPECT_EQ(info.rgwLangId[0], 1000);
    EXPECT_EQ(info.rgwLangId[QLANGUAGES_MAX - 1], 1000 + QLANGUAGES_MAX - 1);
}

TEST_F(EngineTest, HandlesAreDistinctAndNeverReused)
{
    const QHSESSION a = Logon();
    const QHSESSION b = Logon();
    EXPECT_NE(a, b);
    EXPECT_NE(a, static_cast<QHSESSION>(-1));
    EXPECT_TRUE(m_engine.Logoff(a, m_status));
    // A second logoff of the same handle fails and is not counted. After three logons the logoff
    // count is 1.
    EXPECT_FALSE(m_engine.Logoff(a, m_status));
    EXPECT_EQ(m_status.GetErc(), VEXA_ERC_INVALID_SESSION);
    const QHSESSION c = Logon();
    // A new handle never repeats a freed one.
    EXPECT_NE(c, a);
    EXPECT_NE(c, b);
    EXPECT_EQ(m_engine.GetLogonCount(), 3u);
    EXPECT_EQ(m_engine.GetLogoffCount(), 1u);
}

TEST_F(EngineTest, LogonWithoutAHandleCellStartsNoSession)
{
    EXPECT_FALSE(m_engine.Logon(nullptr, nullptr, m_status));
    EXPECT_EQ(m_status.GetErc(), VEXA_ERC_MISSING);
    // No session is started when the call cannot hand out a handle.
    EXPECT_EQ(m_engine.GetActiveSessionCount(), 0);
}

TEST_F(EngineTest, LogonTextNamesTheEncounterDomain)
{
    const QHSESSION h = Logon("Clinic-Key");
    auto pSession = m_engine.FindSession(h);
    ASSERT_TRUE(pSession);
    // The key text is the logon text lowered, a slash, and the lowercase encounter id.
    EXPECT_EQ(pSession->GetEncounterId().GetKeyText(),
              "clinic-key/" + vexa::MakeLower(pSession->GetEncounterId().GetEncounterId()));
    QHSESSION found = 0;
    // Lookup by key ignores letter case: the upper-case key still finds the session and writes its
    // handle.
    EXPECT_EQ(
        m_engine.FindSessionByEncounterKey("CLINIC-KEY/" + pSession->GetEncounterId().GetEncounterId(), false, &found),
        pSession);
    EXPECT_EQ(found, h);
}

TEST_F(EngineTest, LogoffExParksSessionsWithUncollectedResults)
{
    struct Case {
        bool bDiscard;
        bool bCollected;
        int32_t cResults;
        bool bParked;
    };
    // Only the first case parks. It is not discarded, not collected, and has results. Discarding,
    // collected data or zero results each end the session instead.
    const Case cases[] = {
        {false, false, 3, true},
        {true, false, 3, false},
        {false, true, 3, false},
        {false, false, 0, false},
    };
    for (const Case& c : cases) {
        const QHSESSION h = Logon();
        auto pSession = m_engine.FindSession(h);
        pSession->Activity().SetDataCollected(c.bCollected);
        pSession->Activity().SetResultItemCount(c.cResults);
        EXPECT_TRUE(m_engine.LogoffEx(h, c.bDiscard, m_status));
        EXPECT_FALSE(m_engine.FindSession(h)) << "the handle is gone in every case";
        EXPECT_EQ(m_engine.FindParkedSession(h) != nullptr, c.bParked);
        // Even a parked session's handle no longer works for LogoffEx.
        EXPECT_FALSE(m_engine.LogoffEx(h, false, m_status));
        EXPECT_EQ(m_status.GetErc(), VEXA_ERC_INVALID_SESSION);
    }
}

TEST_F(EngineTest, LogoffAllLeavesParkedSessions)
{
    const QHSESSION parked = Logon();
    m_engine.FindSession(parked)->Activity().SetResultItemCount(1);
    ASSERT_TRUE(m_engine.LogoffEx(parked, false, m_status));
    Logon();
    Logon();
    EXPECT_TRUE(m_engine.LogoffAll(m_status));
    EXPECT_EQ(m_engine.GetActiveSessionCount(), 0);
    EXPECT_EQ(m_engine.GetParkedSessionCount(), 1);
    // The one counted logoff is the earlier LogoffEx. LogoffAll adds none.
    EXPECT_EQ(m_engine.GetLogoffCount(), 1u) << "LogoffAll counts no logoffs";
}

TEST_F(EngineTest, ASessionInUseOutlivesItsLogoff)
{
    const QHSESSION h = Logon();
    bool bAlive = false;
    CqStatus other;
    std::thread logoff;
    EXPECT_TRUE(m_engine.WithSession(h, m_status, [&](CqSession& session, CqStatus&) {
        // A weak pointer watches the session without keeping it alive, so expired() shows whether
        // the logoff has already destroyed it.
        std::weak_ptr<CqSession> pWeak = m_engine.FindSession(h);
        // The logoff waits for this call to end (calls on one session never
        // overlap); the session stays whole meanwhile.
        logoff = std::thread([&] { EXPECT_TRUE(m_engine.Logoff(h, other)); });
        // The yield gives the logoff thread a chance to run before the check.
        std::this_thread::yield();
        bAlive = !pWeak.expired() && session.GetHandle() == h;
        return true;
    }));
    logoff.join();
    EXPECT_TRUE(bAlive);
    // Once the call returns, the waiting logoff goes through and the handle is dead.
    EXPECT_FALSE(m_engine.WithSession(h, m_status, [](CqSession&, CqStatus&) { return true; }));
    EXPECT_EQ(m_status.GetErc(), VEXA_ERC_INVALID_SESSION);
}

TEST_F(EngineTest, PurgeRunsAtMostEveryTenSeconds)
{
    Logon();
    // The purge runs only when more than 10 seconds have passed since the engine was made or the
    // purge last ran.
    EXPECT_FALSE(m_engine.PurgeIdleSessions()) << "10 s or less after the engine was made";
    m_clock.AdvanceSeconds(10);
    EXPECT_FALSE(m_engine.PurgeIdleSessions());
    m_clock.AdvanceSeconds(1);
    // At 11 seconds the purge runs. 5 seconds later it is again too early.
    EXPECT_TRUE(m_engine.PurgeIdleSessions());
    m_clock.AdvanceSeconds(5);
    EXPECT_FALSE(m_engine.PurgeIdleSessions());
}

TEST_F(EngineTest, PurgeTakesIdleSessionsOut)
{
    struct Case {
        const char* name;
        bool bCollected;
        int32_t cResults;
        int64_t idleSeconds;
        bool bActive;
        bool bParked;
    };
    const Case cases[] = {
        {"recent", false, 2, 64800, true, false},
        {"idle with results", false, 2, 64801, false, true},
        {"idle without results", false, 0, 64801, false, false},
        {"idle and collected", true, 2, 64801, false, false},
    };
    for (const Case& c : cases) {
        const QHSESSION h = Logon();
        auto pSession = m_engine.FindSession(h);
        pSession->Activity().SetDataCollected(c.bCollected);
        pSession->Activity().SetResultItemCount(c.cResults);
        // Releases the test's shared pointer before the clock moves on.
        pSession.reset();
        m_clock.AdvanceSeconds(c.idleSeconds);
        ASSERT_TRUE(m_engine.PurgeIdleSessions()) << c.name;
        EXPECT_EQ(m_engine.FindSession(h) != nullptr, c.bActive) << c.name;
        EXPECT_EQ(m_engine.FindParkedSession(h) != nullptr, c.bParked) << c.name;
        // Clears the case: LogoffAll ends active sessions, and 300000 seconds is past the three
        // days that delete parked sessions. The purge is also allowed again.
        m_engine.LogoffAll(m_status);
        m_clock.AdvanceSeconds(300000);
        m_engine.PurgeIdleSessions();
    }
}

TEST_F(EngineTest, PurgeDeletesParkedSessionsWhenCollectedOrAfterThreeDays)
{
    const QHSESSION kept = Logon();
    const QHSESSION collected = Logon();
    for (QHSESSION h : {kept, collected}) {
        m_engine.FindSession(h)->Activity().SetResultItemCount(1);
        ASSERT_TRUE(m_engine.LogoffEx(h, false, m_status));
    }
    // The data of a parked session can still be marked collected.
    m_engine.FindParkedSession(collected)->Activity().SetDataCollected(true);
    // 259200 seconds is three days. The collected parked session is deleted, while the other is
    // kept at exactly three days.
    m_clock.AdvanceSeconds(259200);
    ASSERT_TRUE(m_engine.PurgeIdleSessions());
    EXPECT_TRUE(m_engine.FindParkedSession(kept));
    EXPECT_FALSE(m_engine.FindParkedSession(collected));
    // 11 more seconds pass both the three days and the purge's 10-second gap, and the kept session
    // is deleted.
    m_clock.AdvanceSeconds(11);
    ASSERT_TRUE(m_engine.PurgeIdleSessions());
    EXPECT_FALSE(m_engine.FindParkedSession(kept));
}

TEST_F(EngineTest, LogonRunsThePurge)
{
    const QHSESSION h = Logon();
    m_clock.AdvanceSeconds(64801);
    // The second logon purges first, and the session idle for 64801 seconds without results is
    // deleted.
    Logon();
    EXPECT_FALSE(m_engine.FindSession(h));
}

TEST_F(EngineTest, SessionList)
{
    QSessionListInfo info = Record<QSessionListInfo>();
    EXPECT_FALSE(m_engine.GetInterviewDataSessionList(nullptr, m_status));
    EXPECT_EQ(m_status.GetErc(), VEXA_ERC_SESSION_LIST_NULL);
    // 4099 is a wrong size and is refused like a null record.
    info.cbSize = 4099;
    EXPECT_FALSE(m_engine.GetInterviewDataSessionList(&info, m_status));
    EXPECT_EQ(m_status.GetErc(), VEXA_ERC_SESSION_LIST_SIZE);

    const QHSESSION complete = Logon("A");
    const QHSESSION quiet = Logon("B");
    const QHSESSION collected = Logon("C");
    const QHSESSION parked = Logon("D");
    m_engine.FindSession(complete)->Activity().SetInterviewComplete(true);
    m_engine.FindSession(collected)->Activity().SetInterviewComplete(true);
    m_engine.FindSession(collected)->Activity().SetDataCollected(true);
    m_engine.FindSession(parked)->Activity().SetResultItemCount(1);
    ASSERT_TRUE(m_engine.LogoffEx(parked, false, m_status));

    // Listed keys show "***" for the domain, then the lowercase id and a line feed. Parked
    // sessions are looked up too.
    auto keyOf = [&](QHSESSION h) {
        auto p = m_engine.FindSession(h);
        return "***/" + vexa::MakeLower((p ? p : m_engine.FindParkedSession(h))->GetEncounterId().GetEncounterId()) +
               "\n";
    };
    info = Record<QSessionListInfo>();
    // The key buffer is filled with 'x', so the check on its last byte shows the engine terminates
    // it.
    std::memset(info.szKeys, 'x', sizeof info.szKeys);
    ASSERT_TRUE(m_engine.GetInterviewDataSessionList(&info, m_status));
    // Listed: the completed session and the parked one. The collected session and the quiet one
    // are not listed.
    EXPECT_EQ(std::string(info.szKeys), keyOf(complete) + keyOf(parked));
    EXPECT_EQ(info.szKeys[sizeof info.szKeys - 1], '\0');

    // After 1801 seconds the quiet session is listed as well. The collected one still is not.
    m_clock.AdvanceSeconds(1801);
    ASSERT_TRUE(m_engine.GetInterviewDataSessionList(&info, m_status));
    EXPECT_EQ(std::string(info.szKeys), keyOf(complete) + keyOf(quiet) + keyOf(parked));
}

TEST_F(EngineTest, SessionListEndsAtTheLastWholeKey)
{
    // The domain is listed as "***": keys of 42 characters and a line feed.
    std::vector<QHSESSION> handles;
    for (int i = 0; i < 100; ++i) {
        // 100 sessions with long logon texts. The texts do not lengthen the keys, because the
        // domain is masked.
        const QHSESSION h = Logon(std::string(100, static_cast<char>('a' + i % 26)).c_str());
        m_engine.FindSession(h)->Activity().SetInterviewComplete(true);
        handles.push_back(h);
    }
    QSessionListInfo info = Record<QSessionListInfo>();
    ASSERT_TRUE(m_engine.GetInterviewDataSessionList(&info, m_status));
    const std::string text(info.szKeys);
    // 4095 / 43 gives 95 whole keys, which is 4085 characters. A 96th key would need 4128, so the
    // list stops after the last line feed that fits.
    EXPECT_EQ(text.size(), 95u * 43u) << "95 whole keys fit into 4095 characters";
    EXPECT_EQ(text.back(), '\n');
}

}  // namespace

// Sessions found by their encounter: the handle of an active encounter,
// what parking, logoffs and the purge leave behind, and a session list that
// never shows the logon text.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/Clock.h"
#include "interview/CqEngine.h"
#include "interview/CqSession.h"
#include "interview/CqSessionProperties.h"
#include "platform/StringUtil.h"
#include "TestKnowledgeBase.h"
#include "vexa/vexaapi.h"

namespace {

// Builds a lookup record the way a host would. The record is zeroed first, and each copy stops one
// byte short of its field, so both texts stay terminated and a longer text is cut at the field's
// end.
QEncounterIdInfo InfoOf(const std::string& domain, const std::string& encounterId)
{
    QEncounterIdInfo info;
    std::memset(&info, 0, sizeof info);
    info.cbSize = static_cast<int32_t>(sizeof info);
    std::strncpy(info.szDomain, domain.c_str(), sizeof info.szDomain - 1);
    std::strncpy(info.szEncounterId, encounterId.c_str(), sizeof info.szEncounterId - 1);
    return info;
}

// Members are built in declaration order, so the knowledge-base loader and the fake clock are in
// place before m_engine is built, and they are torn down after it. Idle times are set by advancing
// m_clock instead of by waiting.
class EncounterLookupTest : public ::testing::Test {
protected:
    ScopedKnowledgeBaseLoader m_installLoader{std::make_shared<TestKnowledgeBaseLoader>()};
    vexa::FakeClock m_clock;
    vexa::ScopedClock m_installClock{m_clock};
    CqEngine m_engine;
    CqStatus m_status;

    // A null logon text gives a session with no domain; the text otherwise becomes the encounter's
    // domain.
    QHSESSION Logon(const char* pszLogon)
    {
        QHSESSION h = 0;
        EXPECT_TRUE(m_engine.Logon(pszLogon, &h, m_status));
        return h;
    }
    // Looks among parked sessions when the handle is no longer active, so the record can be taken
    // from a session after LogoffEx has parked it.
    QEncounterIdInfo InfoOfSession(QHSESSION h)
    {
        auto p = m_engine.FindSession(h);
        if (!p)
            p = m_engine.FindParkedSession(h);
        return InfoOf(p->GetEncounterId().GetDomain(), p->GetEncounterId().GetEncounterId());
    }
    // The handle GetSessionHandle gives, or 0 with the code in m_status.
    QHSESSION HandleOf(const QEncounterIdInfo& info)
    {
        QHSESSION h = 0;
        if (!m_engine.GetSessionHandle(&info, &h, m_status))
            return 0;
        return h;
    }
    // The engine writes the keys into szKeys; the string ends at the first terminator.
    std::string SessionList()
    {
        QSessionListInfo list;
        std::memset(&list, 0, sizeof list);
        list.cbSize = static_cast<int32_t>(sizeof list);
        EXPECT_TRUE(m_engine.GetInterviewDataSessionList(&list, m_status));
        return list.szKeys;
    }
};

TEST_F(EncounterLookupTest, ActiveEncountersGiveTheirHandle)
{
    // a gets "Clinic-A" as its domain and b gets none, so both kinds of encounter are looked up.
    const QHSESSION a = Logon("Clinic-A");
    const QHSESSION b = Logon(nullptr);
    const QEncounterIdInfo infoA = InfoOfSession(a);
    const QEncounterIdInfo infoB = InfoOfSession(b);
    EXPECT_EQ(HandleOf(infoA), a);
    EXPECT_EQ(HandleOf(infoB), b);

    // Letter case and blanks around the texts do not matter.
    EXPECT_EQ(HandleOf(InfoOf(" clinic-a ", vexa::MakeLower(infoA.szEncounterId))), a);
    // Domain and id are matched as a pair.
    struct Case {
        const char* what;
        QEncounterIdInfo info;
    };
    // Each miss differs from a live encounter in only one respect. A match needs the domain and
    // the id together, a session without a domain matches only an empty domain, and a "domain/id"
    // key put into the id field is not split.
    const Case misses[] = {
        {"other domain", InfoOf("Clinic-B", infoA.szEncounterId)},
        {"no domain", InfoOf("", infoA.szEncounterId)},
        {"domain where there is none", InfoOf("Clinic-A", infoB.szEncounterId)},
        {"unknown id", InfoOf("Clinic-A", "{00000000-0000-0000-0000-000000000000}")},
        {"id glued to the domain", InfoOf("", std::string("clinic-a/") + infoA.szEncounterId)},
    };
    // Every miss gives 0 and VEXA_ERC_INVALID_ENCOUNTER, not one of the record-check codes tested
    // below.
    for (const Case& c : misses) {
        EXPECT_EQ(HandleOf(c.info), 0u) << c.what;
        EXPECT_EQ(m_status.GetErc(), VEXA_ERC_INVALID_ENCOUNTER) << c.what;
    }
}

TEST_F(EncounterLookupTest, RecordChecksAndTheHandleCell)
{
    const QHSESSION a = Logon("Clinic-A");
    QEncounterIdInfo info = InfoOfSession(a);
    // 77 marks the caller's cell, so any write to it on a failed call would show.
    QHSESSION h = 77;
    // The record is checked for null, then for a cbSize other than its own size, and then the
    // handle cell is checked for null. Each check has its own code.
    EXPECT_FALSE(m_engine.GetSessionHandle(nullptr, &h, m_status));
    EXPECT_EQ(m_status.GetErc(), VEXA_ERC_ENCOUNTER_ID_NULL);
    info.cbSize = 259;
    EXPECT_FALSE(m_engine.GetSessionHandle(&info, &h, m_status));
    EXPECT_EQ(m_status.GetErc(), VEXA_ERC_ENCOUNTER_ID_SIZE);
    info.cbSize = static_cast<int32_t>(sizeof info);
    EXPECT_FALSE(m_engine.GetSessionHandle(&info, nullptr, m_status));
    EXPECT_EQ(m_status.GetErc(), VEXA_ERC_MISSING);
    // A miss leaves the caller's cell as it was.
    const QEncounterIdInfo unknown = InfoOf("x", "y");
    EXPECT_FALSE(m_engine.GetSessionHandle(&unknown, &h, m_status));
    EXPECT_EQ(h, 77u);
}

TEST_F(EncounterLookupTest, OnlyActiveSessionsHaveAHandle)
{
    const QHSESSION kept = Logon("K");
    const QHSESSION parked = Logon("P");
    const QHSESSION gone = Logon("G");
    const QHSESSION all = Logon("A");
    const QEncounterIdInfo infoKept = InfoOfSession(kept), infoParked = InfoOfSession(parked),
                           infoGone = InfoOfSession(gone), infoAll = InfoOfSession(all);

    // An uncollected result count above zero makes LogoffEx without discard park the session
    // instead of ending it.
    m_engine.FindSession(parked)->Activity().SetResultItemCount(2);
    ASSERT_TRUE(m_engine.LogoffEx(parked, false, m_status));
    ASSERT_TRUE(m_engine.FindParkedSession(parked));
    EXPECT_EQ(HandleOf(infoParked), 0u) << "a parked session has no handle to give";
    EXPECT_EQ(m_status.GetErc(), VEXA_ERC_INVALID_ENCOUNTER);

    // Logoff ends the session outright, and the other active session keeps its handle.
    ASSERT_TRUE(m_engine.Logoff(gone, m_status));
    EXPECT_EQ(HandleOf(infoGone), 0u);
    EXPECT_EQ(HandleOf(infoKept), kept);

    // LogoffAll ends every active session, so kept and all lose their handles too.
    ASSERT_TRUE(m_engine.LogoffAll(m_status));
    EXPECT_EQ(HandleOf(infoKept), 0u);
    EXPECT_EQ(HandleOf(infoAll), 0u);
    // The parked session stays listed after LogoffAll, and a new session
    // is found while the old encounters are not.
    EXPECT_NE(SessionList().find(vexa::MakeLower(infoParked.szEncounterId)), std::string::npos);
    // A new logon with the same text gets a new encounter id, so the old record of kept still
    // finds nothing.
    const QHSESSION later = Logon("K");
    EXPECT_EQ(HandleOf(InfoOfSession(later)), later);
    EXPECT_EQ(HandleOf(infoKept), 0u);
}

TEST_F(EncounterLookupTest, IdleActiveSessionsLoseTheirHandleInThePurge)
{
    const QHSESSION idle = Logon("I");
    const QEncounterIdInfo info = InfoOfSession(idle);
    m_engine.FindSession(idle)->Activity().SetResultItemCount(1);
    // 64801 seconds is one second past the 64800 that EngineTest still counts as recent. With one
    // uncollected result, the idle session is parked, not deleted.
    m_clock.AdvanceSeconds(64801);
    const QHSESSION fresh = Logon("F");  // runs the purge
    EXPECT_TRUE(m_engine.FindParkedSession(idle));
    EXPECT_EQ(HandleOf(info), 0u);
    EXPECT_EQ(HandleOf(InfoOfSession(fresh)), fresh);
}

TEST_F(EncounterLookupTest, TheSessionListNeverShowsTheLogonText)
{
    const std::string secret = "Api-Key-0123456789";
    const QHSESSION withKey = Logon(secret.c_str());
    const QHSESSION withoutKey = Logon(nullptr);
    const QHSESSION parked = Logon(secret.c_str());
    // Only the completed sessions and the parked one show in the list.
    m_engine.FindSession(withKey)->Activity().SetInterviewComplete(true);
    m_engine.FindSession(withoutKey)->Activity().SetInterviewComplete(true);
    m_engine.FindSession(parked)->Activity().SetResultItemCount(1);
    const std::string guidWithKey = vexa::MakeLower(m_engine.FindSession(withKey)->GetEncounterId().GetEncounterId());
    const std::string guidWithout =
        vexa::MakeLower(m_engine.FindSession(withoutKey)->GetEncounterId().GetEncounterId());
    const std::string guidParked = vexa::MakeLower(m_engine.FindSession(parked)->GetEncounterId().GetEncounterId());
    ASSERT_TRUE(m_engine.LogoffEx(parked, false, m_status));

    const std::string list = SessionList();
    // A session's logon text is shown as "***" in front of its lowercase id. A session without
    // logon text is listed by its bare id. Each key ends in a line feed.
    EXPECT_EQ(list, "***/" + guidWithKey + "\n" + guidWithout + "\n" + "***/" + guidParked + "\n");
    // Both sides are lowered, so the logon text must not appear in any letter case.
    EXPECT_EQ(vexa::MakeLower(list).find(vexa::MakeLower(secret)), std::string::npos);

    // The session itself still answers its own caller with its domain.
    QEncounterIdInfo own;
    std::memset(&own, 0, sizeof own);
    own.cbSize = static_cast<int32_t>(sizeof own);
    // Asked directly, the session gives back its domain exactly as logged on, neither masked nor
    // lowered.
    ASSERT_TRUE(m_engine.FindSession(withKey)->Properties().GetEncounterIdInfo(&own, m_status));
    EXPECT_EQ(std::string(own.szDomain), secret);
}

}  // namespace

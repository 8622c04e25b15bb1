// Sixteen threads with property, patient and language traffic on their own
// sessions while other threads log off, park and purge: clean under
// ThreadSanitizer, and no session freed while in use.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/Clock.h"
#include "interview/CqEngine.h"
#include "interview/CqSession.h"
#include "interview/CqSessionProperties.h"
#include "../SessionTestKnowledgeBase.h"
#include "vexa/vexaapi.h"

namespace {

constexpr int kPropertyThreads = 16;
constexpr int kPropertyRounds = 200;

// Builds its own CqEngine on a FakeClock. The ticker thread moves the clock on by an hour per
// pass, so PurgeIdleSessions finds idle sessions while other threads are still using them.
TEST(SessionStress, PropertyTrafficOnSixteenThreads)
{
    auto pLoader = std::make_shared<SessionTestKnowledgeBaseLoader>();
    ScopedKnowledgeBaseLoader installLoader(pLoader);
    vexa::FakeClock clock;
    vexa::ScopedClock installClock(clock);
    CqEngine engine;

    std::atomic<bool> bStop{false};
    std::atomic<int> cChecked{0};
    std::thread ticker([&] {
        while (!bStop.load()) {
            clock.AdvanceSeconds(3600);
            std::this_thread::yield();
        }
    });

    std::vector<std::thread> threads;
    for (int t = 0; t < kPropertyThreads; ++t) {
        threads.emplace_back([&, t] {
            // Seeds differ per thread (t + 100) and stay the same between runs, so the mix of
            // deletes, languages and logoffs can be reproduced.
            std::mt19937 random(static_cast<unsigned>(t) + 100u);
            for (int round = 0; round < kPropertyRounds; ++round) {
                CqStatus status;
                QHSESSION h = 0;
                // Each thread logs on with its own key, which is checked later against the ApiKey
                // property of that same session.
                const std::string key = "key-" + std::to_string(t);
                if (!engine.Logon(key.c_str(), &h, status)) {
                    ADD_FAILURE() << "logon failed: " << status.GetErc();
                    continue;
                }
                // All property and patient work happens inside WithSession. The pointer returned
                // by GetSessionProperty is compared right away, before the next set can replace
                // the value.
                engine.WithSession(h, status, [&](CqSession& session, CqStatus& s) {
                    const std::string value = std::to_string(t) + "/" + std::to_string(round);
                    for (int i = 0; i < 5; ++i) {
                        const std::string name = "P" + std::to_string(i);
                        session.Properties().SetSessionProperty(name.c_str(), value, s);
                        const char* pszValue = nullptr;
                        EXPECT_TRUE(session.Properties().GetSessionProperty(name.c_str(), &pszValue, s));
                        EXPECT_EQ(value, pszValue);
                        // About half the properties are deleted at random, so later rounds set
                        // names that sometimes exist and sometimes do not.
                        if (random() % 2)
                            session.Properties().DeleteSessionProperty(name.c_str(), s);
                    }
                    const char* pszKey = nullptr;
                    EXPECT_TRUE(session.Properties().GetSessionProperty("HvCvlService.ApiKey", &pszKey, s));
                    EXPECT_EQ(key, pszKey);
                    QUserInfo info;
                    std::memset(&info, 0, sizeof info);
                    info.cbSize = sizeof info;
                    info.nGender = 1 + round % 2;
                    info.nUserType = 2;
                    info.nMonthOfBirth = 1 + round % 12;
                    info.nDayOfBirth = 1;
                    info.nYearOfBirth = 1990;
                    EXPECT_TRUE(session.Properties().SetUserInfo(&info, true, s));
                    session.Properties().SetLanguage(random() % 2 ? 1053 : 1033, s);
                    session.Activity().SetResultItemCount(static_cast<int32_t>(random() % 2));
                    session.Activity().Touch();
                    ++cChecked;
                    return true;
                });
                // Ends the session in one of four ways: plain Logoff, LogoffEx with false,
                // LogoffAll but only on every 40th round, or leaving it for the purge. Any of
                // these can hit sessions that other threads are still working on.
                switch (random() % 4) {
                case 0:
                    engine.Logoff(h, status);
                    break;
                case 1:
                    engine.LogoffEx(h, false, status);
                    break;
                case 2:
                    if (round % 40 == 0)
                        engine.LogoffAll(status);
                    break;
                default:
                    break;
                }
                engine.PurgeIdleSessions();
            }
        });
    }
    for (auto& thread : threads)
        thread.join();
    // The ticker is stopped only after every worker has joined, so time keeps moving for the whole
    // run.
    bStop = true;
    ticker.join();
    EXPECT_GT(cChecked.load(), 0);
    CqStatus status;
    // The final LogoffAll ends whatever sessions the random choices left open.
    engine.LogoffAll(status);
}

}  // namespace

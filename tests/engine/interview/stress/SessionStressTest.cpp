// Sixteen threads log on, work on their sessions, log off, park, list and
// purge at once. Under ThreadSanitizer this must run without a report; in
// any build no session may be freed while a thread still works on it.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <random>
#include <thread>
#include <vector>

#include "platform/Clock.h"
#include "interview/CqEngine.h"
#include "interview/CqSession.h"
#include "../TestKnowledgeBase.h"
#include "vexa/vexaapi.h"

namespace {

constexpr int kThreads = 16;
constexpr int kRounds = 300;

TEST(SessionStress, LogonWorkLogoffAndPurgeOnSixteenThreads)
{
    auto pLoader = std::make_shared<TestKnowledgeBaseLoader>();
    ScopedKnowledgeBaseLoader installLoader(pLoader);
    vexa::FakeClock clock;
    vexa::ScopedClock installClock(clock);
    CqEngine engine;

    std::atomic<int> cStarted{0};
    std::atomic<int> cWorked{0};
    std::atomic<bool> bStop{false};
    std::vector<QHSESSION> seen[kThreads];

    // Moves time on so that purges run and sessions go idle while in use.
    std::thread ticker([&] {
        while (!bStop.load()) {
            clock.AdvanceSeconds(3600);
            std::this_thread::yield();
        }
    });

    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            std::mt19937 random(static_cast<unsigned>(t));
            for (int round = 0; round < kRounds; ++round) {
                CqStatus status;
                QHSESSION h = 0;
                if (!engine.Logon(t % 2 ? "domain" : nullptr, &h, status)) {
                    ADD_FAILURE() << "logon failed: " << status.GetErc();
                    continue;
                }
                ++cStarted;
                seen[t].push_back(h);
                // Work on the session; another thread's purge, logoff or
                // QLogoffAll may take it out of the map meanwhile.
                engine.WithSession(h, status, [&](CqSession& session, CqStatus&) {
                    session.Activity().SetResultItemCount(static_cast<int32_t>(random() % 2));
                    session.Activity().Touch();
                    session.Activity().SetInterviewComplete(random() % 3 == 0);
                    std::this_thread::yield();
                    EXPECT_EQ(session.GetHandle(), h);
                    ++cWorked;
                    return true;
                });
                QSessionListInfo list{};
                list.cbSize = sizeof list;
                EXPECT_TRUE(engine.GetInterviewDataSessionList(&list, status));
                switch (random() % 5) {
                case 0:
                    engine.Logoff(h, status);
                    break;
                case 1:
                case 2:
                    engine.LogoffEx(h, random() % 2 == 0, status);
                    break;
                case 3:
                    if (round % 50 == 0)
                        engine.LogoffAll(status);
                    break;
                default:
                    if (auto pParked = engine.FindParkedSession(h))
                        pParked->Activity().SetDataCollected(true);
                    break;
                }
                engine.PurgeIdleSessions();
            }
        });
    }
    for (auto& thread : threads)
        thread.join();
    bStop = true;
    ticker.join();

    EXPECT_EQ(cStarted.load(), kThreads * kRounds);
    std::vector<QHSESSION> all;
    for (const auto& handles : seen)
        all.insert(all.end(), handles.begin(), handles.end());
    std::sort(all.begin(), all.end());
    EXPECT_EQ(std::adjacent_find(all.begin(), all.end()), all.end()) << "a handle was issued twice";
    EXPECT_EQ(pLoader->cLoads.load(), 1);
    CqStatus status;
    engine.LogoffAll(status);
    EXPECT_EQ(engine.GetActiveSessionCount(), 0);
}

}  // namespace

// A host that breaks the rule and calls into one session from two threads
// at once: the calls wait for each other, so the session's state is never
// changed under a call that is using it. Under ThreadSanitizer this runs
// without a report; in any build nothing may crash.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "../InterviewTestSupport.h"
#include "vexa/vexaapi.h"

namespace {

constexpr int kOverlapRounds = 150;
constexpr int32_t kYes = 1;

TEST(SessionOverlap, ScreeningDataAndProcessingOnOneSessionWait)
{
    QInitInfo init = interview_test::InitInfo(VEXA_BINARY_DIR "/vexadata.vkd");
    int32_t erc = -1;
    ASSERT_TRUE(QInitialize(&init, &erc)) << erc;
    QHSESSION h = 0;
    ASSERT_TRUE(QLogonEx("overlap", &h, &erc)) << erc;
    QUserInfo patient = interview_test::PatientInfo(1);
    ASSERT_TRUE(QSetUserInfo(h, &patient, &erc)) << erc;

    // One page answered and processed, so the block holds result items.
    const int32_t* pIds = nullptr;
    int32_t cIds = 0;
    ASSERT_TRUE(QGetNextQuestionIds(h, &pIds, &cIds, &erc)) << erc;
    const std::vector<int32_t> ids(pIds, pIds + cIds);
    for (int32_t id : ids)
        QAnswerQuestion(h, id, kYes, &erc);
    ASSERT_TRUE(QProcessAnswers(h, &erc)) << erc;
    const std::vector<uint8_t> block = interview_test::ScreeningBlock(h, erc);
    ASSERT_FALSE(block.empty());

    // The worker never reads through a pointer the engine handed out: the
    // other thread may replace the page right after a call returns.
    std::thread setter([&] {
        for (int i = 0; i < kOverlapRounds; ++i) {
            int32_t e = 0;
            EXPECT_TRUE(interview_test::SetScreeningBlock(h, block, e)) << e;
        }
    });
    std::thread worker([&] {
        for (int i = 0; i < kOverlapRounds; ++i) {
            int32_t e = 0;
            const int32_t* p = nullptr;
            int32_t n = 0;
            QGetNextQuestionIds(h, &p, &n, &e);
            for (int32_t id : ids)
                QAnswerQuestion(h, id, kYes, &e);
            QProcessAnswers(h, &e);
            QUndoProcessAnswers(h, &e);
        }
    });
    setter.join();
    worker.join();

    EXPECT_TRUE(interview_test::SetScreeningBlock(h, block, erc)) << erc;
    EXPECT_EQ(interview_test::ScreeningBlock(h, erc), block);
    EXPECT_TRUE(QLogoff(h, &erc)) << erc;
}

}  // namespace

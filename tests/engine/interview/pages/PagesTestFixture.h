/*
 * Gives each test in the pages suites its own logged-on session on the knowledge base that
 * PagesKnowledgeBase builds. SetUpTestSuite installs the loader once per process, SetUp logs on
 * and TearDown logs off. The helpers turn the C calls into values that tables can compare
 * directly. Page folds a refused build into a one-element vector holding the negated error code,
 * so an expected page of {-110} can sit beside real id lists.
 */
#pragma once
// A session per test on the pages knowledge base, with short forms of the
// calls the tables drive.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "interview/CVexaEngApp.h"
#include "PagesKnowledgeBase.h"
#include "../InterviewTestSupport.h"
#include "vexa/vexaapi.h"

using interview_test::PatientInfo;
using interview_test::Record;

class PagesTest : public ::testing::Test {
protected:
    static constexpr int32_t Y = InterviewTestKnowledgeBase::kYes;
    static constexpr int32_t N = InterviewTestKnowledgeBase::kNo;

    static void SetUpTestSuite()
    {
        // A function-local static is constructed only once, so suites deriving from PagesTest that
        // reach SetUpTestSuite again do not install a second loader.
        static struct Install {
            Install()
            {
                CqEngine::SetKnowledgeBaseLoader(std::make_shared<InterviewTestKnowledgeBaseLoader>([] {
                    auto p = std::make_unique<PagesKnowledgeBase>();
                    p->Build();
                    return std::unique_ptr<InterviewTestKnowledgeBase>(std::move(p));
                }));
            }
        } install;
    }
    void SetUp() override { ASSERT_TRUE(QLogon(&m_h, &m_erc)) << m_erc; }
    void TearDown() override { QLogoff(m_h, &m_erc); }

    static CqEngine& Engine() { return *CVexaEngApp::GetApp().GetEngine(); }

    void SetPatient(int32_t nGender, int32_t nYear = 1980)
    {
        QUserInfo info = PatientInfo(nGender, nYear);
        ASSERT_TRUE(QSetUserInfo(m_h, &info, &m_erc)) << m_erc;
    }

    // The ids of the next page, or {-code} when the build fails.
    std::vector<int32_t> Page()
    {
        const int32_t* pIds = nullptr;
        int32_t cIds = -1;
        int32_t erc = -1;
        // A refused build must leave both out cells empty. The code is negated so it cannot be
        // read as one of the positive question ids the tables use.
        if (!QGetNextQuestionIds(m_h, &pIds, &cIds, &erc)) {
            EXPECT_EQ(pIds, nullptr);
            EXPECT_EQ(cIds, 0);
            return {-erc};
        }
        EXPECT_EQ(erc, 0);
        return std::vector<int32_t>(pIds, pIds + cIds);
    }

    // Answers every question of the page and processes it.
    void AnswerAndProcess(const std::vector<int32_t>& ids, int32_t idAnswer)
    {
        for (int32_t id : ids)
            ASSERT_TRUE(QAnswerQuestion(m_h, id, idAnswer, &m_erc)) << id << " " << m_erc;
        ASSERT_TRUE(QProcessAnswers(m_h, &m_erc)) << m_erc;
    }

    void AddTop(int32_t idQSet) { ASSERT_TRUE(QAddToDoQSet(m_h, idQSet, &m_erc)) << m_erc; }

    QHSESSION m_h = 0;
    int32_t m_erc = -1;
};

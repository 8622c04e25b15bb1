#pragma once
// Page building: the next page of questions from the to-do list, with
// its detail-level filter and the answers of an undone page pre-selected.
// The page being asked is this part's own (CqInterviewPage); the
// interview (CqSessionInterview) decides when a page is built.
#include <cstdint>
#include <vector>

#include "interview/CqInterviewPage.h"
#include "model/CqThreadedQuestionPtrArray.h"
#include "vexa/vexaapi.h"

class CqQSet;
class CqQuestionPtrArray;
class CqSharedInterviewSlot;
class CqSession;
class CqSessionAnswers;
class CqSessionScreening;
class CqSessionStopRule;
class CqSessionToDo;
class CqStatus;

class CqSessionPages {
public:
    CqSessionPages(CqSession& session, CqSharedInterviewSlot& state, CqSessionToDo& toDo, CqSessionStopRule& stopRule,
                   CqSessionScreening& screening, const CqSessionAnswers& answers)
        : m_session(session),
          m_state(state),
          m_toDo(toDo),
          m_stopRule(stopRule),
          m_screening(screening),
          m_answers(answers)
    {
        m_arrCandidates.SetOwnsElements(false);
    }
    CqSessionPages(const CqSessionPages&) = delete;
    CqSessionPages& operator=(const CqSessionPages&) = delete;

    // The page being asked, this part's own.
    CqInterviewPage& Page() { return m_page; }
    const CqInterviewPage& Page() const { return m_page; }

    [[nodiscard]] bool GetInterviewCursor(int32_t* piQuestionOverall, QBOOL* pbComplete, CqStatus& status);
    // The steps of a page build. False with the code while a page is
    // pending or without a patient.
    [[nodiscard]] bool IsReadyForPage(CqStatus& status);
    // Takes question sets until one has questions to show, fills the page
    // and hands out the ids of those to ask (the array stays valid until
    // the next build). False with the code when the interview has ended, or
    // with VEXA_ERC_NO_PAGE and no page when nSetsLeft sets (counted down)
    // gave no question.
    [[nodiscard]] bool BuildPage(const int32_t** ppIds, int32_t* pcIds, int64_t& nSetsLeft, CqStatus& status);
    void EndPage(bool bResult, const CqStatus& status);
    // The ids of the questions to ask on the page shown, in the same array
    // a page build hands out (rebuilt if the page changed since).
    void HandOutCurrentPageIds(const int32_t** ppIds, int32_t* pcIds);
    void ApplyDetailLevelFilter(CqThreadedQuestionPtrArray& candidates, const CqQSet* pQSet);

private:
    [[nodiscard]] bool TakeNextQSet(CqQSet** ppQSet, CqStatus& status);
    [[nodiscard]] bool ChoosePageQuestions(CqThreadedQuestionPtrArray& candidates,
                                           CqQuestionPtrArray*& pLanguageQuestions, int64_t& nSetsLeft,
                                           CqStatus& status);
    void FillPage(const CqThreadedQuestionPtrArray& candidates, const CqQuestionPtrArray* pLanguageQuestions);
    void HandOutPageIds(const int32_t** ppIds, int32_t* pcIds);

    CqSession& m_session;
    CqSharedInterviewSlot& m_state;
    CqSessionToDo& m_toDo;
    CqSessionStopRule& m_stopRule;
    CqSessionScreening& m_screening;
    const CqSessionAnswers& m_answers;
    CqInterviewPage m_page;
    // The ids handed out for the last page built; kept until the next build.
    std::vector<int32_t> m_arrQuestionIdsOut;
    // The candidates of the page being built (not owned), kept so that their
    // buffer serves every page; dead once the page is filled.
    CqThreadedQuestionPtrArray m_arrCandidates;
};

#pragma once
// Page building: the next page of questions from the to-do list, with
// its detail-level filter and the answers of an undone page pre-selected,
// and the question-at-a-time cursor over the pages.
#include <cstdint>
#include <vector>

#include "vexa/vexaapi.h"

class CqQSet;
class CqQuestionPtrArray;
class CqSession;
class CqStatus;
class CqThreadedQuestionPtrArray;

class CqSessionPages {
public:
    explicit CqSessionPages(CqSession& session) : m_session(session) {}
    CqSessionPages(const CqSessionPages&) = delete;
    CqSessionPages& operator=(const CqSessionPages&) = delete;

    // The id array stays valid until the next page is built.
    bool GetNextQuestionIds(const int32_t** ppIds, int32_t* pcIds, CqStatus& status);
    bool GetInterviewCursor(int32_t* piQuestionOverall, QBOOL* pbComplete, CqStatus& status);
    bool SetInterviewCursor(int32_t nMove, CqStatus& status);
    bool TakeNextQSet(CqQSet** ppQSet, CqStatus& status);
    // The steps of GetNextQuestionIds.
    bool BeginPage(const int32_t** ppIds, int32_t* pcIds, CqStatus& status);
    bool ChoosePageQuestions(CqThreadedQuestionPtrArray& candidates, CqQuestionPtrArray*& pLanguageQuestions,
                             CqStatus& status);
    void FillPage(const CqThreadedQuestionPtrArray& candidates, const CqQuestionPtrArray* pLanguageQuestions);
    void HandOutPageIds(const int32_t** ppIds, int32_t* pcIds);
    bool IsPageAnsweredBefore();
    void EndPage(bool bResult, const CqStatus& status);
    void ExpandTopQSetGroups();
    void RecordQSetEncounterInfo(int32_t id);
    void ApplyDetailLevelFilter(CqThreadedQuestionPtrArray& candidates, const CqQSet* pQSet);

private:
    friend class CqSession;
    friend class CqSessionQuestions;

    CqSession& m_session;
    // The ids handed out for the last page built; kept until the next build.
    std::vector<int32_t> m_arrQuestionIdsOut;
};

#pragma once
// The session commands of QDoCommand and the texts they hand out, and the
// lookups of what was answered: an answer or field value of a question,
// and the when and who records of the knowledge base.
#include <cstdint>
#include <string>

#include "vexa/vexaapi.h"

class CqAnswer;
class CqQSet;
class CqAnsweredQuestions;
class CqInterviewPage;
class CqSharedInterviewSlot;
class CqSession;
class CqStatus;

class CqSessionCommands {
public:
    CqSessionCommands(CqSession& session, CqSharedInterviewSlot& state, const CqInterviewPage& page,
                      const CqAnsweredQuestions& answered)
        : m_session(session), m_state(state), m_page(page), m_answered(answered)
    {
    }
    CqSessionCommands(const CqSessionCommands&) = delete;
    CqSessionCommands& operator=(const CqSessionCommands&) = delete;

    [[nodiscard]] bool DoCommand(int32_t nCommand, int32_t lParam1, int32_t lParam2, int32_t lParam3,
                                 const char** ppszResult, CqStatus& status);
    // The texts of the session commands.
    std::string CommandAnswerCodes(int32_t idQSet, int32_t idQuestion, int32_t idAnswer);
    std::string CommandListing();
    std::string CommandQSetGroups() const;
    const CqQSet* GetFollowupQSet(const CqQSet* pQSet, int32_t idQuestion, const CqAnswer* pAnswer);

    [[nodiscard]] bool LookupAnswer(int32_t idQuestion, int32_t* pidAnswer, bool bOriginal, CqStatus& status);
    [[nodiscard]] bool LookupAnswerField(int32_t idQuestion, int32_t idField, const char** ppszValue, bool bOriginal,
                                         CqStatus& status);
    [[nodiscard]] bool GetWhenInfo(int32_t id, QWhenInfo* pInfo, CqStatus& status);
    [[nodiscard]] bool GetWhoInfo(int32_t id, QWhoInfo* pInfo, CqStatus& status);

private:
    CqSession& m_session;
    CqSharedInterviewSlot& m_state;
    const CqInterviewPage& m_page;
    const CqAnsweredQuestions& m_answered;
    // The text the last command handed out.
    std::string m_strCommandResult;
    // The field value the last lookup handed out.
    std::string m_strAnswerField;
};

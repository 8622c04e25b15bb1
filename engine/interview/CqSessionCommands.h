#pragma once
// The session commands of QDoCommand and the texts they hand out.
#include <cstdint>
#include <string>

class CqAnswer;
class CqQSet;
class CqSession;
class CqStatus;

class CqSessionCommands {
public:
    explicit CqSessionCommands(CqSession& session) : m_session(session) {}
    CqSessionCommands(const CqSessionCommands&) = delete;
    CqSessionCommands& operator=(const CqSessionCommands&) = delete;

    bool DoCommand(int32_t nCommand, int32_t lParam1, int32_t lParam2, int32_t lParam3, const char** ppszResult,
                   CqStatus& status);
    // The texts of the session commands.
    std::string CommandAnswerCodes(int32_t idQSet, int32_t idQuestion, int32_t idAnswer);
    std::string CommandListing();
    std::string CommandQSetGroups() const;
    const CqQSet* GetFollowupQSet(const CqQSet* pQSet, int32_t idQuestion, const CqAnswer* pAnswer);

private:
    friend class CqSession;

    CqSession& m_session;
    // The text the last command handed out.
    std::string m_strCommandResult;
};

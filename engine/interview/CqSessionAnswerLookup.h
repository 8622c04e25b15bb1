#pragma once
// Lookups of the answers given so far: an answer or field value of a
// question, and the when and who records of the knowledge base.
#include <cstdint>
#include <string>

#include "vexa/vexaapi.h"

class CqSession;
class CqStatus;

class CqSessionAnswerLookup {
public:
    explicit CqSessionAnswerLookup(CqSession& session) : m_session(session) {}
    CqSessionAnswerLookup(const CqSessionAnswerLookup&) = delete;
    CqSessionAnswerLookup& operator=(const CqSessionAnswerLookup&) = delete;

    bool LookupAnswer(int32_t idQuestion, int32_t* pidAnswer, bool bOriginal, CqStatus& status);
    bool LookupAnswerField(int32_t idQuestion, int32_t idField, const char** ppszValue, bool bOriginal,
                           CqStatus& status);
    bool GetWhenInfo(int32_t id, QWhenInfo* pInfo, CqStatus& status);
    bool GetWhoInfo(int32_t id, QWhoInfo* pInfo, CqStatus& status);

private:
    friend class CqSession;

    CqSession& m_session;
    std::string m_strAnswerField;
};

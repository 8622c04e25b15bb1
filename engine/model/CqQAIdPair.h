#pragma once
// Map key naming a question and an answer by their ids.
#include <cstdint>

#include "platform/CObject.h"

class CArchive;

class CqQAIdPair : public CObject {
    DECLARE_SERIAL(CqQAIdPair)
public:
    static constexpr uint32_t kVersion = 1;

    CqQAIdPair() = default;
    CqQAIdPair(int32_t idQuestion, int32_t idAnswer) : m_idQuestion(idQuestion), m_idAnswer(idAnswer) {}
    CqQAIdPair(const CqQAIdPair& other) : CObject(), m_idQuestion(other.m_idQuestion), m_idAnswer(other.m_idAnswer) {}
    CqQAIdPair& operator=(const CqQAIdPair& other)
    {
        m_idQuestion = other.m_idQuestion;
        m_idAnswer = other.m_idAnswer;
        return *this;
    }
    ~CqQAIdPair() override = default;

    void Set(int32_t idQuestion, int32_t idAnswer)
    {
        m_idQuestion = idQuestion;
        m_idAnswer = idAnswer;
    }
    int32_t GetQuestionId() const { return m_idQuestion; }
    int32_t GetAnswerId() const { return m_idAnswer; }

    bool operator==(const CqQAIdPair& other) const
    {
        return m_idQuestion == other.m_idQuestion && m_idAnswer == other.m_idAnswer;
    }

    // Version 1, question id, answer id. Another stored version fails the
    // read with CArchiveException(badSchema) and leaves the key unchanged.
    void Serialize(CArchive& ar) override;

private:
    int32_t m_idQuestion = -1;
    int32_t m_idAnswer = -1;
};

// Unsigned 32-bit arithmetic: the bits shifted out at the top are lost.
inline uint32_t HashKey(const CqQAIdPair& key) noexcept
{
    return (static_cast<uint32_t>(key.GetQuestionId()) << 16) + static_cast<uint32_t>(key.GetAnswerId());
}

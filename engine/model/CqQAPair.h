#pragma once
// Map key naming a question and an answer by the objects themselves. The
// pair never owns them; they belong to the knowledge base's arrays.
#include <cstdint>

#include "platform/CObject.h"

class CArchive;
class CqAnswer;
class CqQuestion;

class CqQAPair : public CObject {
    DECLARE_SERIAL(CqQAPair)
public:
    static constexpr uint32_t kVersion = 1;

    CqQAPair() = default;
    CqQAPair(CqQuestion* pQuestion, CqAnswer* pAnswer) : m_pQuestion(pQuestion), m_pAnswer(pAnswer) {}
    CqQAPair(const CqQAPair& other) : CObject(), m_pQuestion(other.m_pQuestion), m_pAnswer(other.m_pAnswer) {}
    CqQAPair& operator=(const CqQAPair& other)
    {
        m_pQuestion = other.m_pQuestion;
        m_pAnswer = other.m_pAnswer;
        return *this;
    }
    ~CqQAPair() override = default;

    void Set(CqQuestion* pQuestion, CqAnswer* pAnswer)
    {
        m_pQuestion = pQuestion;
        m_pAnswer = pAnswer;
    }
    CqQuestion* GetQuestion() const { return m_pQuestion; }
    CqAnswer* GetAnswer() const { return m_pAnswer; }
    // -1 when the object is missing.
    int32_t GetQuestionId() const;
    int32_t GetAnswerId() const;
    // An answer of category 1 (Positive).
    bool IsPositive() const;

    // The same objects, or (all four present) the same question and answer
    // ids: copies of the knowledge base's objects name the same key.
    bool operator==(const CqQAPair& other) const;

    // Version 1, then the question and the answer as object references.
    // Another stored version fails the read with
    // CArchiveException(badSchema) and leaves the key unchanged.
    void Serialize(CArchive& ar) override;

private:
    CqQuestion* m_pQuestion = nullptr;
    CqAnswer* m_pAnswer = nullptr;
};

inline uint32_t HashKey(const CqQAPair& key)
{
    return (static_cast<uint32_t>(key.GetQuestionId()) << 16) + static_cast<uint32_t>(key.GetAnswerId());
}

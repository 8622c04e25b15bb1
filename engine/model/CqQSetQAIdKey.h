/*
 * Names one answer of one question in one question set by three ids, each -1 until set. Equality
 * compares all three ids, and HashKey packs them into one 32-bit value for hashed maps.
 */
#pragma once
// Map key naming a question set, a question and an answer by their ids.
#include <cstdint>

#include "platform/CObject.h"

class CArchive;

class CqQSetQAIdKey : public CObject {
    DECLARE_SERIAL(CqQSetQAIdKey)
public:
    static constexpr uint32_t kVersion = 1;

    CqQSetQAIdKey() = default;
    CqQSetQAIdKey(int32_t idQSet, int32_t idQuestion, int32_t idAnswer)
        : m_idQSet(idQSet), m_idQuestion(idQuestion), m_idAnswer(idAnswer)
    {
    }
    CqQSetQAIdKey(const CqQSetQAIdKey& other)
        : CObject(), m_idQSet(other.m_idQSet), m_idQuestion(other.m_idQuestion), m_idAnswer(other.m_idAnswer)
    {
    }
    // No self-check is needed, since assigning three ints to themselves changes nothing.
    CqQSetQAIdKey& operator=(const CqQSetQAIdKey& other)
    {
        m_idQSet = other.m_idQSet;
        m_idQuestion = other.m_idQuestion;
        m_idAnswer = other.m_idAnswer;
        return *this;
    }
    ~CqQSetQAIdKey() override = default;

    void Set(int32_t idQSet, int32_t idQuestion, int32_t idAnswer)
    {
        m_idQSet = idQSet;
        m_idQuestion = idQuestion;
        m_idAnswer = idAnswer;
    }
    int32_t GetQSetId() const { return m_idQSet; }
    int32_t GetQuestionId() const { return m_idQuestion; }
    int32_t GetAnswerId() const { return m_idAnswer; }

    bool operator==(const CqQSetQAIdKey& other) const
    {
        return m_idQSet == other.m_idQSet && m_idQuestion == other.m_idQuestion && m_idAnswer == other.m_idAnswer;
    }

    // Version 1, question-set id, question id, answer id. Another stored
    // version fails the read with CArchiveException(badSchema) and leaves
    // the key unchanged.
    void Serialize(CArchive& ar) override;

private:
    // -1 in all three fields marks a key that has not been set.
    int32_t m_idQSet = -1;
    int32_t m_idQuestion = -1;
    int32_t m_idAnswer = -1;
};

inline uint32_t HashKey(const CqQSetQAIdKey& key) noexcept
{
    // Example: (1, 2, 3) gives h = 1024 + 2 = 1026, then 1026 * 1024 + 3 = 1050627. Ids of 1024 or
    // more spill into the neighbouring bits, so different keys can share a hash; operator== tells
    // them apart.
    const uint32_t h = (static_cast<uint32_t>(key.GetQSetId()) << 10) + static_cast<uint32_t>(key.GetQuestionId());
    return (h << 10) + static_cast<uint32_t>(key.GetAnswerId());
}

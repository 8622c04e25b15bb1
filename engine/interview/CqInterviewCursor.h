#pragma once
// The question-at-a-time position of an interview: the question of the
// current page, the running position over the interview, whether the first
// page was built for it and whether the interview has run out of questions.
// The completion flag is not stored: a loaded cursor keeps the one it had.
#include <cstdint>

#include "platform/CObject.h"

class CArchive;

class CqInterviewCursor : public CObject {
    DECLARE_SERIAL(CqInterviewCursor)
public:
    static constexpr uint32_t kVersion = 1;
    enum Move : int32_t { moveForward = 2, moveBack = 3 };
    static bool IsMoveCommand(int32_t n) { return n == moveForward || n == moveBack; }

    CqInterviewCursor() = default;
    CqInterviewCursor(const CqInterviewCursor& other) : CObject() { *this = other; }
    virtual CqInterviewCursor& operator=(const CqInterviewCursor& other);
    ~CqInterviewCursor() override = default;
    bool operator==(const CqInterviewCursor& other) const;

    // Version 1, page index, overall position, initialised flag. Another
    // stored version reads nothing more and leaves the cursor unchanged.
    void Serialize(CArchive& ar) override;

    bool m_bInitialized = false;
    int32_t m_iQuestionInPage = -1;
    int32_t m_iQuestionOverall = -1;
    bool m_bInterviewComplete = false;
};

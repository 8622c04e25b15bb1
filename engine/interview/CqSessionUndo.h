#pragma once
// Undo of a page: each page build pushes a snapshot of the interview's
// position; an undo returns to the one before the current page.

class CqSession;
class CqStatus;

class CqSessionUndo {
public:
    explicit CqSessionUndo(CqSession& session) : m_session(session) {}
    CqSessionUndo(const CqSessionUndo&) = delete;
    CqSessionUndo& operator=(const CqSessionUndo&) = delete;

    // TRUE when there is a page before the current one to return to; 215
    // when the first page is shown or none was built.
    bool CanUndoProcessAnswers(CqStatus& status);
    // Returns to the page before the current one; the next page build
    // rebuilds it with its answers pre-selected.
    bool UndoProcessAnswers(CqStatus& status);
    void PushUndoState();

private:
    friend class CqSession;

    CqSession& m_session;
};

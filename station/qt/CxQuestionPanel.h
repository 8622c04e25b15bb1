#pragma once
// The interview's page of questions over the main window: one row per
// question with a button per answer, and Next. When the engine has no more
// questions the panel reports the end through its callback.
#include <QWidget>

#include <functional>
#include <vector>

#include "station/app/CxVexaSession.h"

class QButtonGroup;
class QLabel;
class QPushButton;
class QVBoxLayout;

class CxQuestionPanel : public QWidget {
    Q_OBJECT
public:
    CxQuestionPanel(CxVexaSession& session, QWidget* parent);
    // Shows the next page (or, resuming, the current one); false when there
    // is none.
    bool LoadFirstPage(bool bResume, std::string* pNoQuestions);
    int32_t CurrentIndex() const { return m_nCurrent; }
    void SkipRemaining();
    std::function<void()> onInterviewEnded;
    QPushButton* NextButton() const { return m_pNext; }
    const std::vector<CxQuestion>& Page() const { return m_page; }

private:
    void ShowPage();
    void OnNext();

    CxVexaSession& m_session;
    std::vector<CxQuestion> m_page;
    std::vector<QButtonGroup*> m_groups;
    QVBoxLayout* m_pRows = nullptr;
    QWidget* m_pRowsHost = nullptr;
    QPushButton* m_pNext = nullptr;
    int32_t m_nCurrent = 0;
};

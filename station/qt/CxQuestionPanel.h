#pragma once
// The question screen over the main window's view: the question text, eight
// answer buttons, Skip, Quit and Back, and the idle timer. What a click or
// key does is decided by CxQuestionPage; this widget shows the result and
// posts the end of the interview once, after the handler that caused it.
#include <QPushButton>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "station/app/CxVexaSession.h"
#include "station/interview/CxQuestionPage.h"

class QTableWidget;
class QTextEdit;
class QTimer;
class CxOptions;

// An answer button: a pointing hand over it.
class CxAnswerButton : public QPushButton {
    Q_OBJECT
public:
    explicit CxAnswerButton(QWidget* parent);
};

class CxQuestionPanel : public QWidget {
    Q_OBJECT
public:
    static constexpr int kIdleTimerMs = 15000;

    CxQuestionPanel(CxVexaSession& session, const CxOptions& options, QWidget* parent,
                    std::function<double()> nowSeconds = {});
    ~CxQuestionPanel() override;

    // Shows the first page (or, resuming, the current one at nIndex); false
    // when there is none: *pNoQuestions tells why, or the error was shown.
    bool LoadFirstPage(bool bResume, int32_t nIndex, std::string* pNoQuestions);
    int32_t CurrentIndex() const { return m_page.CurrentIndex(); }
    bool TimedOut() const { return m_page.IsTimedOut(); }
    void SkipRemaining() { m_page.SkipRemaining(); }
    // Content-monitor mode: the page's properties in the caption and a
    // property list of the answers below the question.
    void SetContentMonitor(bool bOn);
    void PositionControls();
    void RefreshQuestionTexts();

    // The end of the interview, called once after the causing handler.
    std::function<void()> onInterviewEnded;
    // Message boxes and the Quit question; tests replace them.
    std::function<void(const QString&)> showMessage;
    std::function<bool(const QString&)> confirm;
    // Called after each answer (the content monitor's trace refreshes).
    std::function<void()> onAnswered;

    // For tests and the controller.
    CxQuestionPage& Page() { return m_page; }
    QPushButton* AnswerButton(int i) const { return m_buttons[static_cast<size_t>(i)]; }
    QPushButton* SkipButton() const { return m_pSkip; }
    QPushButton* QuitButton() const { return m_pQuit; }
    QPushButton* BackButton() const { return m_pBack; }
    QTextEdit* QuestionText() const { return m_pText; }
    QString Caption() const { return m_strCaption; }
    // One tick of the idle timer.
    void IdleTick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void ShowQuestion();
    void OnAnswerButton(int i);
    void OnBack();
    void OnQuit();
    void Apply(CxQuestionPage::Outcome outcome, const CxCVLError& err);
    void PostEnd();
    void FitQuestionFont();
    void ApplyCaption();
    bool HandleKey(QKeyEvent* event);
    void FillProperties();

    CxVexaSession& m_session;
    CxQuestionPage m_page;
    QTextEdit* m_pText = nullptr;
    std::array<QPushButton*, CxQuestionPage::kButtons> m_buttons{};
    // The answer index behind each button; -3 for the "More answers" button.
    std::array<int32_t, CxQuestionPage::kButtons> m_buttonAnswer{};
    QPushButton* m_pSkip = nullptr;
    QPushButton* m_pQuit = nullptr;
    QPushButton* m_pBack = nullptr;
    QTableWidget* m_pProperties = nullptr;
    QTimer* m_pIdleTimer = nullptr;
    QString m_strCaption;
    bool m_bSmallScreen = false;
    bool m_bContentMonitor = false;
    std::vector<CxQQAProps> m_props;
};

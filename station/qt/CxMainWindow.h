#pragma once
// The station's main window: the menu with its enable rules, the status bar
// with the interview language, a tiled background, and the screens the
// controller asks for (wizard, question page, stop dialog, closing page).
#include <QMainWindow>

#include <functional>
#include <map>
#include <memory>

#include "station/app/CxApplicationPassword.h"
#include "station/interview/CxStationController.h"
#include "station/interview/IxStationScreens.h"

class QAction;
class QLabel;
class QMenu;
class CxQuestionPanel;
class CxComplaintSheet;

class CxMainWindow : public QMainWindow, public IxStationScreens {
    Q_OBJECT
public:
    explicit CxMainWindow(IxVexaEngine& engine, QWidget* parent = nullptr);
    ~CxMainWindow() override;

    CxStationController& Controller() { return m_controller; }
    QAction* Action(int32_t id) const;
    QMenu* LanguageMenu() const { return m_pLanguageMenu; }
    CxQuestionPanel* QuestionPanel() const { return m_pQuestionPanel; }
    QString LanguagePaneText() const;
    // Sets every action's enabled state from the station's rules.
    void RefreshCommands();
    void BuildLanguageMenu();

    // Message boxes go here; tests catch them instead of showing them.
    std::function<void(const QString&)> messageSink;
    // Modal screens the tests drive: when set, they replace exec().
    std::function<bool(QDialog&)> runModal;
    // The wizard's messages (title and text); tests catch them.
    std::function<void(const QString&, const QString&)> sheetMessageSink;
    // The review page's button opens the review of answers through this.
    std::function<void(CxVexaSession&)> reviewAnswers;
    // Opens or prints a written report instead of the desktop's viewer and
    // Qt's printing (tests).
    std::function<bool(const std::string&, bool)> openReport;

    // IxStationScreens
    bool RunScreeningWizard(CxVexaSession& session, const std::string& defaultComplaint,
                            std::map<std::string, std::string>& hl7) override;
    bool RunAdditionalComplaintWizard(CxVexaSession& session, const CxPatient& patient) override;
    bool OpenQuestionScreen(CxVexaSession& session, bool bResume, int32_t currentIndex,
                            std::string* pNoQuestions) override;
    bool HasQuestionScreen() const override { return m_pQuestionPanel != nullptr; }
    void CloseQuestionScreen() override;
    void ShowQuestionScreen(bool bShow) override;
    int32_t QuestionScreenIndex() const override;
    bool QuestionScreenTimedOut() const override;
    void SkipRemainingQuestions() override;
    void RefreshQuestionScreenTexts() override;
    void RunReview(CxVexaSession& session) override;
    void ShowClosingPage(const std::string& message) override;
    int32_t RunStopDialog() override;
    void ShowMessage(const std::string& text) override;
    void PostStartScreening() override;
    void CloseMainWindow() override;
    void PrintCurrentScreening() override;
    bool OpenReportFile(const std::string& path, bool bPrint) override;
    void SetClipboardTexts(const std::string& text, const std::string& rtf, const std::string& html) override;

    // After start-up: the window lock, the tool items, the hidden menu and
    // the status bar on small screens.
    void ApplyStartupSettings();
    // With RunMaximizedOnly the window cannot be resized or minimised.
    void ApplyWindowLock();
    // "Run Tests..." and "Content Monitor" when the options file switches
    // them on.
    void AddToolsMenuItems();
    // Tools > Run Tests: the application password, then the self-test.
    void RunTests();

    // Edit > Copy Current Screening: plain text, RTF and HTML at once.
    void CopyCurrentScreening();
    void OpenCurrentScreening();
    void PrintComplaintList();
    // True when the guard's option is off or the password was given.
    bool AskPassword(CxPasswordGuard guard);
    void CopyScreening(const CxScreeningOutputFile& file);
    // File > Manage Screenings and Open a Screening; reports are shown or
    // printed through the launcher (the desktop's unless one is set).
    void RunManageScreenings();
    void RunOpenScreening();
    // Tools > Options: the options sheet behind PasswordToChangeOptions;
    // OK saves the options file. True when the sheet was closed with OK.
    bool RunOptions();
    // Tools > Kelvara Settings behind the options password; true on OK.
    bool RunKelvaraSettings();
    // Called with the sheet before it runs (tests set its message hooks).
    std::function<void(class CxOptionsSheetView&)> prepareOptionsSheet;
    class IxResultsLauncher* resultsLauncher = nullptr;
    IxResultsLauncher& Launcher();
    // Help > Help Topics: the station's help page in the desktop's viewer.
    void ShowHelpTopics();
    static QString EngineVersionText(IxVexaEngine& engine);
    void ShowAbout();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QAction* AddCommand(QMenu* menu, int32_t id, const QString& text, const QKeySequence& shortcut,
                        std::function<void()> handler);
    bool RunDialog(QDialog& dialog);
    void PrepareSheet(CxComplaintSheet& sheet);
    void UpdateLanguagePane();

    IxVexaEngine& m_engine;
    CxStationController m_controller;
    std::map<int32_t, QAction*> m_actions;
    std::map<int32_t, CxLanguage> m_languageCommands;
    QMenu* m_pLanguageMenu = nullptr;
    QMenu* m_pToolsMenu = nullptr;
    QLabel* m_pLanguagePane = nullptr;
    CxQuestionPanel* m_pQuestionPanel = nullptr;
    bool m_bLanguageMenuBuilt = false;
    // Content-monitor mode: the trace window and the question screen's
    // property list.
    void ToggleContentMonitor();
    class CxInterviewTraceWindow* m_pTrace = nullptr;
    bool m_bContentMonitor = false;
};

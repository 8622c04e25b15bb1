/*
 * Builds the station's main window and sends each menu command either to the station controller or
 * to a dialog it runs. AddCommand stores every action in m_actions under its command id and wraps
 * its handler so that RefreshCommands runs afterwards. RefreshCommands sets each action's enabled
 * state from the logon, pause and question-screen state, and menus also refresh when they open.
 * The optional hooks runModal, messageSink, openReport, reviewAnswers and resultsLauncher take the
 * place of modal exec, message boxes and file launching when they are set. Password guards gate
 * the options, the output views and exit, and the Language menu is built once, through the
 * controller's logged-on hook.
 */
#include "station/qt/CxMainWindow.h"

#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QRadioButton>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/IniFile.h"
#include "platform/StringUtil.h"
#include "station/app/CxAppLog.h"
#include "station/app/CxLocaleInfo.h"
#include "station/app/CxMenuCommands.h"
#include "station/app/CxStationPaths.h"
#include "station/app/CxScreeningFileInProgress.h"
#include "station/qt/CxDesktopLauncher.h"
#include "station/qt/CxInterviewTraceWindow.h"
#include "station/qt/CxManageScreeningsDialog.h"
#include "station/qt/CxOpenScreeningDialog.h"
#include "station/qt/CxManageInterviewTemplatesDlg.h"
#include "station/admin/CxHL7FileManager.h"
#include "station/qt/CxOptionsSheetView.h"
#include "station/qt/CxQuestionPanel.h"
#include "station/qt/CxComplaintSheet.h"
#include "station/qt/CxEndPages.h"
#include "station/qt/CxLoginSettingsDialogs.h"
#include "station/qt/CxPasswordPrompt.h"
#include "station/qt/CxPrintTOCDialog.h"
#include "station/qt/CxReviewAnswersDialog.h"
#include "station/qt/CxRunTestsDlg.h"

#ifndef VEXA_PRODUCT_VERSION
// Used only in the About box when the build supplies no product version.
#define VEXA_PRODUCT_VERSION "x.x"
#endif

namespace {

// The view behind the screens: a project-made tile repeated from the
// top-left corner over the whole area.
class CxBackgroundView : public QWidget {
public:
    // The 64 by 64 tile is painted once here, as a flat fill with one full diagonal and a short
    // stroke from the corner, so that painting only has to repeat it.
    explicit CxBackgroundView(QWidget* parent) : QWidget(parent), m_tile(64, 64)
    {
        setObjectName("backgroundView");
        m_tile.fill(QColor(0xE8, 0xEE, 0xF4));
        QPainter p(&m_tile);
        p.setPen(QColor(0xD2, 0xDC, 0xE8));
        p.drawLine(0, 63, 63, 0);
        p.drawLine(0, 0, 8, 8);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        // drawTiledPixmap starts the tile at the rectangle's top-left, so a resize adds tiles on
        // the right and bottom without shifting those already drawn.
        p.drawTiledPixmap(rect(), m_tile);
    }

private:
    QPixmap m_tile;
};

// The status bar's prompt of a command.
QString CommandPrompt(int32_t id)
{
    // Any command without a case here gets an empty string, so its action has an empty status tip.
    switch (id) {
    case cmdStart:
        return "Start a new screening";
    case cmdStop:
        return "Stop the current screening";
    case cmdOpenScreening:
        return "Open a screening file";
    case cmdOpenCurrent:
        return "Open the current screening file";
    case cmdPrintCurrent:
        return "Print the current screening file";
    case cmdCopyCurrent:
        return "Copy current screening to clipboard";
    case cmdManageScreenings:
        return "Manage previously created screening files";
    default:
        return QString();
    }
}

}  // namespace

CxMainWindow::CxMainWindow(IxVexaEngine& engine, QWidget* parent)
    : QMainWindow(parent), m_engine(engine), m_controller(*this, engine)
{
    setObjectName("mainWindow");
    setWindowTitle("Corvalis");
    // The question panel is created later with this view as its parent, so it is drawn over the
    // tiled background.
    auto* view = new CxBackgroundView(this);
    // The question page lies over the view with a margin, following its size.
    auto* viewLayout = new QVBoxLayout(view);
    viewLayout->setContentsMargins(40, 40, 40, 40);
    setCentralWidget(view);

    QMenu* file = menuBar()->addMenu(tr("&File"));
    AddCommand(file, cmdOpenCurrent, tr("&Open Current Screening..."), QKeySequence("Ctrl+O"),
               [this] { OpenCurrentScreening(); });
    file->addSeparator();
    AddCommand(file, cmdOpenScreening, tr("Open a &Screening..."), QKeySequence("Ctrl+S"),
               [this] { RunOpenScreening(); });
    AddCommand(file, cmdManageScreenings, tr("&Manage Screenings..."), QKeySequence("Ctrl+M"),
               [this] { RunManageScreenings(); });
    file->addSeparator();
    // The print handler also logs evPrint after printing, and the AddCommand wrapper then
    // refreshes the enabling.
    AddCommand(file, cmdPrintCurrent, tr("&Print Current Screening..."), QKeySequence("Ctrl+P"), [this] {
        PrintCurrentScreening();
        m_controller.LogScreeningEvent(CxAppLog::evPrint);
    });
    AddCommand(file, cmdPrintComplaintList, tr("Print Preview \"Pick Complaints\" List..."), {},
               [this] { PrintComplaintList(); });
    file->addSeparator();
    AddCommand(file, cmdExit, tr("E&xit"), {}, [this] { close(); });
    QMenu* edit = menuBar()->addMenu(tr("&Edit"));
    AddCommand(edit, cmdCopyCurrent, tr("&Copy Current Screening..."), {}, [this] { CopyCurrentScreening(); });
    QMenu* screening = menuBar()->addMenu(tr("&Screening"));
    AddCommand(screening, cmdStart, tr("&Start..."), {}, [this] { m_controller.OnScreeningStart(); });
    AddCommand(screening, cmdStop, tr("Sto&p or Pause..."), {}, [this] { m_controller.OnScreeningStop(); });
    AddCommand(screening, cmdResume, tr("&Resume..."), {}, [this] { m_controller.OnScreeningResume(); });
    m_pLanguageMenu = menuBar()->addMenu(tr("&Language"));
    // The disabled placeholder remains until BuildLanguageMenu finds at least one language, and
    // then it is cleared away.
    QAction* placeholder = m_pLanguageMenu->addAction(tr("<select language>"));
    placeholder->setEnabled(false);
    // The Tools menu is kept so that AddToolsMenuItems can append the test items after startup.
    QMenu* tools = m_pToolsMenu = menuBar()->addMenu(tr("&Tools"));
    AddCommand(tools, cmdOptions, tr("&Options..."), {}, [this] { RunOptions(); });
    AddCommand(tools, cmdKelvaraSettings, tr("&Kelvara Settings..."), {}, [this] { RunKelvaraSettings(); });
    AddCommand(tools, cmdInterviewTemplates, tr("&Interview Templates..."), {}, [this] {
        // The Interview Templates command needs the ChangeOptions password, and each use builds a
        // fresh template manager and dialog.
        if (!AskPassword(CxPasswordGuard::ChangeOptions))
            return;
        const CxInterviewTemplateManager manager;
        CxManageInterviewTemplatesDlg templates(m_engine, m_controller.Options(), manager, this);
        RunDialog(templates);
    });
    QMenu* help = menuBar()->addMenu(tr("&Help"));
    AddCommand(help, cmdHelpTopics, tr("&Help Topics"), QKeySequence("F1"), [this] { ShowHelpTopics(); });
    help->addSeparator();
    AddCommand(help, cmdAbout, tr("&About Corvalis..."), {}, [this] { ShowAbout(); });
    // The Language menu is left out of this list, so its items are not re-enabled each time it
    // opens.
    for (QMenu* menu : {file, edit, screening, tools, help})
        connect(menu, &QMenu::aboutToShow, this, &CxMainWindow::RefreshCommands);

    m_pLanguagePane = new QLabel(this);
    m_pLanguagePane->setObjectName("languagePane");
    // The pane is sized to a long language name plus trailing spaces, so most names fit without
    // the status bar shifting.
    m_pLanguagePane->setMinimumWidth(fontMetrics().horizontalAdvance("English (United States)       "));
    statusBar()->addPermanentWidget(m_pLanguagePane);
    // Runs on logon, and BuildLanguageMenu's flag makes every later logon a no-op.
    m_controller.SetLoggedOnHook([this] { BuildLanguageMenu(); });
    // Sets the first enabling and also fills the language pane, which RefreshCommands updates each
    // time.
    RefreshCommands();
}

CxMainWindow::~CxMainWindow()
{
    // Runs the controller's ExitInstance when the window is destroyed.
    m_controller.ExitInstance();
}

// Each action's object name is "command" plus its id, so id 12 gives "command12". A second call
// with the same id replaces the stored action, and the older action stays in its menu but
// RefreshCommands no longer updates it.
QAction* CxMainWindow::AddCommand(QMenu* menu, int32_t id, const QString& text, const QKeySequence& shortcut,
                                  std::function<void()> handler)
{
    QAction* action = menu->addAction(text);
    action->setObjectName(QString("command%1").arg(id));
    action->setStatusTip(CommandPrompt(id));
    if (!shortcut.isEmpty())
        action->setShortcut(shortcut);
    // The handler is moved into the connection. RefreshCommands runs after each handler so the
    // enabling follows any state change the handler made.
    connect(action, &QAction::triggered, this, [this, handler = std::move(handler)] {
        handler();
        RefreshCommands();
    });
    m_actions[id] = action;
    return action;
}

QAction* CxMainWindow::Action(int32_t id) const
{
    auto it = m_actions.find(id);
    // Returns nullptr for an id never added, for example cmdRunTests before AddToolsMenuItems has
    // run.
    return it != m_actions.end() ? it->second : nullptr;
}

void CxMainWindow::RefreshCommands()
{
    // IsCommandEnabled decides each command from these three flags only.
    CxMenuContext context;
    context.bSessionOpen = m_controller.Session().IsLoggedOn();
    context.bPaused = m_controller.IsPaused();
    context.bQuestionScreen = HasQuestionScreen();
    for (auto& [id, action] : m_actions)
        action->setEnabled(IsCommandEnabled(id, context));
    // The tool items live once the Language menu is built.
    for (int32_t id : {cmdRunTests, cmdContentMonitor})
        if (QAction* tool = Action(id))
            tool->setEnabled(tool->isEnabled() && m_bLanguageMenuBuilt);
    UpdateLanguagePane();
}

void CxMainWindow::UpdateLanguagePane()
{
    // Shows the display name of the session's language, which may differ from the options'
    // language.
    m_pLanguagePane->setText(
        QString::fromStdString(CxLocaleInfo(m_controller.Session().GetLanguage()).GetDisplayName()));
}

QString CxMainWindow::LanguagePaneText() const
{
    return m_pLanguagePane->text();
}

void CxMainWindow::BuildLanguageMenu()
{
    // The flag is set before languages are fetched, so an empty list leaves the placeholder in
    // place for good and the menu is never retried.
    if (m_bLanguageMenuBuilt)
        return;
    m_bLanguageMenuBuilt = true;
    std::vector<CxLanguage> languages;
    CxCVLError err;
    // Only the emptiness of the list is checked here; the error is not read.
    m_controller.Session().GetLanguages(languages, err);
    if (languages.empty())
        return;
    m_pLanguageMenu->clear();
    // The group is owned by the menu and is exclusive by Qt's default, so at most one language
    // shows checked.
    auto* group = new QActionGroup(m_pLanguageMenu);
    const CxLanguage current = m_controller.Options().GetLanguage();
    // Ids are handed out in order, so the third language gets cmdLanguageFirst + 2. These ids are
    // stored in m_languageCommands, not in m_actions, so RefreshCommands never changes their
    // enabling.
    int32_t id = cmdLanguageFirst;
    for (const CxLanguage& language : languages) {
        QAction* action = m_pLanguageMenu->addAction(QString::fromStdString(CxLocaleInfo(language).GetDisplayName()));
        action->setObjectName(QString("command%1").arg(id));
        action->setCheckable(true);
        // The first check mark comes from the options' language, compared with the false flag of
        // IsSameLanguage.
        action->setChecked(language.IsSameLanguage(current, false));
        group->addAction(action);
        m_languageCommands[id] = language;
        connect(action, &QAction::triggered, this, [this, language] {
            CxCVLError chooseErr;
            // A failed choice shows a message only when the error is set; otherwise it fails
            // silently.
            if (!m_controller.ChooseLanguage(language, chooseErr) && chooseErr.IsSet())
                ShowMessage(chooseErr.GetFullText());
            // A refused language leaves the station's language checked.
            for (QAction* a : m_pLanguageMenu->actions())
                a->setChecked(a->text() == QString::fromStdString(
                                               CxLocaleInfo(m_controller.Session().GetLanguage()).GetDisplayName()));
            // The pane follows the session's language whether or not the choice took effect.
            UpdateLanguagePane();
        });
        ++id;
    }
}

bool CxMainWindow::RunDialog(QDialog& dialog)
{
    // With runModal set, the hook's result is used unchanged. Otherwise only Accepted counts as
    // true, so Cancel, Escape or closing the dialog give false.
    if (runModal)
        return runModal(dialog);
    return dialog.exec() == QDialog::Accepted;
}

void CxMainWindow::PrepareSheet(CxComplaintSheet& sheet)
{
    sheet.messageSink = sheetMessageSink;
    sheet.runModal = runModal;
    // Cancelling the wizard needs the ExitScreeningWizard password, asked with this window's
    // prompt.
    sheet.askCancelPassword = [this] { return AskPassword(CxPasswordGuard::ExitScreeningWizard); };
}

bool CxMainWindow::RunScreeningWizard(CxVexaSession& session, const std::string& defaultComplaint,
                                      std::map<std::string, std::string>& hl7)
{
    // The true flag and BuildChiefComplaintPages make this the first-complaint wizard.
    // RunAdditionalComplaintWizard passes false and builds other pages.
    CxComplaintSheet sheet(&session, m_controller.Options(), true, this);
    PrepareSheet(sheet);
    sheet.Data().SetDefaultComplaint(defaultComplaint);
    // The patient from the command line is fetched only when the sheet calls this function.
    sheet.Data().commandLinePatient = [this](CxPatient& patient) {
        return m_controller.CommandLine().GetCommandLinePatient(patient);
    };
    sheet.Data().xlComplaint = m_controller.CommandLine().GetXLComplaint();
    sheet.Data().SetHL7Message(hl7);
    sheet.BuildChiefComplaintPages();
    RunDialog(sheet);
    // The caller's HL7 map gets the sheet's message back even when the wizard was cancelled.
    hl7 = sheet.Data().GetHL7Message();
    // The registration a patient logged in with authorises no second
    // screening.
    if (sheet.Finished())
        CxHL7FileManager::MoveToProcessed(sheet.GetHL7Login());
    return sheet.Finished();
}

bool CxMainWindow::RunAdditionalComplaintWizard(CxVexaSession& session, const CxPatient& patient)
{
    CxComplaintSheet sheet(&session, m_controller.Options(), false, this);
    PrepareSheet(sheet);
    sheet.Data().StorePatient(patient);
    sheet.BuildAdditionalComplaintPages();
    RunDialog(sheet);
    // True only when the wizard finished and the patient chose to start the screening.
    return sheet.Finished() && sheet.Data().GetStartScreening();
}

bool CxMainWindow::OpenQuestionScreen(CxVexaSession& session, bool bResume, int32_t currentIndex,
                                      std::string* pNoQuestions)
{
    // The panel is created once and then reused, so the session argument is used only on the call
    // that creates it.
    if (m_pQuestionPanel == nullptr) {
        m_pQuestionPanel = new CxQuestionPanel(session, m_controller.Options(), centralWidget());
        m_pQuestionPanel->onInterviewEnded = [this] {
            m_controller.EndInterview();
            RefreshCommands();
        };
        m_pQuestionPanel->showMessage = [this](const QString& m) { ShowMessage(m.toStdString()); };
        m_pQuestionPanel->SetContentMonitor(m_bContentMonitor);
        m_pQuestionPanel->onAnswered = [this] {
            if (m_pTrace != nullptr)
                m_pTrace->Refresh();
        };
        // With a message sink set, confirmations go to the sink and always count as confirmed.
        if (messageSink)
            m_pQuestionPanel->confirm = [this](const QString& m) {
                messageSink(m);
                return true;
            };
    }
    // When no page loads, the panel stays hidden and pNoQuestions is left to LoadFirstPage to
    // fill.
    const bool bPage = m_pQuestionPanel->LoadFirstPage(bResume, currentIndex, pNoQuestions);
    if (bPage)
        m_pQuestionPanel->show();
    RefreshCommands();
    return bPage;
}

void CxMainWindow::CloseQuestionScreen()
{
    if (m_pQuestionPanel != nullptr) {
        m_pQuestionPanel->hide();
        // The pointer is cleared at once, so every other method treats the panel as gone even
        // before Qt deletes it.
        m_pQuestionPanel->deleteLater();
        m_pQuestionPanel = nullptr;
    }
    RefreshCommands();
}

void CxMainWindow::ShowQuestionScreen(bool bShow)
{
    if (m_pQuestionPanel != nullptr)
        m_pQuestionPanel->setVisible(bShow);
}

int32_t CxMainWindow::QuestionScreenIndex() const
{
    // -1 means that no question screen exists.
    return m_pQuestionPanel != nullptr ? m_pQuestionPanel->CurrentIndex() : -1;
}

bool CxMainWindow::QuestionScreenTimedOut() const
{
    return m_pQuestionPanel != nullptr && m_pQuestionPanel->TimedOut();
}

void CxMainWindow::SkipRemainingQuestions()
{
    if (m_pQuestionPanel != nullptr)
        m_pQuestionPanel->SkipRemaining();
}

void CxMainWindow::RefreshQuestionScreenTexts()
{
    if (m_pQuestionPanel != nullptr)
        m_pQuestionPanel->RefreshQuestionTexts();
}

void CxMainWindow::ToggleContentMonitor()
{
    // Runs from the Content Monitor command, which AddToolsMenuItems creates together with the
    // action looked up below.
    m_bContentMonitor = !m_bContentMonitor;
    Action(cmdContentMonitor)->setChecked(m_bContentMonitor);
    if (m_bContentMonitor) {
        m_pTrace = new CxInterviewTraceWindow(this);
        // With delete-on-close, closing the window deletes it, and the destroyed signal clears
        // m_pTrace, so the pointer never outlives the window.
        m_pTrace->setAttribute(Qt::WA_DeleteOnClose);
        connect(m_pTrace, &QObject::destroyed, this, [this] { m_pTrace = nullptr; });
        m_pTrace->SetSession(&m_controller.Session());
        m_pTrace->Refresh();
        m_pTrace->show();
    } else if (m_pTrace != nullptr) {
        m_pTrace->close();
    }
    if (m_pQuestionPanel != nullptr)
        m_pQuestionPanel->SetContentMonitor(m_bContentMonitor);
}

IxResultsLauncher& CxMainWindow::Launcher()
{
    // The static desktop launcher is used whenever no resultsLauncher hook is set.
    static CxDesktopLauncher desktop;
    return resultsLauncher != nullptr ? *resultsLauncher : desktop;
}

void CxMainWindow::RunManageScreenings()
{
    if (!AskPassword(CxPasswordGuard::ViewOutput))
        return;
    CxManageScreeningsDialog manage(m_controller.Options(), Launcher(), this);
    manage.showMessage = [this](const QString& m) { ShowMessage(m.toStdString()); };
    manage.currentOptions = [this] { return m_controller.Options(); };
    manage.runOptions = [this] { RunOptions(); };
    manage.createEMRReport = [this](CxScreeningOutputFile& file, const CxOptions& options, CxCVLError& err) {
        std::string path;
        return m_controller.CreateEMRReport(&file, true, options, false, path, err);
    };
    RunDialog(manage);
    // A resume file is taken only after the dialog has closed, and the controller then resumes
    // that screening.
    if (std::unique_ptr<CxScreeningFileInProgress> resume = manage.TakeResumeFile())
        m_controller.ResumeScreening(*resume);
}

bool CxMainWindow::RunOptions()
{
    // False means a refused password or a cancelled sheet. Once the sheet is accepted the result
    // is true, even if the save fails.
    if (!AskPassword(CxPasswordGuard::ChangeOptions))
        return false;
    CxOptionsSheetView sheet(m_controller.Options(), m_engine, this);
    sheet.showMessage = messageSink;
    if (prepareOptionsSheet)
        prepareOptionsSheet(sheet);
    if (!RunDialog(sheet))
        return false;
    // The wait cursor covers only the save, and it is restored before any message is shown.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    std::string message;
    const bool bSaved = sheet.Model().Accept(m_controller.Options(), &message);
    QApplication::restoreOverrideCursor();
    if (!bSaved)
        ShowMessage(message);
    ApplyWindowLock();
    return true;
}

bool CxMainWindow::RunKelvaraSettings()
{
    if (!AskPassword(CxPasswordGuard::ChangeOptions))
        return false;
    CxKelvaraSettingsDialog dialog(m_controller.Options(), this);
    if (messageSink)
        dialog.showMessage = [this](const QString&, const QString& text) { messageSink(text); };
    if (!RunDialog(dialog))
        return false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    std::string message;
    // As with the options sheet: a failed save keeps the old file whole and
    // the new options in force.
    m_controller.Options() = dialog.GetOptions();
    // The options in memory are replaced before Save, so a failed save still leaves them in force.
    // Unlike RunOptions, this returns the save's result.
    const bool bSaved = m_controller.Options().Save(&message);
    QApplication::restoreOverrideCursor();
    if (!bSaved)
        ShowMessage(message);
    ApplyWindowLock();
    return bSaved;
}

void CxMainWindow::RunOpenScreening()
{
    if (!AskPassword(CxPasswordGuard::ViewOutput))
        return;
    CxOpenScreeningDialog open(m_controller.Options(), Launcher(), this);
    open.showMessage = [this](const QString& m) { ShowMessage(m.toStdString()); };
    open.copyScreening = [this](const CxScreeningOutputFile& file) { CopyScreening(file); };
    RunDialog(open);
}

void CxMainWindow::RunReview(CxVexaSession& session)
{
    CxEndPage page(CxEndPage::pageReviewAnswers, QString(), this);
    // A reviewAnswers hook replaces the review dialog entirely. Otherwise skip-questions mode is
    // passed as true when its option equals 1.
    page.onReviewAnswers = [this, &session] {
        if (reviewAnswers) {
            reviewAnswers(session);
            return;
        }
        CxReviewAnswersDialog review(session, m_controller.Options().GetSkipQuestions() == 1, this);
        review.showMessage = [this](const QString& m) { ShowMessage(m.toStdString()); };
        RunDialog(review);
    };
    RunDialog(page);
}

void CxMainWindow::ShowClosingPage(const std::string& message)
{
    CxEndPage page(CxEndPage::pageScreeningComplete, QString::fromStdString(message), this);
    RunDialog(page);
}

int32_t CxMainWindow::RunStopDialog()
{
    QDialog dialog(this);
    dialog.setObjectName("stopDialog");
    dialog.setWindowTitle(tr("Stop Interview"));
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(tr("You have indicated you would like to stop the interview."), &dialog));
    auto* prompt = new QLabel(tr("Please indicate what you would like done with the interview data that has been "
                                 "collected and then click OK."),
                              &dialog);
    prompt->setWordWrap(true);
    layout->addWidget(prompt);
    // S, P and R choose without Alt.
    new CxBareMnemonicFilter(&dialog);
    auto* group = new QButtonGroup(&dialog);
    const char* const pauseText =
        "&Pause the interview. I want to complete the interview later, so save my partial results.";
    const char* const texts[] = {"&Save the interview. I am finished answering questions.", pauseText,
                                 "&Resume the interview. I would like to finish the interview now."};
    // Button ids are 0, 1 and 2, in the order of the texts, and the checked id is what this method
    // returns on OK.
    for (int i = 0; i < 3; ++i) {
        auto* b = new QRadioButton(tr(texts[i]), &dialog);
        group->addButton(b, i);
        layout->addWidget(b);
    }
    group->button(stopSave)->setChecked(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    // Escape, Cancel or closing the dialog go on with the interview; only
    // OK carries out the chosen step.
    if (!RunDialog(dialog))
        return stopResume;
    return group->checkedId();
}

void CxMainWindow::ShowMessage(const std::string& text)
{
    const QString qtext = QString::fromStdString(text);
    // When the message sink is set it takes every message, and no message box opens.
    if (messageSink) {
        messageSink(qtext);
        return;
    }
    QMessageBox::information(this, windowTitle(), qtext);
}

void CxMainWindow::PostStartScreening()
{
    // The zero delay runs the start from the event loop after the current call returns, and the
    // refresh follows it.
    QTimer::singleShot(0, this, [this] {
        m_controller.OnScreeningStart();
        RefreshCommands();
    });
}

void CxMainWindow::CloseMainWindow()
{
    // Closing is deferred in the same way, and closeEvent still asks for the Exit password.
    QTimer::singleShot(0, this, &QWidget::close);
}

void CxMainWindow::PrintCurrentScreening()
{
    m_controller.ProcessCurrentScreening(true, false, false);
}

bool CxMainWindow::OpenReportFile(const std::string& path, bool bPrint)
{
    // When the openReport hook is set, its result replaces the launcher's.
    if (openReport)
        return openReport(path, bPrint);
    return Launcher().Launch(path, bPrint);
}

void CxMainWindow::ShowHelpTopics()
{
    const std::filesystem::path help = station::HelpFilePath();
    // A missing help file is reported without trying a launch, and a failed launch gives the same
    // message.
    if (!std::filesystem::is_regular_file(help) || !Launcher().Launch(help.string(), false))
        ShowMessage("Unable to open the help page " + help.string() + ".");
}

void CxMainWindow::SetClipboardTexts(const std::string& text, const std::string& rtf, const std::string& html)
{
    // The clipboard takes ownership of the mime data, so it is not deleted here.
    auto* data = new QMimeData;
    data->setText(QString::fromStdString(text));
    // The RTF goes in as raw bytes under the "text/rtf" type, next to the plain and HTML forms.
    data->setData("text/rtf", QByteArray::fromStdString(rtf));
    data->setHtml(QString::fromStdString(html));
    QGuiApplication::clipboard()->setMimeData(data);
}

void CxMainWindow::CopyCurrentScreening()
{
    if (!AskPassword(CxPasswordGuard::ViewOutput))
        return;
    // Print, copy and open each set a different one of the three flags: print the first, copy the
    // second, open the third.
    m_controller.ProcessCurrentScreening(false, true, false);
    m_controller.LogScreeningEvent(CxAppLog::evCopy);
}

void CxMainWindow::CopyScreening(const CxScreeningOutputFile& file)
{
    CxStationController::ClipboardTexts texts;
    CxCVLError err;
    if (!m_controller.CopyScreeningTexts(file, texts, err)) {
        // If the controller set no error, the fixed text is shown alone.
        err.SetContext("Unable to copy the screening to the clipboard.");
        ShowMessage(err.IsSet() ? err.GetFullText() : "Unable to copy the screening to the clipboard.");
        return;
    }
    SetClipboardTexts(texts.strText, texts.strRtf, texts.strHtml);
}

void CxMainWindow::OpenCurrentScreening()
{
    if (!AskPassword(CxPasswordGuard::ViewOutput))
        return;
    m_controller.ProcessCurrentScreening(false, false, true);
    m_controller.LogScreeningEvent(CxAppLog::evOpen);
}

void CxMainWindow::PrintComplaintList()
{
    CxPrintTOCDialog dialog(m_engine, this);
    dialog.openFile = [this](const std::string& path) { OpenReportFile(path, false); };
    RunDialog(dialog);
}

void CxMainWindow::RunTests()
{
    // The self-test always asks for the application password.
    CxQtPasswordPrompt prompt(this);
    prompt.messageSink = messageSink;
    // Unlike AskPassword, this does not go through a guard, so the application password is asked
    // here whatever the guard options are.
    if (!AskApplicationPassword(m_controller.Options(), prompt))
        return;
    CxRunTestsDlg dialog(m_controller.Options(), &m_engine, Launcher(), this);
    if (messageSink)
        dialog.showMessage = messageSink;
    dialog.currentOptions = [this] { return m_controller.Options(); };
    dialog.runOptions = [this] {
        // The Options action is triggered only when it is enabled, so its password check and its
        // refresh wrapper both apply.
        if (QAction* options = Action(cmdOptions); options != nullptr && options->isEnabled())
            options->trigger();
    };
    RunDialog(dialog);
}

bool CxMainWindow::AskPassword(CxPasswordGuard guard)
{
    CxQtPasswordPrompt prompt(this);
    prompt.messageSink = messageSink;
    // Each call builds a new prompt, so no entered password is kept between checks.
    return PassPasswordGuard(m_controller.Options(), guard, prompt);
}

QString CxMainWindow::EngineVersionText(IxVexaEngine& engine)
{
    QVersionInfo info{};
    info.cbSize = static_cast<int32_t>(sizeof info);
    int32_t erc = 0;
    if (!engine.QGetVersionInfo(&info, &erc))
        return "<not available>";
    return QString::fromStdString(vexa::Format("%ld.%ld.%ld.%ld", static_cast<long>(info.lMajor),
                                               static_cast<long>(info.lMinor), static_cast<long>(info.lBuildHigh),
                                               static_cast<long>(info.lBuildLow)));
}

void CxMainWindow::ShowAbout()
{
    QDialog about(this);
    about.setObjectName("aboutBox");
    about.setWindowTitle(tr("About Corvalis"));
    auto* layout = new QVBoxLayout(&about);
    layout->addWidget(new QLabel("Corvalis", &about));
    layout->addWidget(new QLabel(tr("Version ") + VEXA_PRODUCT_VERSION, &about));
    auto* engineVersion = new QLabel(tr("Vexalon Version ") + EngineVersionText(m_engine), &about);
    engineVersion->setObjectName("engineVersion");
    layout->addWidget(engineVersion);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &about);
    connect(buttons, &QDialogButtonBox::accepted, &about, &QDialog::accept);
    layout->addWidget(buttons);
    RunDialog(about);
}

void CxMainWindow::closeEvent(QCloseEvent* event)
{
    // Ignoring the event keeps the window open, and this covers Exit, the title-bar close and
    // CloseMainWindow.
    if (!AskPassword(CxPasswordGuard::Exit)) {
        event->ignore();
        return;
    }
    event->accept();
}

void CxMainWindow::ApplyStartupSettings()
{
    // Startup applies the window lock, appends the optional tool items, and may hide the menu bar
    // if the command line asks for it.
    ApplyWindowLock();
    AddToolsMenuItems();
    if (m_controller.CommandLine().IsHideMenu())
        menuBar()->hide();
    // Small screens get no visible status bar.
    const int width = screen() != nullptr ? screen()->geometry().width() : 0;
    statusBar()->setVisible(!(width >= 2 && width <= 640));
    UpdateLanguagePane();
}

void CxMainWindow::ApplyWindowLock()
{
    const bool bLocked = m_controller.Options().GetRunMaximizedOnly();
    Qt::WindowFlags flags = windowFlags();
    // Locked mode keeps only the title and close button, by turning off the min/max hint and
    // setting the customize hint.
    flags.setFlag(Qt::WindowMinMaxButtonsHint, !bLocked);
    flags.setFlag(Qt::CustomizeWindowHint, bLocked);
    flags.setFlag(Qt::WindowCloseButtonHint, true);
    flags.setFlag(Qt::WindowTitleHint, true);
    // Unchanged flags return early, because setWindowFlags hides a visible window and it would
    // have to be shown again.
    if (flags == windowFlags())
        return;
    const bool bVisible = isVisible();
    setWindowFlags(flags);
    // A window that was visible is shown again maximized after the flag change; a hidden one stays
    // hidden.
    if (bVisible)
        showMaximized();
}

void CxMainWindow::AddToolsMenuItems()
{
    vexa::IniFile ini;
    // The items are added at most once, and only when the options INI loads and General/RunToolsOn
    // is non-zero. A missing key counts as 0.
    if (m_actions.count(cmdRunTests) != 0 || !ini.Load(CxOptions::GetIniFilePath()) ||
        ini.GetInt("General", "RunToolsOn", 0) == 0)
        return;
    m_pToolsMenu->addSeparator();
    AddCommand(m_pToolsMenu, cmdRunTests, tr("Run Tests..."), {}, [this] { RunTests(); });
    AddCommand(m_pToolsMenu, cmdContentMonitor, tr("Content &Monitor"), {}, [this] {
        ToggleContentMonitor();
    })->setCheckable(true);
    // The new actions are in m_actions only now, so this refresh is what first applies the
    // language-menu rule to them.
    RefreshCommands();
}

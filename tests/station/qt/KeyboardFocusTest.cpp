// Where the keyboard goes on the station's screens, offscreen on the
// scripted engine: what a patient types on a wizard page lands in the
// page's text field and never presses a button by its letter; the first
// question takes its answer keys however the question screen was reached;
// no label of a screen shows its mnemonic's "&".
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

#include "../support/RecordingScreens.h"
#include "../support/StationTestSupport.h"
#include "station/admin/CxInterviewTemplateManager.h"
#include "station/app/CxMenuCommands.h"
#include "station/app/CxOptions.h"
#include "station/qt/CxChooseInterviewTemplateDlg.h"
#include "station/qt/CxComplaintSheet.h"
#include "station/qt/CxEditInterviewTemplateDlg.h"
#include "station/qt/CxEngineOptionPages.h"
#include "station/qt/CxEnterComplaintDlg.h"
#include "station/qt/CxFavoritesPageView.h"
#include "station/qt/CxInterviewTraceWindow.h"
#include "station/qt/CxLoginSettingsDialogs.h"
#include "station/qt/CxMainWindow.h"
#include "station/qt/CxOptionsSheetView.h"
#include "station/qt/CxOutputLocationsDialog.h"
#include "station/qt/CxPasswordPrompt.h"
#include "station/qt/CxProvidersPageView.h"
#include "station/qt/CxReportSettingsDialogs.h"
#include "station/qt/CxReviewAnswersDialog.h"
#include "station/qt/CxRunTestsDlg.h"
#include "station/qt/CxTOCDialog.h"
#include "station/qt/CxWizardPages.h"

namespace {

// Every letter: on a page whose focus is not in a text field, one of them
// presses a button or moves to a field by its mnemonic.
const char* const kEveryLetter = "the quick brown fox jumps over the lazy dog";

// The labels of a screen that show a mnemonic's ampersand: a label without
// a buddy draws its text as it stands, "&Name" and "&&" included.
QStringList LiteralAmpersands(const QWidget& screen)
{
    static const QRegularExpression mnemonic("&[&\\w]");
    QStringList found;
    for (const QLabel* label : screen.findChildren<QLabel*>()) {
        const QString text = label->text();
        const bool bRich =
            label->textFormat() == Qt::RichText || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text));
        if (!bRich && label->buddy() == nullptr && text.contains(mnemonic))
            found << screen.objectName() + ": \"" + text + "\"";
    }
    return found;
}

// The text a field holds, for the fields a wizard page types into.
QString FieldText(const QWidget* field)
{
    if (const auto* line = qobject_cast<const QLineEdit*>(field))
        return line->text();
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(field))
        return plain->toPlainText();
    return QString();
}

void SetFieldText(QWidget* field, const QString& text)
{
    if (auto* line = qobject_cast<QLineEdit*>(field))
        line->setText(text);
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(field))
        plain->setPlainText(text);
}

// Closes the next dialog the code under test runs with exec(), once it is
// up, after the check has looked at it.
class ModalCloser {
public:
    explicit ModalCloser(std::function<void(QWidget&)> check = {}) : m_check(std::move(check))
    {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal == nullptr)
                return;
            m_timer.stop();
            m_bSeen = true;
            if (m_check)
                m_check(*modal);
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->reject();
            else
                modal->close();
        });
        m_timer.start();
    }
    bool Seen() const { return m_bSeen; }

private:
    std::function<void(QWidget&)> m_check;
    QTimer m_timer;
    bool m_bSeen = false;
};

}  // namespace

class KeyboardFocusTest : public QObject {
    Q_OBJECT

private slots:
    void wizardPagesTakeTypingInTheirTextField()
    {
        station_test::TempProgramFolder folder;
        FakeVexaEngine engine;
        engine.lookups["headache"] = {2001, "Headache"};
        engine.qsetCategories[2001] = {4, 1, "HPI"};
        engine.AddPage({{1, "Where does it hurt?", {{11, "Front", 1}}}});
        CxVexaSession session{engine};
        CxCVLError err;
        QVERIFY(session.Logon(err));
        CxOptions options;
        options.SetLoginAuthorizeOption(2);
        options.SetLoginAuthorizePassword("secret");
        options.SetPatientEnterChiefComplaintOption(0);
        CxComplaintSheet sheet(&session, options, true);
        QStringList messages;
        sheet.messageSink = [&](const QString&, const QString& text) { messages << text; };
        sheet.BuildChiefComplaintPages();
        sheet.show();
        QVERIFY(QTest::qWaitForWindowActive(&sheet));

        // Each page with a text field: what is typed at once (no click, no
        // Tab) and what the page is then given to go on.
        const struct {
            int32_t page;
            const char* field;
            const char* typed;
            const char* then;
        } pages[] = {
            {pageLoginPassword, "loginPassword", kEveryLetter, "secret"},
            {pagePatientInfo, "firstName", kEveryLetter, "Ann"},
            {pageChiefComplaint, "chiefComplaintText", kEveryLetter, "my knee"},
            // As a patient typed it, misspelt.
            {pageEnterComplaint2, "complaintText", "sore thraot and coff", "headache"},
        };
        std::vector<int32_t> visited;
        while (sheet.isVisible() && sheet.CurrentPageId() != pageConfirmSettings && visited.size() < 10) {
            const int32_t id = sheet.CurrentPageId();
            visited.push_back(id);
            CxComplaintPage* page = sheet.CurrentPage();
            for (const auto& p : pages) {
                if (p.page != id)
                    continue;
                QWidget* focus = QApplication::focusWidget();
                QVERIFY2(focus != nullptr, qPrintable(QString("no focus on page %1").arg(id)));
                QTest::keyClicks(focus, p.typed);
                QCOMPARE(sheet.CurrentPageId(), id);
                auto* field = page->findChild<QWidget*>(p.field);
                QVERIFY(field != nullptr);
                QCOMPARE(FieldText(field), QString(p.typed));
                SetFieldText(field, p.then);
            }
            if (id == pagePatientInfo) {
                page->findChild<QLineEdit*>("lastName")->setText("Lee");
                page->findChild<QLineEdit*>("birthMonth")->setText("3");
                page->findChild<QLineEdit*>("birthDay")->setText("4");
                page->findChild<QLineEdit*>("birthYear")->setText("1950");
                page->findChild<QRadioButton*>("female")->setChecked(true);
            }
            QTest::keyClick(&sheet, Qt::Key_Return);
        }
        QVERIFY2(messages.isEmpty(), qPrintable(messages.join("\n")));
        QCOMPARE(visited, (std::vector<int32_t>{pageWelcome, pageLoginPassword, pagePatientInfo, pageChiefComplaint,
                                                pageEnterComplaint2}));
        QCOMPARE(sheet.CurrentPageId(), int32_t{pageConfirmSettings});
        QCOMPARE(sheet.Data().GetTypedComplaints().size(), size_t{1});
    }

    void firstQuestionTakesKeysHoweverItsScreenWasReached()
    {
        // What the station's window went through before the question
        // screen came up.
        const struct {
            const char* name;
            std::function<void(CxMainWindow&)> before;
        } ways[] = {
            {"straight", [](CxMainWindow&) {}},
            {"Manage Screenings",
             [](CxMainWindow& window) {
                 const ModalCloser closer;
                 window.Action(cmdManageScreenings)->trigger();
                 QVERIFY(closer.Seen());
             }},
            {"Open a Screening",
             [](CxMainWindow& window) {
                 const ModalCloser closer;
                 window.Action(cmdOpenScreening)->trigger();
                 QVERIFY(closer.Seen());
             }},
            {"the menu from the keyboard",
             [](CxMainWindow& window) {
                 QTest::keyClick(window.windowHandle(), Qt::Key_F, Qt::AltModifier);
                 QWidget* menu = QApplication::activePopupWidget();
                 QVERIFY(menu != nullptr);
                 const ModalCloser closer;
                 QTest::keyClick(menu, Qt::Key_M);
                 QVERIFY(closer.Seen());
             }},
            // A report opened in the desktop's viewer: another window takes
            // the keyboard, then gives it back.
            {"a viewer's window",
             [](CxMainWindow&) {
                 QWidget viewer;
                 viewer.show();
                 QVERIFY(QTest::qWaitForWindowActive(&viewer));
                 viewer.close();
             }},
        };
        for (const auto& way : ways) {
            station_test::TempProgramFolder folder;
            FakeVexaEngine engine;
            // A second page: the answer does not end the interview.
            engine.AddPage({{1, "Did the headache start today?", {{11, "Yes", 1}, {12, "No", 2, 0}}}});
            engine.AddPage({{2, "Any fever?", {{21, "Yes", 1}, {22, "No", 2}}}});
            station_test::ScopedStationEngine scoped(engine);
            CxMainWindow window(engine);
            QStringList messages;
            window.messageSink = [&](const QString& m) { messages << m; };
            window.Controller().Options().SetAnswerButtonLabelType(1);
            window.resize(1024, 768);
            window.show();
            QVERIFY(QTest::qWaitForWindowActive(&window));
            way.before(window);
            CxVexaSession& session = window.Controller().Session();
            CxCVLError err;
            QVERIFY(session.Logon(err));
            QVERIFY(session.SetPatient(CxPatient(), err));
            QVERIFY(window.OpenQuestionScreen(session, false, -1, nullptr));
            // The window system gives the window back the keyboard when it
            // gets round to it, before the screen came up or after.
            window.activateWindow();
            QVERIFY2(QTest::qWaitForWindowActive(&window), way.name);
            // The key as the window system hands it to the window.
            QTest::keyClick(window.windowHandle(), Qt::Key_N);
            QVERIFY2(engine.CallsStartingWith("QAnswerQuestion") == std::vector<std::string>{"QAnswerQuestion 1 12"},
                     way.name);
            QVERIFY2(messages.isEmpty(), qPrintable(messages.join("\n")));
        }
    }

    void labelsShowNoAmpersand()
    {
        station_test::TempProgramFolder folder;
        FakeVexaEngine engine;
        engine.AddPage({{1, "Where does it hurt?", {{11, "Front", 1}}}});
        station_test::ScopedStationEngine scoped(engine);
        QStringList found;
        QStringList walked;
        auto walk = [&](QWidget& screen) {
            screen.show();
            found << LiteralAmpersands(screen);
            walked << screen.objectName();
        };

        // The screens the main window opens, as it opens them.
        CxMainWindow window(engine);
        window.messageSink = [](const QString&) {};
        window.sheetMessageSink = [](const QString&, const QString&) {};
        window.runModal = [&](QDialog& dialog) {
            // Every page of the options sheet, each made when first shown.
            if (auto* sheet = qobject_cast<CxOptionsSheetView*>(&dialog))
                for (int i = 0; i < CxOptionsSheetView::kPageCount; ++i)
                    sheet->ShowPage(i);
            walk(dialog);
            return false;
        };
        window.prepareOptionsSheet = [](CxOptionsSheetView& sheet) {
            sheet.showMessage = [](const QString&) {};
            sheet.askYesNo = [](const QString&, const QString&) { return false; };
        };
        window.RunOpenScreening();
        window.RunManageScreenings();
        window.RunOptions();
        window.RunKelvaraSettings();
        window.PrintComplaintList();
        window.ShowAbout();
        window.RunStopDialog();
        window.ShowClosingPage("Thank you.");
        // Offered while no screening runs.
        QAction* templates = window.Action(cmdInterviewTemplates);
        QVERIFY(templates != nullptr && templates->isEnabled());
        templates->trigger();
        CxVexaSession& session = window.Controller().Session();
        CxCVLError err;
        QVERIFY(session.Logon(err));
        window.RunReview(session);
        std::map<std::string, std::string> hl7;
        window.RunScreeningWizard(session, std::string(), hl7);
        window.RunAdditionalComplaintWizard(session, CxPatient());
        QCOMPARE(walked,
                 (QStringList{"openScreening", "manageScreenings", "optionsSheet", "kelvaraSettings", "printTOCDialog",
                              "aboutBox", "stopDialog", "closingPage", "manageInterviewTemplates", "reviewAnswersPage",
                              "complaintSheet", "complaintSheet"}));

        // The screens opened from within others, made as their callers
        // make them.
        const CxOptions options;
        RecordingLauncher launcher;
        const CxInterviewTemplateManager manager;
        std::vector<CxComplaint> complaints;
        std::vector<CxFavorite> favorites;
        const std::function<std::unique_ptr<QWidget>()> screens[] = {
            [&] { return std::make_unique<CxTOCDialog>(engine, std::string()); },
            [&] { return std::make_unique<CxEnterComplaintDlg>(&session, &complaints); },
            [&] { return std::make_unique<CxReviewAnswersDialog>(session, true); },
            [&] { return std::make_unique<CxReportFileTypeDialog>(CxReportFileType(), false); },
            [&] { return std::make_unique<CxReportFileTypeDialog>(CxReportFileType(), true); },
            [&] { return std::make_unique<CxReportFilenameOptionsDialog>(CxReportFilenameOptions()); },
            [&] { return std::make_unique<CxReportFormattingDialog>(CxReportFormattingOptions()); },
            [&] { return std::make_unique<CxOutputLocationsDialog>(false, std::vector<CxScreeningOutputFolder>(2)); },
            [&] { return std::make_unique<CxOutputLocationsDialog>(true, std::vector<CxScreeningOutputFolder>(1)); },
            [&] { return std::make_unique<CxPatientLoginOptionsDialog>(options); },
            [&] { return std::make_unique<CxChooseSpecialtiesDialog>(engine, std::string()); },
            [&] { return std::make_unique<CxChooseSpecialityDialog>(engine); },
            [&] { return std::make_unique<CxEditScaleCategoryDialog>(engine, CxScaleCategory()); },
            [&] { return std::make_unique<CxRunTestsDlg>(options, &engine, launcher); },
            [&] { return std::make_unique<CxChooseInterviewTemplateDlg>(engine, manager); },
            [&] { return std::make_unique<CxEditInterviewTemplateDlg>(engine, manager); },
            [&] { return std::make_unique<CxFavoritePropertiesDialog>(favorites, -1, engine); },
            [&] { return std::make_unique<CxInterviewTraceWindow>(); },
            [&] {
                auto provider =
                    std::make_unique<CxProviderTextDialog>("Add Provider", "Provider &name:", QString(), 255);
                provider->AddSecondField("Provider &ID:");
                return provider;
            },
        };
        for (const auto& make : screens) {
            std::unique_ptr<QWidget> screen = make();
            walk(*screen);
        }
        // The application password prompt, run with exec().
        const ModalCloser closer(walk);
        std::string typed;
        CxQtPasswordPrompt(&window).Ask(typed);
        QVERIFY(closer.Seen());
        QVERIFY2(found.isEmpty(), qPrintable(found.join("\n")));
    }
};

QTEST_MAIN(KeyboardFocusTest)
#include "KeyboardFocusTest.moc"

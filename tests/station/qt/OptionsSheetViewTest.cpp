// The options sheet offscreen on the real engine and the sample knowledge
// base: every page visited, one value changed on each, OK, and the options
// file read back; each page grabbed into a PNG kept beside the build. Also
// the checks that keep the sheet open, Cancel, and the main window's Tools >
// Options and Manage Screenings' "Options..." (the password prompt itself is
// driven on the real program under Xvfb, cvl_options.sh).
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "../support/CustomEMRFileTypeCases.h"
#include "../support/StationTestSupport.h"
#include "PasswordPromptDriver.h"
#include "station/app/CxMenuCommands.h"
#include "station/qt/CxEngineOptionPages.h"
#include "station/app/CxPasswordHash.h"
#include "station/app/CxPasswordRules.h"
#include "station/interview/CxLoginPasswordGate.h"
#include "station/qt/CxFavoritesPageView.h"
#include "station/qt/CxLoginSettingsDialogs.h"
#include "station/qt/CxMainWindow.h"
#include "station/qt/CxManageInterviewTemplatesDlg.h"
#include "station/qt/CxOptionsSheetView.h"
#include "station/qt/CxProvidersPageView.h"
#include "station/qt/CxReportOptionPages.h"
#include "station/qt/CxReportSettingsDialogs.h"
#include "station/qt/CxSpecialtiesListCtrl.h"
#include "station/qt/CxTOCDialog.h"

namespace {

// What "Choose Screenings..." of the favorite dialog put into its text.
QString g_chosenScreenings;

}  // namespace

// Most tests load options written by WriteOptions, change them through a sheet or dialog whose
// message and runModal hooks are replaced, press OK, then load a fresh CxOptions from the same
// file to see what was stored.
class OptionsSheetViewTest : public QObject {
    Q_OBJECT

private:
    // The general argument is pasted inside [General] after its fixed keys, so callers pass whole
    // lines ending in \r\n. The file has one favorite and a preview output folder under the
    // temporary folder; out/Screenings is created first so that folder exists when the options use
    // it.
    static void WriteOptions(const station_test::TempProgramFolder& folder, const std::string& general = "")
    {
        QDir().mkpath(QString::fromStdString((folder.Path() / "out" / "Screenings").string()));
        folder.WriteIni("[General]\r\nVersion=2\r\nScreeningIdleTimeout=0\r\n" + general +
                        "[ReportPreviewOutputFolders]\r\nPrimary=" + folder.Path().string() +
                        "/out\r\n[Favorites]\r\nVersion=1\r\nCount=1\r\nName1=Knee\r\nScreenings1=knee pain\r\n");
    }

    // The options file written and loaded, and a sheet over it whose
    // messages are kept; a test takes references to the members it uses.
    struct LoadedSheet {
        // Members are built in declaration order: folder, then application loaded from the file
        // written into it, then the bytes of that file, then the sheet over the loaded options.
        // The lambda keeps this, so a LoadedSheet must stay where it was built, and the tests only
        // take references to its members.
        LoadedSheet()
        {
            sheet.showMessage = [this](const QString& m) { messages << m; };
        }
        // Static so the default member initializer of ok can call it before the sheet exists.
        static bool Load(const station_test::TempProgramFolder& folder, CxOptions& application)
        {
            WriteOptions(folder);
            return application.Load();
        }
        // OK on the sheet and its values stored into the options; what
        // failed, if anything.
        QString PressOk()
        {
            // accept runs the sheet's checks; a refusal leaves the result not Accepted, and the
            // collected messages explain it.
            sheet.accept();
            if (sheet.result() != QDialog::Accepted)
                return "OK left the sheet open: " + messages.join("; ");
            std::string message;
            // Only after the sheet accepts are its values given to the application options through
            // the model; the later reads of the file depend on this call.
            if (!sheet.Model().Accept(application, &message))
                return "the values were not stored: " + QString::fromStdString(message);
            // An empty string means both steps passed.
            return {};
        }

        station_test::TempProgramFolder folder;
        CxOptions application;
        bool ok = Load(folder, application);
        // The file as it was loaded, before the sheet is opened.
        std::vector<uint8_t> before = station_test::ReadFile(folder.Ini());
        CxOptionsSheetView sheet{application, GetStationEngine()};
        QStringList messages;
    };

    static void TypeInto(QWidget* parent, const char* name, const QString& text)
    {
        // findChild searches all descendants by object name; a missing edit fails the check with
        // that name and returns from this helper only.
        auto* edit = parent->findChild<QLineEdit*>(name);
        QVERIFY2(edit != nullptr, name);
        edit->clear();
        edit->setFocus();
        // Text goes in as typing after clear and focus, so a field's length limit cuts it as it
        // would for a user; the password test relies on this.
        station_test::TypeText(edit, text);
    }

    // Answers the dialogs that the pages open.
    static bool AnswerDialog(QDialog& dialog)
    {
        // Stands in for running each dialog a page opens: known dialogs get one change, any dialog
        // is then accepted, and the page is told whether it was; returning false without accepting
        // lets the page see a cancel. The table of contents gets only its first checkable item
        // checked, as the loop breaks there.
        if (auto* toc = qobject_cast<CxTOCDialog*>(&dialog)) {
            // The first item that can be checked.
            for (QTreeWidgetItemIterator it(toc->Tree()); *it != nullptr; ++it)
                if ((*it)->flags() & Qt::ItemIsUserCheckable) {
                    (*it)->setCheckState(0, Qt::Checked);
                    break;
                }
        } else if (auto* favorite = qobject_cast<CxFavoritePropertiesDialog*>(&dialog)) {
            // ChooseScreenings fills the screenings text from the dialog's own choice; that text
            // is recorded before it is replaced, so case 2 of EveryPageChangedThenOk can check
            // that a screening came back.
            favorite->ChooseScreenings();
            g_chosenScreenings = favorite->Screenings()->toPlainText();
            // The new favorite is then named and given its own screening, which makes the second
            // entry counted on the favorites page.
            favorite->Name()->setText("Chest");
            favorite->Screenings()->setPlainText("chest pain");
        } else if (auto* scale = qobject_cast<CxEditScaleCategoryDialog*>(&dialog)) {
            // With every scale listed the category's scale stays chosen.
            scale->ShowAll()->click();
            // Without a current item the dialog is not accepted, and the page gets false.
            if (scale->List()->currentItem() == nullptr)
                return false;
        } else if (auto* specialties = qobject_cast<CxChooseSpecialtiesDialog*>(&dialog)) {
            // An empty specialty list is accepted unchanged; otherwise row 0 is checked.
            if (specialties->List()->ItemCount() > 0)
                specialties->List()->SetCheck(0, 1);
        } else if (auto* text = qobject_cast<CxProviderTextDialog*>(&dialog)) {
            // Blanks on both sides: the stored location comes back as Clinic Z, so they are
            // trimmed on the way in.
            text->Edit()->setText("  Clinic Z  ");
        } else if (auto* formatting = qobject_cast<CxReportFormattingDialog*>(&dialog)) {
            // This separator keeps its blanks: it is read back as the same three characters for
            // the preview formatting, while the EMR formatting keeps its comma and space.
            formatting->Separator()->setText(" ; ");
        }
        dialog.accept();
        // Returns the dialog's outcome rather than true, so a dialog that refuses its accept
        // reports a cancel.
        return dialog.result() == QDialog::Accepted;
    }

private slots:
    void initTestCase() { station_test::TempProgramFolder(); }

    // One change per page, in tab order, with every yes/no question answered yes and every dialog
    // answered by AnswerDialog. Each page is grabbed after its change, and the values are then
    // read back from a new CxOptions.
    void EveryPageChangedThenOk()
    {
        LoadedSheet loaded;
        auto& ok = loaded.ok;
        auto& sheet = loaded.sheet;
        auto& messages = loaded.messages;
        QVERIFY(ok);
        sheet.askYesNo = [](const QString&, const QString&) { return true; };
        sheet.runModal = AnswerDialog;
        sheet.show();
        QTabWidget* tabs = sheet.Tabs();
        // The switch below maps indexes to pages, so it relies on exactly ten pages in this order;
        // the default case is page 9.
        QCOMPARE(tabs->count(), 10);
        const QString dir = QString(VEXA_BINARY_DIR) + "/tests/station/qt/screens";
        QDir().mkpath(dir);
        for (int i = 0; i < tabs->count(); ++i) {
            // ShowPage is checked at each step because leaving a page runs that page's checks and
            // returns false when they refuse.
            QVERIFY(sheet.ShowPage(i));
            CxOptionsPageView* page = sheet.Page(i);
            QVERIFY(page != nullptr);
            switch (i) {
            case 0:
                page->findChild<QCheckBox*>("skipQuestions")->click();
                break;
            case 1: {
                // Lookup finds the typed complaint and copies it into defaultComplaint; useDefault
                // makes it the initial complaint, read back as option 1.
                page->findChild<QLineEdit*>("complaint")->setText("headache");
                page->findChild<QRadioButton*>("useDefault")->click();
                page->findChild<QPushButton*>("lookup")->click();
                QCOMPARE(page->findChild<QLineEdit*>("defaultComplaint")->text(), QString("headache"));
                page->findChild<QCheckBox*>("filterOn")->click();
                // selectSpecialties runs Choose Medical Specialties through AnswerDialog, which
                // checks row 0, so the filter text is no longer empty.
                page->findChild<QPushButton*>("selectSpecialties")->click();
                QVERIFY(!page->findChild<QLineEdit*>("specialtyFilter")->text().isEmpty());
                break;
            }
            case 2:
                // The file written by WriteOptions has one favorite, so Add makes two.
                page->findChild<QPushButton*>("Add")->click();
                QCOMPARE(page->findChild<QTreeWidget*>("favoritesList")->topLevelItemCount(), 2);
                QVERIFY2(!g_chosenScreenings.isEmpty(), "the table of contents gave a screening");
                break;
            case 3:
                // Matching entries set the application password; one click on
                // passwordToChangeOptions, which the file leaves unset, turns that guard on, as
                // read back.
                page->findChild<QLineEdit*>("password")->setText("Abc");
                page->findChild<QLineEdit*>("confirmPassword")->setText("Abc");
                page->findChild<QCheckBox*>("passwordToChangeOptions")->click();
                break;
            case 4:
                // AddLocation opens the provider text dialog, answered with the padded clinic
                // name.
                page->findChild<QPushButton*>("AddLocation")->click();
                break;
            case 5: {
                auto* list = page->findChild<QTreeWidget*>("scaleCategories");
                QVERIFY(list->topLevelItemCount() > 0);
                // Column 1 holds the scale of a category; Edit through AnswerDialog must keep it,
                // and TurnOffScales must clear it.
                const QString scaleName = list->topLevelItem(0)->text(1);
                QVERIFY(!scaleName.isEmpty());
                list->setCurrentItem(list->topLevelItem(0));
                list->topLevelItem(0)->setSelected(true);
                page->findChild<QPushButton*>("Edit")->click();
                QCOMPARE(list->topLevelItem(0)->text(1), scaleName);
                page->findChild<QPushButton*>("TurnOffScales")->click();
                QCOMPARE(list->topLevelItem(0)->text(1), QString());
                break;
            }
            case 6: {
                auto* tree = page->findChild<QTreeWidget*>("categoryTree");
                QVERIFY(tree->topLevelItemCount() > 0);
                tree->setCurrentItem(tree->topLevelItem(0));
                auto* slider = page->findChild<QSlider*>("levelSlider");
                // The level in the item's text is not the slider's value: 7 shows as 3. Up then
                // shows 4 and Down shows 3 again, so the keys move the shown level one step in the
                // direction of the key.
                slider->setValue(7);
                QVERIFY(tree->topLevelItem(0)->text(0).endsWith(" - 3"));
                // The keys move the level the way the slider shows it.
                QTest::keyClick(slider, Qt::Key_Up);
                QVERIFY2(tree->topLevelItem(0)->text(0).endsWith(" - 4"), qPrintable(tree->topLevelItem(0)->text(0)));
                QTest::keyClick(slider, Qt::Key_Down);
                QVERIFY(tree->topLevelItem(0)->text(0).endsWith(" - 3"));
                break;
            }
            case 7:
                page->findChild<QCheckBox*>("autoCreatePreview")->click();
                // Preview formatting is edited here; the separator AnswerDialog types is checked
                // after the reread.
                page->findChild<QPushButton*>("formatting")->click();
                break;
            case 8: {
                auto* formatting = page->findChild<QPushButton*>("formatting");
                // The print page's formatting button is enabled only while autoPrint is on.
                QVERIFY(!formatting->isEnabled());
                page->findChild<QCheckBox*>("autoPrint")->click();
                QVERIFY(formatting->isEnabled());
                break;
            }
            default: {
                // Turning EMR output on enables the list; index 0 is read back as file type 5.
                page->findChild<QCheckBox*>("emrOutputOn")->click();
                auto* list = page->findChild<QComboBox*>("emrList");
                QVERIFY(list->isEnabled());
                list->setCurrentIndex(0);  // Welford Chart Notes
                break;
            }
            }
            // messages is never cleared, so the first page that raised any message fails here.
            QVERIFY2(messages.isEmpty(), qPrintable(messages.join("; ")));
            QVERIFY(sheet.grab().save(dir + QString("/options-page-%1.png").arg(i)));
        }
        // Returns a description of the first failed step, or an empty string once both the sheet
        // and the model accept.
        const QString failure = loaded.PressOk();
        QVERIFY2(failure.isEmpty(), qPrintable(failure));

        // A new CxOptions reads the file, so each check below sees what OK wrote rather than the
        // sheet's own copy.
        CxOptions reread;
        QVERIFY(reread.Load());
        QCOMPARE(reread.GetSkipQuestions(), 1);
        QCOMPARE(reread.GetDefaultComplaint(), std::string("headache"));
        QCOMPARE(reread.GetInitialComplaintOption(), 1);
        QVERIFY(reread.GetSpecialtyFilterOn());
        QVERIFY(!reread.GetSpecialtyFilter().empty());
        QCOMPARE(reread.AllFavorites().size(), size_t(2));
        QVERIFY(reread.CheckApplicationPassword("Abc"));
        QVERIFY(reread.GetPasswordToChangeOptions());
        QCOMPARE(reread.GetLocations(), std::vector<std::string>{"Clinic Z"});
        QVERIFY(!reread.GetScaleCategorySettings().empty());
        std::vector<CxQCategory> categories;
        reread.GetQCategories(categories);
        QVERIFY(!categories.empty());
        QVERIFY(reread.GetAutoCreateReportPreviewFile());
        QCOMPARE(reread.GetReportPreviewFormatting().GetOutputCodeSeparator(), std::string(" ; "));
        QVERIFY(reread.GetAutoPrintScreening());
        QVERIFY(reread.GetEMROutputOn());
        QCOMPARE(reread.GetReportEMRFileType().GetFileType(), 5);
        QCOMPARE(reread.GetReportEMRFormatting().GetOutputCodeSeparator(), std::string(", "));
    }

    // Cancel must leave the file as loaded after OK has been refused three ways: idle minutes out
    // of range, a default complaint left empty, and a guard without a password. OK reports the
    // first refusing page in tab order and switches to it.
    void ChecksKeepTheSheetOpenAndCancelChangesNothing()
    {
        LoadedSheet loaded;
        auto& folder = loaded.folder;
        auto& ok = loaded.ok;
        auto& before = loaded.before;
        auto& sheet = loaded.sheet;
        auto& messages = loaded.messages;
        QVERIFY(ok);
        sheet.runModal = AnswerDialog;
        sheet.show();
        // Minutes of 0 with the restart on: leaving the page and OK refuse.
        sheet.Page(0)->findChild<QCheckBox*>("idleRestart")->click();
        sheet.Page(0)->findChild<QLineEdit*>("idleMinutes")->setText("0");
        // Zero minutes with restart on refuses leaving page 0, and the message states the 1 to 60
        // range.
        QVERIFY(!sheet.ShowPage(3));
        QCOMPARE(messages.value(0), QString("Please enter a number from 1 to 60."));
        sheet.accept();
        QVERIFY(sheet.isVisible());
        // Two messages: OK ran the same check again instead of relying on the earlier refusal.
        QCOMPARE(messages.size(), 2);
        sheet.Page(0)->findChild<QLineEdit*>("idleMinutes")->setText("5");
        // A guard without a password is refused at OK.
        QVERIFY(sheet.ShowPage(3));
        // Leaving page 3 with this guard on is still allowed, as the next ShowPage shows; only OK
        // refuses it.
        sheet.Page(3)->findChild<QCheckBox*>("passwordToExit")->click();
        // A default complaint that is used must be there; leaving is allowed.
        QVERIFY(sheet.ShowPage(1));
        sheet.Page(1)->findChild<QRadioButton*>("useDefault")->click();
        QVERIFY(sheet.ShowPage(2));
        // OK checks the pages in tab order and shows the first refusing one.
        sheet.accept();
        QVERIFY(sheet.isVisible());
        QVERIFY(messages.last().startsWith("You have selected to use a default complaint"));
        // Pages 1 and 3 both refuse, and page 1 comes first in tab order, so it is the one shown.
        QCOMPARE(sheet.Tabs()->currentIndex(), 1);
        sheet.Page(1)->findChild<QRadioButton*>("patientChooses")->click();
        sheet.accept();
        QVERIFY(sheet.isVisible());
        QVERIFY(messages.last().startsWith("The application password is empty."));
        // With page 1 fixed, the next refusal comes from the password page.
        QCOMPARE(sheet.Tabs()->currentIndex(), 3);
        sheet.Page(9)->findChild<QCheckBox*>("emrOutputOn")->click();
        // A change made after the refusals, then Cancel: neither the options file nor the
        // screenings log in the output folder is written.
        sheet.reject();
        QCOMPARE(station_test::ReadFile(folder.Ini()), before);
        QVERIFY(!QFile::exists(QString::fromStdString((folder.Path() / "out" / "Screenings" / "CVLLog.txt").string())));
    }

    // Complaints page, "&Lookup" with nothing typed: the message, the focus
    // on the complaint edit, and no engine session; "&Uncheck All" in Choose
    // Medical Specialties leaves an empty filter, stored at once while the
    // "Limit complaints by specialty" setting keeps its value.
    void EmptyLookupAndUncheckAllOnTheComplaintsPage()
    {
        station_test::TempProgramFolder folder;
        // The file turns the filter on with two of the three specialties the fake engine lists.
        WriteOptions(folder, "SpecialtyFilterOn=1\r\nSpecialtyFilter=CARD | FP\r\n");
        CxOptions application;
        QVERIFY(application.Load());
        FakeVexaEngine engine;
        engine.AddSpeciality("CARD", "Cardiology", "Heart");
        engine.AddSpeciality("FP", "Family Practice", "Primary care");
        engine.AddSpeciality("NEURO", "Neurology", "Nerves");
        CxOptionsSheetView sheet(application, engine);
        QStringList messages;
        sheet.showMessage = [&](const QString& m) { messages << m; };
        QStringList checkedWhenOpened;
        // Records the abbreviations checked when Choose Medical Specialties opens, from column 2,
        // then unchecks all and accepts; any other dialog is reported as cancelled.
        sheet.runModal = [&](QDialog& dialog) {
            auto* specialties = qobject_cast<CxChooseSpecialtiesDialog*>(&dialog);
            if (specialties == nullptr)
                return false;
            CxSpecialtiesListCtrl* list = specialties->List();
            for (int r = 0; r < list->ItemCount(); ++r)
                if (list->IsChecked(r))
                    checkedWhenOpened << list->topLevelItem(r)->text(2);
            dialog.findChild<QPushButton*>("uncheckAll")->click();
            dialog.accept();
            return dialog.result() == QDialog::Accepted;
        };
        sheet.show();
        QVERIFY(sheet.ShowPage(1));
        auto* page = qobject_cast<CxComplaintOptionsPageView*>(sheet.Page(1));
        QVERIFY(page != nullptr);
        page->findChild<QRadioButton*>("useDefault")->click();
        auto* lookup = page->findChild<QPushButton*>("lookup");
        lookup->setFocus();
        // The engine's call count is taken before Lookup, so the test can prove that an empty
        // complaint makes no engine call.
        const size_t callsBefore = engine.calls.size();
        lookup->click();
        QCOMPARE(messages, QStringList{"Please enter a complaint to lookup."});
        // After the message, focus goes to the complaint edit rather than staying on the button
        // focused above.
        QCOMPARE(page->focusWidget(), page->ComplaintEdit());
        QCOMPARE(engine.calls.size(), callsBefore);
        QCOMPARE(page->DefaultEdit()->text(), QString());

        page->findChild<QPushButton*>("selectSpecialties")->click();
        // The filter CARD | FP from the file checks exactly those two rows.
        QCOMPARE(checkedWhenOpened, (QStringList{"CARD", "FP"}));
        QCOMPARE(page->findChild<QLineEdit*>("specialtyFilter")->text(), QString());
        // The emptied filter is already in the sheet's options before OK, while the on switch
        // keeps its value.
        QCOMPARE(sheet.GetOptions().GetSpecialtyFilter(), std::string());
        QVERIFY(sheet.GetOptions().GetSpecialtyFilterOn());
        // useDefault with no default complaint would refuse OK, as the checks test shows, so the
        // page goes back to patientChooses.
        page->findChild<QRadioButton*>("patientChooses")->click();
        sheet.accept();
        QCOMPARE(sheet.result(), int(QDialog::Accepted));
        QVERIFY(sheet.Model().Accept(application, nullptr));
        CxOptions reread;
        QVERIFY(reread.Load());
        QCOMPARE(reread.GetSpecialtyFilter(), std::string());
        QVERIFY(reread.GetSpecialtyFilterOn());
        // Still the single Lookup message: neither the specialties dialog nor OK added one.
        QCOMPARE(messages.size(), 1);
    }

    // The filter text checks the rows whose abbreviation equals one of its
    // parts exactly (letter case counts), reading up to the first empty
    // part; OK gives the checked ones back in row order (by group).
    void SpecialtyFilterChecksExactAbbreviationsUpToAnEmptyPart()
    {
        // Rows are added FP, CARD, NEURO, yet results come back as CARD, NEURO, FP, so the order
        // given back is not insertion order; the expected strings fix it.
        FakeVexaEngine engine;
        engine.AddSpeciality("FP", "Family Practice", "Primary care");
        engine.AddSpeciality("CARD", "Cardiology", "Heart");
        engine.AddSpeciality("NEURO", "Neurology", "Nerves");
        const struct {
            const char* filter;
            const char* checked;
        } cases[] = {
            {"CARD | FP", "CARD | FP"},
            {"FP|NEURO|CARD", "CARD | NEURO | FP"},
            {"  NEURO  |CARD ", "CARD | NEURO"},
            {"CARD||FP", "CARD"},
            {"CARD | | FP", "CARD"},
            {"|FP", ""},
            {"card | FP", "FP"},
            {"Neuro | Fp", ""},
            {"CAR | NEUROLOGY | Cardiology", ""},
            {"", ""},
        };
        // Traced cases: CARD||FP stops at the empty part and checks only CARD; |FP stops at once;
        // card and Neuro differ in case and check nothing; full names and a prefix never match;
        // blanks around a part are dropped, so "  NEURO  |CARD " checks both.
        for (const auto& c : cases) {
            // Each case builds a new dialog over the same engine and accepts it untouched, so
            // m_strFilter is exactly what the filter text checked, joined with " | ".
            CxChooseSpecialtiesDialog dialog(engine, c.filter);
            dialog.accept();
            QVERIFY2(dialog.m_strFilter == c.checked,
                     qPrintable(QString("\"%1\" checked \"%2\"").arg(c.filter, dialog.m_strFilter.c_str())));
        }
    }

    // The guard is on in the file but no password is stored, so both Tools > Options and the
    // Options button of Manage Screenings open the sheet without a prompt.
    void ToolsOptionsAndManageScreeningsOpenTheSheet()
    {
        station_test::TempProgramFolder folder;
        WriteOptions(folder, "PasswordToChangeOptions=1\r\n");
        FakeVexaEngine engine;
        station_test::ScopedStationEngine scoped(engine);
        CxMainWindow window(engine);
        window.Controller().Options().Load();
        int sheets = 0;
        // Every dialog returns false as if cancelled. A dialog that is not the sheet but has an
        // options button is taken as Manage Screenings and has that button clicked, which opens
        // the sheet through this same hook.
        window.runModal = [&](QDialog& dialog) {
            if (qobject_cast<CxOptionsSheetView*>(&dialog) != nullptr)
                ++sheets;
            else if (auto* options = dialog.findChild<QPushButton*>("options"))
                options->click();  // Manage Screenings' "Options..."
            return false;
        };
        // No password stored: the sheet opens without a prompt.
        QAction* options = window.Action(cmdOptions);
        QVERIFY(options != nullptr);
        window.RefreshCommands();
        QVERIFY(options->isEnabled());
        options->trigger();
        QCOMPARE(sheets, 1);
        window.RunManageScreenings();
        // The second sheet is the one opened from inside Manage Screenings.
        QCOMPARE(sheets, 2);
    }

    // Report Preview: "Report File Type..." (an empty extension refused,
    // then another type and extension) and "Filename Options..." (patient
    // ID naming, its ID controls enabled) stored by the sheet's OK.
    void ReportFileTypeAndFilenameDialogsStoreOnOk()
    {
        LoadedSheet loaded;
        auto& ok = loaded.ok;
        auto& sheet = loaded.sheet;
        auto& messages = loaded.messages;
        QVERIFY(ok);
        int chosenType = -1;
        sheet.runModal = [&](QDialog& dialog) {
            dialog.show();
            if (auto* type = qobject_cast<CxReportFileTypeDialog*>(&dialog)) {
                type->showMessage = [&](const QString& m) { messages << m; };
                QComboBox* list = type->TypeList();
                if (list->count() < 2)
                    return false;
                // Whichever of rows 0 and 1 is not current is chosen, so the stored type must
                // change; its item data is the type number read back later.
                list->setCurrentIndex(list->currentIndex() == 1 ? 0 : 1);
                chosenType = list->currentData().toInt();
                type->Extension()->clear();
                type->accept();  // refused: no extension
                // If the empty extension were accepted, the hook would report a cancel, and the
                // stored extension check below would fail.
                if (type->result() == QDialog::Accepted)
                    return false;
                // The extension is then typed, and the accept at the end of the hook goes through.
                QTest::keyClicks(type->Extension(), "note");
            } else if (auto* naming = qobject_cast<CxReportFilenameOptionsDialog*>(&dialog)) {
                auto* dos83 = naming->findChild<QCheckBox*>("dos83");
                naming->findChild<QRadioButton*>("naming0")->click();
                // naming0 must disable dos83 and naming2 must enable it; if either fails, the hook
                // reports a cancel and the naming checks fail.
                if (dos83->isEnabled())
                    return false;  // the ID settings belong to patient ID naming
                naming->findChild<QRadioButton*>("naming2")->click();
                if (!dos83->isEnabled())
                    return false;
                naming->findChild<QRadioButton*>("exists1")->click();
                // exists1 and one dos83 click are read back as 1 and true, so dos83 starts
                // unchecked.
                dos83->click();
            }
            dialog.accept();
            return dialog.result() == QDialog::Accepted;
        };
        sheet.show();
        QVERIFY(sheet.ShowPage(7));
        sheet.Page(7)->findChild<QPushButton*>("fileType")->click();
        sheet.Page(7)->findChild<QPushButton*>("filenameOptions")->click();
        // The file type dialog's messages go into the same list, so the one message is its refusal
        // of the empty extension.
        QCOMPARE(messages.size(), 1);  // the empty extension
        const QString failure = loaded.PressOk();
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        CxOptions reread;
        QVERIFY(reread.Load());
        QCOMPARE(reread.GetReportPreviewFileType().GetFileType(), chosenType);
        QCOMPARE(reread.GetReportPreviewFileType().GetFileExt(), std::string("note"));
        const CxReportFilenameOptions naming = reread.GetReportPreviewFilenameOptions();
        // naming2 is what stores patient ID naming.
        QCOMPARE(naming.GetFilenameType(), int32_t{CxReportFilenameOptions::namePatientID});
        QCOMPARE(naming.GetFilenameExists(), 1);
        QVERIFY(naming.GetDOS83Filename());
    }

    // EMR page, "(Other)": "Custom EMR Report File Type..." shows the stored
    // type, listed in the dialog or not, and OK alone keeps it; choosing
    // another entry stores that one.
    void CustomEMRFileTypeShowsAndKeepsTheStoredType()
    {
        // Each case from kCustomEMRFileTypeCases starts from its own file whose EMR type is the
        // case's stored number. It opens the custom type dialog once and checks what the dialog
        // shows and what OK stores.
        const QString dir = QString(VEXA_BINARY_DIR) + "/tests/station/qt/screens";
        QDir().mkpath(dir);
        for (const CustomEMRFileTypeCase& c : kCustomEMRFileTypeCases) {
            const QString what = QString("%1, %2").arg(c.stored).arg(c.chosen ? c.chosen : "no choice");
            station_test::TempProgramFolder folder;
            WriteOptions(folder, "EMROutputOn=1\r\n");
            // The section is appended after what WriteOptions wrote, with a fixed extension.
            folder.WriteIni(folder.ReadIni() +
                            "[ReportEMRFileType]\r\nFileExt=ext\r\nFileType=" + std::to_string(c.stored) + "\r\n");
            CxOptions application;
            QVERIFY(application.Load());
            CxOptionsSheetView sheet{application, GetStationEngine()};
            QStringList messages;
            sheet.showMessage = [&](const QString& m) { messages << m; };
            QString shown;
            int dialogs = 0;
            // Only runs without a choice grab a screenshot, so runs with a choice start out
            // grabbed, and QVERIFY(grabbed) checks only the save.
            bool grabbed = c.chosen != nullptr;
            sheet.runModal = [&](QDialog& dialog) {
                auto* type = qobject_cast<CxReportFileTypeDialog*>(&dialog);
                if (type == nullptr)
                    return false;
                ++dialogs;
                dialog.show();
                shown = type->TypeList()->currentText();
                // With no choice, the dialog is accepted as shown; otherwise the case's entry is
                // chosen by its text.
                if (c.chosen == nullptr)
                    grabbed = type->grab().save(dir + QString("/custom-emr-file-type-%1.png").arg(c.stored));
                else
                    type->TypeList()->setCurrentIndex(type->TypeList()->findText(c.chosen));
                type->accept();
                return type->result() == QDialog::Accepted;
            };
            sheet.show();
            CxOptionsPageView* page = nullptr;
            // The page is found by object name rather than by index; each ShowPage on the way must
            // be allowed.
            for (int i = 0; i < sheet.Tabs()->count() && page == nullptr; ++i) {
                QVERIFY(sheet.ShowPage(i));
                if (sheet.Page(i)->objectName() == "reportEMRPage")
                    page = sheet.Page(i);
            }
            QVERIFY(page != nullptr);
            // A stored type reaches the EMR page as (Other), with customFileType enabled.
            QCOMPARE(page->findChild<QComboBox*>("emrList")->currentText(), QString("(Other)"));
            auto* custom = page->findChild<QPushButton*>("customFileType");
            QVERIFY2(custom->isEnabled(), qPrintable(what));
            custom->click();
            QCOMPARE(dialogs, 1);
            QVERIFY(grabbed);
            QVERIFY2(shown == c.shown, qPrintable(what + ": " + shown));
            sheet.accept();
            QVERIFY2(sheet.result() == QDialog::Accepted, qPrintable(messages.join("; ")));
            std::string message;
            QVERIFY2(sheet.Model().Accept(application, &message), message.c_str());
            CxOptions reread;
            QVERIFY(reread.Load());
            // After OK, the stored type and extension are the case's expected ones, whether the
            // dialog was only accepted or given another entry.
            QVERIFY2(reread.GetReportEMRFileType().GetFileType() == c.storedAfter,
                     qPrintable(what + QString(": %1").arg(reread.GetReportEMRFileType().GetFileType())));
            QCOMPARE(reread.GetReportEMRFileType().GetFileExt(), std::string(c.extAfter));
        }
    }

    // Providers page: Add Provider takes the name, then (Tab) the ID; Set
    // Speciality through Choose Speciality; Change Provider ID shows the
    // ID and stores the new one; OK saves them.
    void ProvidersPageDialogsStoreWhatWasTyped()
    {
        LoadedSheet loaded;
        auto& ok = loaded.ok;
        auto& sheet = loaded.sheet;
        auto& messages = loaded.messages;
        QVERIFY(ok);
        QString specialityLine;
        // Add Provider is the text dialog with a second field, and Change Provider ID is the one
        // without. Choose Speciality is first accepted with nothing chosen, to check that it is
        // refused.
        sheet.runModal = [&](QDialog& dialog) {
            dialog.show();
            if (auto* text = qobject_cast<CxProviderTextDialog*>(&dialog)) {
                if (text->Second() != nullptr) {
                    text->Edit()->setFocus();
                    QTest::keyClicks(text->Edit(), "Dr Cole");
                    // Tab from the name must reach the ID field; otherwise the hook reports a
                    // cancel.
                    QTest::keyClick(text->Edit(), Qt::Key_Tab);
                    if (dialog.focusWidget() != text->Second())
                        return false;
                    QTest::keyClicks(dialog.focusWidget(), "P-3");
                } else {
                    // Change Provider ID must show the current ID before it is replaced.
                    if (text->Edit()->text() != "P-3")
                        return false;
                    text->Edit()->setText("P-30");
                }
            } else if (auto* choose = qobject_cast<CxChooseSpecialityDialog*>(&dialog)) {
                choose->accept();  // nothing chosen: refused
                if (choose->List()->count() == 0)
                    return false;
                choose->List()->setCurrentRow(0);
                // The chosen line is kept to derive the expected speciality and abbreviation.
                specialityLine = choose->List()->currentItem()->text();
            }
            dialog.accept();
            return dialog.result() == QDialog::Accepted;
        };
        sheet.show();
        QVERIFY(sheet.ShowPage(4));
        auto* page = qobject_cast<CxProvidersPageView*>(sheet.Page(4));
        QVERIFY(page != nullptr);
        // With no provider yet, each of these two calls adds one message, in the order compared
        // below.
        page->SetSpeciality();
        page->ChangeProviderID();
        QCOMPARE(messages, (QStringList{"Please select a provider from the list.",
                                        "Please click the provider you want to delete and then click Remove "
                                        "Provider."}));
        page->AddProvider();
        QCOMPARE(page->Providers()->count(), 1);
        QCOMPARE(page->Providers()->item(0)->text(), QString("Dr Cole, P-3"));
        QVERIFY(page->Providers()->item(0)->isSelected());  // the only one
        page->SetSpeciality();
        // The third message comes from Choose Speciality refusing its first accept.
        QCOMPARE(messages.value(2), QString("Please select a speciality from the list."));
        page->ChangeProviderID();
        // The speciality is the line's text before the first " - ", and the abbreviation is the
        // text after the last one; a line A - B - C gives A and C.
        const QString speciality = specialityLine.section(" - ", 0, 0);
        // The list entry now reads name, speciality, ID, with the new ID.
        QCOMPARE(page->Providers()->item(0)->text(), QString("Dr Cole, %1, P-30").arg(speciality));
        QCOMPARE(messages.size(), 3);
        const QString failure = loaded.PressOk();
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        CxOptions reread;
        QVERIFY(reread.Load());
        std::vector<CxProviderEntry> providers;
        reread.GetProviders(providers);
        QCOMPARE(providers.size(), size_t(1));
        QCOMPARE(providers[0].m_strID, std::string("P-30"));
        QCOMPARE(QString::fromStdString(providers[0].m_strSpeciality), speciality);
        QCOMPARE(QString::fromStdString(providers[0].m_strSpecialityAbbreviation), specialityLine.section(" - ", -1));
    }

    // Each entry of the application password (the Passwords page, Kelvara
    // Settings) stores only what the prompt of the guarded commands takes:
    // the password set through it opens Tools > Options, Kelvara Settings
    // and Interview Templates. A longer text cannot be typed, nor stored.
    void PasswordsSetThroughEachEntryPassThePrompt()
    {
        station::SetCheapPasswordHashing(true);
        station_test::TempProgramFolder folder;
        WriteOptions(folder, "PasswordToChangeOptions=1\r\n");
        FakeVexaEngine engine;
        station_test::ScopedStationEngine scoped(engine);
        CxMainWindow window(engine);
        QStringList messages;
        window.messageSink = [&](const QString& m) { messages << m; };
        window.Controller().Options().Load();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The driver answers each application password prompt from answers, in order, and counts
        // the prompts.
        station_test::PromptDriver driver;
        // Sixteen characters, six of them two bytes long in UTF-8.
        const QString pagePassword = QString::fromUtf8("Åsa-Öberg_é2026!");
        // size() counts UTF-16 units, 16 here, while the UTF-8 form is 22 bytes; the page's field
        // keeps all 16 and the check after the reread passes, so the limit is in characters.
        QCOMPARE(pagePassword.size(), 16);
        const QString kelvaraPassword = "Kelvara-desk-16x";
        QStringList opened;
        window.runModal = [&](QDialog& dialog) {
            opened << dialog.metaObject()->className();
            if (auto* sheet = qobject_cast<CxOptionsSheetView*>(&dialog)) {
                // opened already includes this sheet, so a size of 1 means it is the first dialog
                // since the list was last cleared; the sheet opened after Kelvara Settings is only
                // cancelled.
                if (opened.size() > 1)
                    return false;  // only the first sheet sets the password
                if (!sheet->ShowPage(3))
                    return false;
                CxOptionsPageView* page = sheet->Page(3);
                // Four characters past the limit are typed; the reread shows that only
                // pagePassword was stored.
                TypeInto(page, "password", pagePassword + "tail");
                TypeInto(page, "confirmPassword", pagePassword + "tail");
                sheet->accept();
                return sheet->result() == QDialog::Accepted;
            }
            if (auto* kelvara = qobject_cast<CxKelvaraSettingsDialog*>(&dialog)) {
                kelvara->findChild<QPushButton*>("resetOtherSettings")->click();
                TypeInto(kelvara, "hl7Folder", QString::fromStdString((folder.Path() / "hl7").string()));
                TypeInto(kelvara, "cdaFolder", QString::fromStdString((folder.Path() / "cda").string()));
                // Twenty characters typed; the fields keep the first sixteen.
                TypeInto(kelvara, "password", kelvaraPassword + "more");
                TypeInto(kelvara, "confirmPassword", kelvaraPassword + "more");
                kelvara->accept();
                return kelvara->result() == QDialog::Accepted;
            }
            if (auto* templates = qobject_cast<CxManageInterviewTemplatesDlg*>(&dialog)) {
                // Option 1 is chosen and Done closes the dialog; it is read back later as
                // interview template option 1.
                templates->Option(1)->setChecked(true);
                templates->Done();
                return templates->result() == QDialog::Accepted;
            }
            return false;
        };

        // No password yet: the sheet opens without a prompt and sets one.
        window.Action(cmdOptions)->trigger();
        // The guard is on but no password is stored, so no prompt is shown.
        QCOMPARE(driver.prompts, 0);
        QVERIFY2(messages.isEmpty(), qPrintable(messages.join("; ")));
        CxOptions reread;
        QVERIFY(reread.Load());
        QVERIFY(reread.CheckApplicationPassword(pagePassword.toStdString()));
        QVERIFY(reread.GetPasswordToChangeOptions());

        // A wrong answer and Cancel end the command with nothing opened.
        driver.answers = {"guess", ""};
        // A wrong answer, then an empty one: two prompts, one wrong-password message and no
        // dialog.
        opened.clear();
        window.Action(cmdKelvaraSettings)->trigger();
        QCOMPARE(driver.prompts, 2);
        QVERIFY(opened.isEmpty());
        QCOMPARE(messages, QStringList{kWrongPasswordText});

        // The page's password opens Kelvara Settings, which sets its own
        // with every guard on.
        driver.answers = {pagePassword};
        // The password stored through the page opens Kelvara Settings, and the new password and
        // all four guards are read back.
        window.Action(cmdKelvaraSettings)->trigger();
        QCOMPARE(opened, QStringList{"CxKelvaraSettingsDialog"});
        QVERIFY(reread.Load());
        QVERIFY(reread.GetPasswordToExit() && reread.GetPasswordToViewOutput() &&
                reread.GetPasswordToExitScreeningWizard() && reread.GetPasswordToChangeOptions());
        QVERIFY(reread.CheckApplicationPassword(kelvaraPassword.toStdString()));

        // The prompt takes that password, typed in full, for every command
        // of the options password.
        driver.answers = {kelvaraPassword + "more"};
        // The answer with four extra characters still opens the sheet, just as the Kelvara fields
        // kept only the first sixteen.
        window.Action(cmdOptions)->trigger();
        driver.answers = {kelvaraPassword};
        window.Action(cmdInterviewTemplates)->trigger();
        QCOMPARE(opened,
                 (QStringList{"CxKelvaraSettingsDialog", "CxOptionsSheetView", "CxManageInterviewTemplatesDlg"}));
        // Five prompts: two from the refused command, then one each for Kelvara Settings, Options
        // and Interview Templates.
        QCOMPARE(driver.prompts, 5);
        QVERIFY(reread.Load());
        QCOMPARE(reread.GetSWInterviewTemplateOption(), 1);

        // Neither model stores what the prompt could not take.
        CxKelvaraSettingsDialog kelvara(reread);
        // Setting the model directly skips the fields' limit, and seventeen characters are refused
        // with the too-long text.
        kelvara.Model().m_strPassword = kelvara.Model().m_strConfirmPassword = (kelvaraPassword + "x").toStdString();
        std::string message;
        QVERIFY(!kelvara.Model().Ok(&message));
        QCOMPARE(message, std::string(CxPasswordRules::kTooLongText));
    }

    // The login password of Patient Login Options is one the interview
    // password page takes: blanks around it are refused, since the page
    // drops them from what the patient types.
    void LoginPasswordSetInTheOptionsPassesThePage()
    {
        station::SetCheapPasswordHashing(true);
        station_test::TempProgramFolder folder;
        CxOptions options;
        CxPatientLoginOptionsDialog dialog(options);
        QStringList messages;
        dialog.showMessage = [&](const QString&, const QString& text) { messages << text; };
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // The password scheme is chosen, which the options read back as authorize option 2.
        dialog.findChild<QRadioButton*>("schemePassword")->click();
        TypeInto(&dialog, "loginPassword", " front door");
        dialog.accept();
        // A leading blank and a trailing blank are each refused with their own message before a
        // password with a non-ASCII letter is accepted.
        QCOMPARE(messages.value(0), QString::fromUtf8(CxPasswordRules::kStartSpaceText));
        TypeInto(&dialog, "loginPassword", "front door ");
        dialog.accept();
        QCOMPARE(messages.value(1), QString::fromUtf8(CxPasswordRules::kEndSpaceText));
        TypeInto(&dialog, "loginPassword", QString::fromUtf8("front door ü"));
        dialog.accept();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.GetOptions().GetLoginAuthorizeOption(), int32_t{2});
        CxLoginPasswordGate gate;
        // The gate passes the password with extra blanks on both sides, so it drops them before
        // comparing, which is why the dialog refuses stored blanks.
        QVERIFY(gate.Check(dialog.GetOptions(), "  front door ü "));
    }
};

// Creates the application and runs the private slots in declaration order, with initTestCase once
// before them.
QTEST_MAIN(OptionsSheetViewTest)
#include "OptionsSheetViewTest.moc"

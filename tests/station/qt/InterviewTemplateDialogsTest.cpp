// The interview template screens offscreen: the complaint entry dialog's
// messages on the scripted engine; the Interview Templates dialog, the copy
// of a built-in template and the template editor on the real engine and the
// sample knowledge base, in a temporary program folder. Each screen is
// grabbed into a PNG beside the build.
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <filesystem>
#include <fstream>

#include "../support/StationTestSupport.h"
#include "station/admin/CxInterviewTemplateManager.h"
#include "station/app/CxOptions.h"
#include "station/app/CxStationPaths.h"
#include "station/qt/CxChooseInterviewTemplateDlg.h"
#include "station/qt/CxEditInterviewTemplateDlg.h"
#include "station/qt/CxEnterComplaintDlg.h"
#include "station/qt/CxInterviewTemplateListCtrl.h"
#include "station/qt/CxManageInterviewTemplatesDlg.h"
#include "station/qt/CxPreviewQuestionListView.h"
#include "station/qt/CxSpecialtiesListCtrl.h"

namespace fs = std::filesystem;

class InterviewTemplateDialogsTest : public QObject {
    Q_OBJECT

private:
    // Creates the folder under the build directory on every call; mkpath also succeeds when the
    // folder already exists.
    static QString Screens()
    {
        const QString dir = QString(VEXA_BINARY_DIR) + "/station-screens";
        QDir().mkpath(dir);
        return dir;
    }
    static void Put(const fs::path& path, const std::string& bytes)
    {
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }
    // The sample's two templates in a program folder of the test's own.
    static void CopySample(const fs::path& folder)
    {
        // Copies the sample's template tree recursively into the folder's Templates directory. No
        // overwrite option is passed, so a file already present there makes fs::copy throw.
        fs::copy(fs::path(VEXA_SOURCE_DIR) / "data" / "templates", folder / "Templates", fs::copy_options::recursive);
    }

    // The level the editor's model holds for a category, by name; -1 when
    // the category is not there.
    static int32_t LevelOf(CxEditInterviewTemplateDlg& editor, const QString& name)
    {
        // A linear, case-sensitive match on the name; the first category that matches supplies the
        // level.
        for (const CxQCategory& category : editor.Model().Categories())
            if (QString::fromStdString(category.GetName()) == name)
                return category.GetDetailLevel();
        return -1;
    }

    static QString CurrentCategory(CxEditInterviewTemplateDlg& editor)
    {
        // A tree item stores its category's index into Model().Categories() under Qt::UserRole on
        // column 0. If no item is current, the result is an empty string; an index out of range
        // makes at() throw.
        QTreeWidgetItem* item = editor.CategoryTree()->currentItem();
        if (item == nullptr)
            return {};
        const auto i = static_cast<size_t>(item->data(0, Qt::UserRole).toInt());
        return QString::fromStdString(editor.Model().Categories().at(i).GetName());
    }

    // Preview rows whose category is the given one.
    static int RowsOf(CxEditInterviewTemplateDlg& editor, const QString& category)
    {
        // Column 2 of the preview holds the question's category, compared exactly.
        int rows = 0;
        for (int r = 0; r < editor.Preview()->rowCount(); ++r)
            rows += editor.Preview()->item(r, 2)->text() == category ? 1 : 0;
        return rows;
    }

private slots:
    void complaintEntryMessages()
    {
        // The scripted engine maps typed text to a complaint id and name, and each id to its
        // question-set category.
        FakeVexaEngine engine;
        engine.lookups["headache"] = {2001, "Headache"};
        engine.lookups["cough"] = {2002, "Cough"};
        engine.qsetCategories[2001] = {111, 110, "Neurological"};
        engine.qsetCategories[2002] = {112, 110, "Respiratory"};
        CxVexaSession session(engine);
        CxCVLError err;
        QVERIFY(session.Logon(err));
        struct Case {
            const char* typed;
            const char* message;  // empty: accepted
            size_t count;         // complaints afterwards
        };
        // The rows cover blank input, a duplicate that differs only in case from "Headache", a
        // partly unknown entry that names only "sprain", and a new complaint that raises the count
        // to 2.
        const Case cases[] = {
            {"   ", "Please enter a complaint/interview or select one from the list.", 1},
            {"HEADACHE",
             "The complaint you entered is already in the complaint list. You only need to put a complaint in the "
             "list once. Please change the complaint and click OK.",
             1},
            {"cough and sprain",
             "One or more of the complaints are not valid. The following complaints were not found:\nsprain", 1},
            {"cough", "", 2},
        };
        for (const Case& c : cases) {
            // Each row starts from a list holding only "Headache", so the "cough" added by the
            // last row never turns into a duplicate for another row.
            std::vector<CxComplaint> complaints(1);
            complaints[0].SetName("Headache");
            CxEnterComplaintDlg dialog(&session, &complaints);
            QString shown;
            // Capturing the text in place of a message box keeps shown empty when the entry is
            // accepted.
            dialog.showMessage = [&](const QString& text) { shown = text; };
            dialog.Edit()->setText(c.typed);
            dialog.accept();
            QCOMPARE(shown, QString(c.message));
            QCOMPARE(complaints.size(), c.count);
            // A refused entry leaves the result at 0, meaning the dialog stayed open; an accepted
            // one gives QDialog::Accepted.
            QCOMPARE(dialog.result(), *c.message ? 0 : int(QDialog::Accepted));
        }
        QVERIFY(session.Logoff(err));
    }

    void manageDialogDoneAndDelete()
    {
        station_test::TempProgramFolder folder;
        // The INI starts with option 7, so finding option 2 afterwards proves that Done wrote the
        // choice back.
        folder.WriteIni("[General]\r\nVersion=2\r\nSWInterviewTemplateOption=7\r\n");
        // Points the station at the temporary folder. It is cleared at the end of the test, so
        // later tests do not read a folder that has been deleted.
        station::SetProgramFilePath(folder.Path() / "CVL");
        CxOptions options;
        options.Load();
        const CxInterviewTemplateManager manager(folder.Path());
        FakeVexaEngine engine;
        {
            // This first dialog lives in its own scope and is destroyed before the sample is
            // copied. The second dialog then starts from the two sample templates.
            CxManageInterviewTemplatesDlg dialog(engine, options, manager);
            QString shown;
            dialog.showMessage = [&](const QString& text) { shown = text; };
            dialog.Option(0)->setChecked(true);
            // Option 0 is refused with a message and the result stays 0; Option 2 is then accepted
            // and saved.
            dialog.Done();
            QVERIFY(shown.startsWith("You have selected that the user must select an interview template"));
            QCOMPARE(dialog.result(), 0);
            dialog.Option(2)->setChecked(true);
            dialog.Done();
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
            QVERIFY(folder.ReadIni().find("SWInterviewTemplateOption=2") != std::string::npos);
        }
        CopySample(folder.Path());
        CxManageInterviewTemplatesDlg dialog(engine, options, manager);
        dialog.show();
        QCOMPARE(dialog.Templates().size(), size_t(2));
        QVERIFY(dialog.List()->SelectByName("Headache visit"));
        QString asked;
        // Answering yes records the question, so its exact wording can be checked.
        dialog.confirm = [&](const QString& question) {
            asked = question;
            return true;
        };
        dialog.Delete();
        QCOMPARE(asked, QString("Are you sure you want to remove the system template: Headache visit"));
        QCOMPARE(dialog.Templates().size(), size_t(1));
        // Removing a system template drops it from the dialog's list but leaves its file on disk.
        QVERIFY(fs::exists(folder.Path() / "Templates" / "Primary care" / "Headache visit.txt"));
        QVERIFY(dialog.grab().save(Screens() + "/interview-templates.png"));
        station::SetProgramFilePath({});
    }

    void copyBuiltInAndEdit()
    {
        station_test::TempProgramFolder folder;
        CopySample(folder.Path());
        const CxInterviewTemplateManager manager(folder.Path());
        IxVexaEngine& engine = GetStationEngine();
        // Copy "Back pain work-up" of the orthopaedic speciality twice.
        for (const char* expected : {"Back pain work-up", "Back pain work-up(1)"}) {
            CxChooseInterviewTemplateDlg choose(engine, manager);
            choose.show();
            CxSpecialtiesListCtrl* specialties = choose.Specialties();
            bool bFound = false;
            // ItemData gives the index that GetAbbreviation reads; the scan stops at the first row
            // whose abbreviation is "ORTH".
            for (int r = 0; r < specialties->ItemCount() && !bFound; ++r)
                if (specialties->GetAbbreviation(static_cast<size_t>(specialties->ItemData(r))) == "ORTH") {
                    specialties->SelectItem(r);
                    bFound = true;
                }
            QVERIFY(bFound);
            QVERIFY(choose.Templates()->SelectByName("Back pain work-up"));
            // The screen is saved only on the first pass.
            if (std::string(expected) == "Back pain work-up")
                QVERIFY(choose.grab().save(Screens() + "/copy-built-in-template.png"));
            choose.accept();
            QCOMPARE(choose.result(), int(QDialog::Accepted));
            CxInterviewTemplate found;
            // HasUserTemplateNamed reports whether the copy exists and fills found with it, and
            // each copy carries one complaint.
            QVERIFY(manager.HasUserTemplateNamed(expected, &found));
            QCOMPARE(found.m_complaints.size(), size_t(1));
        }

        // Edit the sample user template: the preview lists its questions;
        // renamed, it is saved under its new name and the old file goes.
        CxInterviewTemplate back;
        QVERIFY(manager.HasUserTemplateNamed("Low back pain", &back));
        CxEditInterviewTemplateDlg editor(engine, manager);
        QString shown;
        editor.showMessage = [&](const QString& text) { shown = text; };
        // Start hands the model its mode and template, and Open then fills the dialog from it.
        // Every test here calls them in that order.
        editor.Model().Start(CxInterviewTemplateEditor::modeEdit, back);
        editor.Open();
        editor.show();
        // Opening a valid template must not show any message; otherwise its text becomes the
        // failure message.
        QVERIFY2(shown.isEmpty(), qPrintable(shown));
        QCOMPARE(editor.ComplaintList()->count(), 2);
        QVERIFY(editor.Preview()->rowCount() > 0);
        // Questions without a report category keep each value in its column.
        const struct {
            const char* question;
            const char* category;
        } previewRows[] = {
            {"Do you have pain in your lower back?", "Musculoskeletal"},
            {"Did the pain start after lifting or a fall?", ""},
            {"How strong is the back pain?", ""},
        };
        for (const auto& expected : previewRows) {
            const QList<QTableWidgetItem*> found = editor.Preview()->findItems(expected.question, Qt::MatchExactly);
            // Each question must appear exactly once and in column 1. Columns 2, 4 and 5 then hold
            // the category, "Both" and "All ages".
            QVERIFY2(found.size() == 1 && found[0]->column() == 1, expected.question);
            const int r = found[0]->row();
            QCOMPARE(editor.Preview()->item(r, 2)->text(), QString(expected.category));
            QCOMPARE(editor.Preview()->item(r, 4)->text(), QString("Both"));
            QCOMPARE(editor.Preview()->item(r, 5)->text(), QString("All ages"));
        }
        QVERIFY(editor.CategoryTree()->topLevelItemCount() > 0);
        QVERIFY(editor.grab().save(Screens() + "/edit-interview-template.png"));
        // The surrounding spaces are trimmed on save, because the template is later found as "Back
        // pain at work" and the file under its old name is gone.
        editor.findChild<QLineEdit*>("templateName")->setText("  Back pain at work  ");
        editor.accept();
        QVERIFY2(shown.isEmpty(), qPrintable(shown));
        QCOMPARE(editor.result(), int(QDialog::Accepted));
        const fs::path user = folder.Path() / "Templates" / "My Templates";
        QVERIFY(!fs::exists(user / "Low back pain.txt"));
        CxInterviewTemplate renamed;
        QVERIFY(manager.HasUserTemplateNamed("Back pain at work", &renamed));
        QCOMPARE(renamed.m_complaints.size(), size_t(2));
        // The engine's lookup gives the complaint its own wording.
        QCOMPARE(QString::fromStdString(renamed.m_complaints[0].GetName()).toLower(), QString("low back pain"));

        // Removing every complaint leaves the hint and refuses OK.
        CxEditInterviewTemplateDlg again(engine, manager);
        again.showMessage = [&](const QString& text) { shown = text; };
        again.Model().Start(CxInterviewTemplateEditor::modeEdit, renamed);
        again.Open();
        // Removing row 0 twice empties the template's two complaints, leaving only the hint row
        // and an empty preview.
        for (int i = 0; i < 2; ++i) {
            again.ComplaintList()->setCurrentRow(0);
            again.RemoveComplaint();
        }
        QCOMPARE(again.ComplaintList()->item(0)->text(), QString("Click Add... to add a complaint to the template"));
        QCOMPARE(again.Preview()->rowCount(), 0);
        again.accept();
        QVERIFY(shown.startsWith("An interview template requires at least one complaint/interview."));
    }

    // Every way the slider moves sets the level it shows, Up raising it,
    // and OK saves that level; Select Category, "Show all questions" and
    // the complaint order, saved too.
    void editorLevelsByKeysAndTrackAreSaved()
    {
        station_test::TempProgramFolder folder;
        CopySample(folder.Path());
        const CxInterviewTemplateManager manager(folder.Path());
        CxInterviewTemplate back;
        QVERIFY(manager.HasUserTemplateNamed("Low back pain", &back));
        IxVexaEngine& engine = GetStationEngine();
        CxEditInterviewTemplateDlg editor(engine, manager);
        QStringList shown;
        editor.showMessage = [&](const QString& text) { shown << text; };
        editor.Model().Start(CxInterviewTemplateEditor::modeEdit, back);
        editor.Open();
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        // The sample's level reached the editor's session.
        QCOMPARE(LevelOf(editor, "Musculoskeletal"), 7);

        // Select Category: first without a row, then with the first row.
        auto* select = editor.findChild<QPushButton*>("selectCategory");
        // With no current cell, Select Category shows the first message and selects nothing.
        editor.Preview()->setCurrentCell(-1, -1);
        select->click();
        QCOMPARE(shown.value(0),
                 QString("Select an item in the preview questions list and then click 'Select Category'."));
        QVERIFY(editor.Preview()->rowCount() > 0);
        const int allRows = editor.Preview()->rowCount();
        editor.Preview()->setCurrentCell(0, 1);
        const QString category = editor.Preview()->item(0, 2)->text();
        select->click();
        // The two names are compared without case, since the preview's category text may differ in
        // case from the model's name.
        QCOMPARE(CurrentCategory(editor).compare(category, Qt::CaseInsensitive), 0);
        QSlider* slider = editor.Slider();
        QVERIFY(slider->isEnabled());
        const int32_t before = LevelOf(editor, CurrentCategory(editor));
        // The level is expected to lie between 0 and 8.
        QVERIFY(before >= 0 && before <= 8);

        // Keys: Up raises the level, Down lowers it, down to Off.
        slider->setFocus();
        QTest::keyClick(slider, Qt::Key_Up);
        QTest::keyClick(slider, Qt::Key_Up);
        QCOMPARE(LevelOf(editor, CurrentCategory(editor)), before + 2);
        // The tree item's text shows the level after the name, for example "Musculoskeletal - 9".
        QCOMPARE(editor.CategoryTree()->currentItem()->text(0),
                 QString("%1 - %2").arg(CurrentCategory(editor)).arg(before + 2));
        QTest::keyClick(slider, Qt::Key_Down);
        QCOMPARE(LevelOf(editor, CurrentCategory(editor)), before + 1);
        // The slider value runs against the level (value = 10 - level). Eleven Down presses from a
        // level of at most 9 are enough to reach value 10, and the level stops at 0 instead of
        // going negative.
        for (int i = 0; i <= 10; ++i)
            QTest::keyClick(slider, Qt::Key_Down);
        QCOMPARE(slider->value(), 10);
        QCOMPARE(LevelOf(editor, CurrentCategory(editor)), 0);
        // With "Show all questions" cleared an Off category lists nothing.
        auto* showAll = editor.findChild<QCheckBox*>("showAllQuestions");
        QVERIFY(showAll->isChecked());
        // Clearing "Show all questions" hides the rows of the category now set to Off. Checking it
        // again restores every row.
        QTest::mouseClick(showAll, Qt::LeftButton);
        QVERIFY(!showAll->isChecked());
        QCOMPARE(RowsOf(editor, category), 0);
        QVERIFY(editor.Preview()->rowCount() < allRows);
        QTest::mouseClick(showAll, Qt::LeftButton);
        QCOMPARE(editor.Preview()->rowCount(), allRows);

        // A click on the track above the handle raises the level.
        QStyleOptionSlider option;
        option.initFrom(slider);
        option.orientation = Qt::Vertical;
        option.minimum = slider->minimum();
        option.maximum = slider->maximum();
        option.sliderPosition = option.sliderValue = slider->value();
        // This mirrors what QSlider sets for a vertical slider, so the style returns the same
        // groove and handle rectangles the slider paints.
        option.upsideDown = !slider->invertedAppearance();
        option.tickPosition = slider->tickPosition();
        option.subControls = QStyle::SC_All;
        const QRect groove =
            slider->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, slider);
        const QRect handle =
            slider->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, slider);
        // There must be more than 4 pixels of groove above the handle, so that the click lands on
        // the track and not on the handle.
        QVERIFY(handle.top() > groove.top() + 4);
        // Clicking halfway between the groove's top and the handle's top moves the handle up,
        // which lowers the value.
        QTest::mouseClick(slider, Qt::LeftButton, {}, QPoint(groove.center().x(), (groove.top() + handle.top()) / 2));
        QVERIFY2(slider->value() < 10, "the handle moved up");
        // Converts the value back into a level; for example, a value of 8 gives level 2.
        const int32_t clicked = 10 - slider->value();
        QCOMPARE(LevelOf(editor, CurrentCategory(editor)), clicked);
        const QString raised = CurrentCategory(editor);

        // Move Up and Move Down keep the moved complaint selected.
        QListWidget* complaints = editor.ComplaintList();
        const QString first = complaints->item(0)->text();
        const QString second = complaints->item(1)->text();
        // Moving row 1 up swaps the first two complaints and keeps the moved one current; Move
        // Down then swaps them back.
        complaints->setCurrentRow(1);
        editor.findChild<QPushButton*>("moveUp")->click();
        QCOMPARE(complaints->item(0)->text(), second);
        QCOMPARE(complaints->currentRow(), 0);
        editor.findChild<QPushButton*>("moveDown")->click();
        QCOMPARE(complaints->item(1)->text(), second);
        editor.findChild<QPushButton*>("moveUp")->click();
        complaints->setCurrentRow(-1);
        complaints->clearSelection();
        // With no current row, Move Down only shows the second message (which mentions Remove) and
        // leaves the order unchanged.
        editor.findChild<QPushButton*>("moveDown")->click();
        QCOMPARE(shown.value(1), QString("Please select a complaint/interview from the list and click Remove."));
        QCOMPARE(complaints->item(0)->text(), second);

        editor.accept();
        QCOMPARE(editor.result(), int(QDialog::Accepted));
        CxInterviewTemplate saved;
        QVERIFY(manager.HasUserTemplateNamed("Low back pain", &saved));
        QCOMPARE(saved.m_complaints.size(), size_t(2));
        // The order after the last Move Up, second then first, is what was saved.
        QCOMPARE(QString::fromStdString(saved.m_complaints[0].GetName()), second);
        QCOMPARE(QString::fromStdString(saved.m_complaints[1].GetName()), first);
        // Opened again, the template holds the levels the slider showed.
        CxEditInterviewTemplateDlg reopened(engine, manager);
        reopened.showMessage = [&](const QString& text) { shown << text; };
        reopened.Model().Start(CxInterviewTemplateEditor::modeEdit, saved);
        reopened.Open();
        QCOMPARE(LevelOf(reopened, raised), clicked);
        // Musculoskeletal keeps the sample's 7 unless it was the category raised by the click.
        QCOMPARE(LevelOf(reopened, "Musculoskeletal"), raised == "Musculoskeletal" ? clicked : 7);
        // Reopening adds no message, so only the two earlier messages are recorded.
        QCOMPARE(shown.size(), 2);
    }

    void systemTemplateOpensReadOnly()
    {
        station_test::TempProgramFolder folder;
        CopySample(folder.Path());
        const CxInterviewTemplateManager manager(folder.Path());
        CxInterviewTemplateManager::List list;
        manager.ReadTemplates(list);
        QCOMPARE(list.size(), size_t(2));
        CxEditInterviewTemplateDlg editor(GetStationEngine(), manager);
        editor.Model().Start(CxInterviewTemplateEditor::modeEdit, list[0]);
        editor.Open();
        editor.show();
        // A system template opens read-only with its name field disabled, and OK then leaves its
        // file untouched, as its unchanged write time shows.
        QVERIFY(editor.Model().IsReadOnly());
        QVERIFY(!editor.findChild<QLineEdit*>("templateName")->isEnabled());
        QVERIFY(editor.grab().save(Screens() + "/edit-system-template.png"));
        const auto before = fs::last_write_time(folder.Path() / "Templates" / "Primary care" / "Headache visit.txt");
        editor.accept();
        QCOMPARE(editor.result(), int(QDialog::Accepted));
        QCOMPARE(fs::last_write_time(folder.Path() / "Templates" / "Primary care" / "Headache visit.txt"), before);
        // "! Edit" and "! Save": written under the new name in its own folder.
        editor.UnlockSystemTemplate();
        editor.findChild<QLineEdit*>("templateName")->setText("Headache, adult");
        editor.SaveSystemTemplate();
        QVERIFY(fs::exists(folder.Path() / "Templates" / "Primary care" / "Headache, adult.txt"));
        QVERIFY(!fs::exists(folder.Path() / "Templates" / "Primary care" / "Headache visit.txt"));
    }
};

// QTEST_MAIN supplies main. The moc include is needed because this Q_OBJECT class is declared
// inside the .cpp file.
QTEST_MAIN(InterviewTemplateDialogsTest)
#include "InterviewTemplateDialogsTest.moc"

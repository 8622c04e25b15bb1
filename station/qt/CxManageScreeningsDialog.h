#pragma once
// "Manage Screenings": the stored screenings of the preview locations, the
// paused interviews and the EMR files; review and EMR reports made again,
// printing, deleting, resuming one paused interview and marking paused ones
// as completed; screenings that no folder took are saved again from here.
#include <QDialog>

#include <functional>
#include <memory>

#include "station/app/CxOptions.h"
#include "station/files/CxManageScreenings.h"
#include "station/files/IxResultsLauncher.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class CxScreeningFileInProgress;
class CxScreeningFileListView;

class CxManageScreeningsDialog : public QDialog {
    Q_OBJECT
public:
    CxManageScreeningsDialog(const CxOptions& options, IxResultsLauncher& launcher, QWidget* parent = nullptr);
    ~CxManageScreeningsDialog() override;

    // The paused interview chosen to resume, or null.
    std::unique_ptr<CxScreeningFileInProgress> TakeResumeFile();
    CxScreeningFileListView* List() const { return m_pList; }
    QComboBox* Show() const { return m_pShow; }
    QPushButton* Button(const char* name) const;
    QString Progress() const;
    QString Number() const;
    void RefreshList();
    void SetShowEntry(int entry);

    // Commands.
    void CreateReviewFiles();
    void CreateEMRFiles();
    void Print();
    void Delete();
    // Unsaved screenings into the first preview folder that takes them.
    void SaveAgain();
    void ResumeInterview();
    void MarkAsCompleted();
    void CreateLogFiles();
    void Deidentify();
    void CreateAllReports();

    std::function<void(const QString&)> showMessage;
    std::function<bool(const QString&)> confirm;
    // The station's EMR report of a stored screening with the given options;
    // false with the reason when it could not be made (the dialog says so).
    CxManageScreenings::CreateEMRReport createEMRReport;
    // The station's options command; the dialog then lists again.
    std::function<void()> runOptions;
    std::function<CxOptions()> currentOptions;

private:
    std::vector<CxScreeningOutputFile*> Selection();
    void SetProgress(int done, int total);
    void EnableCommandButtons();
    void Inform(const QString& text);
    bool Ask(const QString& text);

    CxOptions m_options;
    IxResultsLauncher& m_launcher;
    CxManageScreenings m_manage;
    std::unique_ptr<CxScreeningFileInProgress> m_pResumeFile;
    CxScreeningFileListView* m_pList = nullptr;
    QComboBox* m_pShow = nullptr;
    QCheckBox* m_pShowDeid = nullptr;
    QCheckBox* m_pShowLog = nullptr;
    QLineEdit* m_pLocation = nullptr;
    QLabel* m_pNumber = nullptr;
    QLineEdit* m_pProgress = nullptr;
};

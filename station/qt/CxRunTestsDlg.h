#pragma once
// "Run Tests": the operator's self-test. The dialog shows the inputs, the
// progress and the result list of a self-test run (CxSelfTestRun) and
// forwards the buttons to it; a timer on the dialog's own thread reads the
// workers' progress once a second. No worker ever touches a widget.
#include <QDialog>

#include <functional>
#include <vector>

#include "station/admin/CxRunTestItem.h"
#include "station/admin/CxSelfTestRun.h"
#include "station/app/CxOptions.h"
#include "station/qt/TxListCtrl.h"

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTimer;
class IxResultsLauncher;
class IxVexaEngine;

// The result rows as the list shows them: a copy taken under the run's
// lock at each refresh, so drawing never reads rows a worker appends to.
class CxRunTestItemListCtrl : public TxListCtrl {
    Q_OBJECT
public:
    explicit CxRunTestItemListCtrl(QWidget* parent = nullptr);
    void InsertColumns();
    // The columns' shares of the list's width less a scroll bar's.
    void FitColumns();
    void Refresh(std::vector<CxRunTestItem> rows);
    const CxRunTestItem* Item(qint64 data) const;
    QString GetColumnText(qint64 data, int column) const override;
    int CompareItems(qint64 a, qint64 b, int column) const override;

private:
    std::vector<CxRunTestItem> m_rows;
};

class CxRunTestsDlg : public QDialog {
    Q_OBJECT
public:
    CxRunTestsDlg(const CxOptions& options, IxVexaEngine* pEngine, IxResultsLauncher& launcher,
                  QWidget* parent = nullptr);
    // Stops the workers and waits for them.
    ~CxRunTestsDlg() override;

    CxSelfTestRun& Run() { return m_run; }
    CxRunTestsSettings ReadControls() const;
    CxRunTestItemListCtrl* Results() const { return m_pResults; }
    QPushButton* Button(const char* name) const;
    QString ProgressText() const;
    QString StatusText() const;
    QString AnsweredWithText() const;

    // Buttons.
    void OnCheck();
    void OnStart();
    void OnStop();
    void OnTimer();
    void OnDeleteScreeningFiles();
    void OnCopyToClipboard();
    void OnResultDoubleClicked();
    void OnOptions();

    std::function<void(const QString&)> showMessage;
    // The application's options as they are at Start, and its Options command.
    std::function<CxOptions()> currentOptions;
    std::function<void()> runOptions;

protected:
    void reject() override;
    void showEvent(QShowEvent* event) override;

private:
    void EnableControls();
    void SetRunning(bool bRunning);
    void RefreshResults();
    void Inform(const QString& text);

    CxOptions m_options;
    IxResultsLauncher& m_launcher;
    CxSelfTestRun m_run;
    QTimer* m_pTimer = nullptr;
    size_t m_nShownResults = 0;
    bool m_bRunning = false;

    QLineEdit* m_pFirst = nullptr;
    QLineEdit* m_pMiddle = nullptr;
    QLineEdit* m_pLast = nullptr;
    QLineEdit* m_pPatientID = nullptr;
    QLineEdit* m_pMonth = nullptr;
    QLineEdit* m_pDay = nullptr;
    QLineEdit* m_pYear = nullptr;
    QRadioButton* m_pMale = nullptr;
    QRadioButton* m_pFemale = nullptr;
    QRadioButton* m_pRandom = nullptr;
    QRadioButton* m_pUseScreening = nullptr;
    QLineEdit* m_pScreening = nullptr;
    QRadioButton* m_pByCount = nullptr;
    QRadioButton* m_pBySeconds = nullptr;
    QSpinBox* m_pCount = nullptr;
    QSpinBox* m_pSeconds = nullptr;
    QLabel* m_pAnswerLabel = nullptr;
    QLineEdit* m_pAnswerWith = nullptr;
    QSpinBox* m_pThreads = nullptr;
    QCheckBox* m_pCreateReport = nullptr;
    QCheckBox* m_pCreatePreview = nullptr;
    QCheckBox* m_pPEDCodeMode = nullptr;
    QCheckBox* m_pBranchingOff = nullptr;
    QCheckBox* m_pFormsMode = nullptr;
    QLabel* m_pProgress = nullptr;
    QLabel* m_pStatus = nullptr;
    QLabel* m_pElapsed = nullptr;
    QLineEdit* m_pAnsweredWith = nullptr;
    CxRunTestItemListCtrl* m_pResults = nullptr;
    class QTreeWidget* m_pThreadStatus = nullptr;
};

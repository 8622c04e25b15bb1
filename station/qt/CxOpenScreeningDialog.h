#pragma once
// "Open a Screening": one stored screening of a preview location is
// reviewed (a fresh report made from an original screening), printed,
// copied to the clipboard or deleted.
#include <QDialog>

#include <functional>

#include "station/app/CxOptions.h"
#include "station/files/IxResultsLauncher.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class CxScreeningFileListView;
class CxScreeningOutputFile;
class CxScreeningOutputFolder;

class CxOpenScreeningDialog : public QDialog {
    Q_OBJECT
public:
    CxOpenScreeningDialog(const CxOptions& options, IxResultsLauncher& launcher, QWidget* parent = nullptr);

    CxScreeningFileListView* List() const { return m_pList; }
    QPushButton* OpenButton() const { return m_pOpen; }
    void ShowReviewed(bool bReviewed);
    void SelectLocation(int index);
    void RefreshList(bool bInitialSort);
    void OpenOrPrint(bool bPrint);
    void CopyToClipboard();
    void Delete();

    std::function<void(const QString&)> showMessage;
    std::function<bool(const QString&)> confirm;
    // The station's copy of a screening to the clipboard.
    std::function<void(const CxScreeningOutputFile&)> copyScreening;

private:
    CxScreeningFileListView* m_pList = nullptr;
    QComboBox* m_pLocations = nullptr;
    QRadioButton* m_pOriginal = nullptr;
    QRadioButton* m_pReviewed = nullptr;
    QPushButton* m_pOpen = nullptr;
    QLineEdit* m_pLocation = nullptr;
    QLabel* m_pNumber = nullptr;
    CxOptions m_options;
    IxResultsLauncher& m_launcher;
    std::vector<CxScreeningOutputFolder> m_folders;
    int m_nShow = 0;

    CxScreeningOutputFile* SelectedOrTell();
    void Inform(const QString& text);
};

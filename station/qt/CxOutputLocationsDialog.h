#pragma once
// The two output-location dialogs: "Report Preview Output Locations" (the
// primary and secondary locations of the screening folder tree) and "EMR
// Report Output Location" (the two EMR folders); each folder with Browse,
// Create and Test and a status.
#include <QDialog>

#include <functional>
#include <vector>

#include "station/app/CxScreeningOutputFolder.h"

class QLabel;
class QLineEdit;

class CxOutputLocationsDialog : public QDialog {
    Q_OBJECT
public:
    CxOutputLocationsDialog(bool bEMR, const std::vector<CxScreeningOutputFolder>& folders, QWidget* parent = nullptr);

    // The folders as the caller stores them back after OK.
    const std::vector<CxScreeningOutputFolder>& Folders() const { return m_folders; }
    QLineEdit* PathBox(int i) const { return m_pPath[i]; }
    QString Status(int i) const;
    void CreateLocation(int i);
    void TestLocation(int i);
    void SaveLocations();

    std::function<void(const QString&)> showMessage;
    // Replaces the folder picker (tests).
    std::function<QString(const QString&)> pickFolder;

private:
    void Browse(int i);

    bool m_bEMR;
    std::vector<CxScreeningOutputFolder> m_folders;
    QLineEdit* m_pPath[2] = {nullptr, nullptr};
    QLabel* m_pStatus[2] = {nullptr, nullptr};
};

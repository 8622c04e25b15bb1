#pragma once
// Print Preview "Pick Complaint" List: which list, and whether to open it
// once written. A list that could not be written is reported (where and
// why) before the dialog closes.
#include <QDialog>

#include <functional>
#include <string>

class IxVexaEngine;
class QButtonGroup;

class CxPrintTOCDialog : public QDialog {
    Q_OBJECT
public:
    CxPrintTOCDialog(IxVexaEngine& engine, QWidget* parent = nullptr);
    std::function<void(const std::string&)> openFile;
    // Where a failure is told (a message box when unset).
    std::function<void(const QString&)> showMessage;
    void accept() override;

private:
    IxVexaEngine& m_engine;
    QButtonGroup* m_pList;
    QButtonGroup* m_pPreview;
};

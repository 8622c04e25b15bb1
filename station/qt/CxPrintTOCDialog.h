#pragma once
// Print Preview "Pick Complaint" List: which list, and whether to open it
// once written. Failures close the dialog without a message.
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
    void accept() override;

private:
    IxVexaEngine& m_engine;
    QButtonGroup* m_pList;
    QButtonGroup* m_pPreview;
};

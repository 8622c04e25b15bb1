#pragma once
// "Add Complaint": a complaint or interview name, typed or picked from the
// index of all complaints, looked up on the template editor's session and
// appended to its list (CxEnterComplaint). Owns neither.
#include <QDialog>

#include <functional>
#include <vector>

#include "station/app/CxVexaSession.h"

class QLineEdit;
class QTreeWidget;

class CxEnterComplaintDlg : public QDialog {
    Q_OBJECT
public:
    CxEnterComplaintDlg(CxVexaSession* pSession, std::vector<CxComplaint>* pComplaints, QWidget* parent = nullptr);
    std::function<void(const QString&)> showMessage;
    QLineEdit* Edit() const { return m_pEdit; }
    QTreeWidget* Tree() const { return m_pTree; }
    void accept() override;

private:
    void FillTree();
    void Message(const QString& text);

    CxVexaSession* m_pSession;
    std::vector<CxComplaint>* m_pComplaints;
    QLineEdit* m_pEdit;
    QTreeWidget* m_pTree;
};

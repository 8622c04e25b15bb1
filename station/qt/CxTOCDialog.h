#pragma once
// "Choose Screenings": the engine's table of contents as a tree with check
// boxes, on a session of its own. Headings show a folder and cannot be
// checked; the space bar or a click on the box checks an item; typed
// letters never jump through the tree. OK returns the checked names.
#include <QDialog>
#include <QTreeWidget>

#include <memory>
#include <string>
#include <vector>

#include "station/app/CxPatient.h"
#include "station/app/CxVexaSession.h"
#include "station/app/CxComplaint.h"
#include "station/interview/CxTOCTree.h"

class QButtonGroup;
class QGroupBox;
class QPlainTextEdit;

class CxCheckTree : public QTreeWidget {
    Q_OBJECT
public:
    explicit CxCheckTree(QWidget* parent);
    // Replaces the items; every node goes under its parent node.
    void Fill(const std::vector<CxTOCNode>& nodes);
    std::vector<QTreeWidgetItem*> CheckedItems() const;
    QString Summary() const;
    void keyboardSearch(const QString&) override {}

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

class CxTOCDialog : public QDialog {
    Q_OBJECT
public:
    CxTOCDialog(IxVexaEngine& engine, const std::string& specialtyFilter, QWidget* parent = nullptr);
    ~CxTOCDialog() override;

    void SetPatient(const CxPatient& patient);
    void SetShowGender(bool b);
    void SetShowView(bool b);
    void SetLimitBySpecialty(bool b) { m_bLimitBySpecialty = b; }
    // Logs the dialog's session on and builds the tree.
    void Initialise();

    const std::vector<std::string>& Names() const { return m_names; }
    const CxComplaint& Complaint() const { return m_complaint; }
    CxCheckTree* Tree() const { return m_pTree; }
    QPlainTextEdit* SummaryEdit() const { return m_pSummary; }
    void SetView(int nView);

    std::function<void(const QString&)> messageSink;

    void accept() override;

private:
    void BuildTree();
    void ShowMessage(const QString& text);

    CxVexaSession m_session;
    std::string m_strSpecialtyFilter;
    CxPatient m_treePatient;
    int m_nView = 0;
    bool m_bLimitBySpecialty = true;
    std::vector<std::string> m_names;
    CxComplaint m_complaint;
    CxCheckTree* m_pTree;
    QPlainTextEdit* m_pSummary;
    QGroupBox* m_pGenderGroup;
    QGroupBox* m_pViewGroup;
    QButtonGroup* m_pViews;
    QButtonGroup* m_pGenders;
};

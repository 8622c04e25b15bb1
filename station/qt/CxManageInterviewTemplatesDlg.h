#pragma once
// "Interview Templates" (Tools menu): the templates with Edit, Delete,
// Copy, Copy Built-In Template and Create Custom Template, each written to
// disk at once, and the screening wizard's template option, stored on Done.
#include <QDialog>

#include <functional>
#include <vector>

#include "station/admin/CxInterviewTemplateEditor.h"

class CxOptions;
class CxInterviewTemplateListCtrl;
class IxVexaEngine;
class QRadioButton;

class CxManageInterviewTemplatesDlg : public QDialog {
    Q_OBJECT
public:
    CxManageInterviewTemplatesDlg(IxVexaEngine& engine, CxOptions& options, const CxInterviewTemplateManager& manager,
                                  QWidget* parent = nullptr);
    std::function<void(const QString&)> showMessage;
    std::function<bool(const QString&)> confirm;
    // Runs the editor and the copy dialog (tests answer them).
    std::function<bool(QDialog&)> runModal;

    void Edit();
    void Copy();
    void Create();
    void CopyBuiltIn();
    void Delete();
    void Done();

    CxInterviewTemplateListCtrl* List() const { return m_pList; }
    const std::vector<CxInterviewTemplate>& Templates() const { return m_templates; }
    QRadioButton* Option(int i) const { return m_pOptions[i]; }

private:
    void Reread();
    void RunEditor(CxInterviewTemplateEditor::Mode mode, const CxInterviewTemplate& t);
    bool Run(QDialog& dialog);
    void Message(const QString& text);

    IxVexaEngine& m_engine;
    CxOptions& m_options;
    const CxInterviewTemplateManager& m_manager;
    std::vector<CxInterviewTemplate> m_templates;
    CxInterviewTemplateListCtrl* m_pList;
    QRadioButton* m_pOptions[3];
};

#pragma once
// A list of interview templates: name and description in the wizard's
// compact form; name, description, comment and optionally the location in
// the management dialogs. Disabled templates are drawn grey unless selected.
// The owner keeps the array alive while the list shows it.
#include <vector>

#include "station/app/CxInterviewTemplate.h"
#include "station/qt/TxListCtrl.h"

class CxInterviewTemplateListCtrl : public TxListCtrl {
    Q_OBJECT
public:
    explicit CxInterviewTemplateListCtrl(QWidget* parent = nullptr);
    void SetTemplates(const std::vector<CxInterviewTemplate>* pTemplates) { m_pTemplates = pTemplates; }
    void SetCompact(bool b) { m_bCompact = b; }
    void SetLocationColumn(bool b) { m_bLocation = b; }
    void CreateColumns();
    void Fill();
    // The template of the selected row (the first selected one); null when none.
    const CxInterviewTemplate* SelectedTemplate() const;
    // Selects the row of the template with that name (tests, keyboard).
    bool SelectByName(const QString& name);

    QString GetColumnText(qint64 data, int column) const override;
    int CompareItems(qint64 a, qint64 b, int column) const override;

private:
    const CxInterviewTemplate* Template(qint64 data) const;
    void UpdateColours();

    const std::vector<CxInterviewTemplate>* m_pTemplates = nullptr;
    bool m_bCompact = false;
    bool m_bLocation = true;
};

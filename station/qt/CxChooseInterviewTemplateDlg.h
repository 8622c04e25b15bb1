#pragma once
// "Copy Built-In Interview Template": the engine's specialities, and for the
// chosen one its specialty interviews as templates; OK copies the chosen
// template into the user templates under a free name.
#include <QDialog>

#include <functional>
#include <vector>

#include "station/admin/CxInterviewTemplateManager.h"
#include "station/admin/CxOptionsEngineSession.h"

class CxInterviewTemplateListCtrl;
class CxSpecialtiesListCtrl;

class CxChooseInterviewTemplateDlg : public QDialog {
    Q_OBJECT
public:
    CxChooseInterviewTemplateDlg(IxVexaEngine& engine, const CxInterviewTemplateManager& manager,
                                 QWidget* parent = nullptr);
    std::function<void(const QString&)> showMessage;
    CxSpecialtiesListCtrl* Specialties() const { return m_pSpecialties; }
    CxInterviewTemplateListCtrl* Templates() const { return m_pTemplates; }
    void accept() override;

private:
    void OnSpecialtySelected();

    const CxInterviewTemplateManager& m_manager;
    CxOptionsEngineSession m_session;
    std::vector<CxInterviewTemplate> m_builtIn;
    CxSpecialtiesListCtrl* m_pSpecialties;
    CxInterviewTemplateListCtrl* m_pTemplates;
};

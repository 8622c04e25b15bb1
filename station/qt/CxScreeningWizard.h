#pragma once
// The screening wizard's frame over a stacked widget: the patient's
// identity, then the reasons for the visit, looked up through the engine.
// Finish hands patient and complaints to the session.
#include <QDialog>

#include <vector>

#include "station/app/CxOptions.h"
#include "station/app/CxVexaSession.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;

class CxScreeningWizard : public QDialog {
    Q_OBJECT
public:
    enum Page { pagePatient = 0, pageComplaint = 1 };

    CxScreeningWizard(CxVexaSession& session, const CxOptions& options, const std::string& defaultComplaint,
                      QWidget* parent = nullptr);
    int CurrentPage() const;
    QString ErrorText() const;
    QPushButton* NextButton() const { return m_pNext; }
    QPushButton* BackButton() const { return m_pBack; }
    const std::vector<CxComplaint>& Complaints() const { return m_complaints; }

private:
    void OnNext();
    void OnBack();
    void UpdateButtons();
    bool ValidatePatient();
    bool LookUpComplaint();

    CxVexaSession& m_session;
    const CxOptions& m_options;
    QStackedWidget* m_pPages;
    QLineEdit* m_pFirst;
    QLineEdit* m_pMiddle;
    QLineEdit* m_pLast;
    QLineEdit* m_pMonth;
    QLineEdit* m_pDay;
    QLineEdit* m_pYear;
    QLineEdit* m_pSSN;
    QLineEdit* m_pPatientID;
    QRadioButton* m_pMale;
    QRadioButton* m_pFemale;
    QLineEdit* m_pComplaint;
    QLabel* m_pError;
    QPushButton* m_pBack;
    QPushButton* m_pNext;
    CxPatient m_patient;
    std::vector<CxComplaint> m_complaints;
};

/*
 * Declares the wizard's pages, each built on the CxComplaintSheet it belongs to and derived from
 * CxComplaintPage, whose hooks a page overrides as it needs: ShownButtons for its buttons,
 * OnSetActive when it is shown, OnWizardNext and OnWizardFinish for the Next and Finish buttons.
 * Pages that load lists keep them, and flags about them, in members, so the data outlives one
 * activation of the page. The choice page serves two purposes, chosen at construction.
 */
#pragma once
// The screening wizard's pages. Identity pages (welcome, interview
// password, patient information, chief complaint, additional complaint) in
// CxIdentityPages.cpp; provider, location and interview template choices in
// CxChoicePages.cpp; complaint entry, order and the settings page in
// CxComplaintPages.cpp.
#include <QTimer>

#include "station/interview/CxLoginPasswordGate.h"
#include "station/qt/CxComplaintSheet.h"
#include "station/qt/CxInterviewTemplateListCtrl.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTreeWidget;
class CxFavoritesListCtrl;

class CxPageComplaintStart : public CxComplaintPage {
    Q_OBJECT
public:
    explicit CxPageComplaintStart(CxComplaintSheet& sheet);
    // The start page offers Next alone; the result is a set of btn flags, combined with | as on
    // the settings page.
    int ShownButtons() const override { return btnNext; }
};

class CxPageAuthorizeLoginPassword : public CxComplaintPage {
    Q_OBJECT
public:
    explicit CxPageAuthorizeLoginPassword(CxComplaintSheet& sheet);
    int32_t OnWizardNext() override;
    void OnSetActive() override;
    // Read-only access to the gate the page keeps.
    const CxLoginPasswordGate& Gate() const { return m_gate; }

private:
    QLineEdit* m_pPassword;
    CxLoginPasswordGate m_gate;
    // Held by value, so the timer lives and ends with the page.
    QTimer m_retryTimer;
};

class CxPagePatientInfo : public CxComplaintPage {
    Q_OBJECT
public:
    explicit CxPagePatientInfo(CxComplaintSheet& sheet);
    int32_t OnWizardNext() override;
    bool ValidateInput();

private:
    QLineEdit* m_pFirst;
    QLineEdit* m_pMiddle;
    QLineEdit* m_pLast;
    QLineEdit* m_pMonth;
    QLineEdit* m_pDay;
    QLineEdit* m_pYear;
    QRadioButton* m_pMale;
    QRadioButton* m_pFemale;
    QLineEdit* m_pSSN;
    QLineEdit* m_pPatientID;
    CxPatient m_patient;
};

class CxPagePatientChiefComplaint : public CxComplaintPage {
    Q_OBJECT
public:
    static constexpr int kMaxTyped = 5000;
    static constexpr int kMaxKept = 1000;
    explicit CxPagePatientChiefComplaint(CxComplaintSheet& sheet);
    int32_t OnWizardNext() override;

private:
    QPlainTextEdit* m_pText;
};

class CxPageAdditionalComplaintStart : public CxComplaintPage {
    Q_OBJECT
public:
    explicit CxPageAdditionalComplaintStart(CxComplaintSheet& sheet);
    // Finish is the only button this page offers.
    int ShownButtons() const override { return btnFinish; }
    // Finishing is accepted with no check of the page's controls.
    bool OnWizardFinish() override { return true; }
};

// The provider page (162) or the location page (163).
class CxPageChooseFromList : public CxComplaintPage {
    Q_OBJECT
public:
    // bProvider picks which of the two pages this instance is; it is kept in m_bProvider for the
    // page's later handlers.
    CxPageChooseFromList(CxComplaintSheet& sheet, bool bProvider);
    int32_t OnWizardNext() override;
    QListWidget* List() const { return m_pList; }

private:
    bool m_bProvider;
    QListWidget* m_pList;
    // A check box on the page beside the list, read by its handlers.
    QCheckBox* m_pRemember;
};

class CxPageChooseInterviewTemplate : public CxComplaintPage {
    Q_OBJECT
public:
    explicit CxPageChooseInterviewTemplate(CxComplaintSheet& sheet);
    void OnSetActive() override;
    int32_t OnWizardNext() override;

private:
    CxInterviewTemplateListCtrl* m_pList;
    std::vector<CxInterviewTemplate> m_templates;
    // Starts false and lives beside m_templates across activations, so the page can tell whether
    // the list was filled before.
    bool m_bLoaded = false;
};

class CxPageEnterComplaint2 : public CxComplaintPage {
    Q_OBJECT
public:
    explicit CxPageEnterComplaint2(CxComplaintSheet& sheet);
    void OnSetActive() override;
    int32_t OnWizardNext() override;
    void OnPickComplaint();

private:
    void LoadFavorites();
    void UpdateControls();

    QCheckBox* m_pTypeComplaint;
    QLineEdit* m_pComplaint;
    QCheckBox* m_pPickFromMenu;
    QPushButton* m_pPick;
    QLineEdit* m_pPicked;
    QCheckBox* m_pPickFromFavorites;
    QGroupBox* m_pListGroup;
    QRadioButton* m_pPatientList;
    QRadioButton* m_pNurseList;
    CxFavoritesListCtrl* m_pPatientFavorites;
    CxFavoritesListCtrl* m_pNurseFavorites;
    QCheckBox* m_pLimitBySpecialty;
    std::vector<CxFavorite> m_patientFavorites;
    std::vector<CxFavorite> m_nurseFavorites;
    int m_nFavoritesList = 0;
    // Starts false; with OnSetActive overridden, the page can tell its first activation from later
    // ones.
    bool m_bInitialised = false;
};

class CxPageOrderComplaints : public CxComplaintPage {
    Q_OBJECT
public:
    explicit CxPageOrderComplaints(CxComplaintSheet& sheet);
    void OnSetActive() override;
    void OnMakeChiefComplaint();
    QListWidget* List() const { return m_pList; }

private:
    void BuildList();
    void FillList();

    QListWidget* m_pList;
    std::vector<std::string> m_names;
    std::vector<int32_t> m_tags;
};

class CxPageConfirmScreeningSettings : public CxComplaintPage {
    Q_OBJECT
public:
    explicit CxPageConfirmScreeningSettings(CxComplaintSheet& sheet);
    // Back and Finish but no Next: the page ends the wizard.
    int ShownButtons() const override { return btnBack | btnFinish; }
    void OnSetActive() override;
    bool OnWizardFinish() override;
    QString SummaryText() const;

private:
    QPlainTextEdit* m_pSummary;
    // Starts true, so OnSetActive can tell the first showing of the page from a return to it.
    bool m_bFirstActivation = true;
};

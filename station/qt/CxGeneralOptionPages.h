/*
 * Declares two options-sheet pages, each built on a CxOptionsSheetView and overriding the
 * CxOptionsPageView hooks InitPage, TakeValues and StoreOK that the sheet calls. Each page keeps
 * its own settings model by value in m_page. Its widget pointers stay null until the page creates
 * its controls.
 */
#pragma once
// The "General" and "Passwords" pages of the options sheet: views over
// CxPageGeneralOptions and CxPagePasswordOptions.
#include "station/admin/CxPageGeneralOptions.h"
#include "station/admin/CxPagePasswordOptions.h"
#include "station/qt/CxOptionsSheetView.h"

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;

class CxGeneralOptionsPageView : public CxOptionsPageView {
    Q_OBJECT
public:
    explicit CxGeneralOptionsPageView(CxOptionsSheetView& sheet);
    void InitPage() override;
    bool TakeValues(bool bApply) override;
    void StoreOK() override;
    // Read access to the page's own model; the reference is valid only while this view lives.
    const CxPageGeneralOptions& Values() const { return m_page; }

private:
    void Show();
    void Read();
    void ApplyEnabling();

    CxPageGeneralOptions m_page;
    QPlainTextEdit* m_pMessage = nullptr;
    QCheckBox* m_pSkip = nullptr;
    QCheckBox* m_pQuit = nullptr;
    QCheckBox* m_pAdditional = nullptr;
    QCheckBox* m_pReview = nullptr;
    QCheckBox* m_pChief = nullptr;
    QCheckBox* m_pLogin = nullptr;
    QPushButton* m_pLoginOptions = nullptr;
    QCheckBox* m_pIdle = nullptr;
    QLineEdit* m_pMinutes = nullptr;
    QCheckBox* m_pAutoRestart = nullptr;
    QCheckBox* m_pMaximized = nullptr;
    // The label and date-of-birth settings are chosen through button groups, not single check
    // boxes.
    QButtonGroup* m_pLabels = nullptr;
    QButtonGroup* m_pDOB = nullptr;
    QCheckBox* m_pSSNVisible = nullptr;
    QCheckBox* m_pSSNRequired = nullptr;
};

class CxPasswordOptionsPageView : public CxOptionsPageView {
    Q_OBJECT
public:
    explicit CxPasswordOptionsPageView(CxOptionsSheetView& sheet);
    void InitPage() override;
    bool TakeValues(bool bApply) override;
    void StoreOK() override;

private:
    void Show();
    void Read();

    CxPagePasswordOptions m_page;
    QLineEdit* m_pPassword = nullptr;
    QLineEdit* m_pConfirm = nullptr;
    QCheckBox* m_pClear = nullptr;
    QCheckBox* m_pExit = nullptr;
    QCheckBox* m_pView = nullptr;
    QCheckBox* m_pOptions = nullptr;
    QCheckBox* m_pWizard = nullptr;
};

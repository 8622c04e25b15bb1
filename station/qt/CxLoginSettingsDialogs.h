#pragma once
// The settings dialogs of patient login: Patient Login Options (opened from
// the General options page) and Kelvara Settings (Tools menu). Views over
// CxPatientLoginOptions and CxKelvaraSettings.
#include <QDialog>

#include <functional>

#include "station/admin/CxKelvaraSettings.h"
#include "station/admin/CxPatientLoginOptions.h"

class QLabel;
class QLineEdit;
class QRadioButton;

class CxPatientLoginOptionsDialog : public QDialog {
    Q_OBJECT
public:
    CxPatientLoginOptionsDialog(const CxOptions& options, QWidget* parent = nullptr);
    const CxOptions& GetOptions() const { return m_model.m_options; }
    void accept() override;
    // Messages (tests replace it): caption, text.
    std::function<void(const QString&, const QString&)> showMessage;

private:
    void Read();
    void ApplyEnabling();

    CxPatientLoginOptions m_model;
    QRadioButton* m_pFolderScheme;
    QRadioButton* m_pPasswordScheme;
    QLineEdit* m_pFolder;
    QLineEdit* m_pPassword;
    QLabel* m_pStatus;
    QList<QWidget*> m_folderControls;
    QList<QWidget*> m_passwordControls;
};

class CxKelvaraSettingsDialog : public QDialog {
    Q_OBJECT
public:
    CxKelvaraSettingsDialog(const CxOptions& options, QWidget* parent = nullptr);
    const CxOptions& GetOptions() const { return m_model.m_options; }
    CxKelvaraSettings& Model() { return m_model; }
    void accept() override;
    std::function<void(const QString&, const QString&)> showMessage;

private:
    void Read();
    void Inform(const QString& caption, const QString& text);

    CxKelvaraSettings m_model;
    QLineEdit* m_pRegistration;
    QLineEdit* m_pHL7;
    QLineEdit* m_pCDA;
    QLineEdit* m_pPassword;
    QLineEdit* m_pConfirm;
};

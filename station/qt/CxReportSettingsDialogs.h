/*
 * Declares three QDialog subclasses for report settings. Each one keeps its record by value next
 * to a form object of the matching type from the admin layer, and keeps pointers to the controls
 * it builds. Each overrides accept(), so OK runs the dialog's own code before the dialog closes.
 * Read-only accessors expose single controls so other code can reach them. The file-type and
 * formatting dialogs also carry a showMessage hook that takes the text to show.
 */
#pragma once
// The report settings dialogs: "Report File Type", "Filename Options" and
// "Formatting". Each edits a copy of one record; the caller reads it back
// after OK.
#include <QDialog>

#include <functional>

#include "station/admin/CxReportSettingsForms.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QLabel;
class QWidget;

class CxReportFileTypeDialog : public QDialog {
    Q_OBJECT
public:
    // bEMR is passed in at construction with the record it edits; the constructor is not shown, so
    // its effect on the dialog is left to that code.
    CxReportFileTypeDialog(const CxReportFileType& record, bool bEMR, QWidget* parent = nullptr);
    const CxReportFileType& Record() const { return m_record; }
    QComboBox* TypeList() const { return m_pList; }
    QLineEdit* Extension() const { return m_pExt; }
    void accept() override;
    // Optional hook that receives message text as a QString; it stays empty unless the owner
    // assigns it.
    std::function<void(const QString&)> showMessage;

private:
    CxReportFileType m_record;
    CxReportFileTypeForm m_form;
    QComboBox* m_pList = nullptr;
    QLineEdit* m_pExt = nullptr;
};

class CxReportFilenameOptionsDialog : public QDialog {
    Q_OBJECT
public:
    CxReportFilenameOptionsDialog(const CxReportFilenameOptions& record, QWidget* parent = nullptr);
    const CxReportFilenameOptions& Record() const { return m_record; }
    QButtonGroup* Naming() const { return m_pNaming; }
    void accept() override;

private:
    void Read();
    void ApplyEnabling();

    CxReportFilenameOptions m_record;
    CxReportFilenameForm m_form;
    QButtonGroup* m_pNaming = nullptr;
    QButtonGroup* m_pRequired = nullptr;
    QButtonGroup* m_pExists = nullptr;
    QCheckBox* m_pDOS83 = nullptr;
    // Holds a list of widgets that is kept beside the naming, required and exists groups;
    // ApplyEnabling is the private step declared next to it.
    QList<QWidget*> m_idControls;
};

class CxReportFormattingDialog : public QDialog {
    Q_OBJECT
public:
    CxReportFormattingDialog(const CxReportFormattingOptions& record, QWidget* parent = nullptr);
    const CxReportFormattingOptions& Record() const { return m_record; }
    // No bounds check is done, so index must lie in [0, CxReportFormattingForm::kCheckCount), the
    // size of m_pChecks.
    QCheckBox* Check(int index) const { return m_pChecks[index]; }
    QLineEdit* Separator() const { return m_pSeparator; }
    void accept() override;
    std::function<void(const QString&)> showMessage;

private:
    void Read();
    void ApplyEnabling();

    CxReportFormattingOptions m_record;
    CxReportFormattingForm m_form;
    // One checkbox per form check, zero-initialised so every slot is null until the constructor
    // fills it.
    QCheckBox* m_pChecks[CxReportFormattingForm::kCheckCount] = {};
    QButtonGroup* m_pTerminology = nullptr;
    QButtonGroup* m_pChart = nullptr;
    QCheckBox* m_pScalePositive = nullptr;
    QCheckBox* m_pScaleNegative = nullptr;
    // Exactly three risk checkboxes, null until created; m_pRiskLabel sits beside them.
    QCheckBox* m_pRisk[3] = {};
    QLabel* m_pRiskLabel = nullptr;
    QComboBox* m_pLanguage = nullptr;
    QComboBox* m_pVersion = nullptr;
    QLineEdit* m_pSeparator = nullptr;
    QLineEdit* m_pDebug = nullptr;
};

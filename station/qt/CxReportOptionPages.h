#pragma once
// The report pages of the options sheet: "Report Preview", "Print" and
// "EMR". Their buttons open the report settings dialogs and the output
// location dialogs and store each result in the sheet's options at once.
#include "station/admin/CxPageReportOptions.h"
#include "station/qt/CxOptionsSheetView.h"

class QCheckBox;
class QComboBox;
class QPushButton;

class CxReportPreviewPageView : public CxOptionsPageView {
    Q_OBJECT
public:
    explicit CxReportPreviewPageView(CxOptionsSheetView& sheet);
    void InitPage() override;
    void StoreOK() override;

private:
    CxPageReportPreviewOptions m_page;
    QCheckBox* m_pAuto = nullptr;
};

class CxReportPrintPageView : public CxOptionsPageView {
    Q_OBJECT
public:
    explicit CxReportPrintPageView(CxOptionsSheetView& sheet);
    void InitPage() override;
    void StoreOK() override;

private:
    void ApplyEnabling();

    CxPageReportPrintOptions m_page;
    QCheckBox* m_pAuto = nullptr;
    QPushButton* m_pFormatting = nullptr;
    QPushButton* m_pFileType = nullptr;
};

class CxReportEMRPageView : public CxOptionsPageView {
    Q_OBJECT
public:
    explicit CxReportEMRPageView(CxOptionsSheetView& sheet);
    void InitPage() override;
    QComboBox* List() const { return m_pList; }
    void ChooseEntry(int index);

private:
    void ApplyEnabling();

    CxPageReportEMROptions m_page;
    QCheckBox* m_pOn = nullptr;
    QComboBox* m_pList = nullptr;
    QPushButton* m_pCustom = nullptr;
    QPushButton* m_pFormatting = nullptr;
    QPushButton* m_pLocation = nullptr;
    QPushButton* m_pNaming = nullptr;
    bool m_bInit = false;
};

/*
 * Builds the three report pages of the options sheet and wires each button to a settings dialog.
 * Each settings button copies one setting from GetOptions() into its dialog and runs the dialog
 * modally through the sheet. On OK it writes the dialog's result back through Model() at once, so
 * those settings never wait for StoreOK. The Preview and Print check boxes go through each page's
 * form object (m_page). InitPage loads the form and shows its flag, and StoreOK copies the box
 * back, stores the form into a copy of the options and hands the copy to SetOptions. The EMR page
 * writes its check box, list and custom type through m_page as soon as they change, and guards the
 * list's own signals with m_bInit.
 */
#include "station/qt/CxReportOptionPages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "station/qt/CxOutputLocationsDialog.h"
#include "station/qt/CxReportSettingsDialogs.h"

namespace {

// Creates a named button on a row of its own, kept at the left by a trailing stretch, and appends
// that row to the page's column; the object name is how tests find it. The row is added only when
// the layout is a QBoxLayout, and each page here passes a QVBoxLayout.
QPushButton* ReportPageButton(QWidget* parent, QLayout* layout, const QString& text, const char* name)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    auto* row = new QHBoxLayout;
    row->addWidget(button);
    row->addStretch();
    if (auto* box = qobject_cast<QBoxLayout*>(layout))
        box->addLayout(row);
    return button;
}

}  // namespace

// The settings buttons: a copy of one setting into its dialog, and on OK
// the dialog's setting stored in the sheet's options at once.
#define VEXA_REPORT_SETTING_BUTTON(button, Dialog, Getter, Setter, ...) \
    connect(button, &QPushButton::clicked, this, [this] {               \
        Dialog dialog(GetOptions().Getter(), ##__VA_ARGS__, this);      \
        if (Sheet().RunModal(dialog))                                   \
            Model().Setter(dialog.Record());                            \
    })

// --- Report Preview ---------------------------------------------------------------------

CxReportPreviewPageView::CxReportPreviewPageView(CxOptionsSheetView& sheet) : CxOptionsPageView(sheet)
{
    setObjectName("reportPreviewPage");
    auto* layout = new QVBoxLayout(this);
    // The box mirrors m_page.m_bAutoCreate and is read back only in StoreOK, unlike the buttons
    // below, whose dialogs store their settings at once.
    m_pAuto = new QCheckBox(tr("&Automatically create report preview file when screening is completed.\n(Otherwise "
                               "the preview file is not created until you open the screening.)"),
                            this);
    m_pAuto->setObjectName("autoCreatePreview");
    layout->addWidget(m_pAuto);
    QPushButton* formatting = ReportPageButton(this, layout, tr("&Formatting..."), "formatting");
    QPushButton* locations = ReportPageButton(this, layout, tr("&Report Preview Output Locations..."), "locations");
    QPushButton* fileType = ReportPageButton(this, layout, tr("Report File &Type..."), "fileType");
    QPushButton* naming = ReportPageButton(this, layout, tr("Filename &Options..."), "filenameOptions");
    layout->addStretch();
    // Formatting, file type and filename options each edit one preview setting through the macro;
    // the file type dialog gets false as its bEMR argument.
    VEXA_REPORT_SETTING_BUTTON(formatting, CxReportFormattingDialog, GetReportPreviewFormatting,
                               SetReportPreviewFormatting);
    VEXA_REPORT_SETTING_BUTTON(fileType, CxReportFileTypeDialog, GetReportPreviewFileType, SetReportPreviewFileType,
                               false);
    VEXA_REPORT_SETTING_BUTTON(naming, CxReportFilenameOptionsDialog, GetReportPreviewFilenameOptions,
                               SetReportPreviewFilenameOptions);
    // The locations dialog edits a local copy of the folder list and shares the sheet's message
    // sink; on OK its folders replace the stored preview folders, and on Cancel nothing is
    // written.
    connect(locations, &QPushButton::clicked, this, [this] {
        std::vector<CxScreeningOutputFolder> folders;
        GetOptions().GetReportPreviewOutputFolders(folders);
        CxOutputLocationsDialog dialog(false, folders, this);
        dialog.showMessage = Sheet().showMessage;
        if (Sheet().RunModal(dialog))
            Model().SetReportPreviewOutputFolders(dialog.Folders());
    });
}

// Only the check box needs loading here, because each button's dialog reads GetOptions() itself
// when it opens.
void CxReportPreviewPageView::InitPage()
{
    m_page.Load(GetOptions());
    m_pAuto->setChecked(m_page.m_bAutoCreate);
}

// The box is copied into the form before Store, which writes the form's flag. The whole options
// copy then goes back, so settings the buttons already stored are kept.
void CxReportPreviewPageView::StoreOK()
{
    m_page.m_bAutoCreate = m_pAuto->isChecked();
    CxOptions options = GetOptions();
    m_page.Store(options);
    SetOptions(options);
}

// --- Print ------------------------------------------------------------------------------

CxReportPrintPageView::CxReportPrintPageView(CxOptionsSheetView& sheet) : CxOptionsPageView(sheet)
{
    setObjectName("reportPrintPage");
    auto* layout = new QVBoxLayout(this);
    m_pAuto = new QCheckBox(
        tr("Automatically print &screening output to the default printer when screening is completed"), this);
    m_pAuto->setObjectName("autoPrint");
    layout->addWidget(m_pAuto);
    m_pFormatting = ReportPageButton(this, layout, tr("&Formatting..."), "formatting");
    m_pFileType = ReportPageButton(this, layout, tr("Report File &Type..."), "fileType");
    layout->addStretch();
    VEXA_REPORT_SETTING_BUTTON(m_pFormatting, CxReportFormattingDialog, GetReportPrintFormatting,
                               SetReportPrintFormatting);
    VEXA_REPORT_SETTING_BUTTON(m_pFileType, CxReportFileTypeDialog, GetReportPrintFileType, SetReportPrintFileType,
                               false);
    // A click updates the form at once, so the Formatting and File Type buttons follow the box
    // before the sheet is stored.
    connect(m_pAuto, &QCheckBox::clicked, this, [this] {
        m_page.m_bAutoPrint = m_pAuto->isChecked();
        ApplyEnabling();
    });
}

// The order matters here: the form is loaded before the box is set and before ApplyEnabling reads
// ButtonsEnabled().
void CxReportPrintPageView::InitPage()
{
    m_page.Load(GetOptions());
    m_pAuto->setChecked(m_page.m_bAutoPrint);
    ApplyEnabling();
}

// Both buttons share the single rule m_page.ButtonsEnabled(), so they are enabled and disabled
// together.
void CxReportPrintPageView::ApplyEnabling()
{
    m_pFormatting->setEnabled(m_page.ButtonsEnabled());
    m_pFileType->setEnabled(m_page.ButtonsEnabled());
}

// Same store path as the preview page: box into the form, form into a copy of the options, copy
// back.
void CxReportPrintPageView::StoreOK()
{
    m_page.m_bAutoPrint = m_pAuto->isChecked();
    CxOptions options = GetOptions();
    m_page.Store(options);
    SetOptions(options);
}

// --- EMR --------------------------------------------------------------------------------

CxReportEMRPageView::CxReportEMRPageView(CxOptionsSheetView& sheet) : CxOptionsPageView(sheet)
{
    setObjectName("reportEMRPage");
    auto* layout = new QVBoxLayout(this);
    m_pOn = new QCheckBox(tr("O&utput EMR report when screening is completed"), this);
    m_pOn->setObjectName("emrOutputOn");
    layout->addWidget(m_pOn);
    auto* row = new QHBoxLayout;
    auto* label = new QLabel(tr("&EMR:"), this);
    row->addWidget(label);
    m_pList = new QComboBox(this);
    m_pList->setObjectName("emrList");
    m_pList->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    label->setBuddy(m_pList);
    row->addWidget(m_pList);
    row->addStretch();
    layout->addLayout(row);
    m_pCustom = ReportPageButton(this, layout, tr("Custom EMR &Report File Type..."), "customFileType");
    m_pFormatting = ReportPageButton(this, layout, tr("&Formatting..."), "formatting");
    m_pLocation = ReportPageButton(this, layout, tr("EMR Report &Output Location..."), "location");
    m_pNaming = ReportPageButton(this, layout, tr("Filename &Options..."), "filenameOptions");
    layout->addStretch();

    // Unlike the other pages, this box writes through at once. SetOutputOn changes a copy of the
    // options, the copy goes back through SetOptions, and then the enabling follows the new state.
    connect(m_pOn, &QCheckBox::clicked, this, [this](bool bOn) {
        CxOptions options = GetOptions();
        m_page.SetOutputOn(bOn, options);
        SetOptions(options);
        ApplyEnabling();
    });
    // Index changes made while InitPage or ChooseEntry fill or reset the list happen with m_bInit
    // set, so only a user's pick reaches ChooseEntry.
    connect(m_pList, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!m_bInit)
            ChooseEntry(index);
    });
    // Opens on the stored EMR file type with bEMR true. Cancel leaves everything as it was, and OK
    // hands the record to SetCustomType on a fresh copy of the options.
    connect(m_pCustom, &QPushButton::clicked, this, [this] {
        CxReportFileTypeDialog dialog(GetOptions().GetReportEMRFileType(), true, this);
        if (!Sheet().RunModal(dialog))
            return;
        CxOptions options = GetOptions();
        m_page.SetCustomType(dialog.Record(), options);
        SetOptions(options);
    });
    // After the new formatting is put in the options copy, ApplyCodeSeparatorRule runs on that
    // same copy before SetOptions, so the rule sees the new formatting.
    connect(m_pFormatting, &QPushButton::clicked, this, [this] {
        CxReportFormattingDialog dialog(GetOptions().GetReportEMRFormatting(), this);
        if (!Sheet().RunModal(dialog))
            return;
        CxOptions options = GetOptions();
        options.SetReportEMRFormatting(dialog.Record());
        CxPageReportEMROptions::ApplyCodeSeparatorRule(options);
        SetOptions(options);
    });
    VEXA_REPORT_SETTING_BUTTON(m_pNaming, CxReportFilenameOptionsDialog, GetReportEMRFilenameOptions,
                               SetReportEMRFilenameOptions);
    // Works like the preview locations button, but passes true and edits the EMR folder list.
    connect(m_pLocation, &QPushButton::clicked, this, [this] {
        std::vector<CxScreeningOutputFolder> folders;
        GetOptions().GetReportEMROutputFolders(folders);
        CxOutputLocationsDialog dialog(true, folders, this);
        dialog.showMessage = Sheet().showMessage;
        if (Sheet().RunModal(dialog))
            Model().SetReportEMROutputFolders(dialog.Folders());
    });
}

// m_bInit stays true while the list is cleared, refilled from kEntries and set to the form's
// selection, so none of those index changes calls ChooseEntry. It is cleared only after
// ApplyEnabling.
void CxReportEMRPageView::InitPage()
{
    m_bInit = true;
    CxOptions options = GetOptions();
    m_page.Load(options);
    m_pOn->setChecked(m_page.OutputOn());
    m_pList->clear();
    // Each item carries its entry's value as item data, in kEntries order, so list indexes and the
    // form's Selected() index the same table.
    for (const CxPageReportEMROptions::Entry& e : CxPageReportEMROptions::kEntries)
        m_pList->addItem(QString::fromUtf8(e.name), e.value);
    m_pList->setCurrentIndex(m_page.Selected());
    // A stored type that is not listed stands as the custom type.
    if (m_page.Selected() == CxPageReportEMROptions::kOtherIndex)
        Model().SetReportEMRFileType(m_page.CustomType());
    ApplyEnabling();
    m_bInit = false;
}

// The form applies entry index to a copy of the options, and the copy is stored. When this is
// called from outside (List() and ChooseEntry are public), the combo box is then moved to index
// with m_bInit set, so the move does not call back here.
void CxReportEMRPageView::ChooseEntry(int index)
{
    CxOptions options = GetOptions();
    m_page.Choose(index, options);
    SetOptions(options);
    if (m_pList->currentIndex() != index) {
        m_bInit = true;
        m_pList->setCurrentIndex(index);
        m_bInit = false;
    }
    ApplyEnabling();
}

// The list and the Formatting, Location and Filename buttons all follow ListEnabled(); the Custom
// button has its own rule, CustomEnabled().
void CxReportEMRPageView::ApplyEnabling()
{
    for (QWidget* w : {static_cast<QWidget*>(m_pList), static_cast<QWidget*>(m_pFormatting),
                       static_cast<QWidget*>(m_pLocation), static_cast<QWidget*>(m_pNaming)})
        w->setEnabled(m_page.ListEnabled());
    m_pCustom->setEnabled(m_page.CustomEnabled());
}

#undef VEXA_REPORT_SETTING_BUTTON

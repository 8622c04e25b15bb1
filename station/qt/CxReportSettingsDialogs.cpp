/*
 * Three modal dialogs, each editing a copy of one report settings record through a form object.
 * Each constructor builds its widgets, loads the form from the record and fills the controls from
 * the form's fields. Change signals copy the controls back into the form and refresh which
 * controls are enabled. accept() reads the controls once more. The file type and formatting
 * dialogs then ask the form's Validate for a message and stay open when it gives one. Otherwise
 * the form is stored into m_record before the dialog closes, so the record the caller reads
 * changes only on a successful OK.
 */
#include "station/qt/CxReportSettingsDialogs.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QVBoxLayout>

#include <filesystem>
#include <map>

#include "station/app/CxLocaleInfo.h"
#include "station/app/CxStationPaths.h"

namespace {

// Connecting to &QDialog::accept dispatches virtually, so OK runs each dialog's own accept() and
// its validation.
QDialogButtonBox* SettingsButtons(QDialog* dialog, QLayout* layout)
{
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    layout->addWidget(buttons);
    return buttons;
}

// Radio ids equal their list positions, so checkedId() maps straight onto a form's integer field.
// Object names are the name plus that position, e.g. naming0 to naming2, and the group's default
// exclusivity keeps one radio checked at most.
QButtonGroup* SettingsRadios(QWidget* parent, QLayout* layout, const QStringList& texts, const char* name)
{
    auto* group = new QButtonGroup(parent);
    for (int i = 0; i < texts.size(); ++i) {
        auto* radio = new QRadioButton(texts[i], parent);
        radio->setObjectName(QString("%1%2").arg(name).arg(i));
        group->addButton(radio, i);
        layout->addWidget(radio);
    }
    return group;
}

// Messages go to the injected sink when one is set; otherwise an information box is shown, titled
// like the dialog.
void SettingsInform(const std::function<void(const QString&)>& sink, QWidget* parent, const QString& text)
{
    if (sink)
        sink(text);
    else
        QMessageBox::information(parent, parent->windowTitle(), text);
}

}  // namespace

// --- Report File Type ----------------------------------------------------------------

CxReportFileTypeDialog::CxReportFileTypeDialog(const CxReportFileType& record, bool bEMR, QWidget* parent)
    : QDialog(parent),
      m_record(record),
      m_form(bEMR, std::filesystem::exists(station::ProgramFolder() / "PellmarkForms" / "pellmarkforms.ini"))
{
    setObjectName("reportFileTypeDialog");
    setWindowTitle(tr("Report File Type"));
    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox(tr("Report file type"), this);
    auto* grid = new QGridLayout(group);
    grid->addWidget(new QLabel(tr("Select the report file type from the list below."), group), 0, 0, 1, 2);
    m_pList = new QComboBox(group);
    m_pList->setObjectName("fileTypeList");
    m_pExt = new QLineEdit(group);
    m_pExt->setObjectName("fileExtension");
    m_pExt->setMaxLength(CxReportFileTypeForm::kMaxExtensionLength);
    auto* typeLabel = new QLabel(tr("File &type:"), group);
    typeLabel->setBuddy(m_pList);
    grid->addWidget(typeLabel, 1, 0);
    grid->addWidget(m_pList, 1, 1);
    auto* extLabel = new QLabel(tr("File e&xtension:"), group);
    extLabel->setBuddy(m_pExt);
    grid->addWidget(extLabel, 2, 0);
    grid->addWidget(m_pExt, 2, 1);
    layout->addWidget(group);
    SettingsButtons(this, layout);

    // The form is loaded before the list is filled from its entries; each item carries the entry's
    // type as data and the extension field starts with the form's extension.
    m_form.Load(record);
    for (const CxReportFileTypeForm::Entry& e : m_form.Entries())
        m_pList->addItem(QString::fromStdString(e.name), e.type);
    m_pList->setCurrentIndex(m_form.m_nSelected);
    m_pExt->setText(QString::fromStdString(m_form.m_strExtension));
    // Connected only after the initial selection, so loading does not call Choose. Each later pick
    // lets the form replace the extension field with that entry's extension, discarding anything
    // typed.
    connect(m_pList, &QComboBox::currentIndexChanged, this, [this](int index) {
        m_form.Choose(index);
        m_pExt->setText(QString::fromStdString(m_form.m_strExtension));
    });
}

void CxReportFileTypeDialog::accept()
{
    // The typed extension and the selection are copied into the form first, so Validate judges
    // what is on screen. When it returns a message, the dialog stays open and m_record is
    // unchanged.
    m_form.m_strExtension = m_pExt->text().toStdString();
    m_form.m_nSelected = m_pList->currentIndex();
    const std::string message = m_form.Validate();
    if (!message.empty()) {
        SettingsInform(showMessage, this, QString::fromStdString(message));
        return;
    }
    m_form.Store(m_record);
    QDialog::accept();
}

// --- Filename Options -----------------------------------------------------------------

CxReportFilenameOptionsDialog::CxReportFilenameOptionsDialog(const CxReportFilenameOptions& record, QWidget* parent)
    : QDialog(parent), m_record(record)
{
    setObjectName("filenameOptionsDialog");
    setWindowTitle(tr("Filename Options"));
    auto* layout = new QVBoxLayout(this);
    auto* naming = new QGroupBox(tr("Filename option"), this);
    auto* namingLayout = new QVBoxLayout(naming);
    m_pNaming =
        SettingsRadios(naming, namingLayout,
                       {tr("Use patient &name, date of birth, interview date for filename"),
                        tr("Use patient &name and date of birth for filename"), tr("Use patient I&D for filename")},
                       "naming");
    namingLayout->addWidget(new QLabel(tr("(ex: 'First Last' ' DOB' ' Interview Date')"), naming));
    layout->addWidget(naming);
    auto* required = new QGroupBox(tr("Patient ID required"), this);
    auto* requiredLayout = new QVBoxLayout(required);
    m_pRequired = SettingsRadios(required, requiredLayout,
                                 {tr("&Require a patient ID to be entered"),
                                  tr("&Use patient name and date of birth if a patient ID is not entered")},
                                 "idRequired");
    layout->addWidget(required);
    auto* exists = new QGroupBox(tr("Filename with patient ID already exists"), this);
    auto* existsLayout = new QVBoxLayout(exists);
    m_pExists = SettingsRadios(
        exists, existsLayout,
        {tr("&Create a unique filename with the patient ID as the prefix"), tr("&Overwrite the existing filename")},
        "exists");
    auto* example = new QLabel(tr("(ex: WRC123a, WRC123b, WRC123c, etc.)"), exists);
    existsLayout->addWidget(example);
    layout->addWidget(exists);
    m_pDOS83 = new QCheckBox(tr("Create DOS &short filename in 8.3 format"), this);
    m_pDOS83->setObjectName("dos83");
    layout->addWidget(m_pDOS83);
    SettingsButtons(this, layout);
    // These three controls are enabled together, all by PatientIDControlsEnabled().
    m_idControls = {required, exists, m_pDOS83};

    m_form.Load(record);
    // The form's indexes pick radios by id, so they must lie within each group: 0 to 2 for naming,
    // 0 to 1 for the other two groups.
    m_pNaming->button(m_form.m_nNaming)->setChecked(true);
    m_pRequired->button(m_form.m_nIDRequired)->setChecked(true);
    m_pExists->button(m_form.m_nExists)->setChecked(true);
    m_pDOS83->setChecked(m_form.m_bDOS83);
    ApplyEnabling();
    // Only a naming click refreshes the enabling; clicks in the other groups are read only at
    // accept().
    connect(m_pNaming, &QButtonGroup::idClicked, this, [this] {
        Read();
        ApplyEnabling();
    });
}

void CxReportFilenameOptionsDialog::Read()
{
    // With no naming radio checked, checkedId() is -1 and naming falls back to 0; the other two
    // groups are taken as they are.
    m_form.m_nNaming = m_pNaming->checkedId() >= 0 ? m_pNaming->checkedId() : 0;
    m_form.m_nIDRequired = m_pRequired->checkedId();
    m_form.m_nExists = m_pExists->checkedId();
    m_form.m_bDOS83 = m_pDOS83->isChecked();
}

void CxReportFilenameOptionsDialog::ApplyEnabling()
{
    for (QWidget* w : m_idControls)
        w->setEnabled(m_form.PatientIDControlsEnabled());
}

void CxReportFilenameOptionsDialog::accept()
{
    // This dialog has no validation: OK always stores the form and closes.
    Read();
    m_form.Store(m_record);
    QDialog::accept();
}

// --- Formatting -----------------------------------------------------------------------

CxReportFormattingDialog::CxReportFormattingDialog(const CxReportFormattingOptions& record, QWidget* parent)
    : QDialog(parent), m_record(record)
{
    setObjectName("formattingDialog");
    setWindowTitle(tr("Formatting"));
    auto* layout = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    // Group layouts are keyed by their untranslated titles, so the check table can place each
    // check by its group name. Those names must match the titles used here exactly; the boxes
    // themselves show the translated titles.
    std::map<std::string, QVBoxLayout*> groups;
    auto group = [&](const char* title, QVBoxLayout* column) {
        auto* box = new QGroupBox(tr(title), this);
        auto* boxLayout = new QVBoxLayout(box);
        boxLayout->setSpacing(2);
        column->addWidget(box);
        groups[title] = boxLayout;
        return boxLayout;
    };
    group("History of Present Illness", left);
    group("Past, Family, and Social History", left);
    group("Review of Systems", left);
    group("Risk Factors (Prevention, Patient Issues, ...)", left);
    QVBoxLayout* scaleQuestions = group("Scales questions", left);
    QVBoxLayout* charts = group("Scale charts", left);
    QVBoxLayout* terminology = group("Output text terminology", right);
    QVBoxLayout* language = group("Output language", right);
    group("Health Risks Assessments", right);
    group("Other options", right);
    QVBoxLayout* version = group("Report Category Version", right);
    // Checks are created in kChecks order, so m_pChecks[i] pairs with m_form.m_checks[i]. The
    // label and the three risk level boxes are placed directly after the NotAskedRiskFactors
    // check, in that check's group.
    for (int i = 0; i < CxReportFormattingForm::kCheckCount; ++i) {
        const CxReportFormattingForm::Check& c = CxReportFormattingForm::kChecks[i];
        m_pChecks[i] = new QCheckBox(tr(c.text), this);
        m_pChecks[i]->setObjectName(c.name);
        groups[c.group]->addWidget(m_pChecks[i]);
        if (i == CxReportFormattingForm::chkNotAskedRiskFactors) {
            QVBoxLayout* risk = groups[c.group];
            m_pRiskLabel = new QLabel(tr("Risk levels"), this);
            risk->addWidget(m_pRiskLabel);
            const char* const levels[3] = {"High", "Average", "Low"};
            for (int l = 0; l < 3; ++l) {
                m_pRisk[l] = new QCheckBox(tr(levels[l]), this);
                m_pRisk[l]->setObjectName(QString("riskLevel%1").arg(l));
                risk->addWidget(m_pRisk[l]);
            }
        }
    }
    m_pScalePositive = new QCheckBox(tr("Include p&ositive responses"), this);
    m_pScaleNegative = new QCheckBox(tr("Include ne&gative responses"), this);
    scaleQuestions->addWidget(m_pScalePositive);
    scaleQuestions->addWidget(m_pScaleNegative);
    // The chart radios get ids 0 to 4, so the form's m_nScaleChart of 1 selects "Default chart
    // output".
    m_pChart =
        SettingsRadios(this, charts,
                       {tr("&1. Do not output scale charts"), tr("&2. Default chart output"),
                        tr("&3. Use the short format for the charts"), tr("&4. Use the medium format for the charts"),
                        tr("&5. Use the long format for the charts")},
                       "scaleChart");
    m_pTerminology = SettingsRadios(
        this, terminology,
        {tr("Halvern &doctor text"), tr("Halvern &patient text"), tr("Halvern &abbreviated doctor text")},
        "terminology");
    m_pLanguage = new QComboBox(this);
    m_pLanguage->setObjectName("reportLanguage");
    auto* languageLabel = new QLabel(tr("&Language:"), this);
    languageLabel->setBuddy(m_pLanguage);
    language->addWidget(languageLabel);
    // Each item shows the language's display name and carries its id. The selection is kept by
    // position, so m_nLanguage is an index into kLanguages, not a language id.
    for (uint16_t id : CxReportFormattingForm::kLanguages)
        m_pLanguage->addItem(QString::fromStdString(CxLocaleInfo(CxLanguage(id)).GetDisplayName()), id);
    language->addWidget(m_pLanguage);
    m_pVersion = new QComboBox(this);
    m_pVersion->setObjectName("categoryVersion");
    m_pVersion->addItem(tr("Version 1"), 1);
    m_pVersion->addItem(tr("Version 2"), 2);
    version->addWidget(m_pVersion);
    auto* separatorRow = new QHBoxLayout;
    auto* separatorLabel = new QLabel(tr("Output term &separator:"), this);
    separatorRow->addWidget(separatorLabel);
    m_pSeparator = new QLineEdit(this);
    separatorLabel->setBuddy(m_pSeparator);
    m_pSeparator->setObjectName("codeSeparator");
    separatorRow->addWidget(m_pSeparator);
    groups["Other options"]->addLayout(separatorRow);
    left->addStretch();
    right->addStretch();
    layout->addLayout(left);
    layout->addLayout(right);
    // The outer layout takes the dialog as its parent and becomes its layout; the two columns, the
    // debug row and the buttons are nested inside it.
    auto* outer = new QVBoxLayout(this);
    outer->addLayout(layout);
    auto* debugRow = new QHBoxLayout;
    debugRow->addWidget(new QLabel(tr("Debug:"), this));
    m_pDebug = new QLineEdit(this);
    m_pDebug->setObjectName("debugSettings");
    debugRow->addWidget(m_pDebug);
    debugRow->addWidget(new QLabel(tr("ex: OutputIDs"), this));
    outer->addLayout(debugRow);
    SettingsButtons(this, outer);

    // The form is loaded only once every widget exists, and ApplyEnabling runs after all the
    // controls are set.
    m_form.Load(record);
    m_pTerminology->button(m_form.m_nTerminology)->setChecked(true);
    for (int i = 0; i < CxReportFormattingForm::kCheckCount; ++i)
        m_pChecks[i]->setChecked(m_form.m_checks[i]);
    m_pScalePositive->setChecked(m_form.m_bScalePositive);
    m_pScaleNegative->setChecked(m_form.m_bScaleNegative);
    m_pChart->button(m_form.m_nScaleChart)->setChecked(true);
    m_pRisk[0]->setChecked(m_form.m_bRiskHigh);
    m_pRisk[1]->setChecked(m_form.m_bRiskAverage);
    m_pRisk[2]->setChecked(m_form.m_bRiskLow);
    m_pSeparator->setText(QString::fromStdString(m_form.m_strSeparator));
    // A stored version of 2 selects the second item; any other value shows Version 1.
    m_pVersion->setCurrentIndex(m_form.m_nVersion == 2 ? 1 : 0);
    m_pLanguage->setCurrentIndex(m_form.m_nLanguage);
    m_pDebug->setText(QString::fromStdString(m_form.m_strDebug));
    ApplyEnabling();
    // Only the two health risk checks refresh the enabling, since RiskControlsEnabled and
    // RiskFactorDetailEnabled are decided from the form that Read fills.
    for (int i : {CxReportFormattingForm::chkHealthRisk, CxReportFormattingForm::chkHealthRiskFactors})
        connect(m_pChecks[i], &QCheckBox::clicked, this, [this] {
            Read();
            ApplyEnabling();
        });
}

void CxReportFormattingDialog::Read()
{
    // Fallbacks when nothing is checked: terminology becomes 0 and the scale chart becomes 1, the
    // default output; a version item without data 2 counts as 1.
    m_form.m_nTerminology = m_pTerminology->checkedId() >= 0 ? m_pTerminology->checkedId() : 0;
    for (int i = 0; i < CxReportFormattingForm::kCheckCount; ++i)
        m_form.m_checks[i] = m_pChecks[i]->isChecked();
    m_form.m_bScalePositive = m_pScalePositive->isChecked();
    m_form.m_bScaleNegative = m_pScaleNegative->isChecked();
    m_form.m_nScaleChart = m_pChart->checkedId() >= 0 ? m_pChart->checkedId() : 1;
    m_form.m_bRiskHigh = m_pRisk[0]->isChecked();
    m_form.m_bRiskAverage = m_pRisk[1]->isChecked();
    m_form.m_bRiskLow = m_pRisk[2]->isChecked();
    m_form.m_strSeparator = m_pSeparator->text().toStdString();
    m_form.m_nVersion = m_pVersion->currentData().toInt() == 2 ? 2 : 1;
    m_form.m_nLanguage = m_pLanguage->currentIndex();
    m_form.m_strDebug = m_pDebug->text().toStdString();
}

void CxReportFormattingDialog::ApplyEnabling()
{
    // The enabling reads only the form, never the widgets, so Read must run before it for a click
    // to take effect.
    const bool bRisk = m_form.RiskControlsEnabled();
    m_pChecks[CxReportFormattingForm::chkHealthRiskFactors]->setEnabled(bRisk);
    m_pRiskLabel->setEnabled(bRisk);
    for (QCheckBox* level : m_pRisk)
        level->setEnabled(bRisk);
    m_pChecks[CxReportFormattingForm::chkNegativeRiskFactors]->setEnabled(m_form.RiskFactorDetailEnabled());
    m_pChecks[CxReportFormattingForm::chkNotAskedRiskFactors]->setEnabled(m_form.RiskFactorDetailEnabled());
}

void CxReportFormattingDialog::accept()
{
    Read();
    // As in the file type dialog, a Validate message keeps the dialog open with m_record
    // untouched.
    const std::string message = m_form.Validate();
    if (!message.empty()) {
        SettingsInform(showMessage, this, QString::fromStdString(message));
        return;
    }
    m_form.Store(m_record);
    QDialog::accept();
}

// The pages that gather the complaints, order them and confirm the
// screening before the interview starts.
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "station/app/CxOptions.h"
#include "station/app/CxVexaSession.h"
#include "station/interview/CxComplaintEntry.h"
#include "station/qt/CxFavoritesListCtrl.h"
#include "station/qt/CxTOCDialog.h"
#include "station/qt/CxWizardPages.h"

// The patient enters complaints in three ways: typing text, picking from the engine's menu, or
// checking favorites. Each way has a check box, and UpdateControls enables the controls that
// belong to it.
CxPageEnterComplaint2::CxPageEnterComplaint2(CxComplaintSheet& sheet)
    : CxComplaintPage(sheet, pageEnterComplaint2, tr("Enter Complaint (Why are you here?)"))
{
    auto* layout = new QVBoxLayout(this);
    m_pTypeComplaint =
        new QCheckBox(tr("I want to &type in my complaint. (ex: sore throat, backache, diabetes)"), this);
    m_pTypeComplaint->setObjectName("typeComplaint");
    // Typing starts checked. The specialty limit starts checked but is enabled only when the
    // options turn the specialty filter on.
    m_pTypeComplaint->setChecked(true);
    m_pComplaint = new QLineEdit(this);
    m_pComplaint->setObjectName("complaintText");
    m_pComplaint->setMaxLength(512);
    m_pPickFromMenu = new QCheckBox(tr("I want to pick my complaint from a &menu."), this);
    m_pPickFromMenu->setObjectName("pickFromMenu");
    m_pPick = new QPushButton(tr("&Pick Complaint"), this);
    m_pPick->setObjectName("pickComplaint");
    m_pPicked = new QLineEdit(this);
    m_pPicked->setObjectName("pickedComplaint");
    m_pPicked->setReadOnly(true);
    m_pPickFromFavorites = new QCheckBox(tr("I want to pick my complaint from a list of &favorites."), this);
    m_pPickFromFavorites->setObjectName("pickFromFavorites");
    m_pListGroup = new QGroupBox(tr("List"), this);
    auto* listChoice = new QVBoxLayout(m_pListGroup);
    m_pPatientList = new QRadioButton(tr("P&atient Favorites"), m_pListGroup);
    m_pNurseList = new QRadioButton(tr("&Nurse Favorites"), m_pListGroup);
    listChoice->addWidget(m_pPatientList);
    listChoice->addWidget(m_pNurseList);
    m_pPatientFavorites = new CxFavoritesListCtrl(false, this);
    m_pPatientFavorites->setObjectName("patientFavorites");
    // Both favorites lists show the page's member vectors through pointers; LoadFavorites refills
    // those vectors and then calls Fill.
    m_pPatientFavorites->SetFavorites(&m_patientFavorites);
    m_pNurseFavorites = new CxFavoritesListCtrl(true, this);
    m_pNurseFavorites->setObjectName("nurseFavorites");
    m_pNurseFavorites->SetFavorites(&m_nurseFavorites);
    m_pLimitBySpecialty = new QCheckBox(tr("Limit complaints by specialty"), this);
    m_pLimitBySpecialty->setObjectName("limitBySpecialty");
    m_pLimitBySpecialty->setChecked(true);

    layout->addWidget(m_pTypeComplaint);
    layout->addWidget(m_pComplaint);
    layout->addWidget(m_pPickFromMenu);
    auto* pickRow = new QHBoxLayout;
    pickRow->addWidget(m_pPick);
    pickRow->addWidget(m_pPicked, 1);
    layout->addLayout(pickRow);
    layout->addWidget(m_pPickFromFavorites);
    auto* favRow = new QHBoxLayout;
    favRow->addWidget(m_pListGroup);
    favRow->addWidget(m_pPatientFavorites, 1);
    favRow->addWidget(m_pNurseFavorites, 1);
    layout->addLayout(favRow, 1);
    layout->addWidget(m_pLimitBySpecialty);

    for (QCheckBox* box : {m_pTypeComplaint, m_pPickFromMenu, m_pPickFromFavorites})
        connect(box, &QCheckBox::toggled, this, [this] { UpdateControls(); });
    // Toggling fires for the button that turns off as well as the one that turns on; only the one
    // turned on writes the index (0 patient, 1 nurse).
    connect(m_pPatientList, &QRadioButton::toggled, this, [this](bool b) {
        if (b)
            m_nFavoritesList = 0;
        UpdateControls();
    });
    connect(m_pNurseList, &QRadioButton::toggled, this, [this](bool b) {
        if (b)
            m_nFavoritesList = 1;
        UpdateControls();
    });
    connect(m_pPick, &QPushButton::clicked, this, &CxPageEnterComplaint2::OnPickComplaint);
    // The typed field starts from the sheet data's xlComplaint text.
    m_pComplaint->setText(QString::fromStdString(sheet.Data().xlComplaint));
}

void CxPageEnterComplaint2::LoadFavorites()
{
    // The favorites depend on the patient's date of birth, so they must be read again when the
    // patient changes.
    const COleDateTime dob = Data().GetPatient().GetDateOfBirth();
    Data().Options().GetFavorites(m_patientFavorites, CxFavorite::listPatient, dob, false, false);
    Data().Options().GetFavorites(m_nurseFavorites, CxFavorite::listNurse, dob, false, false);
    m_pPatientFavorites->Fill();
    m_pNurseFavorites->Fill();
}

void CxPageEnterComplaint2::OnSetActive()
{
    // The reload runs on the first visit or after a patient change. The change flag is cleared
    // here, so later visits keep the user's checks.
    if (!m_bInitialised || Data().GetPatientChanged()) {
        LoadFavorites();
        Data().SetPatientChanged(false);
        const bool bPatient = !m_patientFavorites.empty();
        const bool bNurse = !m_nurseFavorites.empty();
        // The chooser shows only when both lists have entries, and the patient list is preferred.
        // Example: no patient favorites and three nurse favorites hide the group, set the index to
        // 1 and show the nurse list; both lists empty give -1, which hides both lists.
        m_pListGroup->setVisible(bPatient && bNurse);
        m_nFavoritesList = bPatient ? 0 : (bNurse ? 1 : -1);
        m_pPickFromFavorites->setVisible(bPatient || bNurse);
        if (m_nFavoritesList >= 0) {
            QRadioButton* shown = m_nFavoritesList == 1 ? m_pNurseList : m_pPatientList;
            // Blocking signals keeps setChecked from running the toggled handler; the index is
            // already set, and UpdateControls runs below.
            const QSignalBlocker blocker(shown);
            shown->setChecked(true);
        }
        m_bInitialised = true;
    }
    UpdateControls();
}

void CxPageEnterComplaint2::UpdateControls()
{
    m_pComplaint->setEnabled(m_pTypeComplaint->isChecked());
    m_pPick->setEnabled(m_pPickFromMenu->isChecked());
    const bool bFavorites = m_pPickFromFavorites->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{m_pPatientFavorites, m_pNurseFavorites, m_pListGroup})
        w->setEnabled(bFavorites);
    // Both lists are enabled or disabled together, but only the one matching the index is visible.
    m_pPatientFavorites->setVisible(m_nFavoritesList == 0);
    m_pNurseFavorites->setVisible(m_nFavoritesList == 1);
    m_pLimitBySpecialty->setEnabled(Data().Options().GetSpecialtyFilterOn());
}

void CxPageEnterComplaint2::OnPickComplaint()
{
    // Without a session there is no engine to pick from, so the button does nothing.
    if (Data().Session() == nullptr)
        return;
    CxTOCDialog dialog(Data().Session()->Engine(), Data().Options().GetSpecialtyFilter(), this);
    dialog.SetShowGender(false);
    dialog.SetPatient(Data().GetPatient());
    dialog.SetLimitBySpecialty(Data().Options().GetSpecialtyFilterOn() && m_pLimitBySpecialty->isChecked());
    // The dialog's messages go through the sheet, under the dialog's title.
    dialog.messageSink = [this, &dialog](const QString& text) { Sheet().ShowMessage(dialog.windowTitle(), text); };
    dialog.Initialise();
    // A cancelled dialog leaves both fields as they were.
    if (!Sheet().RunNested(dialog))
        return;
    QStringList names;
    for (const std::string& name : dialog.Names())
        names << QString::fromStdString(name);
    // A pick replaces typed text, and the names are joined. Example: "Cough" and "Fever" become
    // "Cough & Fever". An empty pick keeps the typed text and clears the picked field.
    if (!names.isEmpty())
        m_pComplaint->clear();
    m_pPicked->setText(names.join(" & "));
}

int32_t CxPageEnterComplaint2::OnWizardNext()
{
    const std::string text = ComplaintEntryText(m_pTypeComplaint->isChecked(), m_pComplaint->text().toStdString(),
                                                m_pPickFromMenu->isChecked(), m_pPicked->text().toStdString());
    // With no text, the typed complaints are emptied and the favorites alone carry the screening.
    if (text.empty()) {
        Data().SetTypedComplaints({});
    } else {
        // Without a session the lookup cannot run, so the page stays without a message.
        if (Data().Session() == nullptr)
            return pageStay;
        const std::string filter = Data().Options().GetSpecialtyFilterOn() && m_pLimitBySpecialty->isChecked()
                                       ? Data().Options().GetSpecialtyFilter()
                                       : std::string();
        const CxComplaintEntryResult result = LookUpEnteredComplaints(*Data().Session(), text, filter);
        // When nothing is found, the lookup's message is shown and focus returns to the typed
        // field for a correction.
        if (!result.bFound) {
            Sheet().ShowMessage("Corvalis", QString::fromStdString(result.strMessage));
            m_pComplaint->setFocus();
            return pageStay;
        }
        Data().SetTypedComplaints(result.complaints);
    }
    // Favorites checked in the list that is hidden still count.
    const bool bFavorites = m_pPickFromFavorites->isChecked();
    // With favorites unchecked, both favorite lists are stored empty.
    Data().SetPatientFavorites(bFavorites ? m_pPatientFavorites->GetCheckedFavorites() : std::vector<CxFavorite>());
    Data().SetNurseFavorites(bFavorites ? m_pNurseFavorites->GetCheckedFavorites() : std::vector<CxFavorite>());
    return CxComplaintPage::OnWizardNext();
}

CxPageOrderComplaints::CxPageOrderComplaints(CxComplaintSheet& sheet)
    : CxComplaintPage(sheet, pageOrderComplaints, tr("Select Chief Complaint (Your main symptom)"))
{
    auto* layout = new QVBoxLayout(this);
    auto* text = new QLabel(tr("Select the complaint that bothers you &most and click Make Chief Complaint. Click "
                               "Next to continue."),
                            this);
    text->setWordWrap(true);
    m_pList = new QListWidget(this);
    m_pList->setObjectName("orderList");
    text->setBuddy(m_pList);
    auto* make = new QPushButton(tr("&Make Chief Complaint"), this);
    make->setObjectName("makeChiefComplaint");
    layout->addWidget(text);
    layout->addWidget(m_pList, 1);
    layout->addWidget(make, 0, Qt::AlignLeft);
    connect(make, &QPushButton::clicked, this, &CxPageOrderComplaints::OnMakeChiefComplaint);
    connect(m_pList, &QListWidget::itemDoubleClicked, this, &CxPageOrderComplaints::OnMakeChiefComplaint);
}

void CxPageOrderComplaints::BuildList()
{
    m_names.clear();
    m_tags.clear();
    // The tag is the kind plus the index. OnMakeChiefComplaint splits it into the high 16 bits and
    // the low 16 bits, so it holds only while the index stays below 65536 and the kind values
    // leave the low bits clear.
    auto add = [this](const std::string& name, int32_t kind, size_t index) {
        m_names.push_back(name);
        m_tags.push_back(kind + static_cast<int32_t>(index));
    };
    // Rows run typed complaints, then patient favorites, then nurse favorites, and m_names and
    // m_tags stay index for index with the rows.
    const std::vector<CxComplaint>& typed = Data().GetTypedComplaints();
    for (size_t i = 0; i < typed.size(); ++i)
        add(typed[i].GetName(), CxScreeningList::kindTypedComplaints, i);
    for (size_t i = 0; i < Data().GetPatientFavorites().size(); ++i)
        add(Data().GetPatientFavorites()[i].m_strName, CxScreeningList::kindPatientFavorites, i);
    for (size_t i = 0; i < Data().GetNurseFavorites().size(); ++i)
        add(Data().GetNurseFavorites()[i].m_strName, CxScreeningList::kindNurseFavorites, i);
}

void CxPageOrderComplaints::FillList()
{
    m_pList->clear();
    for (const std::string& name : m_names)
        m_pList->addItem(QString::fromStdString(name));
    // No row is current after filling, so the user must click before moving an entry.
    m_pList->setCurrentRow(-1);
}

void CxPageOrderComplaints::OnSetActive()
{
    // The rows are rebuilt from the sheet data on every visit, which throws away the order held in
    // m_names.
    BuildList();
    FillList();
}

void CxPageOrderComplaints::OnMakeChiefComplaint()
{
    const int row = m_pList->currentRow();
    // A row must be both current and selected.
    if (row < 0 || m_pList->currentItem() == nullptr || !m_pList->currentItem()->isSelected()) {
        Message(tr("Please select a complaint."));
        return;
    }
    const int32_t tag = m_tags[static_cast<size_t>(row)];
    // The screening list moves the entry to the top, and the same move is repeated on the local
    // names and tags so rows keep matching tags. Example: [A, B, C] with row 2 chosen becomes [C,
    // A, B].
    Data().List().MoveToTop(tag & static_cast<int32_t>(0xFFFF0000), tag & 0xFFFF);
    const std::string name = m_names[static_cast<size_t>(row)];
    m_names.erase(m_names.begin() + row);
    m_tags.erase(m_tags.begin() + row);
    m_names.insert(m_names.begin(), name);
    m_tags.insert(m_tags.begin(), tag);
    // FillList clears the current row, so the next move needs a new click.
    FillList();
}

CxPageConfirmScreeningSettings::CxPageConfirmScreeningSettings(CxComplaintSheet& sheet)
    : CxComplaintPage(sheet, pageConfirmSettings, tr("Confirm Screening Settings (Ready to start interview)"))
{
    auto* layout = new QVBoxLayout(this);
    auto* text = new QLabel(tr("Please check the information below. Click Back to change it, or Finish to start the "
                               "interview."),
                            this);
    text->setWordWrap(true);
    m_pSummary = new QPlainTextEdit(this);
    m_pSummary->setObjectName("settingsSummary");
    m_pSummary->setReadOnly(true);
    m_pSummary->setTabChangesFocus(true);
    layout->addWidget(text);
    layout->addWidget(m_pSummary, 1);
}

QString CxPageConfirmScreeningSettings::SummaryText() const
{
    return m_pSummary->toPlainText();
}

void CxPageConfirmScreeningSettings::OnSetActive()
{
    QString summary = QString::fromStdString(Data().BuildSummary());
    // Line ends from the summary are turned into single newlines for the text box.
    m_pSummary->setPlainText(summary.replace("\r\n", "\n"));
    // This check runs only on the first visit, so coming back to the page later shows it normally.
    if (m_bFirstActivation) {
        m_bFirstActivation = false;
        // A registration whose reason the lookup accepted needs no page.
        auto it = Data().GetHL7Message().find("PV2.12");
        // The finish step runs and the sheet ends as finished without the Finish button being
        // pressed.
        if (Data().GetHL7Accepted() && it != Data().GetHL7Message().end() && !it->second.empty()) {
            OnWizardFinish();
            Sheet().EndFinished();
        }
    }
}

bool CxPageConfirmScreeningSettings::OnWizardFinish()
{
    std::string message;
    // When Finish fails, the reason is shown and the sheet stays open.
    if (!Data().Finish(&message)) {
        Sheet().ShowMessage(tr("Start Screening"), QString::fromStdString(message));
        return false;
    }
    return true;
}

/*
 * Hosts the complaint wizard as a dialog, with the pages on a stacked widget under a title and
 * above Back, Next, Finish and Cancel. One of the Build...Pages methods must run after
 * construction to add pages and show the first. A page's Next and Back ask the navigator in the
 * sheet data; GoTo turns the id it returns into one of this sheet's pages, passing over ids the
 * sheet does not hold. The callbacks messageSink, runModal, askCancelPassword and loadTemplates
 * replace message boxes, nested dialogs and file reads when set. Bare letters press underlined
 * mnemonics when no text field has focus, and Enter presses Next or Finish.
 */
#include "station/qt/CxComplaintSheet.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTextEdit>
#include <QVBoxLayout>

#include "station/admin/CxInterviewTemplateManager.h"
#include "station/app/CxOptions.h"
#include "station/qt/CxWizardPages.h"
#include "station/qt/CxPageAuthorizeLoginHL7Folder.h"

CxComplaintPage::CxComplaintPage(CxComplaintSheet& sheet, int32_t id, const QString& title)
    : QWidget(nullptr), m_sheet(sheet), m_id(id), m_title(title)
{
    // Example: the confirm page, id 153, is named "page153".
    setObjectName(QString("page%1").arg(id));
}

CxComplaintSheetData& CxComplaintPage::Data()
{
    return m_sheet.Data();
}

// The navigator records this page for Back and names the page that follows.
int32_t CxComplaintPage::OnWizardNext()
{
    return Data().Navigator().GetNextPage(m_id);
}

int32_t CxComplaintPage::OnWizardBack()
{
    // This pops the last recorded page, or returns pageStay when none is left.
    return Data().Navigator().GetPreviousPage();
}

void CxComplaintPage::Message(const QString& text)
{
    m_sheet.ShowMessage(m_title, text);
}

CxComplaintSheet::CxComplaintSheet(CxVexaSession* pSession, const CxOptions& options, bool bChiefComplaint,
                                   QWidget* parent)
    : QDialog(parent), m_data(pSession, options, bChiefComplaint)
{
    setObjectName("complaintSheet");
    setWindowTitle(bChiefComplaint ? tr("Start a New Screening") : tr("Additional Complaint"));
    // Errors raised by the data are shown under the window title.
    m_data.showError = [this](const std::string& text) { ShowMessage(windowTitle(), QString::fromStdString(text)); };
    loadTemplates = [] {
        std::vector<CxInterviewTemplate> templates;
        CxInterviewTemplateManager().ReadTemplates(templates);
        return templates;
    };
    m_pTitle = new QLabel(this);
    m_pTitle->setObjectName("pageTitle");
    QFont title("Arial");
    title.setPointSize(12);
    title.setBold(true);
    m_pTitle->setFont(title);
    m_pStack = new QStackedWidget(this);
    m_pBack = new QPushButton(tr("< &Back"), this);
    m_pBack->setObjectName("wizardBack");
    m_pNext = new QPushButton(tr("&Next >"), this);
    m_pNext->setObjectName("wizardNext");
    m_pFinish = new QPushButton(tr("&Finish"), this);
    m_pFinish->setObjectName("wizardFinish");
    m_pCancel = new QPushButton(tr("Cancel"), this);
    m_pCancel->setObjectName("wizardCancel");
    // With auto-default off, moving the focus onto a button does not change the default;
    // UpdateButtons sets the default itself.
    for (QPushButton* b : {m_pBack, m_pNext, m_pFinish, m_pCancel})
        b->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b : {m_pBack, m_pNext, m_pFinish, m_pCancel})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pTitle);
    layout->addWidget(m_pStack, 1);
    layout->addLayout(buttons);
    connect(m_pNext, &QPushButton::clicked, this, &CxComplaintSheet::PressNext);
    connect(m_pBack, &QPushButton::clicked, this, &CxComplaintSheet::PressBack);
    connect(m_pFinish, &QPushButton::clicked, this, &CxComplaintSheet::PressFinish);
    connect(m_pCancel, &QPushButton::clicked, this, &CxComplaintSheet::reject);
    resize(720, 520);
}

CxComplaintSheet::~CxComplaintSheet() = default;

void CxComplaintSheet::BuildChiefComplaintPages()
{
    AddPage(new CxPageComplaintStart(*this));
    AddPage(new CxPageAuthorizeLoginPassword(*this));
    // The order matters: pageNextInOrder activates the following index, and a 0 from Back
    // activates the preceding one.
    AddPage(new CxPageAuthorizeLoginHL7Folder(*this));
    AddPage(new CxPagePatientInfo(*this));
    AddPage(new CxPageChooseFromList(*this, true));
    AddPage(new CxPageChooseFromList(*this, false));
    AddPage(new CxPagePatientChiefComplaint(*this));
    AddPage(new CxPageChooseInterviewTemplate(*this));
    AddPage(new CxPageEnterComplaint2(*this));
    AddPage(new CxPageOrderComplaints(*this));
    AddPage(new CxPageConfirmScreeningSettings(*this));
    // Activating index 0 runs the first page's OnSetActive.
    Activate(0);
}

void CxComplaintSheet::BuildAdditionalComplaintPages()
{
    AddPage(new CxPageAdditionalComplaintStart(*this));
    AddPage(new CxPageEnterComplaint2(*this));
    AddPage(new CxPageConfirmScreeningSettings(*this));
    Activate(0);
}

void CxComplaintSheet::SetHL7Login(const CxHL7Message& message)
{
    m_hl7Login = message;
    // The message is kept, and its fields go to the data, where the confirm page looks up
    // "PV2.12".
    m_data.SetHL7Message(message.GetFields());
}

void CxComplaintSheet::AddPage(CxComplaintPage* page)
{
    m_pages.push_back(page);
    m_pStack->addWidget(page);
}

CxComplaintPage* CxComplaintSheet::CurrentPage() const
{
    return qobject_cast<CxComplaintPage*>(m_pStack->currentWidget());
}

int32_t CxComplaintSheet::CurrentPageId() const
{
    CxComplaintPage* page = CurrentPage();
    // Returns -1 when no page is current.
    return page != nullptr ? page->Id() : -1;
}

CxComplaintPage* CxComplaintSheet::Page(int32_t id) const
{
    for (CxComplaintPage* page : m_pages)
        if (page->Id() == id)
            return page;
    return nullptr;
}

void CxComplaintSheet::Activate(int index)
{
    // An index outside the pages is ignored, so pageNextInOrder on the last page does nothing.
    if (index < 0 || index >= static_cast<int>(m_pages.size()))
        return;
    CxComplaintPage* page = m_pages[static_cast<size_t>(index)];
    m_pStack->setCurrentWidget(page);
    m_pTitle->setText(page->Title());
    UpdateButtons();
    // The buttons are updated before OnSetActive because that call can end the sheet, as the
    // confirm page's auto-finish does; focus is then set only for a sheet that is still open and
    // visible.
    page->OnSetActive();
    if (!m_bFinished && isVisible())
        FocusCurrentPage();
}

void CxComplaintSheet::FocusCurrentPage()
{
    CxComplaintPage* page = CurrentPage();
    if (page == nullptr || page->nextInFocusChain() == nullptr)
        return;
    QWidget* target = page->nextInFocusChain();
    // The focus chain is walked from the page's first widget back to the page, and the first
    // visible, enabled, editable text field inside the page wins.
    for (QWidget* w = target; w != page; w = w->nextInFocusChain())
        if (page->isAncestorOf(w) && w->isVisibleTo(page) && w->isEnabled() &&
            CxBareMnemonicFilter::IsTextField(w, false)) {
            target = w;
            break;
        }
    // Without a text field the page's first widget holds the keyboard, so
    // that letters reach the mnemonics.
    if (page->isAncestorOf(target))
        target->setFocus(Qt::TabFocusReason);
}

void CxComplaintSheet::UpdateButtons()
{
    CxComplaintPage* page = CurrentPage();
    // ShownButtons is a bit mask; no page shows no buttons.
    const int shown = page != nullptr ? page->ShownButtons() : 0;
    m_pBack->setVisible((shown & CxComplaintPage::btnBack) != 0);
    m_pNext->setVisible((shown & CxComplaintPage::btnNext) != 0);
    // Next is enabled again on every activation; a page can turn it off through SetNextEnabled.
    m_pNext->setEnabled(true);
    m_pFinish->setVisible((shown & CxComplaintPage::btnFinish) != 0);
    m_pNext->setDefault((shown & CxComplaintPage::btnNext) != 0);
    // Finish becomes the default only when Next is hidden.
    m_pFinish->setDefault((shown & CxComplaintPage::btnNext) == 0);
}

void CxComplaintSheet::SetNextEnabled(bool b)
{
    m_pNext->setEnabled(b);
}

void CxComplaintSheet::GoTo(int32_t result, int depth)
{
    // Nothing moves for pageStay or once the sheet has finished.
    if (result == pageStay || m_bFinished)
        return;
    const int current = m_pStack->currentIndex();
    if (result == pageNextInOrder) {
        Activate(current + 1);
        return;
    }
    for (size_t i = 0; i < m_pages.size(); ++i)
        if (m_pages[i]->Id() == result) {
            Activate(static_cast<int>(i));
            return;
        }
    // A page this sheet does not hold: the rule passes over it.
    if (depth < 4)
        GoTo(m_data.Navigator().GetNextPage(result, false), depth + 1);
}

void CxComplaintSheet::PressNext()
{
    CxComplaintPage* page = CurrentPage();
    // A disabled Next ignores presses, and that includes Enter.
    if (page != nullptr && m_pNext->isEnabled())
        GoTo(page->OnWizardNext());
}

void CxComplaintSheet::PressBack()
{
    CxComplaintPage* page = CurrentPage();
    if (page == nullptr)
        return;
    const int32_t result = page->OnWizardBack();
    // A 0 from Back means the previous page in order.
    if (result == pageNextInOrder)
        Activate(m_pStack->currentIndex() - 1);
    else
        GoTo(result);
}

void CxComplaintSheet::PressFinish()
{
    CxComplaintPage* page = CurrentPage();
    // The sheet ends only when the page's finish step agrees.
    if (page != nullptr && page->OnWizardFinish())
        EndFinished();
}

void CxComplaintSheet::EndFinished()
{
    // The flag is set before done, so GoTo and the focus step in Activate stop acting afterwards.
    m_bFinished = true;
    done(kWizardFinish);
}

void CxComplaintSheet::reject()
{
    // When the option asks for a password and askCancelPassword is set, a false answer keeps the
    // wizard open; without the callback, Cancel closes it.
    if (m_data.Options().GetPasswordToExitScreeningWizard() && askCancelPassword && !askCancelPassword())
        return;
    QDialog::reject();
}

void CxComplaintSheet::ShowMessage(const QString& title, const QString& text)
{
    // messageSink, when set, takes every message in place of the message box.
    if (messageSink) {
        messageSink(title, text);
        return;
    }
    QMessageBox::information(this, title, text);
}

bool CxComplaintSheet::RunNested(QDialog& dialog)
{
    // runModal, when set, runs nested dialogs in place of exec.
    if (runModal)
        return runModal(dialog);
    return dialog.exec() == QDialog::Accepted;
}

bool CxComplaintSheet::TriggerMnemonic(QWidget* scope, QChar key)
{
    // Both the mark and the texts are lowercased, so 'a' finds "P&atient Favorites". Texts holding
    // "&&" before the key are skipped as a literal ampersand.
    const QString mark = QString("&") + key.toLower();
    for (QWidget* w : scope->findChildren<QWidget*>()) {
        if (!w->isVisible() || !w->isEnabled())
            continue;
        QString text;
        auto* button = qobject_cast<QAbstractButton*>(w);
        auto* label = qobject_cast<QLabel*>(w);
        // A label counts only when it has a buddy to send the focus to.
        if (button != nullptr)
            text = button->text();
        else if (label != nullptr && label->buddy() != nullptr)
            text = label->text();
        else
            continue;
        if (!text.toLower().contains(mark) || text.toLower().contains("&&" + QString(key.toLower())))
            continue;
        if (button != nullptr) {
            // The first match in findChildren order wins. A button gets focus and is clicked; a
            // label sends focus to its buddy.
            button->setFocus(Qt::ShortcutFocusReason);
            button->click();
        } else {
            label->buddy()->setFocus(Qt::ShortcutFocusReason);
        }
        return true;
    }
    return false;
}

CxBareMnemonicFilter::CxBareMnemonicFilter(QWidget* watched) : QObject(watched)
{
    watched->installEventFilter(this);
}

bool CxBareMnemonicFilter::eventFilter(QObject* object, QEvent* event)
{
    auto* widget = qobject_cast<QWidget*>(object);
    // A handled key is consumed; other events go on as usual.
    if (event->type() == QEvent::KeyPress && widget != nullptr && Handle(widget, static_cast<QKeyEvent*>(event)))
        return true;
    return QObject::eventFilter(object, event);
}

bool CxBareMnemonicFilter::Handle(QWidget* scope, QKeyEvent* event)
{
    const QString text = event->text();
    const bool bTextField = IsTextField(scope->focusWidget(), true);
    // Shift is allowed so capitals work, but any other modifier is not. The key must be a single
    // letter or digit, and no text field may have focus; read-only fields count here.
    return (event->modifiers() & ~Qt::ShiftModifier) == Qt::NoModifier && text.size() == 1 &&
           text[0].isLetterOrNumber() && !bTextField && CxComplaintSheet::TriggerMnemonic(scope, text[0]);
}

bool CxBareMnemonicFilter::IsTextField(const QWidget* widget, bool bReadOnly)
{
    // With bReadOnly true, read-only fields count as text fields; with false, only editable ones
    // do.
    if (const auto* line = qobject_cast<const QLineEdit*>(widget))
        return bReadOnly || !line->isReadOnly();
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(widget))
        return bReadOnly || !plain->isReadOnly();
    if (const auto* rich = qobject_cast<const QTextEdit*>(widget))
        return bReadOnly || !rich->isReadOnly();
    if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(widget))
        return bReadOnly || !spin->isReadOnly();
    return false;
}

void CxComplaintSheet::keyPressEvent(QKeyEvent* event)
{
    QWidget* focus = focusWidget();
    // The current page's mnemonics first, then the frame's buttons.
    if (CurrentPage() != nullptr && CxBareMnemonicFilter::Handle(CurrentPage(), event))
        return;
    if (CxBareMnemonicFilter::Handle(this, event))
        return;
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Enter presses the default wizard button, whatever has the focus
        // (a multi-line field keeps its line breaks).
        if (qobject_cast<QPlainTextEdit*>(focus) == nullptr) {
            if (m_pNext->isVisible())
                PressNext();
            else if (m_pFinish->isVisible())
                PressFinish();
            // Return is consumed even when neither Next nor Finish is visible.
            return;
        }
    }
    // Other keys take QDialog's handling, where Escape calls reject and so meets the password
    // check.
    QDialog::keyPressEvent(event);
}

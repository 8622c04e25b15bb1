/*
 * Hosts the option pages as tabs that are filled on demand, and gives the page base its access to
 * the sheet. Each tab holds an empty container layout; Page makes a page on first use, adds it
 * there and calls InitPage, and OnTabChanged makes pages as tabs are visited. Pages read and write
 * the sheet's CxOptionsSheet model. Leaving a tab runs TakeValues(false), and OK runs ApplyPages,
 * which checks and stores each made page in tab order.
 */
#include "station/qt/CxOptionsSheetView.h"

#include <QDialogButtonBox>
#include <QMessageBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "station/qt/CxEngineOptionPages.h"
#include "station/qt/CxFavoritesPageView.h"
#include "station/qt/CxGeneralOptionPages.h"
#include "station/qt/CxProvidersPageView.h"
#include "station/qt/CxReportOptionPages.h"

CxOptionsPageView::CxOptionsPageView(CxOptionsSheetView& sheet) : QWidget(nullptr), m_sheet(sheet) {}

// The base takes nothing and never refuses, so a page that does not override it can always be
// left.
bool CxOptionsPageView::TakeValues(bool)
{
    return true;
}

CxOptions CxOptionsPageView::GetOptions() const
{
    return m_sheet.Model().GetOptions();
}

void CxOptionsPageView::SetOptions(const CxOptions& options)
{
    m_sheet.Model().SetOptions(options);
}

CxOptionsSheet& CxOptionsPageView::Model() const
{
    return m_sheet.Model();
}

// const_cast only because the message box wants a non-const parent; the sheet's hooks, when set,
// replace both boxes.
void CxOptionsPageView::Inform(const QString& text) const
{
    if (m_sheet.showMessage)
        m_sheet.showMessage(text);
    else
        QMessageBox::information(const_cast<CxOptionsPageView*>(this), m_sheet.windowTitle(), text);
}

bool CxOptionsPageView::AskYesNo(const QString& text, const QString& caption) const
{
    if (m_sheet.askYesNo)
        return m_sheet.askYesNo(text, caption);
    return QMessageBox::question(const_cast<CxOptionsPageView*>(this), caption, text,
                                 QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

namespace {

// The captions must stay in the order of MakePage's cases, since a tab's index picks the page made
// for it.
const char* const kOptionsTabCaptions[CxOptionsSheetView::kPageCount] = {
    "General",        "Complaints", "Favorites", "Passwords", "Providers/Locations", "Scales", "Screening Detail Level",
    "Report Preview", "Print",      "EMR"};

}  // namespace

CxOptionsSheetView::CxOptionsSheetView(const CxOptions& options, IxVexaEngine& engine, QWidget* parent)
    : QDialog(parent), m_model(options), m_engine(engine), m_pages(kPageCount, nullptr)
{
    setObjectName("optionsSheet");
    setWindowTitle(tr("Options"));
    auto* layout = new QVBoxLayout(this);
    m_pTabs = new QTabWidget(this);
    m_pTabs->setObjectName("optionsTabs");
    for (const char* caption : kOptionsTabCaptions) {
        auto* holder = new QWidget(m_pTabs);
        auto* holderLayout = new QVBoxLayout(holder);
        holderLayout->setContentsMargins(0, 0, 0, 0);
        m_holders.push_back(holderLayout);
        m_pTabs->addTab(holder, tr(caption));
    }
    layout->addWidget(m_pTabs);
    // OK and Cancel only: no Apply, no Help.
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName("sheetButtons");
    connect(buttons, &QDialogButtonBox::accepted, this, &CxOptionsSheetView::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CxOptionsSheetView::reject);
    layout->addWidget(buttons);
    // The first page is made here, before currentChanged is connected, so adding the tabs, which
    // makes tab 0 current, does not run OnTabChanged; m_nCurrent starts at 0 to match.
    Page(0);
    connect(m_pTabs, &QTabWidget::currentChanged, this, &CxOptionsSheetView::OnTabChanged);
    resize(990, 600);
}

CxOptionsSheetView::~CxOptionsSheetView() = default;

CxOptionsPageView* CxOptionsSheetView::MakePage(int index)
{
    switch (index) {
    case 0:
        return new CxGeneralOptionsPageView(*this);
    case 1:
        return new CxComplaintOptionsPageView(*this);
    case 2:
        return new CxFavoritesPageView(*this);
    case 3:
        return new CxPasswordOptionsPageView(*this);
    case 4:
        return new CxProvidersPageView(*this);
    case 5:
        return new CxScaleCategoryPageView(*this);
    case 6:
        return new CxDetailLevelPageView(*this);
    case 7:
        return new CxReportPreviewPageView(*this);
    case 8:
        return new CxReportPrintPageView(*this);
    // Index 9; Page has already turned away indexes outside 0 to kPageCount - 1.
    default:
        return new CxReportEMRPageView(*this);
    }
}

CxOptionsPageView* CxOptionsSheetView::Page(int index)
{
    if (index < 0 || index >= kPageCount)
        return nullptr;
    if (m_pages[index] == nullptr) {
        CxOptionsPageView* page = MakePage(index);
        m_pages[index] = page;
        m_holders[index]->addWidget(page);
        // A child added to a sheet already on the screen stays hidden
        // until it is shown.
        page->show();
        page->InitPage();
    }
    return m_pages[index];
}

bool CxOptionsSheetView::ShowPage(int index)
{
    m_pTabs->setCurrentIndex(index);
    // False when the tab did not change, as when the page in front refused its values.
    return m_pTabs->currentIndex() == index;
}

void CxOptionsSheetView::OnTabChanged(int index)
{
    // Set while the code itself moves the tabs, so the currentChanged sent by that move is not
    // checked again.
    if (m_bSwitching)
        return;
    // Leaving a page checks its values; a refusal keeps it in front.
    if (m_nCurrent != index && m_pages[m_nCurrent] != nullptr && !m_pages[m_nCurrent]->TakeValues(false)) {
        m_bSwitching = true;
        m_pTabs->setCurrentIndex(m_nCurrent);
        m_bSwitching = false;
        return;
    }
    m_nCurrent = index;
    Page(index);
}

bool CxOptionsSheetView::ApplyPages()
{
    // Example: with pages 0, 3 and 7 made and page 3 refusing, page 0 has already stored, page 3
    // comes to the front with m_nCurrent set directly, and page 7 is not checked.
    for (int i = 0; i < kPageCount; ++i) {
        CxOptionsPageView* page = m_pages[i];
        if (page == nullptr)
            continue;
        if (!page->TakeValues(true)) {
            m_bSwitching = true;
            m_pTabs->setCurrentIndex(i);
            m_nCurrent = i;
            m_bSwitching = false;
            return false;
        }
        page->StoreOK();
    }
    return true;
}

bool CxOptionsSheetView::RunModal(QDialog& dialog)
{
    if (runModal)
        return runModal(dialog);
    return dialog.exec() == QDialog::Accepted;
}

void CxOptionsSheetView::accept()
{
    // The sheet closes on OK only when every made page took its values; Cancel goes to reject and
    // checks nothing.
    if (ApplyPages())
        QDialog::accept();
}

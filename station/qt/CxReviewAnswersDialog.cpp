/*
 * Shows each question with its response in a two-column table built from a CxReviewAnswers model
 * that is filled from the session. A click in the Response column puts a combo box of that
 * question's choices over the cell. Closing the combo writes the pick into the model and redraws
 * every row. Only one combo exists at a time, tracked by m_pAnswerList and m_nAnswerRow. Reset,
 * Save and the report preview all go through the model, and the showMessage and confirm hooks
 * replace the message boxes when they are set.
 */
#include "station/qt/CxReviewAnswersDialog.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Restores the cursor when a long step ends, however it ends.
struct ReviewWaitCursor {
    // RAII guard: the destructor restores the cursor on scope exit, including when the guarded
    // call throws.
    ReviewWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~ReviewWaitCursor() { QApplication::restoreOverrideCursor(); }
};

}  // namespace

// The model is built from the session before any widget, so Fill can run at the end of
// construction once the table exists.
CxReviewAnswersDialog::CxReviewAnswersDialog(CxVexaSession& session, bool bSkipAllowed, QWidget* parent)
    : QDialog(parent), m_model(session, bSkipAllowed)
{
    setObjectName("reviewAnswers");
    setWindowTitle(tr("Review Answers"));
    auto* layout = new QVBoxLayout(this);
    auto* intro = new QLabel(tr("The list below shows all the &questions you were asked and your responses."), this);
    layout->addWidget(intro);
    auto* help = new QLabel(tr("To change your response to a question, click in the response column, then click the "
                               "down arrow and click on your new answer."),
                            this);
    help->setWordWrap(true);
    layout->addWidget(help);
    m_pList = new QTableWidget(this);
    m_pList->setObjectName("reviewList");
    m_pList->setColumnCount(2);
    m_pList->setHorizontalHeaderLabels({tr("Question"), tr("Response")});
    m_pList->setSelectionMode(QAbstractItemView::SingleSelection);
    // Cells never edit as text; the only way to change a response is the combo box opened by a
    // click.
    m_pList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_pList->setShowGrid(true);
    m_pList->verticalHeader()->hide();
    m_pList->horizontalHeader()->setStretchLastSection(true);
    m_pList->setMinimumSize(700, 300);
    // The & in the intro text gives the table a keyboard shortcut through its buddy label.
    intro->setBuddy(m_pList);
    layout->addWidget(m_pList, 1);
    // Clicks on the Question column (0) do nothing.
    connect(m_pList, &QTableWidget::cellClicked, this, [this](int row, int column) {
        if (column == 1)
            OpenAnswerList(row);
    });

    auto* buttons = new QHBoxLayout;
    auto* reset = new QPushButton(tr("&Reset to My Original Answers"), this);
    reset->setObjectName("reviewReset");
    m_pShowReport = new QPushButton(tr("&Show Report >>"), this);
    m_pShowReport->setObjectName("reviewShowReport");
    auto* refresh = new QPushButton(tr("Refresh"), this);
    refresh->setObjectName("reviewRefresh");
    auto* save = new QPushButton(tr("Save"), this);
    save->setObjectName("reviewSave");
    // Enter elsewhere in the dialog presses Save; while a combo is open its event filter consumes
    // Return/Enter first.
    save->setDefault(true);
    auto* cancel = new QPushButton(tr("Cancel"), this);
    cancel->setObjectName("reviewCancel");
    buttons->addWidget(reset);
    buttons->addWidget(m_pShowReport);
    buttons->addWidget(refresh);
    buttons->addStretch(1);
    buttons->addWidget(save);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(reset, &QPushButton::clicked, this, &CxReviewAnswersDialog::Reset);
    connect(m_pShowReport, &QPushButton::clicked, this, &CxReviewAnswersDialog::ToggleReport);
    connect(refresh, &QPushButton::clicked, this, &CxReviewAnswersDialog::RefreshReport);
    connect(save, &QPushButton::clicked, this, &CxReviewAnswersDialog::Save);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    m_pReport = new QWidget(this);
    auto* panes = new QHBoxLayout(m_pReport);
    panes->setContentsMargins(0, 0, 0, 0);
    m_pCurrent = new QPlainTextEdit(m_pReport);
    m_pCurrent->setObjectName("reportCurrent");
    m_pPrevious = new QPlainTextEdit(m_pReport);
    m_pPrevious->setObjectName("reportPrevious");
    for (QPlainTextEdit* pane : {m_pCurrent, m_pPrevious}) {
        pane->setReadOnly(true);
        pane->setMinimumHeight(240);
        panes->addWidget(pane);
    }
    layout->addWidget(m_pReport);
    // The two report panes stay hidden until ToggleReport shows them.
    m_pReport->hide();

    {
        // The inner braces end the wait cursor as soon as Fill returns, before the rows are drawn.
        ReviewWaitCursor wait;
        m_model.Fill();
    }
    RefreshRows();
    m_pList->setColumnWidth(0, 560);
}

// Rebuilds every item on each call, so colours always match the model. Changed rows get blue text
// and odd rows a pale tint; for example, rows 1 and 3 are tinted while 0 and 2 are not.
void CxReviewAnswersDialog::RefreshRows()
{
    m_pList->setRowCount(m_model.RowCount());
    for (int r = 0; r < m_model.RowCount(); ++r) {
        for (int c = 0; c < 2; ++c) {
            auto* item = new QTableWidgetItem(QString::fromStdString(m_model.ColumnText(r, c)));
            if (m_model.IsChanged(r))
                item->setForeground(QColor(0, 0, 255));
            if (r % 2 == 1)
                item->setBackground(QColor(255, 255, 240));
            m_pList->setItem(r, c, item);
        }
    }
}

QComboBox* CxReviewAnswersDialog::OpenAnswerList(int row)
{
    // Returns nullptr without opening anything for an out-of-range row or a row the model does not
    // report as read.
    if (row < 0 || row >= m_model.RowCount() || !m_model.IsRead(row))
        return nullptr;
    // Committing any combo that is already open keeps the one-combo-at-a-time rule and does not
    // drop its pick.
    CloseAnswerList(false);
    m_nAnswerRow = row;
    m_idBeforeEdit = m_model.Row(row).GetCurrentAnswer();
    m_pAnswerList = new QComboBox(m_pList);
    m_pAnswerList->setObjectName("answerList");
    // Stays -1 when no choice id matches the current answer; the combo then has no selection, and
    // CloseAnswerList skips SetAnswer.
    int current = -1;
    for (const auto& [text, id] : m_model.Choices(row)) {
        if (id == m_idBeforeEdit)
            current = m_pAnswerList->count();
        m_pAnswerList->addItem(QString::fromStdString(text), id);
    }
    m_pAnswerList->setMaxVisibleItems(CxReviewAnswers::DropDownRows(m_pAnswerList->count()));
    m_pAnswerList->setCurrentIndex(current);
    m_pList->setCellWidget(row, 1, m_pAnswerList);
    m_pAnswerList->installEventFilter(this);
    // activated fires only on a user pick, not on the setCurrentIndex above, so choosing an item
    // commits it at once.
    connect(m_pAnswerList, &QComboBox::activated, this, [this] { CloseAnswerList(false); });
    m_pAnswerList->setFocus();
    return m_pAnswerList;
}

void CxReviewAnswersDialog::CloseAnswerList(bool bCancelled)
{
    if (m_pAnswerList == nullptr)
        return;
    // The member is cleared first, so any nested or queued call (such as the FocusOut close)
    // returns early.
    QComboBox* box = m_pAnswerList;
    m_pAnswerList = nullptr;
    if (!bCancelled && box->currentIndex() >= 0)
        m_model.SetAnswer(m_nAnswerRow, box->currentData().toInt());
    box->removeEventFilter(this);
    box->hide();
    // The cell is found by m_nAnswerRow, so that field is reset only after the widget is removed.
    m_pList->removeCellWidget(m_nAnswerRow, 1);
    m_nAnswerRow = -1;
    RefreshRows();
    m_pList->setFocus();
}

bool CxReviewAnswersDialog::eventFilter(QObject* watched, QEvent* event)
{
    // Escape cancels and Return/Enter commits; both are consumed so the dialog's default Save
    // button does not also fire.
    if (watched == m_pAnswerList) {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Escape) {
                CloseAnswerList(true);
                return true;
            }
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                CloseAnswerList(false);
                return true;
            }
        } else if (event->type() == QEvent::FocusOut && !m_pAnswerList->view()->isVisible()) {
            // Clicking elsewhere keeps the selected answer.
            QMetaObject::invokeMethod(
                this, [this] { CloseAnswerList(false); }, Qt::QueuedConnection);
        }
    }
    // Every event, including those handled above without returning, still reaches the base filter.
    return QDialog::eventFilter(watched, event);
}

void CxReviewAnswersDialog::ShowError(const CxCVLError& err)
{
    const QString text = QString::fromStdString(err.GetFullText());
    if (showMessage)
        showMessage(text);
    else
        QMessageBox::warning(this, windowTitle(), text);
}

void CxReviewAnswersDialog::Reset()
{
    const QString question = tr("Are you sure you want to reset all questions to your original answers?");
    const bool bYes = confirm ? confirm(question)
                              : QMessageBox::question(this, windowTitle(), question,
                                                      QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
    if (!bYes)
        return;
    // Cancels rather than commits the open combo, so a pending pick cannot survive the reset.
    CloseAnswerList(true);
    m_model.ResetToOriginal();
    RefreshRows();
}

void CxReviewAnswersDialog::Save()
{
    // Commits the open combo first so its pick is saved. Errors go through ShowError one by one,
    // and the dialog is accepted whether or not any occurred.
    CloseAnswerList(false);
    {
        ReviewWaitCursor wait;
        m_model.Save([this](const CxCVLError& err) { ShowError(err); });
    }
    accept();
}

void CxReviewAnswersDialog::ToggleReport()
{
    m_bExpanded = !m_bExpanded;
    m_pReport->setVisible(m_bExpanded);
    m_pShowReport->setText(m_bExpanded ? tr("&Show Report <<") : tr("&Show Report >>"));
    // Resizes the dialog so it grows or shrinks with the report panes.
    adjustSize();
}

void CxReviewAnswersDialog::RefreshReport()
{
    // Whatever the Current pane held moves to Previous before the new report is made. If
    // MakeReport returns false, Current keeps its old text, so both panes show the same report.
    CloseAnswerList(false);
    ReviewWaitCursor wait;
    m_pPrevious->setPlainText(m_pCurrent->toPlainText());
    std::string text;
    if (m_model.MakeReport(text, [this](const CxCVLError& err) { ShowError(err); }))
        m_pCurrent->setPlainText(QString::fromStdString(text));
}

QString CxReviewAnswersDialog::CurrentReport() const
{
    return m_pCurrent->toPlainText();
}

QString CxReviewAnswersDialog::PreviousReport() const
{
    return m_pPrevious->toPlainText();
}

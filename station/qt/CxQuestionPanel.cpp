/*
 * Shows one interview question full-screen: a read-only text area, a column of answer buttons,
 * Skip, Back and Quit, and a property table when the content monitor is on. CxQuestionPage holds
 * the interview state. Each user action calls one of its methods and passes the returned outcome
 * to Apply, which redraws, reports an error or ends the interview. PositionControls places
 * everything from ComputeLayout whenever the parent resizes, and ShowQuestion relabels and sizes
 * the buttons for the current answer group. Keys reach HandleKey from the panel itself and,
 * through the event filter, from its buttons, so bare letters press mnemonics.
 */
#include "station/qt/CxQuestionPanel.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMessageBox>
#include <QScreen>
#include <QTableWidget>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QWindow>

#include <climits>

#include "platform/StringUtil.h"
#include "station/app/CxOptions.h"
#include "station/interview/CxContentMonitor.h"

namespace {

// Answer button i sits at top 12 + 56*i, so the third button (i = 2) starts at 124; 48-pixel
// buttons leave an 8-pixel gap.
constexpr int kQuestionPanelButtonTop = 12;
constexpr int kQuestionPanelButtonStep = 56;
constexpr int kQuestionPanelButtonHeight = 48;
constexpr int kQuestionPanelButtonWidth = 130;
constexpr int kQuestionPanelNavWidth = 100;
constexpr int kQuestionPanelNavHeight = 34;
// Marks the paging button in m_buttonAnswer, distinct from -1 for an unused button and from answer
// indexes, which are zero or more.
constexpr int32_t kQuestionPanelMoreButton = -3;

QString QuestionPanelText(const std::u16string& text)
{
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

QFont QuestionPanelFont(int pointSize, bool bBold = false)
{
    QFont f("Arial");
    f.setPointSize(pointSize);
    f.setBold(bBold);
    return f;
}

// The mnemonic character of a label ("&Yes" gives Y), or 0.
QChar QuestionPanelMnemonic(const QString& label)
{
    // A doubled "&&" is a literal ampersand and is stepped over, so "Save && &Quit" gives Q. A
    // lone trailing "&" yields nothing.
    for (qsizetype i = 0; i + 1 < label.size(); ++i) {
        if (label[i] == '&') {
            if (label[i + 1] != '&')
                return label[i + 1].toUpper();
            ++i;
        }
    }
    return QChar();
}

}  // namespace

CxAnswerButton::CxAnswerButton(QWidget* parent) : QPushButton(parent)
{
    setCursor(Qt::PointingHandCursor);
}

CxQuestionPanel::CxQuestionPanel(CxVexaSession& session, const CxOptions& options, QWidget* parent,
                                 std::function<double()> nowSeconds)
    : QWidget(parent),
      m_session(session),
      m_page(session, CxQuestionPage::Settings::FromOptions(options), std::move(nowSeconds))
{
    setObjectName("questionPanel");
    // A window of its own on the desktop, so that its caption is there for
    // anything that reads what is on the screen.
    setAttribute(Qt::WA_NativeWindow);
    setAutoFillBackground(true);
    setFocusPolicy(Qt::StrongFocus);
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int screenWidth = screen != nullptr ? screen->geometry().width() : 1024;
    // Only a primary screen from 2 to 640 pixels wide counts as small. With no screen, 1024 is
    // assumed, which is not small.
    m_bSmallScreen = screenWidth >= 2 && screenWidth <= 640;

    m_pText = new QTextEdit(this);
    m_pText->setObjectName("questionText");
    m_pText->setReadOnly(true);
    // The text never holds the caret: the panel keeps the keyboard.
    m_pText->setFocusPolicy(Qt::NoFocus);
    m_pText->setTextInteractionFlags(Qt::NoTextInteraction);
    m_pText->setFrameShape(QFrame::StyledPanel);

    const int labelType = m_page.GetSettings().nLabelType;
    const bool bLeft = labelType != 0;  // type 0 stays centred whatever the alignment option
    // Buttons start hidden; ShowQuestion shows only those that get a label.
    for (int i = 0; i < CxQuestionPage::kButtons; ++i) {
        auto* b = new CxAnswerButton(this);
        b->setObjectName(QString("answer%1").arg(i));
        b->setFont(QuestionPanelFont(14));
        if (bLeft)
            b->setStyleSheet("text-align: left; padding-left: 8px; padding-right: 8px;");
        b->setAutoDefault(false);
        b->hide();
        // Keys pressed while a button has focus pass through eventFilter to HandleKey, so
        // mnemonics work from any control.
        b->installEventFilter(this);
        connect(b, &QPushButton::clicked, this, [this, i] { OnAnswerButton(i); });
        m_buttons[static_cast<size_t>(i)] = b;
    }
    auto makeNav = [this](const char* name, const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        b->setFont(QuestionPanelFont(12));
        b->setAutoDefault(false);
        b->resize(kQuestionPanelNavWidth, kQuestionPanelNavHeight);
        b->hide();
        b->installEventFilter(this);
        return b;
    };
    m_pSkip = makeNav("questionSkip", tr("Skip"));
    m_pQuit = makeNav("questionQuit", tr("Quit"));
    m_pBack = makeNav("questionBack", tr("Back"));
    connect(m_pSkip, &QPushButton::clicked, this, [this] {
        // A click while Skip is hidden is ignored.
        if (!m_pSkip->isVisible())
            return;
        CxCVLError err;
        Apply(m_page.Answer(CxQuestionPage::kSkipAnswer, err), err);
    });
    connect(m_pBack, &QPushButton::clicked, this, &CxQuestionPanel::OnBack);
    connect(m_pQuit, &QPushButton::clicked, this, &CxQuestionPanel::OnQuit);

    m_pProperties = new QTableWidget(this);
    m_pProperties->setObjectName("questionProperties");
    m_pProperties->hide();

    m_pIdleTimer = new QTimer(this);
    m_pIdleTimer->setInterval(kIdleTimerMs);
    connect(m_pIdleTimer, &QTimer::timeout, this, &CxQuestionPanel::IdleTick);

    // Knowledge base warnings go only to the Qt warning log.
    m_page.onKnowledgeBaseWarning = [](const std::string& w) { qWarning("knowledge base: %s", w.c_str()); };
    // The parent's resizes are watched so the panel lays itself out again (see eventFilter).
    if (parent != nullptr)
        parent->installEventFilter(this);
}

CxQuestionPanel::~CxQuestionPanel() = default;

bool CxQuestionPanel::LoadFirstPage(bool bResume, int32_t nIndex, std::string* pNoQuestions)
{
    CxCVLError err;
    // On failure, the error is shown only when it is set and showMessage exists; pNoQuestions is
    // passed to Start as it came.
    if (!m_page.Start(bResume, nIndex, pNoQuestions, err)) {
        if (err.IsSet() && showMessage)
            showMessage(QString::fromStdString(err.GetFullText()));
        return false;
    }
    // Layout must come before ShowQuestion, which sizes the answer buttons from the panel width
    // and the first button's x.
    PositionControls();
    ShowQuestion();
    if (m_page.HasIdleTimer())
        m_pIdleTimer->start();
    // A screen not yet shown takes the keyboard when it is (showEvent).
    if (isVisible())
        setFocus();
    return true;
}

void CxQuestionPanel::PositionControls()
{
    QWidget* host = parentWidget();
    if (host == nullptr)
        return;
    // The whole host area is the placement, which ComputeLayout splits between text, answers,
    // navigation and property list.
    const CxPageRect placement{0, 0, host->width(), host->height()};
    const CxQuestionLayout l =
        CxQuestionPage::ComputeLayout(placement, m_bContentMonitor, m_bSmallScreen, kQuestionPanelNavHeight,
                                      kQuestionPanelNavWidth, kQuestionPanelNavWidth);
    setGeometry(l.rScreen.left, l.rScreen.top, l.rScreen.Width(), l.rScreen.Height());
    // Negative sizes from a cramped layout are clamped to zero.
    m_pText->setGeometry(l.rQuestion.left, l.rQuestion.top, std::max(0, l.rQuestion.Width()),
                         std::max(0, l.rQuestion.Height()));
    for (int i = 0; i < CxQuestionPage::kButtons; ++i)
        m_buttons[static_cast<size_t>(i)]->move(l.xAnswers, kQuestionPanelButtonTop + i * kQuestionPanelButtonStep);
    m_pSkip->move(l.xSkip, l.yNavigation);
    m_pBack->move(l.xBack, l.yNavigation);
    m_pQuit->move(l.xQuit, l.yNavigation);
    m_pProperties->setVisible(l.bPropertyList);
    if (l.bPropertyList)
        m_pProperties->setGeometry(l.rPropertyList.left, l.rPropertyList.top, l.rPropertyList.Width(),
                                   l.rPropertyList.Height());
    // Button widths depend on the new geometry, so the current question is drawn again.
    if (m_page.HasQuestion())
        ShowQuestion();
}

void CxQuestionPanel::SetContentMonitor(bool bOn)
{
    m_bContentMonitor = bOn;
    // The monitor flag goes into ComputeLayout, so the controls are placed again and the question
    // redrawn.
    PositionControls();
}

void CxQuestionPanel::RefreshQuestionTexts()
{
    // The page rereads its texts before the current question is drawn with them.
    m_page.RefreshTexts();
    ShowQuestion();
}

void CxQuestionPanel::FitQuestionFont()
{
    // Pixel sizes, largest first, per screen: 30, 26 and 20 normally, and 24, 20 and 16 on a small
    // screen.
    const int sizes[2][3] = {{30, 26, 20}, {24, 20, 16}};
    const QString text = m_pText->toPlainText();
    // From the control's own geometry: its viewport is laid out only once
    // the screen is shown, and the first question is fitted before that.
    const int inset = 2 * (m_pText->frameWidth() + static_cast<int>(m_pText->document()->documentMargin()));
    const int width = m_pText->width() - inset;
    const int height = m_pText->height() - inset;
    // The first size whose wrapped text fits the height is kept; when none fits, the loop ends
    // with the smallest size already set.
    for (int i = 0; i < 3; ++i) {
        QFont f("Arial");
        f.setPixelSize(sizes[m_bSmallScreen ? 1 : 0][i]);
        f.setBold(true);
        f.setStyleHint(QFont::SansSerif);
        m_pText->setFont(f);
        const QRect needed =
            QFontMetrics(f).boundingRect(QRect(0, 0, std::max(1, width), INT_MAX / 2), Qt::TextWordWrap, text);
        if (needed.height() <= height)
            break;
    }
}

void CxQuestionPanel::ShowQuestion()
{
    const CxQuestion* pQuestion = m_page.Current();
    if (pQuestion == nullptr)
        return;
    m_strCaption = tr("Please answer the following question");
    // With the monitor on, the caption lists the set's id and name, the one-based position in the
    // page, and the question's id, level, gender and age range; the property table is also
    // refilled.
    if (m_bContentMonitor) {
        std::map<std::string, std::string> qset, question;
        m_session.GetCurrentQSetProperties(qset);
        m_session.GetQuestionProperties(std::atoi(qset["Id"].c_str()), pQuestion->GetID(), question);
        m_strCaption = QString::fromStdString(
            vexa::Format("%s, %s, (%d of %d), %s, LOD=%s, %s, %s", qset["Id"].c_str(), qset["Name"].c_str(),
                         m_page.CurrentIndex() + 1, static_cast<int>(m_page.Page().size()), question["Id"].c_str(),
                         question["LOD"].c_str(), question["Gender"].c_str(), question["AgeRange"].c_str()));
        FillProperties();
    }
    setWindowTitle(m_strCaption);
    ApplyCaption();
    m_pText->setPlainText(QuestionPanelText(pQuestion->GetText()));
    FitQuestionFont();

    const std::vector<CxAnswer>& answers = pQuestion->Answers();
    const int32_t offset = m_page.AnswerOffset();
    const bool bPaged = m_page.HasMoreAnswers();
    // When answers are paged, the last button is kept for "More answers...", so each group shows
    // one answer fewer.
    const int32_t perGroup = bPaged ? CxQuestionPage::kButtons - 1 : CxQuestionPage::kButtons;
    std::vector<int32_t> widths;
    const QFontMetrics fm(QuestionPanelFont(14));
    for (int i = 0; i < CxQuestionPage::kButtons; ++i) {
        QPushButton* b = m_buttons[static_cast<size_t>(i)];
        // Button i shows answer offset + i: with offset 5, button 0 shows answer 5.
        const int32_t index = offset + i;
        QString label;
        if (i < perGroup && index < static_cast<int32_t>(answers.size())) {
            m_buttonAnswer[static_cast<size_t>(i)] = index;
            label = QuestionPanelText(
                CxQuestionPage::AnswerLabel(answers[static_cast<size_t>(index)], i, m_page.GetSettings().nLabelType));
            if (m_bContentMonitor) {
                const int32_t category = m_session.GetAnswerCategory(answers[static_cast<size_t>(index)].GetID());
                // The monitor's marker goes after the label text; categories other than 1, 2 and 7
                // add nothing.
                label += category == 1 ? " +" : category == 2 ? " -" : category == 7 ? " =" : "";
            }
        } else if (bPaged && i == CxQuestionPage::kButtons - 1) {
            m_buttonAnswer[static_cast<size_t>(i)] = kQuestionPanelMoreButton;
            label = tr("&More answers...");
        } else {
            // -1 marks a blank, hidden button that OnAnswerButton ignores.
            m_buttonAnswer[static_cast<size_t>(i)] = -1;
        }
        b->setText(label);
        b->setVisible(!label.isEmpty());
        QString plain = label;
        plain.remove('&');
        // Hidden buttons count as width 0; a label's width is its text without '&' plus 24 pixels
        // of padding.
        widths.push_back(label.isEmpty() ? 0 : fm.horizontalAdvance(plain) + 24);
    }
    const int xAnswers = m_buttons[0]->x();
    std::vector<bool> small;
    // FitAnswerWidth picks one width for every button from the 130-pixel default, the label widths
    // and the room to the right of the buttons less 7 (at least 40). small marks the labels that
    // get the 11-point font.
    const int w =
        CxQuestionPage::FitAnswerWidth(kQuestionPanelButtonWidth, widths, std::max(40, width() - xAnswers - 7), small);
    for (int i = 0; i < CxQuestionPage::kButtons; ++i) {
        QPushButton* b = m_buttons[static_cast<size_t>(i)];
        b->setFont(QuestionPanelFont(small[static_cast<size_t>(i)] ? 11 : 14));
        b->resize(w, kQuestionPanelButtonHeight);
    }
    m_pSkip->setVisible(m_page.IsSkipShown());
    m_pQuit->setVisible(m_page.IsQuitShown());
    // Back is always shown, but enabled only when the page allows going back.
    m_pBack->setVisible(true);
    m_pBack->setEnabled(m_page.IsBackEnabled());
}

void CxQuestionPanel::ApplyCaption()
{
    // A child's title does not reach its native window by itself.
    if (QWindow* window = windowHandle())
        window->setTitle(m_strCaption);
}

void CxQuestionPanel::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    ApplyCaption();
    // The answer keys come here whatever held the keyboard before: focus
    // given while the screen was hidden does not reach its window, which on
    // activation hands the keys to its last focus (the menu bar after a
    // command chosen from the keyboard).
    setFocus(Qt::OtherFocusReason);
}

void CxQuestionPanel::FillProperties()
{
    const CxQuestion* pQuestion = m_page.Current();
    // m_props is rebuilt per answer index from the session: text, id, category and every answer
    // property.
    m_props.clear();
    if (pQuestion == nullptr)
        return;
    std::map<std::string, std::string> qset;
    m_session.GetCurrentQSetProperties(qset);
    const int32_t idQSet = std::atoi(qset["Id"].c_str());
    const std::vector<CxAnswer>& answers = pQuestion->Answers();
    for (size_t i = 0; i < answers.size(); ++i) {
        const auto index = static_cast<int32_t>(i);
        CxContentMonitor::SetQQAProperty(m_props, index, "AnswerText", vexa::Utf16ToUtf8(answers[i].GetText()));
        CxContentMonitor::SetQQAProperty(m_props, index, "AnswerId",
                                         vexa::Format("%ld", static_cast<long>(answers[i].GetID())));
        CxContentMonitor::SetQQAProperty(
            m_props, index, "AnswerCategory",
            CxContentMonitor::AnswerCategoryText(m_session.GetAnswerCategory(answers[i].GetID())));
        std::map<std::string, std::string> props;
        m_session.GetAnswerProperties(idQSet, pQuestion->GetID(), answers[i].GetID(), props);
        for (const auto& [name, value] : props)
            CxContentMonitor::SetQQAProperty(m_props, index, name, value);
    }
    m_pProperties->clear();
    // One Name column plus one per button, so only values for the first kButtons answer indexes
    // appear.
    m_pProperties->setColumnCount(1 + CxQuestionPage::kButtons);
    QStringList headings{"Name"};
    for (int i = 1; i <= CxQuestionPage::kButtons; ++i)
        headings << QString("Answer %1").arg(i);
    m_pProperties->setHorizontalHeaderLabels(headings);
    m_pProperties->setRowCount(static_cast<int>(m_props.size()));
    for (int r = 0; r < static_cast<int>(m_props.size()); ++r) {
        const CxQQAProps& row = m_props[static_cast<size_t>(r)];
        m_pProperties->setItem(r, 0, new QTableWidgetItem(QString::fromStdString(row.GetName())));
        for (int c = 1; c <= CxQuestionPage::kButtons; ++c)
            m_pProperties->setItem(r, c, new QTableWidgetItem(QString::fromStdString(row.GetValue(c - 1))));
    }
}

void CxQuestionPanel::OnAnswerButton(int i)
{
    const int32_t index = m_buttonAnswer[static_cast<size_t>(i)];
    // The paging button moves to the next answer group and redraws without answering.
    if (index == kQuestionPanelMoreButton) {
        m_page.NextAnswerGroup();
        ShowQuestion();
        return;
    }
    if (index < 0)
        return;
    CxCVLError err;
    Apply(m_page.Answer(index, err), err);
    // onAnswered runs after every real answer, whatever outcome Apply handled.
    if (onAnswered)
        onAnswered();
}

void CxQuestionPanel::OnBack()
{
    // Backspace and code-driven clicks come here too, so a hidden or disabled Back does nothing.
    if (!m_pBack->isVisible() || !m_pBack->isEnabled())
        return;
    CxCVLError err;
    Apply(m_page.Back(err), err);
}

void CxQuestionPanel::OnQuit()
{
    const QString question = tr("Are you sure you want to quit this interview?");
    // When set, confirm replaces the Yes/No box; only a yes quits, with no error to report.
    const bool bYes = confirm ? confirm(question)
                              : QMessageBox::question(this, windowTitle(), question,
                                                      QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
    if (bYes)
        Apply(m_page.Quit(), CxCVLError());
}

void CxQuestionPanel::Apply(CxQuestionPage::Outcome outcome, const CxCVLError& err)
{
    // Errors are shown only when showMessage is set; outcomeErrorEnd shows the error and then
    // ends.
    switch (outcome) {
    case CxQuestionPage::outcomeNone:
        return;
    case CxQuestionPage::outcomeShow:
        ShowQuestion();
        return;
    case CxQuestionPage::outcomeError:
        if (showMessage)
            showMessage(QString::fromStdString(err.GetFullText()));
        return;
    case CxQuestionPage::outcomeErrorEnd:
        if (showMessage)
            showMessage(QString::fromStdString(err.GetFullText()));
        PostEnd();
        return;
    case CxQuestionPage::outcomeEnd:
        PostEnd();
        return;
    }
}

void CxQuestionPanel::PostEnd()
{
    // The end sequence runs only when TakeEnd agrees; otherwise the panel stays as it is.
    if (!m_page.TakeEnd())
        return;
    m_pIdleTimer->stop();
    // Every control is disabled at once so that no further answer reaches the page before the end
    // is handled.
    for (QPushButton* b : m_buttons)
        b->setEnabled(false);
    m_pBack->setEnabled(false);
    m_pSkip->setEnabled(false);
    m_pQuit->setEnabled(false);
    // onInterviewEnded runs from the event loop after the handler that ended the interview has
    // returned, not inside it.
    QTimer::singleShot(0, this, [this] {
        if (onInterviewEnded)
            onInterviewEnded();
    });
}

void CxQuestionPanel::IdleTick()
{
    // A true result from Tick ends the interview, just as an answer can.
    if (m_page.Tick())
        PostEnd();
}

bool CxQuestionPanel::HandleKey(QKeyEvent* event)
{
    // Ctrl and Meta combinations are passed on unhandled.
    if (event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))
        return false;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        return true;  // never a default button, never closes the screen
    case Qt::Key_Backspace:
        if (m_pBack->isEnabled())
            OnBack();
        return true;
    default:
        break;
    }
    // A bare key presses the button whose mnemonic it is.
    const QString text = event->text();
    // Only a single letter or digit is matched; other keys go on to normal handling.
    if (text.size() != 1 || !text[0].isLetterOrNumber())
        return false;
    const QChar key = text[0].toUpper();
    // Answer buttons are tried before Skip, Quit and Back, and the first visible, enabled match
    // wins.
    for (QPushButton* b : m_buttons) {
        if (b->isVisible() && b->isEnabled() && QuestionPanelMnemonic(b->text()) == key) {
            b->click();
            return true;
        }
    }
    for (QPushButton* b : {m_pSkip, m_pQuit, m_pBack}) {
        if (b->isVisible() && b->isEnabled() && QuestionPanelMnemonic(b->text()) == key) {
            b->click();
            return true;
        }
    }
    return false;
}

bool CxQuestionPanel::eventFilter(QObject* watched, QEvent* event)
{
    // Parent events are never consumed; only a resize repositions the panel.
    if (watched == parentWidget()) {
        if (event->type() == QEvent::Resize)
            PositionControls();
        return false;
    }
    // The other watched objects are the buttons the constructor filtered; a key that HandleKey
    // takes is consumed there.
    if (event->type() == QEvent::KeyPress && HandleKey(static_cast<QKeyEvent*>(event)))
        return true;
    return QWidget::eventFilter(watched, event);
}

void CxQuestionPanel::keyPressEvent(QKeyEvent* event)
{
    // Keys that HandleKey leaves go to QWidget's own handling.
    if (!HandleKey(event))
        QWidget::keyPressEvent(event);
}

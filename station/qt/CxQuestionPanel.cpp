#include "station/qt/CxQuestionPanel.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

QString QuestionQt(const std::u16string& text)
{
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

CxQuestionPanel::CxQuestionPanel(CxVexaSession& session, QWidget* parent) : QWidget(parent), m_session(session)
{
    setObjectName("questionPanel");
    setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(this);
    m_pRowsHost = new QWidget(this);
    m_pRows = new QVBoxLayout(m_pRowsHost);
    layout->addWidget(m_pRowsHost);
    layout->addStretch(1);
    m_pNext = new QPushButton(tr("&Next >"), this);
    m_pNext->setObjectName("questionNext");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_pNext);
    layout->addLayout(buttons);
    connect(m_pNext, &QPushButton::clicked, this, &CxQuestionPanel::OnNext);
}

bool CxQuestionPanel::LoadFirstPage(bool bResume, std::string* pNoQuestions)
{
    CxCVLError err;
    const bool bOk = bResume ? m_session.GetCurrentQuestions(m_page, err) && !m_page.empty()
                             : m_session.GetNextQuestions(m_page, err);
    if (!bOk) {
        if (pNoQuestions != nullptr)
            *pNoQuestions = "There are no more questions to ask.";
        return false;
    }
    ShowPage();
    return true;
}

void CxQuestionPanel::ShowPage()
{
    for (QButtonGroup* g : m_groups)
        g->deleteLater();
    m_groups.clear();
    while (QLayoutItem* item = m_pRows->takeAt(0)) {
        if (QWidget* w = item->widget())
            w->deleteLater();
        delete item;
    }
    int row = 0;
    for (const CxQuestion& q : m_page) {
        auto* rowWidget = new QWidget(m_pRowsHost);
        auto* rowLayout = new QHBoxLayout(rowWidget);
        auto* label = new QLabel(QuestionQt(q.GetText()), rowWidget);
        label->setWordWrap(true);
        label->setObjectName(QString("question%1").arg(row));
        rowLayout->addWidget(label, 1);
        auto* group = new QButtonGroup(rowWidget);
        for (const CxAnswer& a : q.Answers()) {
            auto* b = new QPushButton(QuestionQt(a.GetText(true)), rowWidget);
            b->setCheckable(true);
            group->addButton(b, a.GetID());
            rowLayout->addWidget(b);
        }
        m_groups.push_back(group);
        m_pRows->addWidget(rowWidget);
        ++row;
    }
    m_nCurrent = 0;
}

void CxQuestionPanel::SkipRemaining()
{
    CxCVLError err;
    for (const CxQuestion& q : m_page)
        m_session.AnswerQuestion(q.GetID(), -2, err);
    m_session.ProcessAnswers(err);
}

void CxQuestionPanel::OnNext()
{
    CxCVLError err;
    for (size_t i = 0; i < m_page.size() && i < m_groups.size(); ++i) {
        const int id = m_groups[i]->checkedId();
        m_session.AnswerQuestion(m_page[i].GetID(), id == -1 ? -2 : id, err);
    }
    m_session.ProcessAnswers(err);
    CxCVLError pageErr;
    if (m_session.GetNextQuestions(m_page, pageErr)) {
        ShowPage();
        return;
    }
    // The end of the interview is handled once this click has returned.
    QTimer::singleShot(0, this, [this] {
        if (onInterviewEnded)
            onInterviewEnded();
    });
}

/*
 * Builds one of two end-of-interview sheets, chosen by the Kind passed in. The review kind shows
 * explanatory text and a Review Answers button that calls onReviewAnswers when it is set. The
 * other kind shows the completion line followed by the caller's message. Both kinds end with a
 * default Finish button that accepts the dialog, and closeEvent refuses every close request.
 */
#include "station/qt/CxEndPages.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CxEndPage::CxEndPage(Kind kind, const QString& message, QWidget* parent) : QDialog(parent)
{
    // Any kind other than pageReviewAnswers builds the closing page.
    const bool bReview = kind == pageReviewAnswers;
    setObjectName(bReview ? "reviewAnswersPage" : "closingPage");
    setWindowTitle(bReview ? tr("Review Answers") : tr("Screening Complete"));
    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(windowTitle(), this);
    QFont font("Arial");
    font.setPointSize(12);
    font.setBold(true);
    title->setFont(font);
    layout->addWidget(title);
    if (bReview) {
        auto* text = new QLabel(tr("Click Review Answers if you would like to see a summary of all the questions you "
                                   "have answered. If necessary, you can also change your answers to the questions "
                                   "you were asked."),
                                this);
        text->setWordWrap(true);
        layout->addWidget(text);
        auto* review = new QPushButton(tr("&Review Answers..."), this);
        review->setObjectName("reviewAnswers");
        // Without auto-default, Enter goes to Finish, the dialog's default button, and not to
        // Review Answers.
        review->setAutoDefault(false);
        layout->addWidget(review, 0, Qt::AlignLeft);
        // The callback is checked at click time, so it may be assigned after construction; if it
        // is unset the click does nothing.
        connect(review, &QPushButton::clicked, this, [this] {
            if (onReviewAnswers)
                onReviewAnswers();
        });
    } else {
        layout->addWidget(new QLabel(tr("You have completed this screening."), this));
        auto* text = new QLabel(message, this);
        text->setObjectName("closingMessage");
        text->setWordWrap(true);
        layout->addWidget(text);
    }
    layout->addStretch(1);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    auto* finish = new QPushButton(tr("&Finish"), this);
    finish->setObjectName("endFinish");
    finish->setDefault(true);
    row->addWidget(finish);
    layout->addLayout(row);
    connect(finish, &QPushButton::clicked, this, &QDialog::accept);
    resize(520, 300);
}

void CxEndPage::closeEvent(QCloseEvent* event)
{
    // Ignoring the event keeps the sheet open, so Finish stays the way to close it.
    event->ignore();
}

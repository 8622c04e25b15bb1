#pragma once
// The one-page sheets at the end of an interview: the review page (its
// button opens the review of answers) and the closing page with the
// practice's message. Finish is the only way on: no Back, no Cancel, and
// Escape or the close box do nothing.
#include <QDialog>

#include <functional>

class CxEndPage : public QDialog {
    Q_OBJECT
public:
    enum Kind { pageReviewAnswers = 195, pageScreeningComplete = 147 };

    CxEndPage(Kind kind, const QString& message, QWidget* parent = nullptr);
    std::function<void()> onReviewAnswers;

    void reject() override {}

protected:
    void closeEvent(QCloseEvent* event) override;
};

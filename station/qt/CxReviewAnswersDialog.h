#pragma once
// "Review Answers": every question asked with its answer; a click in the
// Response column opens the question's answers in place; changed answers are
// blue; Save sends every row to the engine. A report preview shows the
// report of the edited answers next to the one before.
#include <QDialog>

#include <functional>

#include "station/interview/CxReviewAnswers.h"

class QComboBox;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class QWidget;

class CxReviewAnswersDialog : public QDialog {
    Q_OBJECT
public:
    CxReviewAnswersDialog(CxVexaSession& session, bool bSkipAllowed, QWidget* parent = nullptr);

    CxReviewAnswers& Model() { return m_model; }
    QTableWidget* List() const { return m_pList; }
    // The in-place answer list over a row's Response cell.
    QComboBox* OpenAnswerList(int row);
    QComboBox* AnswerList() const { return m_pAnswerList; }
    void CloseAnswerList(bool bCancelled);
    void Reset();
    void Save();
    void ToggleReport();
    void RefreshReport();
    bool IsExpanded() const { return m_bExpanded; }
    QString CurrentReport() const;
    QString PreviousReport() const;

    std::function<void(const QString&)> showMessage;
    std::function<bool(const QString&)> confirm;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void RefreshRows();
    void ShowError(const CxCVLError& err);

    CxReviewAnswers m_model;
    QTableWidget* m_pList = nullptr;
    QComboBox* m_pAnswerList = nullptr;
    int m_nAnswerRow = -1;
    int32_t m_idBeforeEdit = -1;
    QWidget* m_pReport = nullptr;
    QPlainTextEdit* m_pCurrent = nullptr;
    QPlainTextEdit* m_pPrevious = nullptr;
    QPushButton* m_pShowReport = nullptr;
    bool m_bExpanded = false;
};

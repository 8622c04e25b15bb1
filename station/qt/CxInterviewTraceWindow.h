#pragma once
// "Interview Trace - Questions": the content monitor's list of every
// question asked so far with its question set, answer and follow-up,
// refreshed after each answer; a header click sorts by that column.
#include <QDialog>

#include <vector>

#include "station/app/CxInterviewRecords.h"

class QTableWidget;
class CxVexaSession;

class CxInterviewTraceWindow : public QDialog {
    Q_OBJECT
public:
    explicit CxInterviewTraceWindow(QWidget* parent = nullptr);
    void SetSession(CxVexaSession* pSession) { m_pSession = pSession; }
    void Refresh();
    void SortBy(int column);
    QTableWidget* List() const { return m_pList; }

private:
    void Refill();

    CxVexaSession* m_pSession = nullptr;
    std::vector<CxQuestionDone> m_records;
    QTableWidget* m_pList = nullptr;
    int m_nSortColumn = -1;
    bool m_bAscending = true;
};

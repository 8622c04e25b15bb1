#pragma once
// The review of answers at the end of an interview: every question asked
// with its answer, changed in place and sent back to the engine on Save; a
// report of the edited answers can be made before saving.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "station/app/CxCVLError.h"
#include "station/app/CxInterviewRecords.h"

class CxVexaSession;

class CxReviewAnswers {
public:
    CxReviewAnswers(CxVexaSession& session, bool bSkipAllowed) : m_session(session), m_bSkipAllowed(bSkipAllowed) {}

    // Rows in the engine's order; a row whose fetch failed is kept as read
    // but marked unread.
    void Fill();
    // False for a row whose question or answer could not be read: it is
    // neither edited nor sent back, so the engine's answer stays as it is.
    bool IsRead(int32_t row) const { return m_read[static_cast<size_t>(row)]; }
    int32_t RowCount() const { return static_cast<int32_t>(m_rows.size()); }
    const CxQuestion& Row(int32_t i) const { return m_rows[static_cast<size_t>(i)]; }
    // Column 0 the question (line feeds as blanks), column 1 the answer.
    std::string ColumnText(int32_t row, int32_t column) const;
    bool IsChanged(int32_t row) const { return Row(row).IsAnswerChanged(); }
    // The answers offered for a row: each answer with its id, then "Skip"
    // (-2) when skipping is allowed.
    std::vector<std::pair<std::string, int32_t>> Choices(int32_t row) const;
    void SetAnswer(int32_t row, int32_t idAnswer);
    void ResetToOriginal();
    // Sends every read row, changed or not, in row order; each failure goes to
    // onError and the next row is still sent. False when one failed.
    bool Save(const std::function<void(const CxCVLError&)>& onError);
    // The report of the engine's current answers: rows sent first, then the
    // screening data and a text report; CR LF line ends.
    bool MakeReport(std::string& text, const std::function<void(const CxCVLError&)>& onError);
    static std::string RefreshTemplate();
    // Height of the drop-down list of answers in item heights.
    static int32_t DropDownRows(int32_t count) { return count < 3 ? 4 : count + 2; }

private:
    CxVexaSession& m_session;
    bool m_bSkipAllowed;
    std::vector<CxQuestion> m_rows;
    std::vector<bool> m_read;
};

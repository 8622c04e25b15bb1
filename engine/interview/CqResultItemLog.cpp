// The item lines of the interview logs and the order they are written in.
#include <string>
#include <vector>

#include "common/TextEscape.h"
#include "interview/CqResultItem.h"
#include "platform/StringUtil.h"

namespace {

// Integer columns are written as decimal text; 64 bits covers every 32-bit id passed in.
std::string ResultLogNumber(int64_t n)
{
    return vexa::FormatInt(n);
}

// Flag columns are written as "1" or "0".
std::string ResultLogFlag(bool b)
{
    return b ? "1" : "0";
}

// A text column: a TAB or line break in it (an answer the patient typed)
// can neither add a column nor start a line.
std::string ResultLogText(std::string_view text)
{
    // Every escaped column goes through here, so both log formats treat typed text the same way.
    return vexa::TabSeparatedField(text);
}

// The log2 question column keeps the item on one line.
std::string ResultLog2QuestionText(std::string text)
{
    // CR LF is replaced before lone CRs are dropped, so each pair becomes one "<br>": "a\r\nb\rc"
    // becomes "a<br>bc" and is then escaped as a normal text column.
    vexa::Replace(text, "\r\n", "<br>");
    vexa::Replace(text, "\r", "");
    return ResultLogText(text);
}

}  // namespace

std::string CqResultItem::ToLogLine(bool bHeader) const
{
    // The 23 header names match the 23 values below in order; adding or moving a column means
    // changing both lists.
    if (bHeader)
        return vexa::Join({"Sequence",
                           "QSet",
                           "idThreadedQuestion",
                           "idQuestion",
                           "Question",
                           "Control",
                           "idAnswer",
                           "Answer",
                           "Answer Category",
                           "idDocCategory",
                           "DocCategory",
                           "idHVCode",
                           "HVCode",
                           "idICD9CM",
                           "ICD9CM",
                           "Medcin",
                           "idSymptomModifier",
                           "SymptomModifier",
                           "Scale",
                           "idA4ComplaintCode",
                           "A4ComplaintCode",
                           "idA4DetailCode",
                           "A4DetailCode"},
                          "\t");
    // Every text is one field but the question, which stands as the
    // knowledge base holds it: "log" has always split its line where the
    // question breaks one.
    return vexa::Join({ResultLogNumber(m_nSequence),
                       ResultLogNumber(m_idQSet),
                       ResultLogNumber(m_question.GetThreadedQuestionId()),
                       ResultLogNumber(m_question.GetQuestionId()),
                       m_question.GetText(),
                       ResultLogFlag(m_question.IsControl()),
                       ResultLogNumber(m_answer.GetId()),
                       ResultLogText(m_answer.GetText()),
                       ResultLogNumber(m_answer.GetCategory()),
                       ResultLogNumber(GetCategory().GetId()),
                       ResultLogText(GetCategory().GetTitle()),
                       ResultLogNumber(m_hvCode.GetId()),
                       ResultLogText(m_hvCode.GetDoctorText()),
                       ResultLogText(m_icd9cmCode.GetCode()),
                       ResultLogText(m_icd9cmCode.GetText()),
                       ResultLogNumber(m_medcinCode.GetId()),
                       ResultLogNumber(m_symptomModifier.GetId()),
                       ResultLogText(m_symptomModifier.GetText()),
                       ResultLogFlag(m_bScale),
                       ResultLogNumber(m_a4ComplaintCode.GetComplaintId()),
                       ResultLogText(m_a4ComplaintCode.GetCode()),
                       ResultLogNumber(m_a4DetailCode.GetDetailId()),
                       ResultLogText(m_a4DetailCode.GetDetailText())},
                      "\t");
}

// The 18 header names match the 18 values in order, as in the log format.
std::string CqResultItem::ToLog2Line(bool bHeader) const
{
    if (bHeader)
        return vexa::Join({"Version", "Sequence", "idQSet", "QSet", "idThreadedQuestion", "idQuestion", "Question",
                           "Control", "idAnswer", "Answer", "Answer Category", "idDocCategory", "DocCategory",
                           "idHVCode", "HVCode", "idSymptomModifier", "SymptomModifier", "Scale"},
                          "\t");
    // The first column is always "3" and the fourth, QSet, is always empty. DocCategory holds the
    // category's settings key here, not its title as in the log format.
    return vexa::Join({"3", ResultLogNumber(m_nSequence), ResultLogNumber(m_idQSet), "",
                       ResultLogNumber(m_question.GetThreadedQuestionId()), ResultLogNumber(m_question.GetQuestionId()),
                       ResultLog2QuestionText(m_question.GetText()), ResultLogFlag(m_question.IsControl()),
                       ResultLogNumber(m_answer.GetId()), ResultLogText(m_answer.GetText()),
                       ResultLogNumber(m_answer.GetCategory()), ResultLogNumber(GetCategory().GetId()),
                       ResultLogText(GetCategory().GetSettingsKey()), ResultLogNumber(m_hvCode.GetId()),
                       ResultLogText(m_hvCode.GetDoctorText()), ResultLogNumber(m_symptomModifier.GetId()),
                       ResultLogText(m_symptomModifier.GetText()), ResultLogFlag(m_bScale)},
                      "\t");
}

// Gives -1, 0 or 1: sequences 3 and 5 give -1, and 5 and 5 give 0, so the order of equal sequences
// is left to the sort that calls this.
int CompareResultItemsBySequence(const CqResultItem& a, const CqResultItem& b)
{
    if (a.GetSequence() < b.GetSequence())
        return -1;
    return a.GetSequence() > b.GetSequence() ? 1 : 0;
}

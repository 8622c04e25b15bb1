// The item lines of the interview logs and the order they are written in.
#include <string>
#include <vector>

#include "interview/CqResultItem.h"
#include "platform/StringUtil.h"

namespace {

std::string ResultLogNumber(int64_t n)
{
    return vexa::FormatInt(n);
}

std::string ResultLogFlag(bool b)
{
    return b ? "1" : "0";
}

// The log2 question column keeps the item on one line.
std::string ResultLog2QuestionText(std::string text)
{
    vexa::Replace(text, "\r\n", "<br>");
    vexa::Replace(text, "\r", "");
    return text;
}

}  // namespace

std::string CqResultItem::ToLogLine(bool bHeader) const
{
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
    return vexa::Join({ResultLogNumber(m_nSequence),
                       ResultLogNumber(m_idQSet),
                       ResultLogNumber(m_question.GetThreadedQuestionId()),
                       ResultLogNumber(m_question.GetQuestionId()),
                       m_question.GetText(),
                       ResultLogFlag(m_question.IsControl()),
                       ResultLogNumber(m_answer.GetId()),
                       m_answer.GetText(),
                       ResultLogNumber(m_answer.GetCategory()),
                       ResultLogNumber(GetCategory().GetId()),
                       GetCategory().GetTitle(),
                       ResultLogNumber(m_hvCode.GetId()),
                       m_hvCode.GetDoctorText(),
                       m_icd9cmCode.GetCode(),
                       m_icd9cmCode.GetText(),
                       ResultLogNumber(m_medcinCode.GetId()),
                       ResultLogNumber(m_symptomModifier.GetId()),
                       m_symptomModifier.GetText(),
                       ResultLogFlag(m_bScale),
                       ResultLogNumber(m_a4ComplaintCode.GetComplaintId()),
                       m_a4ComplaintCode.GetCode(),
                       ResultLogNumber(m_a4DetailCode.GetDetailId()),
                       m_a4DetailCode.GetDetailText()},
                      "\t");
}

std::string CqResultItem::ToLog2Line(bool bHeader) const
{
    if (bHeader)
        return vexa::Join({"Version", "Sequence", "idQSet", "QSet", "idThreadedQuestion", "idQuestion", "Question",
                           "Control", "idAnswer", "Answer", "Answer Category", "idDocCategory", "DocCategory",
                           "idHVCode", "HVCode", "idSymptomModifier", "SymptomModifier", "Scale"},
                          "\t");
    return vexa::Join(
        {"3", ResultLogNumber(m_nSequence), ResultLogNumber(m_idQSet), "",
         ResultLogNumber(m_question.GetThreadedQuestionId()), ResultLogNumber(m_question.GetQuestionId()),
         ResultLog2QuestionText(m_question.GetText()), ResultLogFlag(m_question.IsControl()),
         ResultLogNumber(m_answer.GetId()), m_answer.GetText(), ResultLogNumber(m_answer.GetCategory()),
         ResultLogNumber(GetCategory().GetId()), GetCategory().GetSettingsKey(), ResultLogNumber(m_hvCode.GetId()),
         m_hvCode.GetDoctorText(), ResultLogNumber(m_symptomModifier.GetId()), m_symptomModifier.GetText(),
         ResultLogFlag(m_bScale)},
        "\t");
}

int CompareResultItemsBySequence(const CqResultItem& a, const CqResultItem& b)
{
    if (a.GetSequence() < b.GetSequence())
        return -1;
    return a.GetSequence() > b.GetSequence() ? 1 : 0;
}

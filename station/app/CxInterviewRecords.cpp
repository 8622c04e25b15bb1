/*
 * Implements the archiving of the interview records and the few accessors that hold logic. Each
 * Serialize first passes a version word through SerializeVersion, then moves its members in one
 * fixed order that the storing and the loading branch must keep alike. Answers keep UTF-16 text
 * and can hand it out with a hot-key mark. A question looks its current answer up among its own
 * answers, property values grow by index on demand, and complaint-lookup items are filled from the
 * engine's fixed-size record fields.
 */
#include "station/app/CxInterviewRecords.h"

#include "platform/CArchive.h"
#include "platform/StringUtil.h"
#include "station/app/CxArchiveHelpers.h"
#include "station/app/CxEngineText.h"
#include "vexa/vexaapi.h"

// The schema number given here for each class matches the version its Serialize passes; only
// CxQuestion is at 2.
IMPLEMENT_SERIAL(CxQSet, CObject, 1)
IMPLEMENT_SERIAL(CxAnswer, CObject, 1)
IMPLEMENT_SERIAL(CxQuestion, CObject, 2)
IMPLEMENT_SERIAL(CxQuestionDone, CObject, 1)
IMPLEMENT_SERIAL(CxQQAProps, CObject, 1)
IMPLEMENT_SERIAL(CxTOCItem, CObject, 1)
IMPLEMENT_SERIAL(CxNLQItem, CObject, 1)
IMPLEMENT_SERIAL(CxScreeningProperty, CObject, 1)

using station::SerializeVersion;

void CxQSet::Serialize(CArchive& ar)
{
    if (SerializeVersion(ar, 1) != 1)
        return;
    if (ar.IsStoring())
        ar << m_id;
    else
        ar >> m_id;
}

void CxAnswer::Set(int32_t id, int32_t hotKeyIndex, const std::u16string& text)
{
    m_id = id;
    m_nHotKey = hotKeyIndex;
    m_strText = text;
}

std::u16string CxAnswer::GetText(bool bMarkHotKey) const
{
    std::u16string text = m_strText;
    // The mark goes in only for an index inside the text: "Yes" with hot key 0 becomes "&Yes",
    // while an index of 3 or -1 leaves "Yes" unmarked.
    if (bMarkHotKey && m_nHotKey >= 0 && static_cast<size_t>(m_nHotKey) < text.size())
        text.insert(static_cast<size_t>(m_nHotKey), 1, u'&');
    return text;
}

void CxAnswer::Serialize(CArchive& ar)
{
    if (SerializeVersion(ar, 1) != 1)
        return;
    if (ar.IsStoring()) {
        // Only the id, the text and the kind are archived, in this order; the hot-key index stays
        // as the object had it.
        ar << m_id << m_strText << m_nKind;
    } else {
        ar >> m_id >> m_strText >> m_nKind;
    }
}

void CxQuestion::Set(int32_t id, const std::u16string& text, const std::vector<CxAnswer>& answers, bool bControl)
{
    m_id = id;
    m_strText = text;
    m_answers = answers;
    m_bControl = bControl;
    // Both ids go back to -1 (not answered), so IsAnswerChanged is false right after Set.
    m_idCurrent = -1;
    m_idOriginal = -1;
}

bool CxQuestion::FindAnswer(int32_t idAnswer, CxAnswer& out) const
{
    // The first answer in list order with the id wins; out is left untouched when none matches.
    for (const CxAnswer& a : m_answers)
        if (a.IsID(idAnswer)) {
            out = a;
            return true;
        }
    return false;
}

std::string CxQuestion::GetAnswerText() const
{
    if (m_idCurrent == -2)
        return "Skip";
    CxAnswer answer;
    // An id that no answer of the list carries gives an empty string.
    if (!FindAnswer(m_idCurrent, answer))
        return {};
    return vexa::Utf16ToUtf8(answer.GetText(false));
}

void CxQuestion::Serialize(CArchive& ar)
{
    const uint32_t nVersion = SerializeVersion(ar, 2);
    // Storing writes all five members without looking at nVersion, so a stored question always has
    // the answer ids.
    if (ar.IsStoring()) {
        ar << m_id << m_strText;
        station::SerializeFlag(ar, m_bControl);
        ar << m_idCurrent << m_idOriginal;
        return;
    }
    if (nVersion != 1 && nVersion != 2)
        return;
    ar >> m_id >> m_strText;
    station::SerializeFlag(ar, m_bControl);
    // A version 1 record has no answer ids, so both keep their previous values, -1 on a new
    // object.
    if (nVersion == 2)
        ar >> m_idCurrent >> m_idOriginal;
}

void CxQuestionDone::SetQuestionText(const std::u16string& s)
{
    // Converted here, so the record holds UTF-8 just as the Utf8 setters store it.
    m_strQuestionText = vexa::Utf16ToUtf8(s);
}

void CxQuestionDone::SetAnswerText(const std::u16string& s)
{
    m_strAnswerText = vexa::Utf16ToUtf8(s);
}

void CxQuestionDone::Serialize(CArchive& ar)
{
    if (SerializeVersion(ar, 1) != 1)
        return;
    if (ar.IsStoring())
        ar << m_strQuestionText;
    else
        ar >> m_strQuestionText;
}

void CxQQAProps::SetValue(int32_t index, const std::string& text)
{
    if (index < 0)
        return;
    // Growing fills the gap with empty strings: index 3 on an empty list gives four values, the
    // first three empty.
    if (static_cast<size_t>(index) >= m_values.size())
        m_values.resize(static_cast<size_t>(index) + 1);
    m_values[static_cast<size_t>(index)] = text;
}

std::string CxQQAProps::GetValue(int32_t index) const
{
    // A negative or past-the-end index reads as empty, the same as a slot that was never set.
    if (index < 0 || static_cast<size_t>(index) >= m_values.size())
        return {};
    return m_values[static_cast<size_t>(index)];
}

void CxQQAProps::Serialize(CArchive& ar)
{
    if (SerializeVersion(ar, 1) != 1)
        return;
    if (ar.IsStoring())
        ar << m_strName;
    else
        ar >> m_strName;
    // The values follow the name in both directions, and only after the version check passed.
    station::SerializeStringArray(ar, m_values);
}

void CxTOCItem::Set(int32_t depth, int32_t idQSet, const std::string& name, const std::string& text2)
{
    m_nDepth = depth;
    m_idQSet = idQSet;
    m_strName = name;
    m_strText2 = text2;
}

void CxTOCItem::Serialize(CArchive& ar)
{
    if (SerializeVersion(ar, 1) != 1)
        return;
    if (ar.IsStoring())
        ar << m_nDepth << m_idQSet << m_strName << m_strText2;
    else
        ar >> m_nDepth >> m_idQSet >> m_strName >> m_strText2;
}

void CxNLQItem::FromInfo(const QNLQItemInfo* pInfo)
{
    // A null record leaves every member as it was.
    if (pInfo == nullptr)
        return;
    m_idQSet = pInfo->idQSet;
    // FieldText stops at the terminator or at the field's end, so a field filled to its last byte
    // still gives all its characters and nothing past it.
    m_strPhrase = station::FieldText(pInfo->szPhrase, sizeof pInfo->szPhrase);
    m_strCorrected = station::FieldText(pInfo->szCorrectedPhrase, sizeof pInfo->szCorrectedPhrase);
    m_strCode = station::FieldText(pInfo->szCode, sizeof pInfo->szCode);
    m_strText = station::FieldText(pInfo->szText, sizeof pInfo->szText);
    // The engine record's lReserved becomes the item's number.
    m_nNumber = pInfo->lReserved;
    m_strQueueKey = station::FieldText(pInfo->szKey, sizeof pInfo->szKey);
}

void CxNLQItem::Serialize(CArchive& ar)
{
    // Only the version word is kept; a record read back is a cleared one.
    SerializeVersion(ar, 1);
}

void CxScreeningProperty::Serialize(CArchive& ar)
{
    if (SerializeVersion(ar, 1) != 1)
        return;
    // Name, value and text, in this order both ways.
    if (ar.IsStoring())
        ar << m_strName << m_strValue << m_strText;
    else
        ar >> m_strName >> m_strValue >> m_strText;
}

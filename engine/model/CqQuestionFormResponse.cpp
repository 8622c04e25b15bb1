/*
 * Keeps the host's response text together with its parsed JSON document and skip flag. Every text
 * change goes through Parse, which rebuilds the document, reads the skip flag and reorders the
 * variables. Copies and loaded archives keep only the text and rebuild everything else by parsing
 * it again.
 */
#include "model/CqQuestionFormResponse.h"

#include <algorithm>

#include "platform/CArchive.h"
#include "services/CqJsonParser.h"
#include "services/CqJsonValue.h"
#include "services/CqUtility.h"
#include "platform/Exceptions.h"

IMPLEMENT_SERIAL(CqQuestionFormResponse, CObject, CqQuestionFormResponse::kVersion)

namespace {

// Null when the root or its "PatientAnswer" object is missing, so callers treat such a response as
// having no variables.
const CqJsonObject* FindVariables(const CqJsonDocument& document)
{
    const CqJsonObject* pRoot = document.GetRoot();
    const CqJsonObject* pAnswer = pRoot != nullptr ? pRoot->GetObject("PatientAnswer") : nullptr;
    return pAnswer != nullptr ? pAnswer->GetObject("Variables") : nullptr;
}

}  // namespace

CqQuestionFormResponse::CqQuestionFormResponse(const std::string& text)
{
    m_strText = text;
    Parse();
}

CqQuestionFormResponse::CqQuestionFormResponse(const CqQuestionFormResponse& other) : CObject()
{
    CopyFrom(other);
}

CqQuestionFormResponse& CqQuestionFormResponse::operator=(const CqQuestionFormResponse& other)
{
    if (this != &other)
        CopyFrom(other);
    return *this;
}

void CqQuestionFormResponse::Reset()
{
    m_strText.clear();
    m_document.Clear();
    m_bSkip = false;
}

void CqQuestionFormResponse::SetText(const std::string& text)
{
    Reset();
    m_strText = text;
    Parse();
}

// Parse leaves m_bSkip unchanged when there is no "PatientAnswer"; SetText clears it first through
// Reset.
void CqQuestionFormResponse::Parse()
{
    m_document.Clear();
    CqJsonParser parser;
    parser.Parse(m_strText, &m_document);
    const CqJsonObject* pRoot = m_document.GetRoot();
    const CqJsonObject* pAnswer = pRoot != nullptr ? pRoot->GetObject("PatientAnswer") : nullptr;
    if (pAnswer != nullptr) {
        const CqJsonValue* pSkip = pAnswer->GetValue("Skip");
        // Skip counts only as a JSON boolean true, so a string "true" or a number gives false.
        m_bSkip = pSkip != nullptr && pSkip->IsBool() && static_cast<const CqJsonBool*>(pSkip)->GetValue();
    }
    SortVariables();
}

// For example, "CVL-Variable-12" gives 12, while "Name" (no dash) or "A-x" (unparsable tail) gives
// 0.
int32_t CqQuestionFormResponse::VariableNumber(const std::string& name)
{
    const size_t nDash = name.rfind('-');
    if (nDash == std::string::npos)
        return 0;
    int32_t n = 0;
    if (CqUtility::StringToLong(n, std::string_view(name).substr(nDash + 1), 0) != CqUtility::NumberOk)
        return 0;
    return n;
}

void CqQuestionFormResponse::SortVariables()
{
    // The cast is needed because FindVariables hands out a const pointer into m_document, which
    // this object owns and may reorder.
    auto* pVariables = const_cast<CqJsonObject*>(FindVariables(m_document));
    if (pVariables == nullptr)
        return;
    std::vector<std::string> keys;
    pVariables->GetKeys(keys);
    // The stable sort keeps the parsed order among equal numbers, so all names numbered 0 stay
    // ahead of "X-1" in their original order.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const std::string& a, const std::string& b) { return VariableNumber(a) < VariableNumber(b); });
    pVariables->ReorderKeys(keys);
}

void CqQuestionFormResponse::CopyFrom(const CqQuestionFormResponse& other)
{
    if (this == &other)
        return;
    m_strText = other.m_strText;
    Parse();
    // The skip flag is taken from the source after Parse, overriding whatever the reparsed text
    // gives.
    m_bSkip = other.m_bSkip;
}

void CqQuestionFormResponse::GetVariableNames(std::vector<std::string>& names) const
{
    names.clear();
    if (const CqJsonObject* pVariables = FindVariables(m_document))
        pVariables->GetKeys(names);
}

const CqJsonValue* CqQuestionFormResponse::GetVariableValue(const std::string& name) const
{
    const CqJsonObject* pVariables = FindVariables(m_document);
    return pVariables != nullptr ? pVariables->GetValue(name) : nullptr;
}

void CqQuestionFormResponse::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // Only the text is stored; on reading, SetText rebuilds the document and skip flag from
        // it.
        ar << kVersion << m_strText;
        return;
    }
    uint32_t nVersion = 0;
    ar >> nVersion;
    if (nVersion != kVersion)
        ar.ThrowArchive(CArchiveException::badSchema);
    std::string text;
    ar >> text;
    SetText(text);
}

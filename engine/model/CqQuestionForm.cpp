/*
 * Turns a question into an interactive form: a JSON document with a Text, a Model listing the
 * variables and a Form describing their layout. The document comes from the question text when
 * that text is already JSON, and is otherwise generated from the answer set. The definition string
 * is parsed into m_document and the question id is stamped into it. SetResponse, Validate,
 * SetVariableLabel and ExpandGrids then edit that document, writing current values, validation
 * messages, labels and groups, and each edit sets m_bTextStale. CopyTo renders the document again
 * only when that flag is set. Answers map back through the response variables, or for generated
 * forms through the recorded answer positions, and the report methods turn responses into display
 * texts.
 */
#include "model/CqQuestionForm.h"

#include <algorithm>

#include "platform/CArchive.h"
#include "model/CqAnswer.h"
#include "model/CqAnswerSet.h"
#include "model/CqAgeRange.h"
#include "model/CqGender.h"
#include "services/CqJsonParser.h"
#include "services/CqJsonText.h"
#include "services/CqJsonValue.h"
#include "model/CqQuestion.h"
#include "services/CqResourceManager.h"
#include "services/CqStatus.h"
#include "model/CqThreadedQuestion.h"
#include "services/CqUtility.h"
#include "platform/Exceptions.h"
#include "platform/StringUtil.h"
#include "vexa/vexaapi.h"
#include "services/CqRecordCheck.h"

IMPLEMENT_SERIAL(CqQuestionForm, CObject, CqQuestionForm::kVersion)
IMPLEMENT_SERIAL(CqQuestionFormPtrArray, CObject, CqQuestionFormPtrArray::kVersion)

namespace {

// SetResponse cuts this many characters off a generated answer value to reach its position number.
constexpr size_t kAnswerPrefixLength = 11;  // "CVL-Answer-"
// Caps the placeholders that ReplaceVariablePlaceholders fills in one text at 1000; any beyond
// that are left as they are.
constexpr int kMaxPlaceholderPasses = 1000;

// The key is added before the value, which pairs them in the parent. The new object is returned so
// the caller can fill it in place.
CqJsonObject* AddObject(CqJsonObject& parent, const std::string& key)
{
    auto* p = new CqJsonObject;
    parent.AddKey(key);
    parent.AddValue(p);
    return p;
}

bool IsStringValue(const CqJsonValue* p)
{
    return p != nullptr && p->IsString();
}

// Absent and non-string values give an empty text, so callers never need to test the kind first.
std::string StringOf(const CqJsonValue* p)
{
    return IsStringValue(p) ? static_cast<const CqJsonString*>(p)->GetValue() : std::string();
}

const CqJsonNumber* NumberOf(const CqJsonObject& o, const std::string& key)
{
    const CqJsonValue* p = o.GetValue(key);
    return p != nullptr && p->IsNumber() ? static_cast<const CqJsonNumber*>(p) : nullptr;
}

// An absent or non-boolean value counts as false, so a variable without "Required" is optional.
bool BoolOf(const CqJsonObject& o, const std::string& key)
{
    const CqJsonValue* p = o.GetValue(key);
    return p != nullptr && p->IsBool() && static_cast<const CqJsonBool*>(p)->GetValue();
}

// The message texts are format strings of the resource files. Each
// conversion takes the next argument as text, so a translated text with
// other conversions can never read past the arguments.
std::string FillMessage(const std::string& format, const std::vector<std::string>& args)
{
    // Example: format "At least %d for %s" with arguments "5" and "Age" gives "At least 5 for
    // Age", and "%%" gives a single "%". A conversion beyond the arguments adds nothing but still
    // uses up a position.
    std::string out;
    size_t nArg = 0;
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%') {
            out += format[i];
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '%') {
            out += '%';
            ++i;
            continue;
        }
        // Length modifiers are skipped, so "%ld" and "%hu" each count as one conversion.
        size_t j = i + 1;
        while (j < format.size() && (format[j] == 'l' || format[j] == 'h'))
            ++j;
        if (j < format.size() && std::string_view("sdiu").find(format[j]) != std::string_view::npos) {
            if (nArg < args.size())
                out += args[nArg];
            ++nArg;
            i = j;
            continue;
        }
        // A "%" followed by anything else, such as "%x", stays in the output, and the following
        // characters are copied as plain text.
        out += format[i];
    }
    return out;
}

std::string NumberText(int32_t n)
{
    return vexa::FormatInt(n);
}

}  // namespace

CqQuestionForm::CqQuestionForm()
{
    Reset();
}

// The definition is parsed as given. The form is not marked generated, so answers are later found
// through the response variables, not through answer positions.
CqQuestionForm::CqQuestionForm(int32_t idQuestion, const std::string& strDefinition)
{
    Reset();
    m_idQuestion = idQuestion;
    m_strDefinition = strDefinition;
    ParseFormText();
    SetQuestionIdInDocument();
    m_bTextStale = true;
}

// The language is set before the null check, so even a form without a question has the language
// its validation messages are looked up in.
CqQuestionForm::CqQuestionForm(const CqThreadedQuestion& entry, const CxLanguage& language,
                               const CqQuestionPtrArray* pQuestions)
{
    Reset();
    m_language = language;
    const CqQuestion* pQuestion = entry.GetQuestion();
    if (pQuestion == nullptr)
        return;
    // For a language other than US English, the question with the same id in pQuestions, when
    // there is one, supplies the text, the references and the control flag.
    if (!language.IsEnUS() && pQuestions != nullptr) {
        if (CqQuestion* pLocal = pQuestions->Lookup(pQuestion->GetId()))
            pQuestion = pLocal;
    }
    m_idQuestion = pQuestion->GetId();
    m_idAgeRange = pQuestion->GetAgeRange() != nullptr ? pQuestion->GetAgeRange()->GetId() : -1;
    m_idGender = pQuestion->GetGender() != nullptr ? pQuestion->GetGender()->GetId() : -1;
    m_bControl = pQuestion->GetControl();
    m_bAlwaysAsk = entry.IsAlwaysAsk() != 0;
    m_idThreadEntry = entry.GetId();
    m_nDetailLevel = entry.GetDetailLevel();
    // A text that is already a form is used unchanged. Any other text gets a single-choice form
    // built from the answer set, and m_bGenerated switches SetResponse, ClearCurrentValues and
    // GetResponseAnswers to answer-position handling.
    if (pQuestion->IsJsonText()) {
        m_strDefinition = pQuestion->GetText();
    } else {
        m_strDefinition = BuildFormFromQuestion(*pQuestion);
        m_bGenerated = true;
    }
    ParseFormText();
    SetQuestionIdInDocument();
    m_bTextStale = true;
}

CqQuestionForm::CqQuestionForm(const CqQuestionForm& other) : CObject()
{
    Reset();
    Copy(other);
}

CqQuestionForm& CqQuestionForm::operator=(const CqQuestionForm& other)
{
    if (this != &other)
        Copy(other);
    return *this;
}

CqQuestionForm::~CqQuestionForm() = default;

// Ids start at -1, the detail level at 10 and the language at US English; the text is marked stale
// so the first CopyTo renders it.
void CqQuestionForm::Reset()
{
    m_bGenerated = false;
    m_idQuestion = -1;
    m_idAgeRange = -1;
    m_idGender = -1;
    m_bControl = false;
    m_bAlwaysAsk = false;
    m_idThreadEntry = -1;
    m_nDetailLevel = 10;
    m_strQuestionText.clear();
    m_strDefinition.clear();
    m_document.Clear();
    m_response.Reset();
    m_mapValidationMessages.RemoveAll();
    m_bTextStale = true;
    m_strRecordText.clear();
    m_answerHistory.clear();
    m_language = CxLanguage::MakeEnUS();
}

// The document is rebuilt by parsing the definition, not copied. What the other form wrote into
// its own document (current values, labels, messages, expanded grids) is therefore not in this
// document. The record text and the stale flag are copied as they stand.
void CqQuestionForm::Copy(const CqQuestionForm& other)
{
    if (this == &other)
        return;
    m_bGenerated = other.m_bGenerated;
    m_idQuestion = other.m_idQuestion;
    m_idAgeRange = other.m_idAgeRange;
    m_idGender = other.m_idGender;
    m_bControl = other.m_bControl;
    m_bAlwaysAsk = other.m_bAlwaysAsk;
    m_idThreadEntry = other.m_idThreadEntry;
    m_nDetailLevel = other.m_nDetailLevel;
    m_strDefinition = other.m_strDefinition;
    ParseFormText();
    SetQuestionIdInDocument();
    m_response = other.m_response;
    m_mapValidationMessages.RemoveAll();
    other.m_mapValidationMessages.ForEach(
        [this](const std::string& k, const std::string& v) { m_mapValidationMessages.SetAt(k, v); });
    m_bTextStale = other.m_bTextStale;
    m_strRecordText = other.m_strRecordText;
    m_answerHistory = other.m_answerHistory;
    m_language = other.m_language;
}

// Parse failures are not checked. The accessors below treat a missing root or key as absent, which
// gives an empty question text here.
void CqQuestionForm::ParseFormText()
{
    m_document.Clear();
    CqJsonParser parser;
    parser.Parse(m_strDefinition, &m_document);
    m_strQuestionText = GetText();
}

// A value of another kind under the key is replaced rather than joined by
// a second "QuestionId", so the text never holds the key twice.
void CqQuestionForm::SetQuestionIdInDocument()
{
    // Without a root there is nothing to stamp.
    CqJsonObject* pRoot = m_document.GetRoot();
    if (pRoot == nullptr)
        return;
    if (CqJsonNumber* pNumber = pRoot->GetNumber("QuestionId")) {
        pNumber->SetValue(m_idQuestion);
        return;
    }
    pRoot->RemoveKey("QuestionId");
    pRoot->AddInt("QuestionId", m_idQuestion);
}

// For a set of two answers, the result holds the Text, a Model with one required string variable
// kGeneratedVariable whose Enum is "CVL-Answer-0" and "CVL-Answer-1", and a Form with one variable
// item and a LabelMap from those values to the answer texts. Without an answer set, only the Text
// and an empty Variables array are produced.
std::string CqQuestionForm::BuildFormFromQuestion(const CqQuestion& question)
{
    CqJsonDocument document;
    CqJsonObject& root = *document.GetRoot();
    root.AddString("Text", question.GetText());
    CqJsonObject* pModel = AddObject(root, "Model");
    CqJsonArray* pVariables = pModel->AddArray("Variables");
    const CqAnswerSet* pSet = question.GetAnswerSet();
    if (pSet == nullptr)
        return document.ToString();
    const int32_t n = pSet->GetAnswerCount();
    auto* pVariable = new CqJsonObject;
    pVariables->Add(pVariable);
    pVariable->AddString("VariableName", kGeneratedVariable);
    pVariable->AddString("Type", "string");
    pVariable->AddBool("Required", true);
    CqJsonArray* pEnum = pVariable->AddArray("Enum");
    // The number after the prefix is the answer's position in the set. SetResponse reads it back,
    // and GetResponseAnswers uses it to fetch the answer.
    for (int32_t i = 0; i < n; ++i)
        pEnum->Add(new CqJsonString(vexa::Format("CVL-Answer-%d", i)));

    CqJsonObject* pForm = AddObject(root, "Form");
    auto* pItem = new CqJsonObject;
    pItem->AddString("Type", "variable");
    pItem->AddString("VariableName", kGeneratedVariable);
    pForm->AddArray("FormLayoutItems")->Add(pItem);
    auto* pLayout = new CqJsonObject;
    pLayout->AddString("VariableName", kGeneratedVariable);
    CqJsonObject* pLabels = AddObject(*pLayout, "LabelMap");
    for (int32_t i = 0; i < n; ++i) {
        const CqAnswer* pAnswer = pSet->GetAnswer(i);
        // A missing answer gets an empty label, so the label keys still line up with the Enum
        // values.
        pLabels->AddString(vexa::Format("CVL-Answer-%d", i), pAnswer != nullptr ? pAnswer->GetText() : std::string());
    }
    pForm->AddArray("VariableLayoutItems")->Add(pLayout);
    return document.ToString();
}

// ---------------------------------------------------------------------------
// The definition

std::string CqQuestionForm::GetText() const
{
    const CqJsonObject* pRoot = m_document.GetRoot();
    return pRoot != nullptr ? StringOf(pRoot->GetValue("Text")) : std::string();
}

// Each step returns null when the level above it is missing, so callers need to test only the
// final pointer; the two layout getters below work the same way.
CqJsonArray* CqQuestionForm::GetVariables() const
{
    const CqJsonObject* pRoot = m_document.GetRoot();
    const CqJsonObject* pModel = pRoot != nullptr ? pRoot->GetObject("Model") : nullptr;
    return pModel != nullptr ? pModel->GetArray("Variables") : nullptr;
}

CqJsonArray* CqQuestionForm::GetFormLayoutItems() const
{
    const CqJsonObject* pRoot = m_document.GetRoot();
    const CqJsonObject* pForm = pRoot != nullptr ? pRoot->GetObject("Form") : nullptr;
    return pForm != nullptr ? pForm->GetArray("FormLayoutItems") : nullptr;
}

CqJsonArray* CqQuestionForm::GetVariableLayoutItems() const
{
    const CqJsonObject* pRoot = m_document.GetRoot();
    const CqJsonObject* pForm = pRoot != nullptr ? pRoot->GetObject("Form") : nullptr;
    return pForm != nullptr ? pForm->GetArray("VariableLayoutItems") : nullptr;
}

// Names match without case, and the first match wins.
CqJsonObject* CqQuestionForm::FindVariable(const std::string& name) const
{
    const CqJsonArray* pVariables = GetVariables();
    for (int32_t i = 0; pVariables != nullptr && i < pVariables->GetCount(); ++i) {
        CqJsonObject* p = pVariables->GetObjectAt(i);
        if (p != nullptr && vexa::EqualsNoCase(StringOf(p->GetValue("VariableName")), name))
            return p;
    }
    return nullptr;
}

// Unlike FindVariable, the name must match exactly, case included.
CqJsonObject* CqQuestionForm::FindVariableLayoutItem(const std::string& name) const
{
    const CqJsonArray* pItems = GetVariableLayoutItems();
    for (int32_t i = 0; pItems != nullptr && i < pItems->GetCount(); ++i) {
        CqJsonObject* p = pItems->GetObjectAt(i);
        if (p != nullptr && IsStringValue(p->GetValue("VariableName")) && StringOf(p->GetValue("VariableName")) == name)
            return p;
    }
    return nullptr;
}

// Only "variable" and "group" items are searched. A group matches when any entry of its
// VariableNames equals the name, case ignored.
CqJsonObject* CqQuestionForm::FindLayoutItemForVariable(const std::string& name) const
{
    const CqJsonArray* pItems = GetFormLayoutItems();
    for (int32_t i = 0; pItems != nullptr && i < pItems->GetCount(); ++i) {
        CqJsonObject* p = pItems->GetObjectAt(i);
        if (p == nullptr)
            continue;
        const std::string type = StringOf(p->GetValue("Type"));
        if (vexa::EqualsNoCase(type, "variable")) {
            if (vexa::EqualsNoCase(StringOf(p->GetValue("VariableName")), name))
                return p;
        } else if (vexa::EqualsNoCase(type, "group")) {
            const CqJsonArray* pNames = p->GetArray("VariableNames");
            for (int32_t k = 0; pNames != nullptr && k < pNames->GetCount(); ++k)
                if (IsStringValue(pNames->GetAt(k)) && vexa::EqualsNoCase(pNames->GetStringAt(k), name))
                    return p;
        }
    }
    return nullptr;
}

// The text stays empty when no layout item covers the variable or the item has no GroupDisplayName
// string.
void CqQuestionForm::GetGroupDisplayName(const std::string& name, std::string& text) const
{
    text.clear();
    if (const CqJsonObject* p = FindLayoutItemForVariable(name))
        text = StringOf(p->GetValue("GroupDisplayName"));
}

// Searches every grid item; the headers come from the first body cell whose trimmed text equals
// the name without case.
void CqQuestionForm::GetGridHeaders(const std::string& name, std::string& rowHeader, std::string& colHeader) const
{
    rowHeader.clear();
    colHeader.clear();
    const CqJsonArray* pItems = GetFormLayoutItems();
    for (int32_t i = 0; pItems != nullptr && i < pItems->GetCount(); ++i) {
        const CqJsonObject* pGrid = pItems->GetObjectAt(i);
        if (pGrid == nullptr || StringOf(pGrid->GetValue("Type")) != "grid")
            continue;
        const CqJsonArray* pBody = pGrid->GetArray("GridBody");
        const CqJsonArray* pRows = pGrid->GetArray("GridRowHeaders");
        const CqJsonArray* pCols = pGrid->GetArray("GridColHeaders");
        for (int32_t r = 0; pBody != nullptr && r < pBody->GetCount(); ++r) {
            const CqJsonArray* pRow = pBody->GetArrayAt(r);
            for (int32_t c = 0; pRow != nullptr && c < pRow->GetCount(); ++c) {
                if (!IsStringValue(pRow->GetAt(c)) || !vexa::EqualsNoCase(vexa::Trim(pRow->GetStringAt(c)), name))
                    continue;
                if (pRows != nullptr && IsStringValue(pRows->GetAt(r)))
                    rowHeader = vexa::Trim(pRows->GetStringAt(r));
                // When row headers exist, the first column header sits above the row header
                // column, so cell c takes column header c + 1. Example: with row headers, cell 0
                // takes GridColHeaders[1].
                const int32_t nCol = c + (pRows != nullptr && pRows->GetCount() > 0 ? 1 : 0);
                if (pCols != nullptr && IsStringValue(pCols->GetAt(nCol)))
                    colHeader = vexa::Trim(pCols->GetStringAt(nCol));
                return;
            }
        }
    }
}

// Only "variable" items that have a layout item contribute. A LabelMap adds all of its values in
// GetKeys order; otherwise a non-empty Label adds one entry.
void CqQuestionForm::GetLabels(std::vector<std::string>& labels) const
{
    labels.clear();
    const CqJsonArray* pItems = GetFormLayoutItems();
    // The labels live in the variable layout items, so without that array there is nothing to
    // collect.
    if (pItems == nullptr || GetVariableLayoutItems() == nullptr)
        return;
    for (int32_t i = 0; i < pItems->GetCount(); ++i) {
        const CqJsonObject* pItem = pItems->GetObjectAt(i);
        if (pItem == nullptr || !vexa::EqualsNoCase(StringOf(pItem->GetValue("Type")), "variable"))
            continue;
        const CqJsonObject* pLayout = FindVariableLayoutItem(StringOf(pItem->GetValue("VariableName")));
        if (pLayout == nullptr)
            continue;
        if (const CqJsonObject* pMap = pLayout->GetObject("LabelMap")) {
            std::vector<std::string> keys;
            pMap->GetKeys(keys);
            for (const std::string& key : keys)
                labels.push_back(StringOf(pMap->GetValue(key)));
        } else {
            const std::string label = StringOf(pLayout->GetValue("Label"));
            if (!label.empty())
                labels.push_back(label);
        }
    }
}

// Types match without case. A bool variable without a name string contributes an empty name.
void CqQuestionForm::GetBoolVariableNames(std::vector<std::string>& names) const
{
    names.clear();
    const CqJsonArray* pVariables = GetVariables();
    for (int32_t i = 0; pVariables != nullptr && i < pVariables->GetCount(); ++i) {
        const CqJsonObject* p = pVariables->GetObjectAt(i);
        if (p != nullptr && vexa::EqualsNoCase(StringOf(p->GetValue("Type")), "bool"))
            names.push_back(StringOf(p->GetValue("VariableName")));
    }
}

// An empty label or an unknown variable leaves both the document and the stale flag as they were.
void CqQuestionForm::SetVariableLabel(const std::string& name, const std::string& label)
{
    if (label.empty())
        return;
    CqJsonObject* pLayout = FindVariableLayoutItem(name);
    if (pLayout == nullptr)
        return;
    CqJsonValue* pLabel = pLayout->GetValue("Label");
    if (IsStringValue(pLabel)) {
        static_cast<CqJsonString*>(pLabel)->SetValue(label);
    } else {
        pLayout->RemoveKey("Label");
        pLayout->AddRawString("Label", label);  // a text of the form itself
    }
    m_bTextStale = true;
}

// Renders the document as it is now, with no caching and without the replacement that CopyTo
// applies.
std::string CqQuestionForm::GetFormText() const
{
    return m_document.ToString();
}

// ---------------------------------------------------------------------------
// Session and reports

void CqQuestionForm::ExpandGrids()
{
    // Each grid item is replaced by group items: one group per body row when the grid has headers,
    // or one group for all rows when it has none. Row headers become GroupDisplayName, and column
    // headers become the labels of the cell variables.
    CqJsonArray* pItems = GetFormLayoutItems();
    if (pItems == nullptr)
        return;
    std::vector<std::pair<std::string, std::string>> labels;
    for (int32_t i = 0; i < pItems->GetCount(); ++i) {
        const CqJsonObject* pGrid = pItems->GetObjectAt(i);
        if (pGrid == nullptr || StringOf(pGrid->GetValue("Type")) != "grid")
            continue;
        m_bTextStale = true;
        const CqJsonArray* pCols = pGrid->GetArray("GridColHeaders");
        const CqJsonArray* pRows = pGrid->GetArray("GridRowHeaders");
        // A grid counts as headerless only when both header arrays are missing, or both are
        // present and empty.
        const bool bNoHeaders =
            (pCols == nullptr && pRows == nullptr) ||
            (pCols != nullptr && pRows != nullptr && pCols->GetCount() == 0 && pRows->GetCount() == 0);
        const bool bRowHeaders = pRows != nullptr && pRows->GetCount() > 0;
        const CqJsonArray* pBody = pGrid->GetArray("GridBody");
        std::vector<CqJsonObject*> groups;
        CqJsonArray* pNames = nullptr;
        for (int32_t r = 0; pBody != nullptr && r < pBody->GetCount(); ++r) {
            // Without headers, every row after the first appends to the first group's
            // VariableNames array.
            if (!bNoHeaders || r == 0) {
                auto* pGroup = new CqJsonObject;
                pGroup->AddString("Type", "group");
                pNames = pGroup->AddArray("VariableNames");
                groups.push_back(pGroup);
            }
            if (pRows != nullptr && IsStringValue(pRows->GetAt(r))) {
                const std::string header = vexa::Trim(pRows->GetStringAt(r));
                if (!header.empty()) {
                    groups.back()->RemoveKey("GroupDisplayName");
                    groups.back()->AddRawString("GroupDisplayName", header);
                }
            }
            const CqJsonArray* pRow = pBody->GetArrayAt(r);
            for (int32_t c = 0; pRow != nullptr && c < pRow->GetCount(); ++c) {
                if (!IsStringValue(pRow->GetAt(c)))
                    continue;
                const std::string cell = vexa::Trim(pRow->GetStringAt(c));
                if (cell.empty())
                    continue;
                pNames->Add(new CqJsonString(cell));
                // Uses the same column shift as GetGridHeaders.
                const int32_t nCol = c + (bRowHeaders ? 1 : 0);
                if (pCols != nullptr && IsStringValue(pCols->GetAt(nCol))) {
                    const std::string title = vexa::Trim(pCols->GetStringAt(nCol));
                    if (!title.empty())
                        labels.emplace_back(cell, title);
                }
            }
        }
        // A grid without body rows produces no group and is removed.
        if (groups.empty())
            pItems->RemoveAt(i);
        else
            pItems->SpliceAt(i, groups);
    }
    // Labels are set once every grid has been expanded, when the item array is no longer being
    // edited. SetVariableLabel looks only in VariableLayoutItems, so a cell variable without a
    // layout item gets no label.
    for (const auto& [name, title] : labels)
        SetVariableLabel(name, title);
}

// pszText points into m_strRecordText, which stays valid until the next rebuild or until the form
// is destroyed. Answers travel inside the form text, so no answer items are handed out.
bool CqQuestionForm::CopyTo(QQuestionInfo* pInfo, CqStatus& status)
{
    if (!CheckRecord(pInfo, VEXA_ERC_QUESTION_INFO_NULL, VEXA_ERC_QUESTION_INFO_SIZE, status))
        return false;
    *pInfo = QQuestionInfo{};
    pInfo->cbSize = static_cast<int32_t>(sizeof(QQuestionInfo));
    pInfo->bControl = m_bControl ? 1 : 0;
    if (m_bTextStale) {
        // Every quote-space-quote sequence becomes two quotes, so a string value of a single space
        // appears empty in the record.
        m_strRecordText = vexa::ReplaceAll(m_document.ToString(), "\" \"", "\"\"");
        m_bTextStale = false;
    }
    pInfo->pszText = m_strRecordText.c_str();
    pInfo->cAnswers = 0;
    pInfo->rgAnswerItems = nullptr;
    return true;
}

// The answer text is expected as {"Variables":[{name: value}]} with exactly one entry; anything
// else leaves both texts empty. A value of "*" stands for any value of the variable, and any other
// value for one specific choice.
void CqQuestionForm::GetAnswerTexts(const CqAnswer& answer, std::string& labelText, std::string& valueText) const
{
    labelText.clear();
    valueText.clear();
    CqJsonDocument document;
    CqJsonParser parser;
    parser.Parse(answer.GetText(), &document);
    const CqJsonArray* pVariables = document.GetRoot() != nullptr ? document.GetRoot()->GetArray("Variables") : nullptr;
    if (pVariables == nullptr || pVariables->GetCount() != 1)
        return;
    const CqJsonObject* pEntry = pVariables->GetObjectAt(0);
    if (pEntry == nullptr || pEntry->GetKeyCount() < 1)
        return;
    std::vector<std::string> keys;
    pEntry->GetKeys(keys);
    // Only the entry's first key is used as the variable name.
    const std::string name = keys[0];
    const std::string answerValue = StringOf(pEntry->GetValue(name));
    const bool bSpecific = answerValue != "*";
    const CqJsonObject* pVariable = FindVariable(name);
    const bool bBoolVariable =
        pVariable != nullptr && vexa::EqualsNoCase(StringOf(pVariable->GetValue("Type")), "bool");

    std::string composed;
    if (const CqJsonObject* pLayout = FindVariableLayoutItem(name)) {
        std::string label;
        // A specific answer is labelled by its LabelMap entry under the answer value; a wildcard
        // uses the variable's Label.
        if (bSpecific) {
            const CqJsonObject* pMap = pLayout->GetObject("LabelMap");
            label = pMap != nullptr ? StringOf(pMap->GetValue(answerValue)) : std::string();
        } else {
            label = StringOf(pLayout->GetValue("Label"));
        }
        label = vexa::Trim(label);
        std::string group;
        GetGroupDisplayName(name, group);
        // Example: group "Pain" with label "Left" gives "Pain: Left" for a specific answer and
        // "Pain - Left" for a wildcard.
        if (!group.empty())
            label = label.empty() ? group : group + (bSpecific ? ": " : " - ") + label;
        std::string rowHeader;
        std::string colHeader;
        GetGridHeaders(name, rowHeader, colHeader);
        // Grid headers come first: row "Head", column "Left" and label "Yes" give "Head - Left:
        // Yes".
        composed = rowHeader;
        if (!colHeader.empty())
            composed += (composed.empty() ? "" : " - ") + colHeader;
        if (!label.empty())
            composed += (composed.empty() ? "" : ": ") + label;
    }

    const CqJsonValue* pValue = GetResponseValue(name);
    bool bBool = false;
    bool bTrue = false;
    std::string value;
    if (pValue != nullptr && pValue->IsBool()) {
        bBool = true;
        bTrue = static_cast<const CqJsonBool*>(pValue)->GetValue();
    } else if (IsStringValue(pValue)) {
        value = FormatDisplayText(StringOf(pValue));
    } else if (pValue != nullptr && pValue->IsNumber()) {
        value = NumberText(static_cast<const CqJsonNumber*>(pValue)->GetValue());
    }
    // A bool variable whose response arrived as the string "true" is shown as "yes".
    if (bBoolVariable && vexa::EqualsNoCase(value, "true"))
        value = "yes";

    // A specific answer reports its composed label as the value. A wildcard reports the label and
    // the entered value, except for boolean responses, which give the label as the value when true
    // and nothing when false.
    if (bSpecific) {
        valueText = composed;
    } else if (!bBool) {
        labelText = composed;
        valueText = value;
    } else if (bTrue) {
        valueText = composed;
    }
}

// Adds one entry per variable in model order, empty when there is no response value, so positions
// line up with the variables.
void CqQuestionForm::GetResponseValueTexts(std::vector<std::string>& texts) const
{
    texts.clear();
    const CqJsonArray* pVariables = GetVariables();
    for (int32_t i = 0; pVariables != nullptr && i < pVariables->GetCount(); ++i) {
        const CqJsonObject* pVariable = pVariables->GetObjectAt(i);
        const CqJsonValue* pValue =
            pVariable != nullptr ? GetResponseValue(StringOf(pVariable->GetValue("VariableName"))) : nullptr;
        std::string text;
        if (pValue != nullptr && pValue->IsBool())
            text = static_cast<const CqJsonBool*>(pValue)->GetValue() ? "yes" : "no";
        else if (IsStringValue(pValue))
            text = FormatDisplayText(StringOf(pValue));
        else if (pValue != nullptr && pValue->IsNumber())
            text = NumberText(static_cast<const CqJsonNumber*>(pValue)->GetValue());
        texts.push_back(text);
    }
}

// Example: "For {2} days" with CVL-Variable-2 answered 5 becomes "For 5 days", with bPlaceholder
// and bValue true and lastValue "5". An unanswered or non-numeric placeholder becomes "(not
// entered)".
void CqQuestionForm::ReplaceVariablePlaceholders(std::string& text, bool& bPlaceholder, bool& bValue,
                                                 std::string& lastValue) const
{
    bPlaceholder = false;
    bValue = false;
    lastValue.clear();
    // The search goes on after each value put in: a typed value holding
    // braces is the patient's text, never a placeholder.
    size_t from = 0;
    for (int nPass = 0; nPass < kMaxPlaceholderPasses; ++nPass) {
        const size_t nOpen = text.find('{', from);
        const size_t nClose = text.find('}', from);
        // A closing brace before the first opening one never changes: the
        // remaining passes would all find the same text.
        if (nOpen == std::string::npos || nClose == std::string::npos || nClose < nOpen)
            break;
        bPlaceholder = true;
        std::string inner = text.substr(nOpen, nClose - nOpen + 1);
        std::erase_if(inner, [](char ch) { return ch == '{' || ch == '}'; });
        std::string result;
        int32_t n = 0;
        if (CqUtility::StringToLong(n, inner, 0) == CqUtility::NumberOk) {
            const CqJsonValue* pValue = GetResponseValue(vexa::Format("CVL-Variable-%d", n));
            if (IsStringValue(pValue))
                result = FormatDisplayText(StringOf(pValue));
            else if (pValue != nullptr && pValue->IsNumber())
                result = NumberText(static_cast<const CqJsonNumber*>(pValue)->GetValue());
        }
        if (!result.empty()) {
            bValue = true;
            lastValue = result;
        }
        const std::string inserted = result.empty() ? std::string("(not entered)") : result;
        text.replace(nOpen, nClose - nOpen + 1, inserted);
        // The next search starts right after the inserted text.
        from = nOpen + inserted.size();
    }
}

// ---------------------------------------------------------------------------
// Responses

void CqQuestionForm::SetResponse(const std::string& text)
{
    // A skip response only replaces the stored response; the document's current values and the
    // answer history stay as they were.
    m_response.SetText(text);
    if (m_response.IsSkip())
        return;
    // Example: "CVL-Answer-3" yields position 3, which moves to the end of m_answerHistory after
    // any earlier 3 is removed. The history therefore lists each position once, with the latest
    // last.
    if (m_bGenerated) {
        const CqJsonValue* pValue = m_response.GetVariableValue(kGeneratedVariable);
        const std::string value = StringOf(pValue);
        if (IsStringValue(pValue) && value.size() >= kAnswerPrefixLength) {
            bool bOk = false;
            const int32_t n = CqJsonString(value.substr(kAnswerPrefixLength)).GetIntValue(&bOk);
            // Answer positions are never negative.
            if (bOk && n >= 0) {
                auto it = std::find(m_answerHistory.begin(), m_answerHistory.end(), static_cast<uint32_t>(n));
                if (it != m_answerHistory.end())
                    m_answerHistory.erase(it);
                m_answerHistory.push_back(static_cast<uint32_t>(n));
            }
        }
    }
    CqJsonArray* pVariables = GetVariables();
    for (int32_t i = 0; pVariables != nullptr && i < pVariables->GetCount(); ++i) {
        CqJsonObject* pVariable = pVariables->GetObjectAt(i);
        if (pVariable == nullptr)
            continue;
        // Each variable's CurrentValue is removed first, so a variable the new response lacks
        // shows no value. Booleans, display-formatted strings and numbers are then written back.
        pVariable->RemoveKey("CurrentValue");
        m_bTextStale = true;
        const CqJsonValue* pValue = m_response.GetVariableValue(StringOf(pVariable->GetValue("VariableName")));
        if (pValue == nullptr)
            continue;
        if (pValue->IsBool())
            pVariable->AddBool("CurrentValue", static_cast<const CqJsonBool*>(pValue)->GetValue());
        else if (pValue->IsString())
            pVariable->AddString("CurrentValue", FormatDisplayText(StringOf(pValue)));
        else if (pValue->IsNumber())
            pVariable->AddInt("CurrentValue", static_cast<const CqJsonNumber*>(pValue)->GetValue());
    }
}

// Every variable is checked without stopping at the first failure, so all messages are collected,
// one per failing variable, before they are written into the document.
bool CqQuestionForm::Validate(CqStatus& status)
{
    status.Reset();
    m_mapValidationMessages.RemoveAll();
    // A skipped question is valid whatever its variables require.
    if (m_response.IsSkip())
        return true;
    bool bValid = true;
    const CqJsonArray* pVariables = GetVariables();
    for (int32_t i = 0; pVariables != nullptr && i < pVariables->GetCount(); ++i) {
        const CqJsonObject* pVariable = pVariables->GetObjectAt(i);
        if (pVariable != nullptr && !ValidateVariable(*pVariable)) {
            status.SetErc(VEXA_ERC_FORM_VALIDATION);
            bValid = false;
        }
    }
    SetValidationMessages();
    return bValid;
}

// Only integer and string variables are checked; every other type passes.
bool CqQuestionForm::ValidateVariable(const CqJsonObject& variable)
{
    const std::string type = StringOf(variable.GetValue("Type"));
    if (vexa::EqualsNoCase(type, "integer"))
        return ValidateInteger(variable);
    if (vexa::EqualsNoCase(type, "string"))
        return ValidateString(variable);
    return true;
}

// Message ids: 1 or 2 for a missing required value, 3 or 4 for a value that is not a number, 5 or
// 6 for one below Minimum, 7 or 8 for one above Maximum. The even id is used when the variable has
// a DisplayName, which then joins the arguments.
bool CqQuestionForm::ValidateInteger(const CqJsonObject& variable)
{
    const std::string name = StringOf(variable.GetValue("VariableName"));
    const bool bRequired = BoolOf(variable, "Required");
    const std::string display = StringOf(variable.GetValue("DisplayName"));
    const bool bDisplay = !display.empty();
    const CqJsonValue* pValue = m_response.GetVariableValue(name);

    int32_t n = 0;
    std::string text;
    const bool bNumber = pValue != nullptr && pValue->GetAsInt(&n, &text);
    if (!bNumber) {
        // An empty, boolean or null value is no value at all.
        if (pValue == nullptr || text.empty()) {
            if (!bRequired)
                return true;
            AddMessage(name, bDisplay ? 2 : 1,
                       bDisplay ? std::vector<std::string>{display} : std::vector<std::string>{});
            return false;
        }
        AddMessage(name, bDisplay ? 4 : 3, bDisplay ? std::vector<std::string>{display} : std::vector<std::string>{});
        return false;
    }
    bool bValid = true;
    int32_t nMessage = 0;
    std::vector<std::string> args;
    if (const CqJsonNumber* pMin = NumberOf(variable, "Minimum"); pMin != nullptr && pMin->GetValue() > n) {
        bValid = false;
        nMessage = bDisplay ? 6 : 5;
        args = {NumberText(pMin->GetValue())};
        if (bDisplay)
            args.push_back(display);
    }
    // When both limits fail, only the Maximum message is kept. Example: Minimum 1, value 0 and
    // DisplayName "Age" give message 6 with the arguments "1" and "Age".
    if (const CqJsonNumber* pMax = NumberOf(variable, "Maximum"); pMax != nullptr && pMax->GetValue() < n) {
        bValid = false;
        nMessage = bDisplay ? 8 : 7;
        args = {NumberText(pMax->GetValue())};
        if (bDisplay)
            args.push_back(display);
    }
    if (!bValid)
        AddMessage(name, nMessage, args);
    return bValid;
}

// Message ids: 1 or 2 for missing required text, 9 or 10 for a missing required choice, 11 or 12
// for a value that is not an allowed choice, 13 or 14 for text longer than MaxLength. The even id
// goes with a DisplayName.
bool CqQuestionForm::ValidateString(const CqJsonObject& variable)
{
    const std::string name = StringOf(variable.GetValue("VariableName"));
    const bool bRequired = BoolOf(variable, "Required");
    const std::string display = StringOf(variable.GetValue("DisplayName"));
    const bool bDisplay = !display.empty();
    const CqJsonArray* pEnum = variable.GetArray("Enum");
    const CqJsonValue* pValue = m_response.GetVariableValue(name);
    // A value that is not a string counts as empty text.
    const std::string text = IsStringValue(pValue) ? FormatDisplayText(StringOf(pValue)) : std::string();
    const std::vector<std::string> displayArgs =
        bDisplay ? std::vector<std::string>{display} : std::vector<std::string>{};

    if (bRequired && (pValue == nullptr || text.empty())) {
        if (pEnum == nullptr)
            AddMessage(name, bDisplay ? 2 : 1, displayArgs);
        else
            AddMessage(name, bDisplay ? 10 : 9, displayArgs);
        return false;
    }
    if (pValue == nullptr)
        return true;
    if (pEnum != nullptr) {
        bool bFound = false;
        // Choices are compared without case against the display-formatted text.
        for (int32_t i = 0; i < pEnum->GetCount() && !bFound; ++i)
            bFound = IsStringValue(pEnum->GetAt(i)) && vexa::EqualsNoCase(pEnum->GetStringAt(i), text);
        if (!bFound) {
            AddMessage(name, bDisplay ? 12 : 11,
                       bDisplay ? std::vector<std::string>{display, text} : std::vector<std::string>{text});
            return false;
        }
    }
    // Length is counted in bytes of the formatted text. Example: MaxLength 3 and "abcd" give
    // message 13 with the argument "3".
    if (const CqJsonNumber* pMax = NumberOf(variable, "MaxLength");
        pMax != nullptr && static_cast<int64_t>(pMax->GetValue()) < static_cast<int64_t>(text.size())) {
        const std::string maxText = NumberText(pMax->GetValue());
        AddMessage(name, bDisplay ? 14 : 13,
                   bDisplay ? std::vector<std::string>{display, maxText} : std::vector<std::string>{maxText});
        return false;
    }
    return true;
}

// A language whose table lacks the text gets the US English one, so an
// invalid field always says why.
void CqQuestionForm::AddMessage(const std::string& name, int32_t nId, const std::vector<std::string>& args)
{
    // A message that comes out empty in both languages adds nothing, so any earlier message for
    // the variable stays. Otherwise SetAt replaces the variable's previous message.
    CqResourceManager::Initialize();
    std::string format = CqResourceManager::GetMessage(m_language, nId);
    if (format.empty())
        format = CqResourceManager::GetMessage(CxLanguage::MakeEnUS(), nId);
    const std::string message = FillMessage(format, args);
    if (!message.empty())
        m_mapValidationMessages.SetAt(name, message);
}

// The ValidationMessages object is reused when present and replaced when the key holds another
// kind of value. It is then emptied and refilled from the map, so the document lists exactly the
// current messages.
void CqQuestionForm::SetValidationMessages()
{
    m_bTextStale = true;
    CqJsonObject* pRoot = m_document.GetRoot();
    if (pRoot == nullptr)
        return;
    CqJsonObject* pMessages = pRoot->GetObject("ValidationMessages");
    if (pMessages == nullptr) {
        pRoot->RemoveKey("ValidationMessages");
        pMessages = AddObject(*pRoot, "ValidationMessages");
    }
    pMessages->RemoveAll();
    m_mapValidationMessages.ForEach(
        [pMessages](const std::string& key, const std::string& value) { pMessages->AddString(key, value); });
}

void CqQuestionForm::ClearCurrentValues()
{
    // Only generated forms drop their current values; other forms keep them.
    if (!m_bGenerated)
        return;
    CqJsonArray* pVariables = GetVariables();
    for (int32_t i = 0; pVariables != nullptr && i < pVariables->GetCount(); ++i) {
        if (CqJsonObject* p = pVariables->GetObjectAt(i)) {
            p->RemoveKey("CurrentValue");
            m_bTextStale = true;
        }
    }
}

int32_t CqQuestionForm::GetLastAnswerIndex() const
{
    // Returns -1 when no answer position has been recorded.
    return m_answerHistory.empty() ? -1 : static_cast<int32_t>(m_answerHistory.back());
}

// A generated form yields at most one answer: the one at the latest recorded position. Otherwise
// each response variable except a false boolean is mapped through the question's answer set, so
// every checked box and every entered value brings its answer.
void CqQuestionForm::GetResponseAnswers(const CqQuestion& question, std::vector<CqAnswer*>& answers) const
{
    answers.clear();
    if (m_response.IsSkip())
        return;
    if (m_bGenerated) {
        const CqAnswerSet* pSet = question.GetAnswerSet();
        CqAnswer* pAnswer = pSet != nullptr ? pSet->GetAnswer(GetLastAnswerIndex()) : nullptr;
        if (pAnswer != nullptr)
            answers.push_back(pAnswer);
        return;
    }
    std::vector<std::string> names;
    m_response.GetVariableNames(names);
    for (const std::string& name : names) {
        const CqJsonValue* pValue = m_response.GetVariableValue(name);
        if (pValue == nullptr || (pValue->IsBool() && !static_cast<const CqJsonBool*>(pValue)->GetValue()))
            continue;
        if (CqAnswer* pAnswer = question.FindAnswerByVariable(name, pValue))
            answers.push_back(pAnswer);
    }
}

// ---------------------------------------------------------------------------
// Statics

bool CqQuestionForm::IsFormText(const std::string& text)
{
    // Applies the same test as CqQuestion::IsJsonText.
    return text.size() >= 2 && text[0] == '{';
}

std::string CqQuestionForm::FormatDisplayText(const std::string& text)
{
    // The model keeps string values escaped: decoded first, so a typed
    // quotation mark stays one and only a typed backslash becomes "/".
    std::string out = vexa::JsonUnescapeText(vexa::Trim(text));
    // Line breaks become single spaces, so an entry of several lines shows on one line.
    vexa::Replace(out, "\r\n", " ");
    vexa::Replace(out, "\n", " ");
    vexa::Replace(out, "\\", "/");
    return out;
}

// Parses the same structure as GetAnswerTexts. Returns empty when the text does not hold exactly
// one variable entry, or the entry has no key.
std::string CqQuestionForm::GetAnswerVariableName(const std::string& answerText)
{
    CqJsonDocument document;
    CqJsonParser parser;
    parser.Parse(answerText, &document);
    const CqJsonArray* pVariables = document.GetRoot() != nullptr ? document.GetRoot()->GetArray("Variables") : nullptr;
    if (pVariables == nullptr || pVariables->GetCount() != 1)
        return std::string();
    const CqJsonObject* pEntry = pVariables->GetObjectAt(0);
    if (pEntry == nullptr)
        return std::string();
    std::vector<std::string> keys;
    pEntry->GetKeys(keys);
    return keys.empty() ? std::string() : keys[0];
}

// ---------------------------------------------------------------------------

void CqQuestionForm::Serialize(CArchive& ar)
{
    // Stores the ids, flags, definition, response, stale flag and messages. The document is
    // rebuilt from the definition on load, and the answer history and language are not part of the
    // stream.
    if (ar.IsStoring()) {
        ar << kVersion << m_idQuestion << m_idAgeRange << m_idGender;
        ar << static_cast<uint8_t>(m_bControl ? 1 : 0) << static_cast<uint8_t>(m_bAlwaysAsk ? 1 : 0);
        ar << m_idThreadEntry << m_nDetailLevel << m_strDefinition;
        m_response.Serialize(ar);
        ar << static_cast<uint8_t>(m_bTextStale ? 1 : 0);
        m_mapValidationMessages.Serialize(ar);
        return;
    }
    uint32_t nVersion = 0;
    ar >> nVersion;
    // Only the exact current version is accepted.
    if (nVersion != kVersion)
        ar.ThrowArchive(CArchiveException::badSchema);
    // Everything is read into locals first, so the form changes only after the whole record has
    // been read.
    int32_t idQuestion = 0, idAgeRange = 0, idGender = 0, idThreadEntry = 0, nDetailLevel = 0;
    uint8_t bControl = 0, bAlwaysAsk = 0, bStale = 0;
    std::string definition;
    CqQuestionFormResponse response;
    CMapStringToString messages;
    ar >> idQuestion >> idAgeRange >> idGender >> bControl >> bAlwaysAsk >> idThreadEntry >> nDetailLevel >> definition;
    response.Serialize(ar);
    ar >> bStale;
    messages.Serialize(ar);

    m_idQuestion = idQuestion;
    m_idAgeRange = idAgeRange;
    m_idGender = idGender;
    m_bControl = bControl != 0;
    m_bAlwaysAsk = bAlwaysAsk != 0;
    m_idThreadEntry = idThreadEntry;
    m_nDetailLevel = nDetailLevel;
    m_strDefinition = definition;
    // The parsed document and the stamped id come from the loaded definition, as in the
    // constructors.
    ParseFormText();
    SetQuestionIdInDocument();
    m_response = response;
    m_bTextStale = bStale != 0;
    m_mapValidationMessages.RemoveAll();
    messages.ForEach([this](const std::string& k, const std::string& v) { m_mapValidationMessages.SetAt(k, v); });
}

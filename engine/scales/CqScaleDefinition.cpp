/*
 * Models a scale's questionnaire as a value tree: a definition holds sections, each section holds
 * questions and nested subsections, and each question holds answer choices. Every level writes its
 * archive form as a version word followed by its fields and element arrays. Each level reads into
 * a temporary that is assigned to the object only once the whole record has been read, so a read
 * that throws leaves the object as it was. The JSON form is built and parsed by the same tree
 * walk, with text trimmed on the way in. Responses given as parallel id and value lists are
 * matched against the questions flattened depth first.
 */
#include "scales/CqScaleDefinition.h"

#include <memory>

#include "platform/ArchiveWords.h"
#include "platform/CArchive.h"
#include "services/CqJsonDocument.h"
#include "services/CqJsonParser.h"
#include "services/CqJsonText.h"
#include "services/CqJsonValue.h"
#include "platform/Exceptions.h"
#include "platform/StringUtil.h"

IMPLEMENT_SERIAL(CqScaleDefinitionAnswerChoice, CObject, CqScaleDefinitionAnswerChoice::kVersion)
IMPLEMENT_SERIAL(CqScaleDefinitionQuestion, CObject, CqScaleDefinitionQuestion::kVersion)
IMPLEMENT_SERIAL(CqScaleDefinitionSection, CObject, CqScaleDefinitionSection::kVersion)
IMPLEMENT_SERIAL(CqScaleDefinition, CObject, CqScaleDefinition::kVersion)
IMPLEMENT_SERIAL(CqScaleDefinitionPtrArray, CObject, CqScaleDefinitionPtrArray::kVersion)

namespace {

// An array held by value: the archive's count, then each element's own form.
template <class T, class F>
void StoreArray(CArchive& ar, const std::vector<T>& arr, F storeOne)
{
    // The count comes first so LoadArray can size the vector before any element is read.
    ar.WriteCount(static_cast<uint32_t>(arr.size()));
    // The cast is needed because Serialize is not const; its storing branch only writes the
    // element out.
    for (const T& e : arr)
        storeOne(const_cast<T&>(e));
}

template <class T, class F>
std::vector<T> LoadArray(CArchive& ar, F loadOne)
{
    // Every element starts with its 4-byte version.
    const uint32_t n = ar.ReadCount();
    // Widened to 64 bits so the product cannot wrap: n = 1,073,741,824 needs 4,294,967,296 bytes,
    // which in 32 bits would be 0. The need is checked before n elements are constructed.
    ar.EnsureAvailable(uint64_t{n} * 4);
    // Each element is default-constructed and then reads itself in place, in stored order.
    std::vector<T> arr(n);
    for (T& e : arr)
        loadOne(e);
    return arr;
}

std::string JsonText(const CqJsonObject* pObj, const std::string& key)
{
    // A null object yields an empty string; otherwise the value is unescaped and then trimmed.
    return pObj != nullptr ? vexa::Trim(vexa::JsonUnescapeText(pObj->GetString(key))) : std::string();
}

CqScaleDefinitionAnswerChoice ReadChoiceJson(const CqJsonObject& obj)
{
    CqScaleDefinitionAnswerChoice choice;
    choice.SetId(JsonText(&obj, "Id"));
    choice.SetText(JsonText(&obj, "Text"));
    choice.SetValue(JsonText(&obj, "Value"));
    return choice;
}

CqScaleDefinitionQuestion ReadQuestionJson(const CqJsonObject& obj)
{
    CqScaleDefinitionQuestion q;
    q.SetId(JsonText(&obj, "Id"));
    q.SetText(JsonText(&obj, "Text"));
    // Only an explicit false makes a response optional.
    const CqJsonValue* pRequired = obj.GetValue("ResponseRequiredForCompleteScore");
    // An absent key, a string or a number all give true; only a JSON false gives false.
    q.SetResponseRequired(pRequired == nullptr || !pRequired->IsBool() ||
                          static_cast<const CqJsonBool*>(pRequired)->GetValue());
    // A missing array means no choices; elements that are not objects are skipped.
    if (const CqJsonArray* pChoices = obj.GetArray("AnswerChoices"))
        for (int32_t i = 0; i < pChoices->GetCount(); ++i)
            if (const CqJsonObject* pChoice = pChoices->GetObjectAt(i))
                q.AddAnswerChoice(ReadChoiceJson(*pChoice));
    return q;
}

// Elements that are not objects are skipped.
CqScaleDefinitionSection ReadSectionJson(const CqJsonObject& obj)
{
    CqScaleDefinitionSection section;
    section.SetHeading(JsonText(&obj, "Heading"));
    if (const CqJsonArray* pQuestions = obj.GetArray("Questions"))
        for (int32_t i = 0; i < pQuestions->GetCount(); ++i)
            if (const CqJsonObject* pQuestion = pQuestions->GetObjectAt(i))
                section.AddQuestion(ReadQuestionJson(*pQuestion));
    // Questions are read before subsections, the same order the archive form keeps.
    if (const CqJsonArray* pSubsections = obj.GetArray("Subsections"))
        for (int32_t i = 0; i < pSubsections->GetCount(); ++i)
            if (const CqJsonObject* pSub = pSubsections->GetObjectAt(i))
                section.AddSubsection(ReadSectionJson(*pSub));
    return section;
}

}  // namespace

// ---- CqScaleDefinitionAnswerChoice ---------------------------------------

CqScaleDefinitionAnswerChoice::CqScaleDefinitionAnswerChoice(const CqScaleDefinitionAnswerChoice& other)
    : CObject(), m_strId(other.m_strId), m_strText(other.m_strText), m_strValue(other.m_strValue)
{
}

CqScaleDefinitionAnswerChoice& CqScaleDefinitionAnswerChoice::operator=(const CqScaleDefinitionAnswerChoice& other)
{
    if (this != &other) {
        m_strId = other.m_strId;
        m_strText = other.m_strText;
        m_strValue = other.m_strValue;
    }
    return *this;
}

void CqScaleDefinitionAnswerChoice::SetId(const std::string& str)
{
    m_strId = vexa::Trim(str);
}
void CqScaleDefinitionAnswerChoice::SetText(const std::string& str)
{
    m_strText = vexa::Trim(str);
}
void CqScaleDefinitionAnswerChoice::SetValue(const std::string& str)
{
    m_strValue = vexa::Trim(str);
}

// Fields are compared exactly, so case matters here even though lookups by id ignore case.
bool CqScaleDefinitionAnswerChoice::operator==(const CqScaleDefinitionAnswerChoice& other) const
{
    return m_strId == other.m_strId && m_strText == other.m_strText && m_strValue == other.m_strValue;
}

void CqScaleDefinitionAnswerChoice::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // Field order is the record layout; the reading branch below must read in the same order.
        ar << kVersion << m_strId << m_strText << m_strValue;
        return;
    }
    vexa::ReadExactVersion(ar, kVersion);
    // Reading into a temporary means an exception from the archive leaves this choice unchanged.
    CqScaleDefinitionAnswerChoice read;
    ar >> read.m_strId >> read.m_strText >> read.m_strValue;
    *this = read;
}

void CqScaleDefinitionAnswerChoice::WriteJson(CqJsonObject& obj) const
{
    // All three keys are written even when empty, unlike the section's optional keys.
    obj.AddString("Id", m_strId);
    obj.AddString("Text", m_strText);
    obj.AddString("Value", m_strValue);
}

// ---- CqScaleDefinitionQuestion -------------------------------------------

CqScaleDefinitionQuestion::CqScaleDefinitionQuestion(const CqScaleDefinitionQuestion& other)
    : CObject(),
      m_strId(other.m_strId),
      m_strText(other.m_strText),
      m_bResponseRequired(other.m_bResponseRequired),
      m_arrAnswerChoices(other.m_arrAnswerChoices)
{
}

CqScaleDefinitionQuestion& CqScaleDefinitionQuestion::operator=(const CqScaleDefinitionQuestion& other)
{
    if (this != &other) {
        m_strId = other.m_strId;
        m_strText = other.m_strText;
        m_bResponseRequired = other.m_bResponseRequired;
        m_arrAnswerChoices = other.m_arrAnswerChoices;
    }
    return *this;
}

void CqScaleDefinitionQuestion::SetId(const std::string& str)
{
    m_strId = vexa::Trim(str);
}
void CqScaleDefinitionQuestion::SetText(const std::string& str)
{
    m_strText = vexa::Trim(str);
}

bool CqScaleDefinitionQuestion::operator==(const CqScaleDefinitionQuestion& other) const
{
    return m_strId == other.m_strId && m_strText == other.m_strText &&
           m_bResponseRequired == other.m_bResponseRequired && m_arrAnswerChoices == other.m_arrAnswerChoices;
}

void CqScaleDefinitionQuestion::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kVersion << m_strId << m_strText << static_cast<uint8_t>(m_bResponseRequired ? 1 : 0);
        StoreArray(ar, m_arrAnswerChoices, [&ar](CqScaleDefinitionAnswerChoice& c) { c.Serialize(ar); });
        return;
    }
    vexa::ReadExactVersion(ar, kVersion);
    CqScaleDefinitionQuestion read;
    uint8_t nRequired = 0;
    ar >> read.m_strId >> read.m_strText >> nRequired;
    // Any nonzero byte reads as true, so a stored 2 comes back as true and is written out again as
    // 1.
    read.m_bResponseRequired = nRequired != 0;
    read.m_arrAnswerChoices =
        LoadArray<CqScaleDefinitionAnswerChoice>(ar, [&ar](CqScaleDefinitionAnswerChoice& c) { c.Serialize(ar); });
    *this = std::move(read);
}

void CqScaleDefinitionQuestion::WriteJson(CqJsonObject& obj) const
{
    obj.AddString("Id", m_strId);
    obj.AddString("Text", m_strText);
    // The flag is always written, since ReadQuestionJson treats a missing key as required and an
    // omitted false would come back true.
    obj.AddBool("ResponseRequiredForCompleteScore", m_bResponseRequired);
    // With no choices the key is left out; the reader takes a missing array as none.
    if (!m_arrAnswerChoices.empty()) {
        CqJsonArray* pArr = obj.AddArray("AnswerChoices");
        for (const CqScaleDefinitionAnswerChoice& c : m_arrAnswerChoices) {
            // The object stays owned by a unique_ptr while it is filled, so it is freed if
            // WriteJson throws before it is handed to the array.
            auto pObj = std::make_unique<CqJsonObject>();
            c.WriteJson(*pObj);
            pArr->Add(pObj.release());
        }
    }
}

// ---- CqScaleDefinitionSection --------------------------------------------

CqScaleDefinitionSection::CqScaleDefinitionSection(const CqScaleDefinitionSection& other)
    : CObject(),
      m_strHeading(other.m_strHeading),
      m_arrQuestions(other.m_arrQuestions),
      m_arrSubsections(other.m_arrSubsections)
{
}

CqScaleDefinitionSection& CqScaleDefinitionSection::operator=(const CqScaleDefinitionSection& other)
{
    if (this != &other) {
        m_strHeading = other.m_strHeading;
        m_arrQuestions = other.m_arrQuestions;
        // The source may be one of our own subsections.
        std::vector<CqScaleDefinitionSection> subs = other.m_arrSubsections;
        // Moving the finished copy in means other, if it lives inside this vector, has been read
        // in full before that storage is freed.
        m_arrSubsections = std::move(subs);
    }
    return *this;
}

void CqScaleDefinitionSection::SetHeading(const std::string& str)
{
    m_strHeading = vexa::Trim(str);
}

bool CqScaleDefinitionSection::operator==(const CqScaleDefinitionSection& other) const
{
    return m_strHeading == other.m_strHeading && m_arrQuestions == other.m_arrQuestions &&
           m_arrSubsections == other.m_arrSubsections;
}

void CqScaleDefinitionSection::Serialize(CArchive& ar)
{
    // The top-level call starts at depth 0; each nested level adds one.
    SerializeAtDepth(ar, 0);
}

void CqScaleDefinitionSection::SerializeAtDepth(CArchive& ar, int depth)
{
    if (ar.IsStoring()) {
        ar << kVersion << m_strHeading;
        StoreArray(ar, m_arrQuestions, [&ar](CqScaleDefinitionQuestion& q) { q.Serialize(ar); });
        // Storing passes the depth down but does not check it; only reading enforces kMaxDepth.
        StoreArray(ar, m_arrSubsections,
                   [&ar, depth](CqScaleDefinitionSection& s) { s.SerializeAtDepth(ar, depth + 1); });
        return;
    }
    // The check comes before anything is read at this level: with kMaxDepth 64, depths 0 to 63
    // read, so at most 64 levels nest, and a section at depth 64 throws genericException.
    if (depth >= kMaxDepth)
        ar.ThrowArchive(CArchiveException::genericException);
    vexa::ReadExactVersion(ar, kVersion);
    CqScaleDefinitionSection read;
    ar >> read.m_strHeading;
    read.m_arrQuestions =
        LoadArray<CqScaleDefinitionQuestion>(ar, [&ar](CqScaleDefinitionQuestion& q) { q.Serialize(ar); });
    // Subsections follow questions, the order the storing branch writes.
    read.m_arrSubsections = LoadArray<CqScaleDefinitionSection>(
        ar, [&ar, depth](CqScaleDefinitionSection& s) { s.SerializeAtDepth(ar, depth + 1); });
    *this = std::move(read);
}

void CqScaleDefinitionSection::WriteJson(CqJsonObject& obj) const
{
    // Heading, questions and subsections are each written only when non-empty.
    if (!m_strHeading.empty())
        obj.AddString("Heading", m_strHeading);
    if (!m_arrQuestions.empty()) {
        CqJsonArray* pArr = obj.AddArray("Questions");
        for (const CqScaleDefinitionQuestion& q : m_arrQuestions) {
            auto pObj = std::make_unique<CqJsonObject>();
            q.WriteJson(*pObj);
            pArr->Add(pObj.release());
        }
    }
    if (!m_arrSubsections.empty()) {
        CqJsonArray* pArr = obj.AddArray("Subsections");
        for (const CqScaleDefinitionSection& s : m_arrSubsections) {
            auto pObj = std::make_unique<CqJsonObject>();
            s.WriteJson(*pObj);
            pArr->Add(pObj.release());
        }
    }
}

void CqScaleDefinitionSection::CollectQuestions(std::vector<CqScaleDefinitionQuestion>& arr) const
{
    for (const CqScaleDefinitionQuestion& q : m_arrQuestions) {
        // Copied field by field so the answer choices are left behind; the list is appended to,
        // not cleared.
        CqScaleDefinitionQuestion copy;
        copy.m_strId = q.m_strId;
        copy.m_strText = q.m_strText;
        copy.m_bResponseRequired = q.m_bResponseRequired;
        arr.push_back(std::move(copy));
    }
    for (const CqScaleDefinitionSection& s : m_arrSubsections)
        s.CollectQuestions(arr);
}

// ---- CqScaleDefinition ---------------------------------------------------

CqScaleDefinition::CqScaleDefinition(const CqScaleDefinition& other)
    : CObject(), m_lId(other.m_lId), m_strInstructions(other.m_strInstructions), m_arrSections(other.m_arrSections)
{
}

CqScaleDefinition& CqScaleDefinition::operator=(const CqScaleDefinition& other)
{
    if (this != &other) {
        m_lId = other.m_lId;
        m_strInstructions = other.m_strInstructions;
        m_arrSections = other.m_arrSections;
    }
    return *this;
}

void CqScaleDefinition::Clear()
{
    // -1 matches the member's default, the value for a definition with no id.
    m_lId = -1;
    m_strInstructions.clear();
    m_arrSections.clear();
}

void CqScaleDefinition::SetInstructions(const std::string& str)
{
    m_strInstructions = vexa::Trim(str);
}

bool CqScaleDefinition::operator==(const CqScaleDefinition& other) const
{
    return m_lId == other.m_lId && m_strInstructions == other.m_strInstructions && m_arrSections == other.m_arrSections;
}

void CqScaleDefinition::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // The id is part of the archive form but not of the JSON form.
        ar << kVersion << m_lId << m_strInstructions;
        StoreArray(ar, m_arrSections, [&ar](CqScaleDefinitionSection& s) { s.Serialize(ar); });
        return;
    }
    vexa::ReadExactVersion(ar, kVersion);
    CqScaleDefinition read;
    ar >> read.m_lId >> read.m_strInstructions;
    read.m_arrSections =
        LoadArray<CqScaleDefinitionSection>(ar, [&ar](CqScaleDefinitionSection& s) { s.Serialize(ar); });
    *this = std::move(read);
}

void CqScaleDefinition::ReadJson(const std::string& strJson)
{
    // Cleared first, so every early return below leaves an empty definition with id -1.
    Clear();
    CqJsonDocument doc;
    CqJsonParser parser;
    try {
        parser.Parse(strJson, &doc);
    } catch (const std::invalid_argument&) {
        return;
    }
    const CqJsonObject* pRoot = doc.GetRoot();
    // A null root also leaves the definition cleared.
    if (pRoot == nullptr)
        return;
    SetInstructions(JsonText(pRoot, "Instructions"));
    if (const CqJsonArray* pSections = pRoot->GetArray("Sections"))
        for (int32_t i = 0; i < pSections->GetCount(); ++i)
            if (const CqJsonObject* pSection = pSections->GetObjectAt(i))
                m_arrSections.push_back(ReadSectionJson(*pSection));
}

void CqScaleDefinition::WriteJson(CqJsonObject* pParent) const
{
    if (pParent == nullptr)
        return;
    auto pDef = std::make_unique<CqJsonObject>();
    // Instructions are written even when empty, sections only when there are some, and the id
    // never.
    pDef->AddString("Instructions", m_strInstructions);
    if (!m_arrSections.empty()) {
        CqJsonArray* pArr = pDef->AddArray("Sections");
        for (const CqScaleDefinitionSection& s : m_arrSections) {
            auto pObj = std::make_unique<CqJsonObject>();
            s.WriteJson(*pObj);
            pArr->Add(pObj.release());
        }
    }
    // The key is added before its value, and the value is released to the parent only after the
    // whole object is built.
    pParent->AddKey("ScaleDefinition");
    pParent->AddValue(pDef.release());
}

void CqScaleDefinition::GetAllQuestions(std::vector<CqScaleDefinitionQuestion>& arr) const
{
    // The output is cleared here, unlike CollectQuestions, which only appends.
    arr.clear();
    for (const CqScaleDefinitionSection& s : m_arrSections)
        s.CollectQuestions(arr);
}

namespace {

// Search is depth first: a section's own questions, then its subsections, then the next section;
// the first id equal ignoring case wins.
const CqScaleDefinitionQuestion* FindQuestion(const std::vector<CqScaleDefinitionSection>& sections,
                                              const std::string& strId)
{
    for (const CqScaleDefinitionSection& s : sections) {
        for (const CqScaleDefinitionQuestion& q : s.GetQuestions())
            if (vexa::EqualsNoCase(q.GetId(), strId))
                return &q;
        if (const CqScaleDefinitionQuestion* p = FindQuestion(s.GetSubsections(), strId))
            return p;
    }
    return nullptr;
}

}  // namespace

void CqScaleDefinition::FindAnswerChoice(const CqScaleDefinitionQuestion& question, const std::string& strValue,
                                         CqScaleDefinitionAnswerChoice& choice) const
{
    // The question is found again by id in this tree because the argument may be a copy from
    // GetAllQuestions, which carries no answer choices.
    const CqScaleDefinitionQuestion* pFound = FindQuestion(m_arrSections, question.GetId());
    if (pFound == nullptr)
        return;
    for (const CqScaleDefinitionAnswerChoice& c : pFound->GetAnswerChoices()) {
        // The response value is compared with each choice's id, not its value field, ignoring
        // case.
        if (vexa::EqualsNoCase(c.GetId(), strValue)) {
            choice = c;
            return;
        }
    }
}

void CqScaleDefinition::MatchResponses(const std::vector<std::string>& arrIds,
                                       const std::vector<std::string>& arrValues,
                                       std::vector<CqScaleDefinitionQuestion>& arrQuestions,
                                       std::vector<CqScaleDefinitionAnswerChoice>& arrChoices, bool* pbComplete) const
{
    // The flag starts true and is only ever cleared below.
    if (pbComplete != nullptr)
        *pbComplete = true;
    // arrQuestions is replaced, but arrChoices is appended to, so the two line up one to one only
    // when arrChoices comes in empty.
    GetAllQuestions(arrQuestions);
    for (const CqScaleDefinitionQuestion& q : arrQuestions) {
        CqScaleDefinitionAnswerChoice choice;
        bool bAnswered = false;
        // The first matching id wins; later duplicates of it are ignored.
        for (size_t i = 0; i < arrIds.size(); ++i) {
            if (vexa::EqualsNoCase(arrIds[i], q.GetId())) {
                // The two lists are parallel; a missing value reads as none.
                FindAnswerChoice(q, i < arrValues.size() ? arrValues[i] : std::string(), choice);
                bAnswered = true;
                break;
            }
        }
        // An id with an unknown value still counts as answered: ids {"Q1"} with values {"x"} and
        // no choice with id "x" leaves the flag true and adds an empty choice.
        if (!bAnswered && q.IsResponseRequired() && pbComplete != nullptr)
            *pbComplete = false;
        arrChoices.push_back(std::move(choice));
    }
}

// ---- CqScaleDefinitionPtrArray -------------------------------------------

bool CqScaleDefinitionPtrArray::Lookup(int32_t id, CqScaleDefinition** ppDefinition) const
{
    // A null out-pointer is refused before any lookup.
    if (ppDefinition == nullptr)
        return false;
    CqScaleDefinition* p = nullptr;
    // The base overload fills a pointer reference; the out-pointer is written only on success.
    if (!Lookup(id, p))
        return false;
    *ppDefinition = p;
    return true;
}

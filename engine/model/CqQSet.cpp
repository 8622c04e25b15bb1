/*
 * Implements the question set: its thread of questions, copying, delegate resolution, the settings
 * read from the description and the export-to list, and archiving. The thread sits in a
 * unique_ptr. It is created non-owning by Clear or Copy, created by AddQuestion when missing, or
 * replaced by a read. Delegate implementations are owned and cloned on copy. The smart-node name
 * and namespace are cached by ParseDescriptionSettings, while scales and the template are parsed
 * from the description on every call.
 */
#include "model/CqQSet.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "platform/CArchive.h"
#include "model/CqAnswer.h"
#include "model/CqAnswerSet.h"
#include "model/CqEncounterAttributes.h"
#include "services/CqJsonDocument.h"
#include "services/CqJsonParser.h"
#include "services/CqJsonValue.h"
#include "model/CqQuestion.h"
#include "services/CqUtility.h"
#include "platform/Exceptions.h"
#include "platform/StringUtil.h"

IMPLEMENT_SERIAL(CqQSet, CObject, CqQSet::kVersion)

namespace {

// Each marker must appear exactly as written, spacing included, since the searches are plain
// substring finds.
constexpr const char* kSmartNodeMarker = "{\"SmartNode\":";
constexpr const char* kSetNamespaceMarker = "{\"SetNamespace\":";
constexpr const char* kActivateScalesMarker = "{\"ActivateScales\":";
constexpr const char* kKelvaraTemplateMarker = "{\"KelvaraTemplate\":";

// The text up to and including its first "}" (all of it when there is none).
std::string CutAfterFirstBrace(const std::string& text)
{
    const size_t nBrace = text.find('}');
    return nBrace == std::string::npos ? text : text.substr(0, nBrace + 1);
}

// Parses into the document; FALSE when the reader refuses the text.
bool ParseSettings(const std::string& text, CqJsonDocument& doc)
{
    // Only std::invalid_argument becomes false; any other exception from the parser reaches the
    // caller. A parse that leaves no root also counts as failure.
    try {
        CqJsonParser parser;
        parser.Parse(text, &doc);
    } catch (const std::invalid_argument&) {
        return false;
    }
    return doc.GetRoot() != nullptr;
}

struct ExportItem {
    std::string key;
    std::string value;
    bool bHasValue = false;
};

// Splits at each '|' and then at an item's first ':', so a value may hold colons.
// "ICD:250|CPT||X:a:b" gives ICD with 250, CPT with no value, and X with a:b, and the empty item
// is skipped.
std::vector<ExportItem> SplitExportTo(const std::string& list)
{
    std::vector<ExportItem> items;
    for (const std::string& item : vexa::Split(list, '|')) {
        if (item.empty())
            continue;
        ExportItem e;
        const size_t nColon = item.find(':');
        if (nColon == std::string::npos) {
            e.key = item;
        } else {
            e.key = item.substr(0, nColon);
            e.value = item.substr(nColon + 1);
            e.bHasValue = true;
        }
        items.push_back(std::move(e));
    }
    return items;
}

}  // namespace

CqQSet::CqQSet()
{
    Clear();
}

CqQSet::CqQSet(const CqQSet& other) : CObject()
{
    // Clear gives the new object its non-owning thread before Copy fills it with the source's
    // entries.
    Clear();
    Copy(other);
}

CqQSet::~CqQSet() = default;

CqQSet& CqQSet::operator=(const CqQSet& other)
{
    if (this != &other)
        Copy(other);
    return *this;
}

void CqQSet::Clear()
{
    m_id = -1;
    m_strName.clear();
    m_strDescription.clear();
    m_bRepeatable = 0;
    m_idCategory = -1;
    m_strDelegateConfig.clear();
    m_strExportTo.clear();
    // Assigning destroys any earlier thread. Clear leaves the reference name, the interview
    // commands and the implementations untouched.
    m_pQuestions = std::make_unique<CqThreadedQuestionPtrArray>();
    m_pQuestions->SetOwnsElements(false);
    m_delegateDeclaration.Clear();
    m_strSmartNodeName.clear();
    m_strNamespace.clear();
}

void CqQSet::Copy(const CqQSet& other)
{
    if (this == &other)
        return;
    m_id = other.m_id;
    m_strName = other.m_strName;
    m_strDescription = other.m_strDescription;
    m_bRepeatable = other.m_bRepeatable;
    m_idCategory = other.m_idCategory;
    m_strDelegateConfig = other.m_strDelegateConfig;
    m_strExportTo = other.m_strExportTo;

    // After a read that stored no thread, the thread is null, so a non-owning one is created here
    // before sharing entries.
    if (!m_pQuestions) {
        m_pQuestions = std::make_unique<CqThreadedQuestionPtrArray>();
        m_pQuestions->SetOwnsElements(false);
    }
    // A source without a thread empties this one by copying from a temporary empty array.
    if (other.m_pQuestions)
        m_pQuestions->CopyPointers(*other.m_pQuestions);
    else
        m_pQuestions->CopyPointers(CqThreadedQuestionPtrArray());

    m_strRefName = other.m_strRefName;
    m_delegateDeclaration = other.m_delegateDeclaration;
    // The old implementations are deleted before the source's are cloned one by one, so each set
    // frees only its own.
    DeleteImplementations();
    for (const auto& p : other.m_delegateImplementations)
        m_delegateImplementations.push_back(std::make_unique<CqQSetDelegateImplementation>(*p));

    m_strSmartNodeName = other.m_strSmartNodeName;
    m_strNamespace = other.m_strNamespace;
    m_strInterviewCommands = other.m_strInterviewCommands;
}

void CqQSet::Set(int32_t id, const std::string& strName, const std::string& strDescription, bool bRepeatable,
                 int32_t idCategory, const std::string& strDelegateConfig, const std::string& strExportTo,
                 const std::string& strInterviewCommands)
{
    m_id = id;
    m_strName = strName;
    m_strDescription = strDescription;
    m_bRepeatable = bRepeatable ? 1 : 0;
    m_idCategory = idCategory;
    m_strDelegateConfig = strDelegateConfig;
    m_strExportTo = strExportTo;
    m_strInterviewCommands = strInterviewCommands;
    m_strRefName.clear();
    m_strSmartNodeName.clear();
    m_strNamespace.clear();
    m_delegateDeclaration.Clear();
    DeleteImplementations();
}

void CqQSet::SetDescription(const std::string& strDescription)
{
    m_strDescription = strDescription;
    ParseDescriptionSettings();
}

void CqQSet::GetQuestions(CqThreadedQuestionPtrArray** ppQuestions) const
{
    if (ppQuestions != nullptr)
        *ppQuestions = m_pQuestions.get();
}

CqQSet::ImplementationList CqQSet::GetDelegateImplementations() const
{
    ImplementationList list;
    list.reserve(m_delegateImplementations.size());
    for (const auto& p : m_delegateImplementations)
        list.push_back(p.get());
    return list;
}

void CqQSet::AddDelegateImplementation(CqQSetDelegateImplementation* pImplementation)
{
    if (pImplementation != nullptr)
        m_delegateImplementations.emplace_back(pImplementation);
}

void CqQSet::DeleteImplementations()
{
    m_delegateImplementations.clear();
}

void CqQSet::AddQuestion(CqThreadedQuestion* pEntry)
{
    // A thread created here keeps the array's default owns flag, unlike the non-owning one from
    // Clear and Copy.
    if (!m_pQuestions)
        m_pQuestions = std::make_unique<CqThreadedQuestionPtrArray>();
    m_pQuestions->Add(pEntry);
}

void CqQSet::DeleteQuestions()
{
    if (m_pQuestions)
        m_pQuestions->DeleteAll();
}

void CqQSet::RemapQuestions(const CMap<void*, void*, void*, void*>& mapPointers)
{
    if (!m_pQuestions)
        return;
    // Walking backwards means RemoveAt shifts only entries already handled; walking forwards would
    // skip the entry after each removal.
    for (int32_t i = m_pQuestions->GetSize() - 1; i >= 0; --i) {
        void* pMapped = nullptr;
        if (mapPointers.Lookup(m_pQuestions->GetAt(i), pMapped))
            m_pQuestions->SetAt(i, static_cast<CqThreadedQuestion*>(pMapped));
        else
            m_pQuestions->RemoveAt(i);
    }
}

CqQSetDelegateImplementation* CqQSet::FindDelegateMatch(const ImplementationList& list, bool bForms,
                                                        const std::string& strNamespace, const std::string& strCulture)
{
    // The first match in list order wins, so the order in which implementations were added decides
    // ties.
    for (CqQSetDelegateImplementation* p : list)
        if (p != nullptr && p->Matches(bForms, strNamespace, strCulture))
            return p;
    return nullptr;
}

CqQSetDelegateImplementation* CqQSet::FindDelegateForEncounter(const CqEncounterAttributes& settings) const
{
    // No null check is needed: AddDelegateImplementation ignores null and Copy stores only fresh
    // clones.
    for (const auto& p : m_delegateImplementations)
        if (p->MatchesEncounter(settings))
            return p.get();
    return nullptr;
}

int32_t CqQSet::ResolveDelegate(const CqEncounterAttributes& settings, int32_t idDefault) const
{
    if (m_delegateImplementations.empty())
        return idDefault;
    const bool bForms = settings.GetClientSupportsFormQuestions();
    const std::string strNamespace = settings.GetNamespace().GetJoined();
    const std::string strCulture = settings.GetCulture();

    ImplementationList list = GetDelegateImplementations();
    // The filters drop form implementations when the client cannot show forms. They also drop
    // implementations bound to another namespace, and those for another culture unless marked as
    // the default culture.
    if (!bForms)
        std::erase_if(list, [](const CqQSetDelegateImplementation* p) { return p->GetForms(); });
    std::erase_if(list, [&strNamespace](const CqQSetDelegateImplementation* p) {
        return !p->HasNoNamespace() && !p->MatchesNamespace(strNamespace);
    });
    std::erase_if(list, [&strCulture](const CqQSetDelegateImplementation* p) {
        return !p->MatchesCulture(strCulture) && !p->IsDefaultCulture();
    });

    struct Try {
        bool bForms;
        const std::string* pNamespace;
        const std::string* pCulture;
    };
    static const std::string empty;
    // Most specific first; a client that shows forms falls back to an
    // implementation without forms only where it has no namespace.
    std::vector<Try> tries = {
        {bForms, &strNamespace, &strCulture},
        {bForms, &strNamespace, &empty},
        {bForms, &empty, &strCulture},
        {bForms, &empty, &empty},
    };
    if (bForms) {
        tries.push_back({false, &empty, &strCulture});
        tries.push_back({false, &empty, &empty});
    }
    // A client with forms, namespace A.B and culture en-US runs six tries: (forms, A.B, en-US),
    // (forms, A.B, empty), (forms, empty, en-US), (forms, empty, empty), (no forms, empty, en-US),
    // (no forms, empty, empty). A client without forms runs only the first four. The first
    // implementation found gives its question-set id.
    for (const Try& t : tries) {
        if (list.empty())
            break;
        if (CqQSetDelegateImplementation* p = FindDelegateMatch(list, t.bForms, *t.pNamespace, *t.pCulture))
            return p->GetQSetId();
    }
    return idDefault;
}

void CqQSet::ParseDescriptionSettings()
{
    const size_t nSmartNode = m_strDescription.find(kSmartNodeMarker);
    const size_t nNamespace = m_strDescription.find(kSetNamespaceMarker);
    // Either marker starts a parse. The cut begins at the SmartNode marker when there is one,
    // otherwise at the start of the description, and ends at the first '}' after that.
    if (nSmartNode == std::string::npos && nNamespace == std::string::npos)
        return;
    const std::string text =
        CutAfterFirstBrace(nSmartNode != std::string::npos ? m_strDescription.substr(nSmartNode) : m_strDescription);
    CqJsonDocument doc;
    // When the parser refuses the text, both cached values stay as they were; each is replaced
    // only when its object is present.
    if (!ParseSettings(text, doc))
        return;
    const CqJsonObject* pRoot = doc.GetRoot();
    if (const CqJsonObject* pSmartNode = pRoot->GetObject("SmartNode"))
        m_strSmartNodeName = pSmartNode->GetString("Name");
    if (const CqJsonObject* pNamespace = pRoot->GetObject("SetNamespace"))
        m_strNamespace = pNamespace->GetString("Namespace");
}

void CqQSet::GetActivateScales(std::vector<std::string>& scales) const
{
    // The output is emptied first, so a missing marker or unparsable text yields no scales.
    scales.clear();
    const size_t nMarker = m_strDescription.find(kActivateScalesMarker);
    if (nMarker == std::string::npos)
        return;
    CqJsonDocument doc;
    if (!ParseSettings(CutAfterFirstBrace(m_strDescription.substr(nMarker)), doc))
        return;
    doc.GetRoot()->GetStringArray("ActivateScales", scales);
}

std::string CqQSet::GetKelvaraTemplate() const
{
    if (m_strDescription.find(kKelvaraTemplateMarker) == std::string::npos)
        return {};
    CqUtility::StringArray pieces;
    // The whole description is split on ':' and the second piece is taken, not the text after the
    // marker. {"KelvaraTemplate":"Knee"} gives "Knee"}, which becomes Knee once quotes and braces
    // are stripped.
    CqUtility::Tokenize(m_strDescription, ":", pieces);
    if (pieces.size() < 2)
        return {};
    std::string name = pieces[1];
    std::erase_if(name, [](char ch) { return ch == '"' || ch == '}'; });
    return name;
}

void CqQSet::GetExportToKeys(std::vector<std::string>& keys) const
{
    keys.clear();
    // Items without a key, such as ":5", are left out.
    for (const ExportItem& item : SplitExportTo(m_strExportTo))
        if (!item.key.empty())
            keys.push_back(item.key);
}

std::string CqQSet::GetExportToValue(const std::string& strKey, bool bDefaultToId) const
{
    std::string value;
    for (const ExportItem& item : SplitExportTo(m_strExportTo)) {
        // Only an item with a ':' counts: "CPT" has no value, while "CPT:" has an empty one.
        if (item.bHasValue && item.key == strKey) {
            value = item.value;
            break;
        }
    }
    // An empty value, whether missing or stored empty, falls back when asked to the id padded to
    // five digits; id 42 gives 00042.
    if (value.empty() && bDefaultToId)
        value = vexa::Format("%05d", m_id);
    return value;
}

bool CqQSet::HasExportToKey(const std::string& strKey) const
{
    for (const ExportItem& item : SplitExportTo(m_strExportTo))
        if (item.key == strKey)
            return true;
    return false;
}

int32_t CqQSet::FindQuestionIndex(int32_t idQuestion) const
{
    return m_pQuestions ? m_pQuestions->FindQuestion(idQuestion) : -1;
}

int32_t CqQSet::GetAnswerIndex(int32_t idQuestion, int32_t idAnswer) const
{
    if (!m_pQuestions)
        return -1;
    for (const CqThreadedQuestion* pEntry : *m_pQuestions) {
        // Entries without a question, or for another question, are passed over. A question held by
        // several entries is searched in each until one answer set holds the answer.
        if (pEntry == nullptr || pEntry->GetQuestion() == nullptr || pEntry->GetQuestionId() != idQuestion)
            continue;
        const CqAnswerSet* pAnswerSet = pEntry->GetQuestion()->GetAnswerSet();
        if (pAnswerSet == nullptr)
            continue;
        const int32_t n = pAnswerSet->GetAnswers().GetSize();
        for (int32_t i = 0; i < n; ++i) {
            const CqAnswer* pAnswer = pAnswerSet->GetAnswer(i);
            if (pAnswer != nullptr && pAnswer->GetId() == idAnswer)
                return i;
        }
    }
    return -1;
}

void CqQSet::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // A 32-bit zero fills the reserved slot. The reference name, smart-node name, namespace,
        // declaration and implementations are not written; the two names are rebuilt from the
        // description on read.
        ar << kVersion << m_id << m_strName << m_strDescription << m_bRepeatable << m_idCategory << m_strExportTo
           << static_cast<uint32_t>(0);
        ar.WriteObject(m_pQuestions.get());
        ar << m_strDelegateConfig << m_strInterviewCommands;
        return;
    }
    uint32_t nVersion = 0;
    ar >> nVersion;
    // Versions 1 and 2 are refused, as is anything above 5.
    if (nVersion < 3 || nVersion > 5)
        ar.ThrowArchive(CArchiveException::badSchema);

    int32_t id = -1;
    std::string strName;
    std::string strDescription;
    int32_t bRepeatable = 0;
    int32_t idCategory = -1;
    std::string strExportTo;
    uint32_t nReserved = 0;
    // Everything is read into locals and assigned only once the whole record is read; the reserved
    // value is ignored.
    ar >> id >> strName >> strDescription >> bRepeatable >> idCategory >> strExportTo >> nReserved;

    CqThreadedQuestionPtrArray* pRead = nullptr;
    ar >> pRead;
    // The set deletes its thread; one that another set already holds would
    // be deleted twice.
    if (pRead != nullptr && ar.LastReadWasBackReference())
        ar.ThrowArchive(CArchiveException::badIndex);
    // From here the thread is owned, so it is freed if a later read throws.
    std::unique_ptr<CqThreadedQuestionPtrArray> pQuestions(pRead);

    // Fields that a version 3 or 4 file lacks start from the current values and so are kept.
    std::string strDelegateConfig = m_strDelegateConfig;
    std::string strInterviewCommands = m_strInterviewCommands;
    if (nVersion >= 4)
        ar >> strDelegateConfig;
    if (nVersion >= 5)
        ar >> strInterviewCommands;

    m_id = id;
    m_strName = std::move(strName);
    m_strDescription = std::move(strDescription);
    m_bRepeatable = bRepeatable;
    m_idCategory = idCategory;
    m_strExportTo = std::move(strExportTo);
    m_pQuestions = std::move(pQuestions);
    m_strDelegateConfig = std::move(strDelegateConfig);
    m_strInterviewCommands = std::move(strInterviewCommands);
    // Refreshes the smart-node name and namespace from the new description; without a marker they
    // keep their earlier values.
    ParseDescriptionSettings();
}

/*
 * Reads one questionnaire file, in JSON, into this object's own data file: qsets, groups,
 * questions, answers, codes and NLQ terms. Load reads the file. LoadText cleans and checks the
 * text, then walks the root through ReadGroups, ReadQSets and ReadNLQTerms in that order. Age
 * ranges, genders, HV codes and PED codes are looked up in a set order: first this file's own maps
 * or collections, then a copy of a matching engine object, and only then a new object with an id
 * from NextId. Each object made here goes into a per-file map and into a collection of m_dataFile,
 * so repeats in the file reuse it.
 */
#include "kbfiles/CqQuestionnaireFile.h"

#include <exception>

#include "kbfiles/CqLibraryDataFile.h"
#include "kbfiles/CqLibraryFolder.h"
#include "kbfiles/CqQuestionnaireFileManager.h"
#include "model/CqAgeRange.h"
#include "model/CqAnswer.h"
#include "model/CqAnswerSet.h"
#include "model/CqGender.h"
#include "model/CqKnowledgeMaps.h"
#include "model/CqQQADetail.h"
#include "model/CqQSet.h"
#include "model/CqQSetCategory.h"
#include "model/CqQSetGroup.h"
#include "model/CqQSetPtrArray.h"
#include "model/CqQuestion.h"
#include "model/CqSymptomModifier.h"
#include "model/CqThreadedQuestion.h"
#include "model/CqThreadedQuestionPtrArray.h"
#include "platform/StringUtil.h"
#include "services/CqJsonDocument.h"
#include "services/CqJsonParser.h"
#include "services/CqJsonSyntax.h"
#include "services/CqJsonValue.h"
#include "services/CqStatus.h"
#include "terminology/CqHVCode.h"
#include "terminology/CqNLQItem.h"
#include "terminology/CqOID.h"
#include "terminology/CqPEDCode.h"
#include "terminology/CqPEDCodeNames.h"
#include "terminology/CqPEDCodeProperty.h"
#include "vexa/vexaapi.h"

namespace {

// Inclusive bounds of the specialty ids that every NLQ term is switched on for: 219 ids in all.
constexpr int32_t kQf1FirstSpecialty = 2;
constexpr int32_t kQf1LastSpecialty = 220;

// The objects of an array member of the record, non-objects skipped.
std::vector<const CqJsonObject*> Qf1Objects(const CqJsonObject& record, const char* pszKey)
{
    // When GetArray yields null, the list stays empty and callers loop over nothing.
    std::vector<const CqJsonObject*> objects;
    if (const CqJsonArray* pArray = record.GetArray(pszKey))
        for (int32_t i = 0; i < pArray->GetCount(); ++i)
            if (const CqJsonObject* p = pArray->GetObjectAt(i))
                objects.push_back(p);
    return objects;
}

std::vector<std::string> Qf1Strings(const CqJsonObject& record, const char* pszKey)
{
    std::vector<std::string> strings;
    // Elements that are not strings are skipped, so ["a", 3, "b"] yields a and b.
    if (const CqJsonArray* pArray = record.GetArray(pszKey))
        for (int32_t i = 0; i < pArray->GetCount(); ++i)
            if (const CqJsonValue* p = pArray->GetAt(i); p != nullptr && p->IsString())
                strings.push_back(pArray->GetStringAt(i));
    return strings;
}

// The reader makes something of any text; a file that is meant as an
// object (its first non-blank character is "{") must be one, or it is
// refused rather than merged half-read. Control characters, which may stand
// raw inside the file's strings, do not count against it. An empty file or
// another top value reads as nothing.
bool Qf1IsReadable(const std::string& text)
{
    const size_t nFirst = text.find_first_not_of(" \t\r\n");
    if (nFirst == std::string::npos || text[nFirst] != '{')
        return true;
    // The check runs on a copy, so the parser later still sees the raw control characters inside
    // strings.
    std::string probe = text;
    // Every byte below 0x20 becomes a space, for example a raw tab inside a string. Bytes from
    // 0x80 up are kept, because the cast to unsigned char keeps them above 0x20.
    for (char& ch : probe)
        if (static_cast<unsigned char>(ch) < 0x20)
            ch = ' ';
    return CqJsonIsWellFormedObject(probe);
}

}  // namespace

CqQuestionnaireFile::CqQuestionnaireFile(CqQuestionnaireFileManager* pManager) : m_pManager(pManager)
{
    // The collections must exist before anything is added below. The None HV code is copied from
    // the engine when the engine has one under the placeholder id; otherwise it is made with the
    // text None. Either way m_pNoneHVCode is set, so HVCodeFor always has an object to return for
    // an empty doctor text.
    CqLibraryDataFile::CreateCollections(m_dataFile);
    const CqDataFile* pEngine = EngineData();
    CqHVCode* pNone = nullptr;
    if (pEngine != nullptr)
        if (CqHVCodePtrArray* pCodes = pEngine->GetHVCodes(CqLibraryDataFile::Language())) {
            CqHVCode* pFound = nullptr;
            if (pCodes->Lookup(CqHVCode::GetPlaceholderId(), pFound) && pFound != nullptr)
                pNone = new CqHVCode(*pFound);
        }
    if (pNone == nullptr) {
        pNone = new CqHVCode;
        pNone->Set(CqHVCode::GetPlaceholderId(), "None", "", "");
    }
    m_pNoneHVCode = pNone;
    m_dataFile.GetHVCodes(CqLibraryDataFile::Language())->Add(pNone);
    // Every engine PED code name is copied and indexed by name. PEDNameFor then reuses these
    // copies instead of making new names with fresh ids.
    if (pEngine != nullptr)
        if (const CqPEDCodeNamePtrArray* pNames = pEngine->GetPEDCodeNames())
            for (const CqPEDCodeName* p : pNames->GetData()) {
                if (p == nullptr)
                    continue;
                auto* pCopy = new CqPEDCodeName(*p);
                m_dataFile.GetPEDCodeNames()->Add(pCopy);
                m_mapPEDCodeNames[pCopy->GetName()] = pCopy;
            }
}

CqQuestionnaireFile::~CqQuestionnaireFile() = default;

const CqDataFile* CqQuestionnaireFile::EngineData() const
{
    return m_pManager != nullptr ? m_pManager->GetDataFile() : nullptr;
}

int32_t CqQuestionnaireFile::NextId()
{
    // Ids come from the manager's counter, so the files of one run do not collide. Without a
    // manager, a per-object counter is used.
    return m_pManager != nullptr ? m_pManager->GetNextId() : m_lLocalNextId++;
}

int32_t CqQuestionnaireFile::QCategoryIdByName(const std::string& strName) const
{
    // Without a manager, every category name maps to kDefaultQCategoryId.
    return m_pManager != nullptr ? m_pManager->GetQCategoryIdByName(strName)
                                 : CqQuestionnaireFileManager::kDefaultQCategoryId;
}

std::string CqQuestionnaireFile::Unquote(const std::string& text)
{
    return vexa::ReplaceAll(vexa::ReplaceAll(text, "\\\"", "\""), "\\\\\"", "\\\"");
}

std::string CqQuestionnaireFile::Unbackslash(const std::string& text)
{
    return vexa::ReplaceAll(text, "\\\\", "\\");
}

int32_t CqQuestionnaireFile::AnswerCategoryFromName(const std::string& strName)
{
    // A case-insensitive match gives the name's position plus one: Positive gives 1, DontKnow
    // gives 4 and NegativeReported gives 7. An unknown or empty name falls back to catPositive.
    static const char* const kNames[] = {"Positive",      "NegativeDenied", "Sometimes",       "DontKnow",
                                         "NotApplicable", "Skipped",        "NegativeReported"};
    for (int32_t i = 0; i < 7; ++i)
        if (vexa::EqualsNoCase(strName, kNames[i]))
            return i + 1;
    return CqAnswer::catPositive;
}

bool CqQuestionnaireFile::Load(const std::string& path, CqStatus& status)
{
    status.Reset();
    m_strFileName = path;
    std::string text;
    // A file that cannot be read, or is larger than kMaxFileBytes, fails with the open error
    // before any parsing.
    if (!CqLibraryFolder::ReadFile(path, text)) {
        status.SetErc(VEXA_ERC_QUESTIONNAIRE_OPEN);
        return false;
    }
    return LoadText(std::move(text), path, status);
}

bool CqQuestionnaireFile::LoadText(std::string text, const std::string& strName, CqStatus& status)
{
    status.Reset();
    m_strFileName = strName;
    // Everything from the first NUL byte on is dropped, so a file padded with zero bytes is read
    // as its text alone.
    if (const size_t nNul = text.find('\0'); nNul != std::string::npos)
        text.resize(nNul);
    // CR-LF is removed rather than turned into a space, so a line break inside a string joins the
    // two lines directly.
    vexa::Replace(text, "\r\n", "");
    // The file is built into this object's own data file; whatever fails
    // while it builds leaves the knowledge base untouched, as the manager
    // merges only files that loaded.
    if (!Qf1IsReadable(text)) {
        status.SetErc(VEXA_ERC_QUESTIONNAIRE_PARSE);
        status.SetText("Unable to load questionnaire file. Filename=" + strName);
        return false;
    }
    // Any std::exception raised while parsing or building gives the same parse error as a
    // malformed object. Objects already built stay only in this file's own collections.
    try {
        CqJsonDocument doc;
        CqJsonParser parser;
        parser.Parse(text, &doc);
        // A document without a root object loads as an empty file and still returns true.
        if (const CqJsonObject* pRoot = doc.GetRoot()) {
            // Groups are read before qsets, and both take ids from NextId. ReadNLQTerms runs last
            // because it looks up qsets that must already be present.
            ReadGroups(*pRoot);
            ReadQSets(*pRoot);
            ReadNLQTerms(*pRoot);
        }
    } catch (const std::exception&) {
        status.SetErc(VEXA_ERC_QUESTIONNAIRE_PARSE);
        status.SetText("Unable to load questionnaire file. Filename=" + strName);
        return false;
    }
    return true;
}

void CqQuestionnaireFile::ReadQSetFields(const CqJsonObject& record, CqQSet& qset)
{
    // The name and the reference name both hold the display name. ReadNLQTerms finds qsets by the
    // reference name.
    const std::string strName = record.GetString("DisplayName");
    qset.SetName(strName);
    qset.SetCategoryId(QCategoryIdByName(Unbackslash(record.GetString("QsetCategory"))));
    qset.SetRefName(strName);
    qset.SetDescription(Unquote(record.GetString("Description")));
    qset.SetExportTo(record.GetString("ExportTo"));
    qset.SetRepeatable(record.GetBool("IsRepeatable"));
    qset.SetDelegateConfig(Unquote(record.GetString("DelegateConfig")));
    qset.SetInterviewCommands(Unquote(record.GetString("InterviewCommands")));
}

void CqQuestionnaireFile::ReadGroups(const CqJsonObject& root)
{
    // Each group is also stored as a qset that carries the group's id and the record's qset
    // fields, so one id names both objects. The group keeps only its members' display names.
    for (const CqJsonObject* pRecord : Qf1Objects(root, "QsetGroups")) {
        auto* pGroup = new CqQSetGroup;
        pGroup->SetId(NextId());
        pGroup->SetName(pRecord->GetString("DisplayName"));
        std::vector<std::string> members;
        for (const CqJsonObject* pMember : Qf1Objects(*pRecord, "ContainsQsets"))
            members.push_back(pMember->GetString("DisplayName"));
        pGroup->SetMemberNames(members);
        m_dataFile.GetQSetGroups()->Add(pGroup);
        auto* pQSet = new CqQSet;
        pQSet->SetId(pGroup->GetId());
        ReadQSetFields(*pRecord, *pQSet);
        m_dataFile.GetQSets()->Add(pQSet);
    }
}

void CqQuestionnaireFile::ReadQSets(const CqJsonObject& root)
{
    for (const CqJsonObject* pRecord : Qf1Objects(root, "Qsets")) {
        // The qset is held in a unique_ptr until it is added, so an exception from ReadQuestion
        // frees the half-built qset.
        auto pQSet = std::make_unique<CqQSet>();
        pQSet->SetId(NextId());
        ReadQSetFields(*pRecord, *pQSet);
        for (const CqJsonObject* pQuestion : Qf1Objects(*pRecord, "Questions"))
            ReadQuestion(*pQuestion, *pQSet);
        m_dataFile.GetQSets()->Add(pQSet.release());
    }
}

CqAgeRange* CqQuestionnaireFile::AgeRangeFor(const std::string& strName)
{
    // The cache uses the exact name, while the engine search ignores case. Adult and adult
    // therefore make two entries, each of which may copy the same engine range.
    if (auto it = m_mapAgeRanges.find(strName); it != m_mapAgeRanges.end())
        return it->second;
    CqAgeRange* pRange = nullptr;
    if (const CqDataFile* pEngine = EngineData())
        if (const CqAgeRangePtrArray* pRanges = pEngine->GetAgeRanges())
            for (const CqAgeRange* p : *pRanges)
                if (p != nullptr && vexa::EqualsNoCase(p->GetDescription(), strName)) {
                    pRange = new CqAgeRange(*p);
                    break;
                }
    if (pRange == nullptr) {
        pRange = new CqAgeRange;
        // For a name the engine does not know, a new range is made with a fresh id, bounds 0 and
        // 99999, and the name.
        pRange->Set(NextId(), 0, 99999, strName);
    }
    m_dataFile.GetAgeRanges()->Add(pRange);
    m_mapAgeRanges[strName] = pRange;
    return pRange;
}

CqAnswerSet* CqQuestionnaireFile::AnswerSetFor(const CqJsonObject& record)
{
    const std::string strName = record.GetString("AnswerSetName");
    // Answer sets are shared by name. The first question that names a set defines its answers;
    // later questions reuse that set whatever their own AnswerRefs say.
    if (auto it = m_mapAnswerSets.find(strName); it != m_mapAnswerSets.end())
        return it->second;
    CqAnswerPtrArray answers;
    // This temporary list only borrows answers that the data file's answer array also holds, so
    // destroying it must not delete them.
    answers.SetOwnsElements(false);
    for (const CqJsonObject* pRef : Qf1Objects(record, "AnswerRefs")) {
        const std::string strText = Unquote(pRef->GetString("AnswerText"));
        const int32_t nCategory = AnswerCategoryFromName(pRef->GetString("AnswerCategory"));
        // Answers are deduplicated on text and category together. Yes as Positive and Yes as
        // Sometimes give the keys Yes|1 and Yes|3, so two answers are made.
        const std::string strKey = vexa::Format("%s|%d", strText.c_str(), nCategory);
        // A reference into the map, so assigning pAnswer fills the map slot for later lookups.
        CqAnswer*& pAnswer = m_mapAnswers[strKey];
        if (pAnswer == nullptr) {
            pAnswer = new CqAnswer;
            pAnswer->Set(NextId(), nCategory, strText);
            m_dataFile.GetAnswers(CqLibraryDataFile::Language())->Add(pAnswer);
        }
        answers.Add(pAnswer);
    }
    auto* pSet = new CqAnswerSet;
    pSet->Set(NextId(), strName, answers);
    m_dataFile.GetAnswerSets(CqLibraryDataFile::Language())->Add(pSet);
    m_mapAnswerSets[strName] = pSet;
    return pSet;
}

// Placeholders carry only a reference name. m_placeholders holds them for this object's lifetime,
// and the follow-up pointers handed out refer to them.
CqQSet* CqQuestionnaireFile::NewPlaceholder(const std::string& strRefName)
{
    auto pPlaceholder = std::make_unique<CqQSet>();
    pPlaceholder->SetRefName(strRefName);
    m_placeholders.push_back(std::move(pPlaceholder));
    return m_placeholders.back().get();
}

void CqQuestionnaireFile::ReadQuestion(const CqJsonObject& record, CqQSet& qset)
{
    CqAgeRange* pRange = AgeRangeFor(record.GetString("AgeRangeName"));
    const std::string strGender = record.GetString("Gender");
    CqGender* pGender = nullptr;
    // Genders are found in this order: this file's genders, then a copy of the engine's gender,
    // then a new one. Only the copy or the new gender is added to the collection.
    m_dataFile.GetGenders()->FindByName(strGender, pGender);
    if (pGender == nullptr) {
        if (const CqDataFile* pEngine = EngineData())
            if (const CqGenderPtrArray* pGenders = pEngine->GetGenders()) {
                CqGender* pFound = nullptr;
                if (pGenders->FindByName(strGender, pFound) && pFound != nullptr)
                    pGender = new CqGender(*pFound);
            }
        if (pGender == nullptr) {
            pGender = new CqGender;
            pGender->Set(NextId(), strGender);
        }
        m_dataFile.GetGenders()->Add(pGender);
    }
    CqAnswerSet* pSet = AnswerSetFor(record);
    const std::string strText = Unquote(record.GetString("Text"));
    // A non-zero Id from the file is kept as the question id. An Id of 0, or a missing Id, takes
    // NextId instead.
    const int32_t idFile = record.GetInt("Id", 0);
    auto pQuestion = std::make_unique<CqQuestion>();
    pQuestion->Set(idFile != 0 ? idFile : NextId(), strText, pSet, pGender, pRange, record.GetBool("IsControl"), "");
    const std::string strFollowup = record.GetString("QsetFollowup");
    // Each question with a follow-up gets its own placeholder, even when another question names
    // the same follow-up.
    CqQSet* pPlaceholder = strFollowup.empty() ? nullptr : NewPlaceholder(strFollowup);
    auto pEntry = std::make_unique<CqThreadedQuestion>();
    pEntry->Set(NextId(), pQuestion.get(), pPlaceholder, record.GetBool("IsAlwaysAsk") ? 1 : 0,
                record.GetInt("DetailLevel", 1));
    // A question equal to one already in the qset is dropped, along with its thread entry, when
    // the unique_ptrs go out of scope. Its answer refs still run, but only build codes and
    // categories and store nothing keyed by the question.
    bool bKept = true;
    if (const CqThreadedQuestionPtrArray* pThread = qset.GetQuestions())
        for (const CqThreadedQuestion* p : *pThread)
            if (p != nullptr && p->GetQuestion() != nullptr && p->GetQuestion()->IsEqual(*pQuestion))
                bKept = false;
    // The id is read before release(), so it is available whether or not the question was kept.
    const int32_t idQuestion = pQuestion->GetId();
    if (bKept) {
        m_dataFile.GetQuestions(CqLibraryDataFile::Language())->Add(pQuestion.release());
        m_dataFile.GetThreadedQuestions()->Add(pEntry.get());
        qset.AddQuestion(pEntry.release());
    }
    // The position pairs each AnswerRef with the answer at the same index in the set: ref 0 goes
    // with answer 0, ref 1 with answer 1.
    int32_t nPosition = 0;
    for (const CqJsonObject* pRef : Qf1Objects(record, "AnswerRefs"))
        ReadAnswerRef(*pRef, qset, idQuestion, pSet, nPosition++, bKept);
}

void CqQuestionnaireFile::ReadAnswerRef(const CqJsonObject& record, CqQSet& qset, int32_t idQuestion, CqAnswerSet* pSet,
                                        int32_t nPosition, bool bKept)
{
    std::unique_ptr<CqPEDCodePtrArray> pCodes;
    for (const CqJsonObject* pCode : Qf1Objects(record, "PedCodes")) {
        // The code list is created only when the ref has PED codes, so a ref without codes leaves
        // the code map untouched.
        if (!pCodes) {
            pCodes = std::make_unique<CqPEDCodePtrArray>();
            pCodes->SetOwnsElements(false);
        }
        pCodes->Add(PEDCodeFor(*pCode));
    }
    const std::string strCategory = Unbackslash(record.GetString("QsetCategory"));
    CqQSetCategoryPtrArray& categories = *m_dataFile.GetQCategories();
    // Report categories are found by name and created on first use, here with a name only.
    CqQSetCategory* pCategory = categories.LookupByName(strCategory);
    if (pCategory == nullptr) {
        pCategory = new CqQSetCategory;
        pCategory->SetName(strCategory);
        categories.Add(pCategory);
    }
    CqHVCode* pCode = nullptr;
    if (const CqJsonObject* pHv = record.GetObject("HvCode"))
        pCode = HVCodeFor(*pHv);
    const std::string strModifier = record.GetString("SymptomModifier");
    // Modifiers are found by exact text, including the empty text, and created once per file.
    CqSymptomModifier*& pModifier = m_mapSymptomModifiers[strModifier];
    if (pModifier == nullptr) {
        pModifier = new CqSymptomModifier(0, 0, strModifier);
        m_dataFile.GetSymptomModifiers()->Add(pModifier);
    }
    auto pDetail = std::make_unique<CqQQADetail>();
    pDetail->SetReportCategory(pCategory);
    pDetail->SetHVCode(pCode);
    pDetail->SetReportHVCode(pCode);
    pDetail->SetSymptomModifier(pModifier);
    pDetail->SetInterviewCommands(Unquote(record.GetString("InterviewCommands")));
    const CqAnswer* pAnswer =
        pSet != nullptr && nPosition < pSet->GetAnswerCount() ? pSet->GetAnswer(nPosition) : nullptr;
    // The detail built above is freed here when the question was dropped or the ref lies past the
    // end of the answer set. With a set of 3 answers, a 4th ref has position 3, finds no answer
    // and stops.
    if (!bKept || pAnswer == nullptr)
        return;
    // The key is the qset id, the question id and the answer id. A later ref with the same key
    // replaces the earlier detail and deletes it.
    const CqQSetQAIdKey key(qset.GetId(), idQuestion, pAnswer->GetId());
    CqMapQSetQAToDetailPtr& details = *m_dataFile.GetQSetQAToDetailMap();
    CqQQADetail* pOld = nullptr;
    if (details.Lookup(key, pOld))
        delete pOld;
    details[key] = pDetail.release();
    const std::string strFollowup = record.GetString("QsetFollowup");
    // A follow-up is stored under the same key as the detail, with its own placeholder.
    if (!strFollowup.empty())
        (*m_dataFile.GetQSetQAToFollowupQSetMap())[key] = NewPlaceholder(strFollowup);
    if (pCodes) {
        CqMapQQAToPEDCodePtrArray& codeMap = *m_dataFile.GetQQAToPEDCodeMap();
        CqPEDCodePtrArray* pOldCodes = nullptr;
        if (codeMap.Lookup(key, pOldCodes))
            delete pOldCodes;
        codeMap[key] = pCodes.release();
    }
}

CqPEDCodeName* CqQuestionnaireFile::PEDNameFor(const std::string& strText)
{
    CqPEDCodeName*& pName = m_mapPEDCodeNames[strText];
    if (pName == nullptr) {
        pName = new CqPEDCodeName;
        pName->Set(NextId(), CqOID(), strText, 0);
        m_dataFile.GetPEDCodeNames()->Add(pName);
    }
    return pName;
}

CqPEDCodeValue* CqQuestionnaireFile::PEDValueFor(const std::string& strText)
{
    // Values are deduplicated without case, while names in PEDNameFor match exactly.
    CqPEDCodeValue*& pValue = m_mapPEDCodeValues[vexa::MakeLower(strText)];
    if (pValue == nullptr) {
        pValue = new CqPEDCodeValue;
        pValue->Set(NextId(), CqOID(), strText);
        m_dataFile.GetPEDCodeValues()->Add(pValue);
    }
    return pValue;
}

CqPEDCode* CqQuestionnaireFile::PEDCodeFor(const CqJsonObject& record)
{
    // Codes are found in this order: this file's codes by id; then, for an engine code with that
    // id, a copy rebuilt from this file's names and values; then this file's codes by text; and
    // last a new code parsed from the text.
    CqPEDCodePtrArray& codes = *m_dataFile.GetPEDCodes();
    const int32_t id = record.GetInt("Id", 0);
    CqPEDCode* pCode = nullptr;
    if (codes.LookupById(id, pCode) && pCode != nullptr)
        return pCode;
    // Only positive ids are looked up in the engine. An id of 0 or below goes straight to the text
    // path.
    if (id > 0)
        if (const CqDataFile* pEngine = EngineData())
            if (const CqPEDCodePtrArray* pEngineCodes = pEngine->GetPEDCodes()) {
                CqPEDCode* pFound = nullptr;
                if (pEngineCodes->LookupById(id, pFound) && pFound != nullptr) {
                    pCode = new CqPEDCode;
                    pCode->SetId(id);
                    for (int32_t i = 0; i < pFound->GetCount(); ++i)
                        if (pFound->GetName(i) != nullptr && pFound->GetValue(i) != nullptr)
                            pCode->Add(PEDNameFor(pFound->GetName(i)->GetName()),
                                       PEDValueFor(pFound->GetValue(i)->GetText()));
                    codes.Add(pCode);
                    return pCode;
                }
            }
    const std::string strText = record.GetString("Text");
    if (auto it = m_mapPEDCodes.find(strText); it != m_mapPEDCodes.end())
        return it->second;
    pCode = new CqPEDCode;
    pCode->SetId(NextId());
    std::vector<std::string> names, values;
    CqPEDCode::ParseNameValueText(strText, names, values);
    // Pairs stop at the shorter list, so an unmatched trailing name or value is dropped.
    for (size_t i = 0; i < names.size() && i < values.size(); ++i)
        pCode->Add(PEDNameFor(names[i]), PEDValueFor(values[i]));
    codes.Add(pCode);
    m_mapPEDCodes[strText] = pCode;
    return pCode;
}

CqHVCode* CqQuestionnaireFile::HVCodeFor(const CqJsonObject& record)
{
    const std::string strDoctor = record.GetString("DoctorText");
    // An empty doctor text always gives the shared None code, even when the record carries an Id.
    if (strDoctor.empty())
        return m_pNoneHVCode;
    CqHVCodePtrArray& codes = *m_dataFile.GetHVCodes(CqLibraryDataFile::Language());
    const int32_t id = record.GetInt("Id", 0);
    CqHVCode* pCode = nullptr;
    if (codes.Lookup(id, pCode) && pCode != nullptr)
        return pCode;
    if (id > 0)
        if (const CqDataFile* pEngine = EngineData())
            if (CqHVCodePtrArray* pEngineCodes = pEngine->GetHVCodes(CqLibraryDataFile::Language())) {
                CqHVCode* pFound = nullptr;
                if (pEngineCodes->Lookup(id, pFound) && pFound != nullptr) {
                    pCode = new CqHVCode(*pFound);
                    codes.Add(pCode);
                    return pCode;
                }
            }
    const std::string strPatient = record.GetString("PatientText");
    const std::string strAbbr = record.GetString("AbbrDoctorText");
    // The key joins the three texts with |, for example Cough|cough|cgh. Categories are not part
    // of the key, so records that differ only in categories share the first one's code.
    const std::string strKey = strDoctor + "|" + strPatient + "|" + strAbbr;
    if (auto it = m_mapHVCodes.find(strKey); it != m_mapHVCodes.end())
        return it->second;
    pCode = new CqHVCode;
    pCode->Set(NextId(), strDoctor, strPatient, strAbbr);
    std::vector<std::string> pieces;
    // Categories and subcategories are joined into one text, such as Category="x" |
    // Subcategory="y", before SetCategoriesFromText receives it.
    for (const std::string& s : Qf1Strings(record, "Categories"))
        pieces.push_back(vexa::Format("Category=\"%s\"", s.c_str()));
    for (const std::string& s : Qf1Strings(record, "Subcategories"))
        pieces.push_back(vexa::Format("Subcategory=\"%s\"", s.c_str()));
    pCode->SetCategoriesFromText(vexa::Join(pieces, " | "));
    codes.Add(pCode);
    m_mapHVCodes[strKey] = pCode;
    return pCode;
}

void CqQuestionnaireFile::ReadNLQTerms(const CqJsonObject& root)
{
    for (const CqJsonObject* pRecord : Qf1Objects(root, "NlqTerms")) {
        const std::string strPhrase = pRecord->GetString("Phrase");
        // A repeated phrase updates the same item, so its later fields overwrite the earlier ones.
        CqNLQItem*& pItem = m_mapNLQItems[strPhrase];
        if (pItem == nullptr) {
            pItem = new CqNLQItem;
            pItem->SetId(NextId());
            pItem->SetPhrase(strPhrase);
            m_dataFile.GetNLQItems()->Add(pItem);
        }
        pItem->SetCorrectedPhrase(pRecord->GetString("CorrectedPhrase"));
        pItem->SetReportCategoryId(QCategoryIdByName(Unbackslash(pRecord->GetString("QsetCategory"))));
        const std::string strMain = pRecord->GetString("QsetMain");
        // The target is the first qset whose reference name matches QsetMain without case. With no
        // match, the target id is left as it was.
        for (const CqQSet* p : *m_dataFile.GetQSets())
            if (p != nullptr && vexa::EqualsNoCase(p->GetNameRef(), strMain)) {
                pItem->SetTargetId(p->GetId());
                break;
            }
        // Every term, new or repeated, is switched on for each specialty id in the range.
        for (int32_t id = kQf1FirstSpecialty; id <= kQf1LastSpecialty; ++id)
            pItem->SetSpecialty(id, true);
    }
}

/*
 * Holds one knowledge-base data file: it loads the file from an encrypted archive into owned
 * collections and per-language maps, saves it back through a temporary file, and indexes what was
 * loaded. Load resets everything, checks a header of signature, format version and build, then
 * reads the body. SerializeBody is the single ordered list of parts that both storing and loading
 * walk, so that order is the file format. The objects the archive created are kept in
 * m_pLoadedObjects and released by RemoveAll together with the collections. LoadAndIndex follows a
 * good load with question counts per category, a scale index and optional care-plan pruning. Save
 * puts the pointer-keyed maps into id order for writing and spreads them again afterwards.
 */
#include "kbfiles/CqDataFile.h"
#include "risk/CqDTree.h"

#include <cctype>
#include <filesystem>
#include <system_error>
#include <unistd.h>

#include "platform/CArchive.h"
#include "platform/CMapStringToString.h"
#include "model/CqAgeRange.h"
#include "model/CqAnswer.h"
#include "model/CqAnswerSet.h"
#include "risk/CqCarePlanRule.h"
#include "formfields/CqFormFieldMaps.h"
#include "formfields/CqFormFieldTerm.h"
#include "model/CqGender.h"
#include "terminology/CqHVCode.h"
#include "risk/CqHealthRisk.h"
#include "terminology/CqICD9A4Codes.h"
#include "model/CqInterview.h"
#include "model/CqInterviewPlugin.h"
#include "kelvara/CqKelvaraEncounterInfo.h"
#include "kelvara/CqKelvaraFinding.h"
#include "model/CqKnowledgeMaps.h"
#include "terminology/CqLogicianCodes.h"
#include "model/CqMapPEDCodeToMedicalTermPtrArray.h"
#include "terminology/CqMedcinFindings.h"
#include "terminology/CqMediNotesCode.h"
#include "terminology/CqMedicalCode.h"
#include "model/CqMedicalCondition.h"
#include "model/CqMedicalSpeciality.h"
#include "terminology/CqMedicalTerm.h"
#include "terminology/CqNLQItem.h"
#include "terminology/CqNLQItemV2.h"
#include "terminology/CqNLQSynonym.h"
#include "terminology/CqPEDCode.h"
#include "terminology/CqPEDCodeNames.h"
#include "terminology/CqPEDCodeProperty.h"
#include "model/CqQQADetail.h"
#include "model/CqQSet.h"
#include "model/CqQSetCategory.h"
#include "model/CqQSetGroup.h"
#include "model/CqQSetPtrArray.h"
#include "model/CqQSetRedirectionMap.h"
#include "model/CqQuestion.h"
#include "kbfiles/CqRevisionInfo.h"
#include "scales/CqScale.h"
#include "scales/CqScaleCategory.h"
#include "scales/CqScaleDefinition.h"
#include "scales/CqScaleMaps.h"
#include "scales/CqScalePtrArray.h"
#include "terminology/CqSnomed.h"
#include "model/CqScreeningProperty.h"
#include "model/CqSpecialtyInterview.h"
#include "services/CqStatus.h"
#include "model/CqSymptomModifier.h"
#include "kbfiles/CqTOCItem.h"
#include "model/CqThreadedQuestion.h"
#include "model/CqThreadedQuestionPtrArray.h"
#include "terminology/CqUmls.h"
#include "model/CqWhenWhoCategory.h"
#include "kbfiles/CxEncryptedFile.h"
#include "platform/Exceptions.h"
#include "platform/Prefetch.h"
#include "platform/StringUtil.h"
#include "vexa/vexaapi.h"

IMPLEMENT_DYNAMIC(CqDataFile, CObject)

namespace {

// Re-enters a map keyed by object pointers in one bucket, ordered by the
// keys' ids, so that its stored order no longer depends on where the
// objects happen to live in memory. Values are neither copied nor deleted.
template <class KEY, class VALUE, CqMapValues kValues, bool bSized>
void ArrangeByKeyId(CqKeyedMap<KEY, VALUE, kValues, bSized>* pMap)
{
    // A null map is left alone.
    if (pMap == nullptr)
        return;
    std::vector<std::pair<KEY, VALUE*>> entries;
    // Copies out each key with its value pointer before the map is cleared. Only pointers are
    // copied, so the values stay where they are.
    pMap->ForEach([&entries](const KEY& key, VALUE* const& value) { entries.emplace_back(key, value); });
    // A null key sorts as INT32_MIN, ahead of every real id.
    auto idOf = [](const KEY& key) { return key != nullptr ? key->GetId() : INT32_MIN; };
    // stable_sort keeps the map's current order among equal ids. For example, two keys with id 7
    // stay in the order in which ForEach produced them.
    std::stable_sort(entries.begin(), entries.end(),
                     [&idOf](const auto& a, const auto& b) { return idOf(a.first) < idOf(b.first); });
    pMap->RemoveAll();
    // A table of one bucket, so every entry goes into a single chain whose order follows the order
    // of entry.
    pMap->InitHashTable(1, true);
    // Newest first in a chain: entering from the last gives id order.
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        // Walking the sorted list backwards and putting each entry in newest-first leaves the
        // chain in ascending id order. For ids 3, 5, 9: 9 goes in first, then 5, then 3, so
        // iteration gives 3, 5, 9.
        KEY key = it->first;
        (*pMap)[key] = it->second;
    }
}

// Back from the one bucket of ArrangeByKeyId to the table a load would
// give, so look-ups after a save are not linear.
template <class KEY, class VALUE, CqMapValues kValues, bool bSized>
void SpreadAsLoaded(CqKeyedMap<KEY, VALUE, kValues, bSized>* pMap)
{
    // A null map is skipped, as in ArrangeByKeyId.
    if (pMap != nullptr)
        pMap->ResizeAsLoaded();
}

// One collection: loading creates it, stores it in its member at once and
// lets it read itself, so a failure keeps it with what came before;
// storing writes an absent collection in its empty form.
template <class T>
void Item(CArchive& ar, std::unique_ptr<T>& p)
{
    // Storing never changes the member.
    if (ar.IsStoring()) {
        if (p) {
            p->Serialize(ar);
        } else {
            // An absent collection is written as a default-constructed empty one, so a later load
            // still finds one in this place and reads it as empty.
            T empty;
            empty.Serialize(ar);
        }
        return;
    }
    // The new collection replaces the old one before it reads, so any earlier collection is freed
    // even if the read then throws.
    p = std::make_unique<T>();
    p->Serialize(ar);
}

// The class library's text map (a count, then each key and value), entered
// so that the map iterates in the stored order: the entries of one bucket
// go in reverse, newest first being iteration order. A reloaded file then
// saves to the same bytes. A key stored twice keeps its last value.
void LoadProperties(CArchive& ar, std::unique_ptr<CMapStringToString>& p)
{
    // The previous map is replaced before reading starts.
    p = std::make_unique<CMapStringToString>();
    const uint32_t n = ar.ReadCount();
    std::vector<std::pair<std::string, std::string>> staged;
    // All entries are staged first; the map is filled only once the count has been read in full.
    for (uint32_t i = 0; i < n; ++i) {
        std::pair<std::string, std::string> entry;
        ar >> entry.first >> entry.second;
        staged.push_back(std::move(entry));
    }
    // The reverse walk with the Lookup test keeps the last value stored for a key. With (a,1),
    // (b,2), (a,3): a=3 goes in first, then b=2, and (a,1) is skipped because a is already
    // present.
    for (auto it = staged.rbegin(); it != staged.rend(); ++it) {
        std::string held;
        if (!p->Lookup(it->first, held))
            p->SetAt(it->first, it->second);
    }
}

}  // namespace

CqDataFile::CqDataFile()
{
    Init();
}

// Init runs first so the fields Copy does not touch get defaults. Only the file name is copied; a
// copy holds no collections until it loads.
CqDataFile::CqDataFile(const CqDataFile& other) : CObject(), CqLocalizedTextSource()
{
    Init();
    Copy(other);
}

CqDataFile& CqDataFile::operator=(const CqDataFile& other)
{
    // Copying onto itself is skipped.
    if (this != &other)
        Copy(other);
    return *this;
}

CqDataFile::~CqDataFile()
{
    // Destruction frees the collections and any archive-created objects through the same path as a
    // reload.
    RemoveAll();
}

void CqDataFile::Init()
{
    // The build number is replaced by the header's value on load.
    m_lBuild = kDefaultBuild;
    m_lSignature = kSignature;
    m_strFileName.clear();
    // Revision maps are dropped on load unless a caller turns this on before loading.
    m_bKeepRevisionInfo = false;
}

void CqDataFile::Copy(const CqDataFile& other)
{
    // Collections are not copied; the copy shares nothing with the source.
    m_strFileName = other.m_strFileName;
}

void CqDataFile::RemoveAll()
{
    // Moving the shared pointer out leaves m_pLoadedObjects empty before FreeAll runs, so a later
    // RemoveAll takes the other branch.
    if (std::shared_ptr<CLoadedObjects> pLoaded = std::move(m_pLoadedObjects)) {
        // The collections let go of their objects, and objects read into a
        // parent that failed, or held by an array that does not own them
        // (when no later part of the file took them), go as well.
        pLoaded->FreeAll([this] { RemoveCollections(); });
        // In this branch the collections are removed only through FreeAll's callback.
        return;
    }
    // No archive objects are recorded, either because nothing was loaded or because they were
    // already freed. Only the collections go.
    RemoveCollections();
}

void CqDataFile::RemoveCollections()
{
    // Objects of one collection refer to objects of others; nothing reads
    // them while the collections go, so the order does not matter.
    // The scale index borrows from the main scale list.
    m_mapScaleById.RemoveAll();
    // The merged question sets are keyed by reference name and are cleared along with the rest.
    m_mapMergedQSetsByRefName.clear();
// Expands to one reset per collection listed by VEXA_KB_COLLECTIONS. Each unique_ptr deletes what
// it holds.
#define VEXA_KB_RESET(cls, name) m_p##name.reset();
    VEXA_KB_COLLECTIONS(VEXA_KB_RESET)
#undef VEXA_KB_RESET
#define VEXA_KB_RESET_LANGUAGE(cls, name) DeleteLanguageMap(m_map##name);
    VEXA_KB_LANGUAGE_BLOCKS(VEXA_KB_RESET_LANGUAGE)
#undef VEXA_KB_RESET_LANGUAGE
}

// Each generated setter takes ownership of p and deletes the collection held before it.
#define VEXA_KB_SETTER(cls, name)      \
    void CqDataFile::Set##name(cls* p) \
    {                                  \
        m_p##name.reset(p);            \
    }
// One setter per collection in the same list that RemoveCollections resets.
VEXA_KB_COLLECTIONS(VEXA_KB_SETTER)
#undef VEXA_KB_SETTER

#define VEXA_KB_LANGUAGE_SETTER(cls, name)                         \
    cls* CqDataFile::Get##name(const CxLanguage& language) const   \
    {                                                              \
        return LookupLanguage(m_map##name, language);              \
    }                                                              \
    void CqDataFile::Set##name(const CxLanguage& language, cls* p) \
    {                                                              \
        SetLanguage(m_map##name, language, p);                     \
    }
VEXA_KB_LANGUAGE_BLOCKS(VEXA_KB_LANGUAGE_SETTER)
#undef VEXA_KB_LANGUAGE_SETTER

template <class T>
void CqDataFile::DeleteLanguageMap(LanguageMap<T>& map)
{
    // Language maps own their values: each collection is deleted before the entries are removed.
    map.ForEach([](const CxLanguage&, T* const& p) { delete p; });
    map.RemoveAll();
}

template <class T>
T* CqDataFile::LookupLanguage(const LanguageMap<T>& map, const CxLanguage& language)
{
    // Returns null when the language has no entry.
    T* p = nullptr;
    map.Lookup(language, p);
    return p;
}

template <class T>
void CqDataFile::SetLanguage(LanguageMap<T>& map, const CxLanguage& language, T* p)
{
    T* pOld = nullptr;
    // The old entry is removed first and deleted unless it is the very object being set. Setting
    // the same pointer again therefore keeps it alive.
    if (map.Lookup(language, pOld)) {
        map.RemoveKey(language);
        if (pOld != p)
            delete pOld;
    }
    // The map takes ownership of p.
    map.SetAt(language, p);
}

// A DWORD count, then each language and its collection in place. Loading
// enters the entries of one bucket in reverse so the map iterates them in
// the stored order again (a reloaded file saves to the same bytes); a
// language stored twice keeps its last collection.
template <class T>
void CqDataFile::SerializeLanguageBlock(CArchive& ar, LanguageMap<T>& map)
{
    if (ar.IsStoring()) {
        // The count is written as 32 bits, and the entries follow in the map's own iteration
        // order.
        ar << static_cast<uint32_t>(map.GetCount());
        map.ForEach([&ar](const CxLanguage& language, T* const& p) {
            // ForEach hands over a const key, while Serialize is non-const. When storing, the key
            // is only written.
            const_cast<CxLanguage&>(language).Serialize(ar);
            if (p != nullptr) {
                p->Serialize(ar);
            } else {
                T empty;
                empty.Serialize(ar);
            }
        });
        return;
    }
    uint32_t n = 0;
    ar >> n;
    // A language and an empty collection take more than 8 bytes.
    if (n > ar.BytesRemaining() / 8)
        ar.ThrowArchive(CArchiveException::endOfFile);
    // Entries are staged under unique_ptr. A throw midway leaves the old map as it was and frees
    // what was staged.
    std::vector<std::pair<CxLanguage, std::unique_ptr<T>>> staged;
    for (uint32_t i = 0; i < n; ++i) {
        CxLanguage language;
        language.Serialize(ar);
        auto p = std::make_unique<T>();
        p->Serialize(ar);
        staged.emplace_back(language, std::move(p));
    }
    // The old collections are deleted only after every entry has been read.
    DeleteLanguageMap(map);
    for (auto it = staged.rbegin(); it != staged.rend(); ++it) {
        T* pHeld = nullptr;
        if (map.Lookup(it->first, pHeld))
            continue;  // a later entry of the same language won
        // release hands ownership over to the map.
        map.SetAt(it->first, it->second.release());
    }
}

void CqDataFile::SerializeBody(CArchive& ar)
{
    // Properties load through LoadProperties, which keeps the stored order, and are stored through
    // Item.
    if (ar.IsStoring())  // 1
        Item(ar, m_pProperties);
    else
        LoadProperties(ar, m_pProperties);
    // From here on, the numbered order is the file layout. Storing and loading walk the same list,
    // so inserting or moving a part shifts every later part.
    Item(ar, m_pLanguages);                             // 2
    Item(ar, m_pGenders);                               // 3
    Item(ar, m_pAgeRanges);                             // 4
    Item(ar, m_pUmlsConceptIdentifiers);                // 5
    Item(ar, m_pQSetCategories);                        // 6
    Item(ar, m_pQCategories);                           // 7
    Item(ar, m_pQSets);                                 // 8
    Item(ar, m_pTOCItems1);                             // 9
    Item(ar, m_pTOCItems3);                             // 10
    Item(ar, m_pTOCItems5);                             // 11
    Item(ar, m_pTOCItems6);                             // 12
    Item(ar, m_pQSetGroups);                            // 13
    // Per-language blocks sit between the plain collections at fixed positions.
    SerializeLanguageBlock(ar, m_mapAnswers);           // 14
    SerializeLanguageBlock(ar, m_mapAnswerSets);        // 15
    SerializeLanguageBlock(ar, m_mapQuestions);         // 16
    Item(ar, m_pThreadedQuestions);                     // 17
    Item(ar, m_pWhenCategories);                        // 18
    Item(ar, m_pQAToWhenCategoryMap);                   // 19
    Item(ar, m_pWhoCategories);                         // 20
    Item(ar, m_pQAToWhoCategoryMap);                    // 21
    Item(ar, m_pQSetQAToFollowupQSetMap);               // 22
    Item(ar, m_pHVCodePropertyNames);                   // 23
    Item(ar, m_pHVCodePropertyValues);                  // 24
    SerializeLanguageBlock(ar, m_mapHVCodes);           // 25
    Item(ar, m_pICD9CMCodes);                           // 26
    Item(ar, m_pMedcinCodes);                           // 27
    Item(ar, m_pLogicianTerms);                         // 28
    Item(ar, m_pLogicianValues);                        // 29
    Item(ar, m_pLogicianCodes);                         // 30
    Item(ar, m_pFormFieldTerms);                        // 31
    Item(ar, m_pFormFieldValues);                       // 32
    Item(ar, m_pQAToFFTermsMap);                        // 33
    Item(ar, m_pQAToFFValuesMap);                       // 34
    Item(ar, m_pSymptomModifiers);                      // 35
    Item(ar, m_pScaleCategories);                       // 36
    Item(ar, m_pScales);                                // 37
    SerializeLanguageBlock(ar, m_mapScales);            // 38
    SerializeLanguageBlock(ar, m_mapScaleDefinitions);  // 39
    Item(ar, m_pQAToScaleMap);                          // 40
    Item(ar, m_pScaleToQSetMap);                        // 41
    Item(ar, m_pQSetToScaleMap);                        // 42
    Item(ar, m_pMedWordMap);                            // 43
    Item(ar, m_pNLQItems);                              // 44
    Item(ar, m_pQSetQAToScreeningPropertyMap);          // 45
    // The four revision maps are parts 46 to 49, in this order.
    std::unique_ptr<CqMapIdToRevisionInfoPtr>* revisions[] = {&m_pRevisionInfoMap1, &m_pRevisionInfoMap2,
                                                              &m_pRevisionInfoMap3, &m_pRevisionInfoMap4};
    for (auto* pRevisions : revisions) {  // 46 to 49
        Item(ar, *pRevisions);
        // Read only to pass over them: no part of the engine uses them.
        if (ar.IsLoading() && !m_bKeepRevisionInfo)
            (*pRevisions)->RemoveAllAndDelete();
    }
    Item(ar, m_pQSetToScalesMap);       // 50
    Item(ar, m_pCarePlanRules);         // 51
    Item(ar, m_pA4ComplaintCodes);      // 52
    Item(ar, m_pA4DetailCodes);         // 53
    Item(ar, m_pMedicalConditions);     // 54
    Item(ar, m_pMedicalSpecialities);   // 55
    Item(ar, m_pMediNotesCodes);        // 56
    Item(ar, m_pHealthRiskScoringKey);  // 57
    Item(ar, m_pHealthRisks);           // 58
    Item(ar, m_pQSetQAToDetailMap);     // 59
    Item(ar, m_pPEDCodeNames);          // 60
    Item(ar, m_pPEDCodeValues);         // 61
    // Sorted after loading only. On a store, the array is written in whatever order it holds.
    if (ar.IsLoading())
        m_pPEDCodeValues->SortByOid();
    Item(ar, m_pQQAToPEDCodePropertyMap);            // 62
    Item(ar, m_pSpecialtyInterviews);                // 63
    Item(ar, m_pMedcinTerms);                        // 64
    Item(ar, m_pSnomedTerms);                        // 65
    Item(ar, m_pPEDCodeToMedicalTermMap);            // 66
    Item(ar, m_pInterviews);                         // 67
    Item(ar, m_pInterviewPlugins);                   // 68
    Item(ar, m_pNLQItemsV2);                         // 69
    Item(ar, m_pNLQSynonymEngine);                   // 70
    Item(ar, m_pPEDCodes);                           // 71
    Item(ar, m_pQQAToPEDCodeMap);                    // 72
    Item(ar, m_pMedcinModifiers);                    // 73
    Item(ar, m_pMedcinPrefixes);                     // 74
    Item(ar, m_pMedcinResultTypes);                  // 75
    Item(ar, m_pMedcinValueUnitTypes);               // 76
    Item(ar, m_pMedcinDurationUnitTypes);            // 77
    Item(ar, m_pMedcinStatuses);                     // 78
    Item(ar, m_pMedcinFindings);                     // 79
    Item(ar, m_pMedcinEpisodeTypes);                 // 80
    Item(ar, m_pKelvaraFindings);                    // 81
    Item(ar, m_pUmlsFindings);                       // 82
    Item(ar, m_pSnomedFindings);                     // 83
    Item(ar, m_pPEDCodeFindingToMedicalFindingMap);  // 84
    Item(ar, m_pQSetRedirectionMap);                 // 85
    // The last part. Nothing follows it in the body.
    Item(ar, m_pQSetIdToKelvaraEncounterInfoMap);    // 86
}

// HV codes are always looked up in the en-US collection, whatever language the caller uses.
const CqHVCode* CqDataFile::GetAnswerHVCode(int32_t id) const
{
    // Null when no en-US HV codes were loaded; the lookup is then skipped.
    const CqHVCodePtrArray* pCodes = GetHVCodes(CxLanguage::MakeEnUS());
    CqHVCode* pFound = nullptr;
    return pCodes != nullptr && pCodes->Lookup(id, pFound) ? pFound : nullptr;
}

CqScalePtrArray* CqDataFile::GetScalesOrMain(const CxLanguage& language) const
{
    // Falls back to the main scale list when the language has no scale collection of its own. The
    // result may still be null if no scales were loaded.
    CqScalePtrArray* p = GetScales(language);
    return p != nullptr ? p : m_pScales.get();
}

void CqDataFile::ArrangePointerKeyedMaps()
{
    // Only these three maps are keyed by object pointers and need reordering for stable bytes.
    ArrangeByKeyId(m_pScaleToQSetMap.get());
    ArrangeByKeyId(m_pQSetToScaleMap.get());
    ArrangeByKeyId(m_pQSetToScalesMap.get());
}

void CqDataFile::SpreadPointerKeyedMaps()
{
    SpreadAsLoaded(m_pScaleToQSetMap.get());
    SpreadAsLoaded(m_pQSetToScaleMap.get());
    SpreadAsLoaded(m_pQSetToScalesMap.get());
}

// The header is three 32-bit values: signature, format version and build. A load rejects a wrong
// signature or version and accepts any build.
bool CqDataFile::SerializeHeader(CArchive& ar, CqStatus& status)
{
    status.Reset();
    try {
        if (ar.IsStoring()) {
            // A store always writes kFormatVersion, never a version that was read in.
            ar << m_lSignature << kFormatVersion << m_lBuild;
            return true;
        }
        uint32_t dw = 0;
        ar >> dw;
        // The value that was read is kept as the cause, so the status shows what the file held.
        if (dw != m_lSignature) {
            status.SetErcType(CqStatus::ercSignature);
            status.SetText(m_strFileName);
            status.SetCause(static_cast<int32_t>(dw));
            return false;
        }
        ar >> dw;
        if (dw != kFormatVersion) {
            status.SetErcType(CqStatus::ercVersion);
            status.SetText(m_strFileName);
            status.SetCause(static_cast<int32_t>(dw));
            return false;
        }
        ar >> dw;
        // Any build value is accepted and kept for the next save.
        m_lBuild = dw;
        return true;
    } catch (const CArchiveException& e) {
        status.SetErcType(CqStatus::ercArchiveHeader);
        status.SetCause(e.m_cause);
        status.SetText(m_strFileName);
    } catch (const CFileException& e) {
        status.SetErcType(CqStatus::ercFileHeader);
        status.SetCause(e.m_cause);
        status.SetErcSys(e.m_lOsError);
        status.SetText(m_strFileName);
    }
    return false;
}

bool CqDataFile::Load(CqStatus& status)
{
    status.Reset();
    // Everything held is freed first, so a failed load never mixes old and new collections.
    RemoveAll();

    CxEncryptedFile file;
    CFileException openError;
    if (!file.Open(m_strFileName, CFile::modeRead | CFile::typeBinary, &openError)) {
        status.SetErc(VEXA_ERC_OPEN_DATA_FILE);
        status.SetErcType(CqStatus::ercOpenFile);
        status.SetText(m_strFileName);
        status.SetCause(openError.m_cause);
        status.SetErcSys(openError.m_lOsError);
        // Built-in decision trees are added even when the file cannot be opened, so m_pDTrees is
        // set after any load attempt.
        AddBuiltInDecisionTrees();
        return false;
    }

    bool bResult = false;
    {
        // The archive lives in an inner scope, so it is destroyed before file.Close below.
        CArchive ar(&file, CArchive::load);
        if (SerializeHeader(ar, status)) {
            try {
                SerializeBody(ar);
                bResult = true;
            } catch (const CArchiveException& e) {
                // Body errors, unlike header errors, are all reported as ercOpenFile.
                status.SetErcType(CqStatus::ercOpenFile);
                status.SetCause(e.m_cause);
                status.SetText(m_strFileName);
            } catch (const CFileException& e) {
                status.SetErcType(CqStatus::ercOpenFile);
                status.SetCause(e.m_cause);
                status.SetErcSys(e.m_lOsError);
                status.SetText(m_strFileName);
            }
        }
        // A failed load must not report success through a zero code.
        if (!bResult)
            status.SetErc(VEXA_ERC_OPEN_DATA_FILE);
        // Kept after a good load too: a file may name objects only through
        // lists stored as not owning them, and RemoveAll frees those as well.
        m_pLoadedObjects = ar.GetCreatedObjects();
    }
    file.Close();
    // Added after the file is closed, on success and on failure alike.
    AddBuiltInDecisionTrees();

    if (bResult) {
        // Display titles are made for both category lists before any key prefix. Both passes run
        // only after a good load.
        for (CqQSetCategoryPtrArray* p : {m_pQSetCategories.get(), m_pQCategories.get()})
            if (p != nullptr)
                p->MakeDisplayTitles();
        for (CqQSetCategoryPtrArray* p : {m_pQSetCategories.get(), m_pQCategories.get()})
            if (p != nullptr)
                p->MakeKeyPrefixes();
    }
    return bResult;
}

bool CqDataFile::Save(CqStatus& status)
{
    status.Reset();
    namespace fs = std::filesystem;
    // A unique name beside the target, so the rename stays on one file
    // system and a reader never sees a half-written file.
    const std::string tempName = m_strFileName + ".tmp" + std::to_string(static_cast<long long>(::getpid()));

    // fail records the error and deletes the temporary file. The target file is not touched on any
    // failure path.
    auto fail = [&](int32_t nType, int32_t nCause, int32_t nSys) {
        status.SetErcType(nType);
        status.SetText(m_strFileName);
        status.SetCause(nCause);
        status.SetErcSys(nSys);
        std::error_code ec;
        // The error_code overload is used so that a missing temporary file does not throw.
        fs::remove(tempName, ec);
        return false;
    };

    // The maps are put in id order before anything is written.
    ArrangePointerKeyedMaps();
    // However the save ends, the maps go back to a spread table.
    struct SpreadOnExit {
        CqDataFile* pFile;
        // Runs on every return path, including each fail and a successful rename.
        ~SpreadOnExit() { pFile->SpreadPointerKeyedMaps(); }
    } spreadOnExit{this};

    CxEncryptedFile file;
    CFileException openError;
    // An open failure reports the OS error of the temporary file, while the status text names the
    // target.
    if (!file.Open(tempName, CFile::modeCreate | CFile::modeReadWrite | CFile::typeBinary, &openError))
        return fail(CqStatus::ercCreateFile, openError.m_cause, openError.m_lOsError);

    try {
        CArchive ar(&file, CArchive::store);
        if (!SerializeHeader(ar, status)) {
            // The header's codes are copied out before fail overwrites status with them.
            const CqStatus header(status);
            // The archive is closed before the file so its buffered bytes reach the file.
            ar.Close();
            file.Close();
            return fail(header.m_ercType, header.GetCause(), header.GetErcSys());
        }
        SerializeBody(ar);
        ar.Close();
        // Flushed before closing, so write errors surface here rather than after the rename.
        file.Flush();
        file.Close();
    } catch (const CArchiveException& e) {
        file.Close();
        return fail(CqStatus::ercArchiveHeader, e.m_cause, 0);
    } catch (const CFileException& e) {
        // Closing may throw again while handling a file error; that is swallowed so fail can still
        // remove the temporary file.
        try {
            file.Close();
        } catch (const CFileException&) {
        }
        return fail(CqStatus::ercFileHeader, e.m_cause, e.m_lOsError);
    }

    std::error_code ec;
    // The rename replaces the target in one step. On error the temporary file is removed and the
    // old target stays as it was.
    fs::rename(tempName, m_strFileName, ec);
    if (ec)
        return fail(CqStatus::ercCreateFile, CFileException::OsErrorToException(ec.value()), ec.value());
    return true;
}

bool CqDataFile::LoadAndIndex(bool bRemoveInactiveCarePlanRules, CqStatus& status)
{
    status.Reset();
    // Load resets status itself, and on failure it carries Load's codes.
    if (!Load(status)) {
        // Nothing of a failed attempt stays behind.
        RemoveAll();
        return false;
    }
    // Indexes are built only after a good load.
    BuildIndexes();
    BuildScaleIndex();

    if (bRemoveInactiveCarePlanRules && m_pCarePlanRules) {
        // Walks backwards so RemoveAt never shifts an index still to be visited. With three rules
        // and rule 1 inactive, removing index 1 is followed by a visit to index 0.
        for (int32_t i = m_pCarePlanRules->GetSize() - 1; i >= 0; --i) {
            CqCarePlanRule* p = m_pCarePlanRules->GetAt(i);
            // Null entries are removed along with inactive rules.
            if (p == nullptr || !p->IsActive()) {
                m_pCarePlanRules->RemoveAt(i);
                delete p;
            }
        }
    }
    return true;
}

void CqDataFile::BuildScaleIndex()
{
    // Rebuilt from scratch, so nothing stale survives a reload.
    m_mapScaleById.RemoveAll();
    if (!m_pScales)
        return;
    // Ids become unsigned keys. For a duplicate id, SetAt keeps the later scale.
    for (CqScale* p : *m_pScales)
        if (p != nullptr)
            m_mapScaleById.SetAt(static_cast<uint32_t>(p->GetId()), p);
}

// Counts, for each report category and detail level, the thread entries whose answers map to a
// detail in that category. Each category then also takes its descendants' counts.
void CqDataFile::BuildIndexes()
{
    // Without question sets, the detail map or the categories, nothing is counted.
    if (!m_pQSets || !m_pQSetQAToDetailMap || !m_pQCategories)
        return;
    // The keys first, in walk order; then the look-ups, each one's table
    // slots asked for a few keys ahead (a large map misses the cache on
    // nearly every look-up). The walk goes level by level, each object asked
    // for a few places before it is read: the objects lie where the load put
    // them, not in walk order.
    struct Entry {
        int32_t idQSet;
        int32_t idQuestion;
        int32_t nDetailLevel;
        const CqThreadedQuestion* pEntry;
        const CqQuestion* pQuestion;
        const CqAnswerSet* pAnswers;
    };
    // One entry per non-null thread entry of each question set, in list order.
    std::vector<Entry> entries;
    for (CqQSet* pQSet : *m_pQSets) {
        if (pQSet == nullptr || pQSet->GetQuestions() == nullptr)
            continue;
        for (CqThreadedQuestion* pEntry : *pQSet->GetQuestions())
            if (pEntry != nullptr)
                entries.push_back({pQSet->GetId(), 0, 0, pEntry, nullptr, nullptr});
    }
    constexpr size_t kWalkAhead = 8;
    // ahead prefetches the object that the element eight places on points to, so it is loaded by
    // the time the walk reaches it.
    const auto ahead = [](const auto& list, size_t i, auto get) {
        if (i + kWalkAhead < list.size())
            if (const void* p = get(list[i + kWalkAhead]))
                vexa::Prefetch(p);
    };
    for (size_t i = 0; i < entries.size(); ++i) {
        ahead(entries, i, [](const Entry& e) { return e.pEntry; });
        entries[i].pQuestion = entries[i].pEntry->GetQuestion();
        entries[i].nDetailLevel = entries[i].pEntry->GetDetailLevel();
    }
    // Thread entries without a question are dropped before any question is read.
    std::erase_if(entries, [](const Entry& e) { return e.pQuestion == nullptr; });
    for (size_t i = 0; i < entries.size(); ++i) {
        ahead(entries, i, [](const Entry& e) { return e.pQuestion; });
        entries[i].idQuestion = entries[i].pQuestion->GetId();
        entries[i].pAnswers = entries[i].pQuestion->GetAnswerSet();
    }
    // The answers' lists, then the answers themselves.
    struct AnswerOf {
        uint32_t iEntry;
        bool bFirstOfEntry;
        const CqAnswer* pAnswer;
    };
    std::vector<AnswerOf> answers;
    // Room for about two answers per entry; the vector grows past that if needed.
    answers.reserve(entries.size() * 2);
    for (size_t i = 0; i < entries.size(); ++i) {
        ahead(entries, i, [](const Entry& e) { return e.pAnswers; });
        // The first slot of an answer list is asked for four entries ahead, after its set eight
        // ahead.
        if (i + kWalkAhead / 2 < entries.size())
            if (const CqAnswerSet* pAhead = entries[i + kWalkAhead / 2].pAnswers;
                pAhead && pAhead->GetAnswerCount() > 0)
                vexa::Prefetch(&*pAhead->GetAnswers().begin());
        if (entries[i].pAnswers == nullptr)
            continue;
        // Marks the first non-null answer of each entry; the counting pass resets its per-entry
        // list there.
        bool bFirst = true;
        for (const CqAnswer* pAnswer : entries[i].pAnswers->GetAnswers()) {
            if (pAnswer == nullptr)
                continue;
            answers.push_back({static_cast<uint32_t>(i), bFirst, pAnswer});
            bFirst = false;
        }
    }
    struct Wanted {
        int32_t nDetailLevel;  // of the thread entry
        bool bFirstOfEntry;
        CqQSetQAIdKey key;
    };
    std::vector<Wanted> wanted;
    wanted.reserve(answers.size());
    for (size_t i = 0; i < answers.size(); ++i) {
        ahead(answers, i, [](const AnswerOf& a) { return a.pAnswer; });
        const Entry& entry = entries[answers[i].iEntry];
        wanted.push_back({entry.nDetailLevel, answers[i].bFirstOfEntry,
                          CqQSetQAIdKey(entry.idQSet, entry.idQuestion, answers[i].pAnswer->GetId())});
    }
    // Two stages of prefetching: a key's slot is asked for 16 ahead, and its entry 8 ahead.
    constexpr size_t kAhead = 16;
    std::vector<const CqQQADetail*> details(wanted.size(), nullptr);
    for (size_t i = 0; i < wanted.size(); ++i) {
        if (i + kAhead < wanted.size())
            m_pQSetQAToDetailMap->PrefetchKey(wanted[i + kAhead].key);
        if (i + kAhead / 2 < wanted.size())
            m_pQSetQAToDetailMap->PrefetchEntry(wanted[i + kAhead / 2].key);
        CqQQADetail* pDetail = nullptr;
        // details stays null where no detail exists for that question set, question and answer.
        if (m_pQSetQAToDetailMap->Lookup(wanted[i].key, pDetail))
            details[i] = pDetail;
    }
    std::vector<int32_t> counted;  // a thread entry counts once per category
    for (size_t i = 0; i < wanted.size(); ++i) {
        if (i + kWalkAhead < wanted.size() && details[i + kWalkAhead] != nullptr)
            vexa::Prefetch(details[i + kWalkAhead]);
        // counted is per thread entry. An entry with two answers mapped to category 5 adds 1 to
        // category 5 once.
        if (wanted[i].bFirstOfEntry)
            counted.clear();
        if (details[i] == nullptr)
            continue;
        CqQSetCategory* pCategory = details[i]->GetReportCategory();
        if (pCategory == nullptr)
            continue;
        if (std::find(counted.begin(), counted.end(), pCategory->GetId()) != counted.end())
            continue;
        // Counted at the detail level of the thread entry, not of the answer.
        pCategory->AddQuestionCount(wanted[i].nDetailLevel, 1);
        counted.push_back(pCategory->GetId());
    }
    // The list is a tree in depth-first order: each category is followed
    // by its descendants, all deeper than itself.
    const int32_t n = m_pQCategories->GetSize();
    // For example, with levels 1, 2, 3, 2, 1, the first category takes the next three and stops at
    // the last one, whose level 1 is not deeper. A null category also ends the scan.
    for (int32_t i = 0; i < n; ++i) {
        CqQSetCategory* pCategory = m_pQCategories->GetAt(i);
        if (pCategory == nullptr)
            continue;
        for (int32_t j = i + 1; j < n; ++j) {
            const CqQSetCategory* pNext = m_pQCategories->GetAt(j);
            if (pNext == nullptr || pNext->GetLevel() <= pCategory->GetLevel())
                break;
            pCategory->AddSubQuestionCounts(*pNext);
        }
    }
}

bool CqDataFile::GetQSets(CqQSetPtrArray** pp, CqStatus& status) const
{
    status.Reset();
    // A null pp is allowed; the call then only resets status. These getters always return true.
    if (pp != nullptr)
        *pp = m_pQSets.get();
    return true;
}

bool CqDataFile::GetQCategories(CqQSetCategoryPtrArray** pp, CqStatus& status) const
{
    status.Reset();
    if (pp != nullptr)
        *pp = m_pQCategories.get();
    return true;
}

bool CqDataFile::GetAnswers(const CxLanguage& language, CqAnswerPtrArray** pp, CqStatus& status) const
{
    status.Reset();
    // When the language has no answer collection, *pp is left as the caller set it.
    CqAnswerPtrArray* p = GetAnswers(language);
    if (pp != nullptr && p != nullptr)
        *pp = p;
    return true;
}

bool CqDataFile::GetQuestions(const CxLanguage& language, CqQuestionPtrArray** pp, CqStatus& status) const
{
    status.Reset();
    // Same as GetAnswers: *pp is left untouched when there is no collection for the language.
    CqQuestionPtrArray* p = GetQuestions(language);
    if (pp != nullptr && p != nullptr)
        *pp = p;
    return true;
}

CqScaleDefinitionPtrArray* CqDataFile::GetScaleDefinitionsOrDefault(const CxLanguage& language) const
{
    CqScaleDefinitionPtrArray* p = GetScaleDefinitions(language);
    // Falls back to en-US; the result can still be null.
    if (p == nullptr)
        p = GetScaleDefinitions(CxLanguage::MakeEnUS());
    return p;
}

bool CqDataFile::GetProperty(const std::string& key, std::string& value) const
{
    // False when no properties were loaded.
    return m_pProperties && m_pProperties->Lookup(key, value);
}

void CqDataFile::GetPropertyLong(const std::string& key, int32_t nDefault, int32_t& nOut) const
{
    // nOut keeps the default when the key is missing; otherwise it takes ToInt32 of the text.
    nOut = nDefault;
    std::string text;
    if (GetProperty(key, text))
        nOut = vexa::ToInt32(text);
}

int32_t CqDataFile::GetPropertyLong(const std::string& key, int32_t nDefault) const
{
    int32_t n = nDefault;
    GetPropertyLong(key, nDefault, n);
    return n;
}

bool CqDataFile::GetTOCItems(int32_t nReaderType, CqTOCItemPtrArray** pp, CqStatus& status) const
{
    status.Reset();
    if (pp != nullptr)
        *pp = nullptr;
    CqTOCItemPtrArray* p = nullptr;
    // Reader types 1 and 2 share the first tree. Any other value than 1, 2, 3, 5 or 6 fails with
    // VEXA_ERC_READER_TYPE.
    switch (nReaderType) {
    case 1:
    case 2:
        p = m_pTOCItems1.get();
        break;
    case 3:
        p = m_pTOCItems3.get();
        break;
    case 5:
        p = m_pTOCItems5.get();
        break;
    case 6:
        p = m_pTOCItems6.get();
        break;
    default:
        status.SetErc(VEXA_ERC_READER_TYPE);
        return false;
    }
    // A valid reader type can still give null if that tree was not loaded.
    if (pp != nullptr)
        *pp = p;
    return true;
}

bool CqDataFile::GetTOCItemFromProperty(const std::string& key, int32_t nReaderType, CqTOCItem** ppItem,
                                        CqStatus& status) const
{
    status.Reset();
    if (ppItem != nullptr)
        *ppItem = nullptr;
    std::string text;
    // A missing property fails with VEXA_ERC_TOC_START before the reader type is checked.
    if (!GetProperty(key, text)) {
        status.SetErc(VEXA_ERC_TOC_START);
        return false;
    }
    CqTOCItemPtrArray* pTree = nullptr;
    if (!GetTOCItems(nReaderType, &pTree, status))
        return false;
    // The property's text is taken as the id of the item to find in the chosen tree.
    const int32_t id = vexa::ToInt32(text);
    CqTOCItem* pItem = pTree != nullptr ? pTree->FindById(id) : nullptr;
    if (pItem == nullptr) {
        status.SetErc(VEXA_ERC_NO_SUCH_TOC_ITEM);
        return false;
    }
    if (ppItem != nullptr)
        *ppItem = pItem;
    return true;
}

std::vector<uint16_t> CqDataFile::GetLanguageIds() const
{
    // Language ids come in list order, skipping null entries; the result is empty when no
    // languages were loaded.
    std::vector<uint16_t> ids;
    if (m_pLanguages)
        for (int32_t i = 0; i < m_pLanguages->GetSize(); ++i)
            if (const CxLanguage* p = m_pLanguages->GetAt(i))
                ids.push_back(p->GetLangId());
    return ids;
}

bool CqDataFile::FindAnswerText(const CxLanguage& language, int32_t id, std::string& text) const
{
    const CqAnswerPtrArray* pAnswers = GetAnswers(language);
    const CqAnswer* p = pAnswers != nullptr ? pAnswers->Lookup(id) : nullptr;
    if (p == nullptr)
        return false;
    text = p->GetText();
    return true;
}

bool CqDataFile::FindQuestionText(const CxLanguage& language, int32_t id, std::string& text) const
{
    const CqQuestionPtrArray* pQuestions = GetQuestions(language);
    const CqQuestion* p = pQuestions != nullptr ? pQuestions->Lookup(id) : nullptr;
    if (p == nullptr)
        return false;
    text = p->GetText();
    return true;
}

// Keyed by the category's short name, not its id: another knowledge base
// may give the same id to another category.
std::string CqDataFile::CategoryTitleKey(uint16_t wLangId, const std::string& shortName)
{
    // For example, language 9 and short name ABC give "CategoryTitle.9.ABC".
    return "CategoryTitle." + std::to_string(wLangId) + "." + shortName;
}

bool CqDataFile::FindCategoryTitle(const CxLanguage& language, const std::string& shortName, std::string& text) const
{
    // An empty short name never matches a key.
    if (shortName.empty())
        return false;
    std::string title;
    // An empty title counts as absent, and text is left untouched.
    if (!GetProperty(CategoryTitleKey(language.GetLangId(), shortName), title) || title.empty())
        return false;
    text = title;
    return true;
}

void CqDataFile::ClearCarePlanRules()
{
    // Deletes the rules; later calls see no care-plan rules.
    m_pCarePlanRules.reset();
}

void CqDataFile::AddBuiltInDecisionTrees()
{
    // The new trees are built fully before they replace m_pDTrees, which deletes the previous set.
    auto pTrees = std::make_unique<CqDTreePtrArray>();
    pTrees->CreateBuiltInTrees();
    m_pDTrees = std::move(pTrees);
}

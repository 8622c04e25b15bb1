#pragma once
// The knowledge base in memory: it owns every knowledge-base collection,
// the knowledge-base properties and the path of the file they come from.
// The engine loads one at start-up and sessions only read it afterwards.
//
// The file: a 12-byte header (signature, format version, build number) and
// 86 collections in a fixed order, written through one archive so that a
// later collection may refer back to objects of an earlier one, every byte
// scrambled by its file position (CxEncryptedFile).
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/CLoadedObjects.h"
#include "platform/CMap.h"
#include "platform/CObject.h"
#include "services/CqLanguagePtrArray.h"
#include "services/CqResourceManager.h"
#include "common/CxLanguage.h"

class CArchive;
class CMapStringToString;
class CqStatus;

class CqA4ComplaintCodePtrArray;
class CqA4DetailCodePtrArray;
class CqAgeRangePtrArray;
class CqAnswerPtrArray;
class CqAnswerSetPtrArray;
class CqCarePlanRulePtrArray;
class CqFormFieldTermPtrArray;
class CqFormFieldValuePtrArray;
class CqGenderPtrArray;
class CqHVCode;
class CqHVCodePropertyNamePtrArray;
class CqHVCodePropertyValuePtrArray;
class CqHVCodePtrArray;
class CqHealthRiskPtrArray;
class CqDTreePtrArray;
class CqHealthRiskScoringKey;
class CqICD9CMCodePtrArray;
class CqInterviewPluginPtrArray;
class CqInterviewPtrArray;
class CqKelvaraFindingPtrArray;
class CqLogicianCodePtrArray;
class CqLogicianTermPtrArray;
class CqLogicianValuePtrArray;
class CqMapIdToRevisionInfoPtr;
class CqMapMedWordIdToMedWordPtr;
class CqMapPEDCodeFindingToMedicalFindingPtr;
class CqMapPEDCodeToMedicalTermPtrArray;
class CqMapQAToFFTermPtrArray;
class CqMapQAToFFValuePtrArray;
class CqMapQAToScalePtr;
class CqMapQAToWhenCategoryPtr;
class CqMapQAToWhoCategoryPtr;
class CqMapQQAToPEDCodePropertyPtrArray;
class CqMapQQAToPEDCodePtrArray;
class CqMapQSetIdToKelvaraEncounterInfoPtr;
class CqMapQSetQAToDetailPtr;
class CqMapQSetQAToFollowupQSetPtr;
class CqMapQSetQAToScreeningPropertyPtr;
class CqMapQSetPtrToScalePtr;
class CqMapQSetPtrToScalePtrArray;
class CqMapScalePtrToQSetPtr;
class CqMedcinCodePtrArray;
class CqMedcinDurationUnitTypePtrArray;
class CqMedcinEpisodeTypePtrArray;
class CqMedcinFindingPtrArray;
class CqMedcinModifierPtrArray;
class CqMedcinPrefixPtrArray;
class CqMedcinResultTypePtrArray;
class CqMedcinStatusPtrArray;
class CqMedcinTermPtrArray;
class CqMedcinValueUnitTypePtrArray;
class CqMediNotesCodePtrArray;
class CqMedicalConditionPtrArray;
class CqMedicalSpecialityPtrArray;
class CqNLQItemPtrArray;
class CqNLQItemV2PtrArray;
class CqNLQSynonymEngine;
class CqPEDCodeNamePtrArray;
class CqPEDCodePtrArray;
class CqPEDCodeValuePtrArray;
class CqQSetCategoryPtrArray;
class CqQSetGroupPtrArray;
class CqQSetPtrArray;
class CqQSet;
class CqQSetRedirectionMap;
class CqQuestionPtrArray;
class CqScale;
class CqScaleCategoryPtrArray;
class CqScaleDefinitionPtrArray;
class CqScalePtrArray;
class CqSnomedFindingPtrArray;
class CqSnomedTermPtrArray;
class CqSpecialtyInterviewPtrArray;
class CqSymptomModifierPtrArray;
class CqTOCItem;
class CqTOCItemPtrArray;
class CqThreadedQuestionPtrArray;
class CqUmlsConceptIdentifierPtrArray;
class CqUmlsFindingPtrArray;
class CqWhenCategoryPtrArray;
class CqWhoCategoryPtrArray;

// The single collections of the data file: class, member suffix, position
// in the file. Kept in one list so the accessors, RemoveAll and the
// equality of two data files cannot miss one.
#define VEXA_KB_COLLECTIONS(X)                                                   \
    X(CMapStringToString, Properties)                                            \
    X(CqLanguagePtrArray, Languages)                                             \
    X(CqGenderPtrArray, Genders)                                                 \
    X(CqAgeRangePtrArray, AgeRanges)                                             \
    X(CqUmlsConceptIdentifierPtrArray, UmlsConceptIdentifiers)                   \
    X(CqQSetCategoryPtrArray, QSetCategories)                                    \
    X(CqQSetCategoryPtrArray, QCategories)                                       \
    X(CqQSetPtrArray, QSets)                                                     \
    X(CqTOCItemPtrArray, TOCItems1)                                              \
    X(CqTOCItemPtrArray, TOCItems3)                                              \
    X(CqTOCItemPtrArray, TOCItems5)                                              \
    X(CqTOCItemPtrArray, TOCItems6)                                              \
    X(CqQSetGroupPtrArray, QSetGroups)                                           \
    X(CqThreadedQuestionPtrArray, ThreadedQuestions)                             \
    X(CqWhenCategoryPtrArray, WhenCategories)                                    \
    X(CqMapQAToWhenCategoryPtr, QAToWhenCategoryMap)                             \
    X(CqWhoCategoryPtrArray, WhoCategories)                                      \
    X(CqMapQAToWhoCategoryPtr, QAToWhoCategoryMap)                               \
    X(CqMapQSetQAToFollowupQSetPtr, QSetQAToFollowupQSetMap)                     \
    X(CqHVCodePropertyNamePtrArray, HVCodePropertyNames)                         \
    X(CqHVCodePropertyValuePtrArray, HVCodePropertyValues)                       \
    X(CqICD9CMCodePtrArray, ICD9CMCodes)                                         \
    X(CqMedcinCodePtrArray, MedcinCodes)                                         \
    X(CqLogicianTermPtrArray, LogicianTerms)                                     \
    X(CqLogicianValuePtrArray, LogicianValues)                                   \
    X(CqLogicianCodePtrArray, LogicianCodes)                                     \
    X(CqFormFieldTermPtrArray, FormFieldTerms)                                   \
    X(CqFormFieldValuePtrArray, FormFieldValues)                                 \
    X(CqMapQAToFFTermPtrArray, QAToFFTermsMap)                                   \
    X(CqMapQAToFFValuePtrArray, QAToFFValuesMap)                                 \
    X(CqSymptomModifierPtrArray, SymptomModifiers)                               \
    X(CqScaleCategoryPtrArray, ScaleCategories)                                  \
    X(CqScalePtrArray, Scales)                                                   \
    X(CqMapQAToScalePtr, QAToScaleMap)                                           \
    X(CqMapScalePtrToQSetPtr, ScaleToQSetMap)                                    \
    X(CqMapQSetPtrToScalePtr, QSetToScaleMap)                                    \
    X(CqMapMedWordIdToMedWordPtr, MedWordMap)                                    \
    X(CqNLQItemPtrArray, NLQItems)                                               \
    X(CqMapQSetQAToScreeningPropertyPtr, QSetQAToScreeningPropertyMap)           \
    X(CqMapIdToRevisionInfoPtr, RevisionInfoMap1)                                \
    X(CqMapIdToRevisionInfoPtr, RevisionInfoMap2)                                \
    X(CqMapIdToRevisionInfoPtr, RevisionInfoMap3)                                \
    X(CqMapIdToRevisionInfoPtr, RevisionInfoMap4)                                \
    X(CqMapQSetPtrToScalePtrArray, QSetToScalesMap)                              \
    X(CqCarePlanRulePtrArray, CarePlanRules)                                     \
    X(CqA4ComplaintCodePtrArray, A4ComplaintCodes)                               \
    X(CqA4DetailCodePtrArray, A4DetailCodes)                                     \
    X(CqMedicalConditionPtrArray, MedicalConditions)                             \
    X(CqMedicalSpecialityPtrArray, MedicalSpecialities)                          \
    X(CqMediNotesCodePtrArray, MediNotesCodes)                                   \
    X(CqHealthRiskScoringKey, HealthRiskScoringKey)                              \
    X(CqHealthRiskPtrArray, HealthRisks)                                         \
    X(CqMapQSetQAToDetailPtr, QSetQAToDetailMap)                                 \
    X(CqPEDCodeNamePtrArray, PEDCodeNames)                                       \
    X(CqPEDCodeValuePtrArray, PEDCodeValues)                                     \
    X(CqMapQQAToPEDCodePropertyPtrArray, QQAToPEDCodePropertyMap)                \
    X(CqSpecialtyInterviewPtrArray, SpecialtyInterviews)                         \
    X(CqMedcinTermPtrArray, MedcinTerms)                                         \
    X(CqSnomedTermPtrArray, SnomedTerms)                                         \
    X(CqMapPEDCodeToMedicalTermPtrArray, PEDCodeToMedicalTermMap)                \
    X(CqInterviewPtrArray, Interviews)                                           \
    X(CqInterviewPluginPtrArray, InterviewPlugins)                               \
    X(CqNLQItemV2PtrArray, NLQItemsV2)                                           \
    X(CqNLQSynonymEngine, NLQSynonymEngine)                                      \
    X(CqPEDCodePtrArray, PEDCodes)                                               \
    X(CqMapQQAToPEDCodePtrArray, QQAToPEDCodeMap)                                \
    X(CqMedcinModifierPtrArray, MedcinModifiers)                                 \
    X(CqMedcinPrefixPtrArray, MedcinPrefixes)                                    \
    X(CqMedcinResultTypePtrArray, MedcinResultTypes)                             \
    X(CqMedcinValueUnitTypePtrArray, MedcinValueUnitTypes)                       \
    X(CqMedcinDurationUnitTypePtrArray, MedcinDurationUnitTypes)                 \
    X(CqMedcinStatusPtrArray, MedcinStatuses)                                    \
    X(CqMedcinFindingPtrArray, MedcinFindings)                                   \
    X(CqMedcinEpisodeTypePtrArray, MedcinEpisodeTypes)                           \
    X(CqKelvaraFindingPtrArray, KelvaraFindings)                                 \
    X(CqUmlsFindingPtrArray, UmlsFindings)                                       \
    X(CqSnomedFindingPtrArray, SnomedFindings)                                   \
    X(CqMapPEDCodeFindingToMedicalFindingPtr, PEDCodeFindingToMedicalFindingMap) \
    X(CqQSetRedirectionMap, QSetRedirectionMap)                                  \
    X(CqMapQSetIdToKelvaraEncounterInfoPtr, QSetIdToKelvaraEncounterInfoMap)

// The per-language collections.
#define VEXA_KB_LANGUAGE_BLOCKS(X)     \
    X(CqAnswerPtrArray, Answers)       \
    X(CqAnswerSetPtrArray, AnswerSets) \
    X(CqQuestionPtrArray, Questions)   \
    X(CqHVCodePtrArray, HVCodes)       \
    X(CqScalePtrArray, Scales)         \
    X(CqScaleDefinitionPtrArray, ScaleDefinitions)

class CqDataFile : public CObject, public CqLocalizedTextSource {
    DECLARE_DYNAMIC(CqDataFile)
public:
    static constexpr uint32_t kSignature = 0xCFDEEDFCu;
    static constexpr uint32_t kFormatVersion = 5;
    static constexpr uint32_t kDefaultBuild = 2534;
    static constexpr int32_t kItemCount = 86;

    CqDataFile();
    // A copy has the path and no collections.
    CqDataFile(const CqDataFile& other);
    CqDataFile& operator=(const CqDataFile& other);
    ~CqDataFile() override;

    void Init();
    void Copy(const CqDataFile& other);
    // Deletes every collection; after a failed load also every object that
    // load created and no collection held.
    void RemoveAll();

    void SetFileName(const std::string& path) { m_strFileName = path; }
    const std::string& GetFileName() const { return m_strFileName; }
    uint32_t GetSignature() const { return m_lSignature; }
    uint32_t GetBuild() const { return m_lBuild; }
    void SetBuild(uint32_t nBuild) { m_lBuild = nBuild; }
    void SetKeepRevisionInfo(bool bKeep) { m_bKeepRevisionInfo = bKeep; }

    // Reads m_strFileName, replacing everything held. Every failure sets
    // code 178 with the error type of its cause (1005 open or body, 1006
    // signature, 1007 version, 1003/1004 header); a failure inside the body
    // keeps the collections read before it until RemoveAll, the next load
    // or destruction, which then free everything that load created.
    [[nodiscard]] bool Load(CqStatus& status);
    // Writes to a temporary file beside m_strFileName and renames it into
    // place only when everything was written; a failure leaves the old
    // file as it was. Error types: 1002 the file cannot be created, 1003
    // archive and 1004 file errors while writing.
    [[nodiscard]] bool Save(CqStatus& status);
    [[nodiscard]] bool SerializeHeader(CArchive& ar, CqStatus& status);
    // Load, then the category counts, the scale index and (when asked) the
    // removal of inactive care-plan rules. A failed load frees whatever it
    // had read.
    [[nodiscard]] bool LoadAndIndex(bool bRemoveInactiveCarePlanRules, CqStatus& status);
    void BuildIndexes();
    // Scale id to scale for the main scale list (step 3 of LoadAndIndex).
    void BuildScaleIndex();

    // Accessors of the single collections: Get<Name>() gives the member
    // (null when absent, never transferring ownership); Set<Name>(p) takes
    // ownership, deleting what the member held.
#define VEXA_KB_ACCESSORS(cls, name) \
    cls* Get##name() const           \
    {                                \
        return m_p##name.get();      \
    }                                \
    void Get##name(cls** pp) const   \
    {                                \
        if (pp != nullptr)           \
            *pp = m_p##name.get();   \
    }                                \
    void Set##name(cls* p);
    VEXA_KB_COLLECTIONS(VEXA_KB_ACCESSORS)
#undef VEXA_KB_ACCESSORS

    // Per-language accessors: null when the language has no entry.
#define VEXA_KB_LANGUAGE_ACCESSORS(cls, name)           \
    cls* Get##name(const CxLanguage& language) const;   \
    void Set##name(const CxLanguage& language, cls* p); \
    int32_t Get##name##LanguageCount() const            \
    {                                                   \
        return m_map##name.GetCount();                  \
    }
    VEXA_KB_LANGUAGE_BLOCKS(VEXA_KB_LANGUAGE_ACCESSORS)
#undef VEXA_KB_LANGUAGE_ACCESSORS

    // Getters with a status, as the sessions call them.
    bool GetQSets(CqQSetPtrArray** pp, CqStatus& status) const;
    bool GetQCategories(CqQSetCategoryPtrArray** pp, CqStatus& status) const;
    bool GetAnswers(const CxLanguage& language, CqAnswerPtrArray** pp, CqStatus& status) const;
    bool GetQuestions(const CxLanguage& language, CqQuestionPtrArray** pp, CqStatus& status) const;
    // The scales of the language, or the main list when it has none.
    CqScalePtrArray* GetScalesOrMain(const CxLanguage& language) const;
    // The HV code of that id as answers carry it (the US English codes);
    // null when there is none.
    const CqHVCode* GetAnswerHVCode(int32_t id) const;
    // The US English definitions when the language has none.
    CqScaleDefinitionPtrArray* GetScaleDefinitionsOrDefault(const CxLanguage& language) const;
    void ClearCarePlanRules();
    // Scale id to the scale of the main list (not owning); built by
    // LoadAndIndex, a later scale of one id replacing an earlier one.
    const CMap<uint32_t, uint32_t, CqScale*, CqScale*>& GetScaleIndex() const
    {
        return m_mapScaleById;
    }

    // Sets the default, then the property's decimal value when it exists
    // (leading blanks and a sign, then the leading digits; 0 without any).
    void GetPropertyLong(const std::string& key, int32_t nDefault, int32_t& nOut) const;
    int32_t GetPropertyLong(const std::string& key, int32_t nDefault) const;
    bool GetProperty(const std::string& key, std::string& value) const;
    // Reader types 1 and 2: the nurse tree; 3 the patient tree; 5 and 6.
    bool GetTOCItems(int32_t nReaderType, CqTOCItemPtrArray** pp, CqStatus& status) const;
    bool GetTOCItemFromProperty(const std::string& key, int32_t nReaderType, CqTOCItem** ppItem,
                                CqStatus& status) const;
    std::vector<uint16_t> GetLanguageIds() const;
    // The decision trees built in code; null before the first load.
    const CqDTreePtrArray* GetDTrees() const
    {
        return m_pDTrees.get();
    }

    // Folds a data file read from one question library or questionnaire
    // file into this one (CqDataFileMerge.cpp): equal objects are reused,
    // the rest copied and re-linked. Does nothing for null; the caller keeps
    // and deletes pOther.
    void Merge(CqDataFile* pOther);
    // Reference name to question set, for the sets the last Merge added.
    const std::unordered_map<std::string, CqQSet*>& GetMergedQSetsByRefName() const
    {
        return m_mapMergedQSetsByRefName;
    }

    // CqLocalizedTextSource
    bool FindAnswerText(const CxLanguage& language, int32_t id, std::string& text) const override;
    bool FindQuestionText(const CxLanguage& language, int32_t id, std::string& text) const override;
    // The property "CategoryTitle.<LANGID>.<short name>" (see CategoryTitleKey).
    bool FindCategoryTitle(const CxLanguage& language, const std::string& shortName, std::string& text) const override;
    static std::string CategoryTitleKey(uint16_t wLangId, const std::string& shortName);

private:
    void RemoveCollections();
    template <class T>
    using LanguageMap = CMap<CxLanguage, const CxLanguage&, T*, T* const&>;

    void SerializeBody(CArchive& ar);
    // Maps keyed by object pointers iterate in address order; before a
    // save they are re-entered in one bucket in the order of their keys'
    // ids so that the same content always gives the same bytes.
    void ArrangePointerKeyedMaps();
    // After the save: the table a load gives, so look-ups stay fast.
    void SpreadPointerKeyedMaps();
    // The step after the body, run also when the open or the header failed:
    // the decision trees built in code join the knowledge base, afresh on
    // every load.
    void AddBuiltInDecisionTrees();
    template <class T>
    static void DeleteLanguageMap(LanguageMap<T>& map);
    template <class T>
    static void SerializeLanguageBlock(CArchive& ar, LanguageMap<T>& map);
    template <class T>
    static T* LookupLanguage(const LanguageMap<T>& map, const CxLanguage& language);
    template <class T>
    static void SetLanguage(LanguageMap<T>& map, const CxLanguage& language, T* p);

    std::unique_ptr<CqDTreePtrArray> m_pDTrees;
    uint32_t m_lSignature = kSignature;
    uint32_t m_lBuild = kDefaultBuild;
    std::string m_strFileName;
    bool m_bKeepRevisionInfo = false;

#define VEXA_KB_MEMBER(cls, name) std::unique_ptr<cls> m_p##name;
    VEXA_KB_COLLECTIONS(VEXA_KB_MEMBER)
#undef VEXA_KB_MEMBER

#define VEXA_KB_LANGUAGE_MEMBER(cls, name) LanguageMap<cls> m_map##name;
    VEXA_KB_LANGUAGE_BLOCKS(VEXA_KB_LANGUAGE_MEMBER)
#undef VEXA_KB_LANGUAGE_MEMBER

    // Every object the last load created: most held by the collections,
    // some (after a failed load, or named only by lists that do not own
    // them) by nothing. RemoveAll frees them all through it.
    std::shared_ptr<CLoadedObjects> m_pLoadedObjects;

    CMap<uint32_t, uint32_t, CqScale*, CqScale*> m_mapScaleById;
    // Keys exact; the look-ups of Merge compare without case themselves.
    std::unordered_map<std::string, CqQSet*> m_mapMergedQSetsByRefName;
};

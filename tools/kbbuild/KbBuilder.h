#pragma once
// Builds a knowledge base in memory from the merged JSON sources of data/kb,
// section by section in the order the saved file depends on: every section
// may refer to what the earlier ones made (by id, through the maps below).
#include <cstdint>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/CxLanguage.h"

class CqAgeRange;
class CqAnswer;
class CqAnswerSet;
class CqDataFile;
class CqGender;
class CqHVCode;
class CqMedicalSpeciality;
class CqNLQItem;
class CqPEDCodeName;
class CqPEDCodeNamePtrArray;
class CqPEDCodeValue;
class CqPEDCodeValuePtrArray;
class CqQSet;
class CqQSetCategory;
class CqQSetCategoryPtrArray;
class CqQuestion;
class CqScale;
class CqScaleDefinitionSection;
class CqSymptomModifier;

namespace kbbuild {

using nlohmann::json;

// Sample ids of the gender "Both" and the age range "All ages".
constexpr int32_t kGenderBoth = 3;
constexpr int32_t kAgeRangeAll = 1;

template <class T>
T* Require(const std::map<int32_t, T*>& map, int32_t id, const char* what)
{
    auto it = map.find(id);
    if (it == map.end())
        throw std::runtime_error(std::string("unknown ") + what + " " + std::to_string(id));
    return it->second;
}

class KbBuilder {
public:
    KbBuilder(CqDataFile& kbIn, const json& srcIn) : kb(kbIn), src(srcIn) {}
    void Run();

private:
    struct QSetTables;

    // KbBuilder.cpp: the header records and the lists the questions use.
    void BuildHeader();
    void BuildGendersAndAgeRanges();
    CqQSetCategoryPtrArray* MakeCategories(bool bReport);
    void BuildCategories();
    void BuildCategoryTitles();
    void BuildWhenWhoCategories();
    void BuildAnswers();
    void BuildHVCodes();
    void BuildSymptomModifiers();
    void SizeMapsAsLoaded();

    // KbQSets.cpp: question sets, their questions and what each answer does.
    void BuildQSets();
    void AddFixedPEDCodes(QSetTables& t);
    void AddQSetRecords(QSetTables& t);
    CqQuestion* AddQuestion(QSetTables& t, CqQSet* pQSet, const json& q);
    void AddAnswerDetails(QSetTables& t, CqQSet* pQSet, const json& q);
    void AddCodedProperties(QSetTables& t, CqQSet* pQSet, const json& q);
    void AddVariables(QSetTables& t, CqQSet* pQSet, const json& q);
    void AddScaleCodes(QSetTables& t, CqQSet* pQSet, const json& s, const json& q, const CqQuestion* pQ);
    void AppendFixedPEDCodes(QSetTables& t);
    std::vector<std::pair<const json*, int>> ScaleItemsOf(const json& qset, const json& q) const;
    std::vector<std::pair<int32_t, int32_t>> ItemValues(const json& scale, const json& q, const CqQuestion* pQ) const;
    CqPEDCodeValue* ScaleValue(const std::string& text, CqPEDCodeValuePtrArray& values);
    CqPEDCodeName* CodedName(const std::string& oid, CqPEDCodeNamePtrArray& names);
    CqPEDCodeValue* CodedValue(const std::string& oid, const std::string& text, CqPEDCodeValuePtrArray& values);

    // KbScales.cpp
    static void SetScoring(CqScale& scale, const json& sc);
    void BuildScales();

    // KbScaleDefinitions.cpp
    bool HasScaleDefinition(const json& scale) const;
    CqScaleDefinitionSection DefinitionSection(const json& def, const json& section, const std::set<int32_t>& feeding,
                                               std::set<int32_t>& seen, int depth);
    void BuildScaleDefinitions();

    // KbRules.cpp: form fields, care plans, health risks.
    void BuildFormFields();
    void BuildCarePlans();
    void BuildHealthRisks();

    // KbMappings.cpp: MEDCIN findings and terms, answers' PED and A4 codes.
    void BuildPracticeMappings();
    // KbKelvara.cpp: the Kelvara export's vendor findings and the vendor
    // JSON of question sets with the encounter informations read from it.
    void BuildKelvara();

    // KbLookups.cpp: what the complaint lookups and the table of contents use.
    void BuildGroups();
    void BuildSpecialities();
    CqMedicalSpeciality* RequireSpeciality(const std::string& abbreviation);
    void BuildComplaintCodes();
    void BuildPhrases();
    void BuildLookupPhrases();
    void BuildSpecialtyInterviews();
    void BuildTOC();
    void BuildSynonyms();

    CqDataFile& kb;
    const json& src;
    CxLanguage enUS = CxLanguage::MakeEnUS();
    CxLanguage svSE = CxLanguage::MakeSvSE();
    std::map<int32_t, CqGender*> genders;
    std::map<int32_t, CqAgeRange*> ageRanges;
    std::map<int32_t, CqQSetCategory*> reportCategories;
    std::map<int32_t, CqAnswer*> answers[2];
    std::map<int32_t, CqAnswerSet*> answerSets[2];
    std::map<int32_t, CqQSet*> qsets;
    std::map<int32_t, CqHVCode*> hvCodes;
    std::map<int32_t, CqSymptomModifier*> symptomModifiers;
    std::map<int32_t, CqQuestion*> questions;  // US English
    std::map<int32_t, CqNLQItem*> phrases;
    std::map<std::string, CqMedicalSpeciality*> specialities;  // by abbreviation
    std::map<std::string, const json*> scaleSources;           // scale code to its source
    CqPEDCodeName* pScaleName = nullptr;
    std::map<std::string, CqPEDCodeValue*> scaleValues;
    std::map<std::string, CqPEDCodeName*> codedNames;                            // by OID
    std::map<std::pair<std::string, std::string>, CqPEDCodeValue*> codedValues;  // by OID and text
};

}  // namespace kbbuild

#pragma once
// A small knowledge base built through the model classes, with question
// sets that branch, a question for women only, a question shared by two
// sets, the start and the end-of-interview set, and a screening property.
// Also a generator of large synthetic knowledge bases for the benchmark.
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "model/CqAgeRange.h"
#include "model/CqAnswer.h"
#include "model/CqAnswerSet.h"
#include "kbfiles/CqDataFile.h"
#include "interview/CqEngine.h"
#include "model/CqGender.h"
#include "terminology/CqHVCode.h"
#include "interview/CqSharedInterviewState.h"
#include "kelvara/CqKelvaraEncounterInfo.h"
#include "interview/CqKnowledgeBaseLoader.h"
#include "model/CqKnowledgeMaps.h"
#include "model/CqQSet.h"
#include "formfields/CqFormFieldMaps.h"
#include "formfields/CqFormFieldTerm.h"
#include "model/CqMedicalCondition.h"
#include "model/CqQQADetail.h"
#include "terminology/CqLogicianCodes.h"
#include "terminology/CqMediNotesCode.h"
#include "model/CqQSetCategory.h"
#include "model/CqQSetPtrArray.h"
#include "model/CqQuestion.h"
#include "model/CqScreeningProperty.h"
#include "model/CqWhenWhoCategory.h"
#include "interview/CqSession.h"
#include "interview/CqSessionKnowledge.h"
#include "services/CqStatus.h"
#include "model/CqThreadedQuestion.h"
#include "common/CxLanguage.h"
#include "scales/CqScaleMaps.h"

class InterviewTestKnowledgeBase : public CqDataFile,
                                   public CqKnowledgeBase,
                                   public CqSessionKnowledge,
                                   public CqInterviewKnowledge {
public:
    enum : int32_t {
        kYes = 1,
        kNo = 2,
        kSometimes = 3,
        kDuration = 4,
        kGenderMale = 1,
        kGenderFemale = 2,
        kGenderBoth = 3
    };

    InterviewTestKnowledgeBase()
    {
        auto* pGenders = new CqGenderPtrArray;
        for (int32_t g : {kGenderMale, kGenderFemale, kGenderBoth}) {
            auto* p = new CqGender;
            p->SetId(g);
            p->SetGender(g);
            pGenders->Add(p);
            m_genders[g] = p;
        }
        SetGenders(pGenders);
        auto* pAges = new CqAgeRangePtrArray;
        m_pAnyAge = new CqAgeRange;
        m_pAnyAge->SetAnyAge();
        pAges->Add(m_pAnyAge);
        SetAgeRanges(pAges);

        m_pAnswers = new CqAnswerPtrArray;
        AddAnswer(kYes, CqAnswer::catPositive, "Yes");
        AddAnswer(kNo, CqAnswer::catNegativeDenied, "No");
        AddAnswer(kSometimes, CqAnswer::catSometimes, "Sometimes");
        SetAnswers(Language(), m_pAnswers);
        m_pAnswerSets = new CqAnswerSetPtrArray;
        m_pYesNo = new CqAnswerSet;
        m_pYesNo->SetId(10);
        m_pYesNo->AddAnswer(m_pAnswers->Lookup(kYes));
        m_pYesNo->AddAnswer(m_pAnswers->Lookup(kNo));
        m_pAnswerSets->Add(m_pYesNo);
        m_pNoAnswers = new CqAnswerSet;
        m_pNoAnswers->SetId(11);
        m_pAnswerSets->Add(m_pNoAnswers);
        SetAnswerSets(Language(), m_pAnswerSets);
        m_pQuestions = new CqQuestionPtrArray;
        SetQuestions(Language(), m_pQuestions);
        m_pSets = new CqQSetPtrArray;
        SetQSets(m_pSets);
        m_pFollowups = new CqMapQSetQAToFollowupQSetPtr;
        SetQSetQAToFollowupQSetMap(m_pFollowups);
    }

    static CxLanguage Language() { return CxLanguage::MakeEnUS(); }

    // The sample content of the interview tests.
    void BuildSample()
    {
        AddSet(22774, {{100, "Is this visit about a new problem?", kGenderBoth}});
        AddSet(20, {{201, "Do you have a headache?", kGenderBoth},
                    {202, "Could you be pregnant?", kGenderFemale},
                    {203, "Do you have a fever?", kGenderBoth}});
        AddSet(30, {{301, "Did the headache start suddenly?", kGenderBoth}});
        AddSet(40, {{203, "Do you have a fever?", kGenderBoth}, {401, "Do you cough?", kGenderBoth}});
        AddSet(50, {{501, "Do you sleep well?", kGenderBoth}});
        AddSet(60, {{601, "Do you feel tired?", kGenderBoth}});
        AddSet(70, {{701, "Do you feel dizzy?", kGenderBoth}});
        // Every question of it is asked in set 40 too.
        AddSet(90, {{203, "Do you have a fever?", kGenderBoth}, {401, "Do you cough?", kGenderBoth}});
        // Taking set 91 records encounter information and a marker result item.
        AddSet(91, {{911, "Do you take medicines?", kGenderBoth}, {912, "Do you have allergies?", kGenderBoth}});
        auto* pEncounters = new CqMapQSetIdToKelvaraEncounterInfoPtr;
        int32_t idEncounterSet = 91;
        (*pEncounters)[idEncounterSet] = new CqKelvaraEncounterInfo("Medicines", "medicines", false, "");
        SetQSetIdToKelvaraEncounterInfoMap(pEncounters);
        AddSet(CqSession::kEndQSet, {{1399, "Anything else?", kGenderBoth}});
        // A positive answer to the start question asks the headache set; the
        // headache question's own follow-up is set 30.
        MapFollowup(22774, 100, kYes, 20);
        ThreadEntry(20, 201)->SetFollowupQSet(m_pSets->Lookup(30));
        auto* pProperties = new CqMapQSetQAToScreeningPropertyPtr;
        CqQSetQAIdKey key(20, 201, kYes);
        (*pProperties)[key] = new CqScreeningProperty("Headache", "present", "yes");
        m_pProperties.reset(pProperties);

        // The stop rule: 160 yes/no questions, 160 without answer choices.
        std::vector<QuestionRow> yesNo, noChoices;
        for (int32_t i = 0; i < 160; ++i) {
            yesNo.push_back({8000 + i, "Yes or no?", kGenderBoth});
            noChoices.push_back({9000 + i, "Free text", kGenderBoth, true});
        }
        AddSet(80, yesNo);
        AddSet(81, noChoices);
        AddSet(82, {{820, "Do you smoke?", kGenderBoth}});
        // Sets that come back without end: a repeatable set that a No to
        // the fever question follows up with itself, and a repeatable set
        // for women only.
        AddSet(84, {{203, "Do you have a fever?", kGenderBoth}})->SetRepeatable(true);
        AddSet(85, {{202, "Could you be pregnant?", kGenderFemale}})->SetRepeatable(true);
        // What a client can show.
        AddSet(83, {{830, "<?xml version=\"1.0\"?><q>Rate your pain</q>", kGenderBoth},
                    {831, "<BLANK>", kGenderBoth},
                    {832, "Do you exercise?", kGenderBoth},
                    {833, "{\"Variables\":[]}", kGenderBoth}});
        // Typed fields: an answer whose text holds two of them, offered by a
        // question of two sets; set 95 asks the fever question once more.
        AddAnswer(kDuration, CqAnswer::catPositive, "For [1] days, worst at [2]");
        auto* pDuration = new CqAnswerSet;
        pDuration->SetId(12);
        pDuration->AddAnswer(m_pAnswers->Lookup(kDuration));
        pDuration->AddAnswer(m_pAnswers->Lookup(kNo));
        m_pAnswerSets->Add(pDuration);
        AddSet(93, {{931, "How long have you had the pain?", kGenderBoth}});
        m_pQuestions->Lookup(931)->SetAnswerSet(pDuration);
        AddSet(94, {{931, "How long have you had the pain?", kGenderBoth}, {941, "Is it sharp?", kGenderBoth}});
        AddSet(95, {{203, "Do you have a fever?", kGenderBoth}, {951, "Do you sweat at night?", kGenderBoth}});

        // Processing: the codes of a fever answer in the headache set (the
        // first HV code for the A4 mapping, the second for the report), a
        // skipped fever question that branches, and a set that names the
        // first complaint after the finding of its answer.
        m_pDetails = new CqMapQSetQAToDetailPtr;
        SetQSetQAToDetailMap(m_pDetails);
        AddDetail(20, 203, kYes, 601, "Fever A4", 602, "Fever present", "  Has a fever  ", 77, 31415);
        MapFollowup(20, 203, -2, 70);
        MapFollowup(84, 203, kNo, 84);
        AddSet(96, {{961, "Do you have chest pain?", kGenderBoth}})
            ->SetDescription("Chest {\"SetHpiFromAnswerCategory\":true}");
        AddDetail(96, 961, kYes, 603, "Chest A4", 604, "Chest pain present", "  Chest pain  ", 78, 0);
        // Set 98 names its own report category for the first complaint; its
        // duration answer fills typed fields into the finding's texts, and
        // its answers carry when and who categories.
        auto* pCategories = new CqQSetCategoryPtrArray;
        pCategories->SetOwnsElements(false);
        CqQSetCategory* pSetCategory = m_categories.emplace_back(std::make_unique<CqQSetCategory>()).get();
        pSetCategory->SetId(88);
        pSetCategory->SetTitle("Abdominal pain");
        pCategories->Add(pSetCategory);
        SetQSetCategories(pCategories);
        AddSet(98, {{981, "How long has your belly hurt?", kGenderBoth},
                    {982, "Does anyone at home have it?", kGenderBoth}})
            ->SetDescription("Belly {\"SetHpiFromQSetCategory\":true}");
        m_pSets->Lookup(98)->SetCategoryId(88);
        m_pQuestions->Lookup(981)->SetAnswerSet(pDuration);
        AddDetail(98, 981, kDuration, 605, "Belly A4", 606, "Abdominal pain for [1] days, worst [2]",
                  "Belly pain [1] days", 79, 0);
        m_when.emplace_back(std::make_unique<CqWhenCategory>(3, 2, "for some days"));
        m_who.emplace_back(std::make_unique<CqWhoCategory>(4, 1, "family member"));
        auto* pWhen = new CqMapQAToWhenCategoryPtr;
        (*pWhen)[CqQAPair(m_pQuestions->Lookup(981), m_pAnswers->Lookup(kDuration))] = m_when.back().get();
        SetQAToWhenCategoryMap(pWhen);
        auto* pWho = new CqMapQAToWhoCategoryPtr;
        (*pWho)[CqQAPair(m_pQuestions->Lookup(982), m_pAnswers->Lookup(kYes))] = m_who.back().get();
        SetQAToWhoCategoryMap(pWho);
        // Set 99 takes the interview language from the finding's doctor text:
        // a culture name in any letter case, or an unknown one.
        AddSet(99, {{991, "Shall we go on in English?", kGenderBoth}, {992, "Shall we go on in Klingon?", kGenderBoth}})
            ->SetDescription("Language {\"SetCultureFromPedCode\":true}");
        AddDetail(99, 991, kYes, 607, "Language A4", 608, "EN-us", "~DT", 80, 0);
        AddDetail(99, 992, kYes, 609, "Language A4", 610, "tlh-QO", "~DT", 80, 0);

        // Findings the derived results collect: one condition, MedWord and
        // Logician code on three answers, and a placeholder condition.
        AddSet(97, {{971, "Has your blood pressure been high?", kGenderBoth},
                    {972, "Do you take blood-pressure tablets?", kGenderBoth},
                    {973, "Do you wake with a headache?", kGenderBoth}});
        m_condition.Set(5, "High blood pressure");
        m_placeholderCondition.Set(CqMedicalCondition::kPlaceholderId, "None");
        m_medWord.Set(40, "hypertension");
        m_logicianTerm.Set(900, "BP-HIGH", "", "", "");
        m_logicianValue.Set(1, "yes");
        m_logicianCode.Set(&m_logicianTerm, &m_logicianValue);
        for (auto [idQuestion, idAnswer] : {std::pair{971, kYes}, {972, kYes}, {973, kNo}}) {
            auto* pDetail = new CqQQADetail;
            pDetail->SetMedicalCondition(&m_condition);
            pDetail->SetMedWord(&m_medWord);
            pDetail->SetLogicianCode(&m_logicianCode);
            (*m_pDetails)[CqQSetQAIdKey(97, idQuestion, idAnswer)] = pDetail;
        }
        // Form fields by (question, answer): the high-pressure answer fills
        // one field (its second term has no value), the tablets answer one.
        m_ffTerms[0].Set(11, "BP_HIGH");
        m_ffTerms[1].Set(12, "BP_TABLETS");
        m_ffValues[0].Set(11, "X");
        m_ffValues[1].Set(12, "Yes");
        auto* pTermMap = new CqMapQAToFFTermPtrArray;
        auto* pValueMap = new CqMapQAToFFValuePtrArray;
        auto addFields = [&](int32_t idQuestion, std::vector<CqFormFieldTerm*> terms,
                             std::vector<CqFormFieldValue*> values) {
            auto* pTerms = new CqFormFieldTermPtrArray;
            pTerms->SetOwnsElements(false);
            for (CqFormFieldTerm* p : terms)
                pTerms->Add(p);
            auto* pValues = new CqFormFieldValuePtrArray;
            pValues->SetOwnsElements(false);
            for (CqFormFieldValue* p : values)
                pValues->Add(p);
            (*pTermMap)[CqQAIdPair(idQuestion, kYes)] = pTerms;
            (*pValueMap)[CqQAIdPair(idQuestion, kYes)] = pValues;
        };
        addFields(971, {&m_ffTerms[0], &m_ffTerms[1]}, {&m_ffValues[0]});
        addFields(972, {&m_ffTerms[1]}, {&m_ffValues[1]});
        SetQAToFFTermsMap(pTermMap);
        SetQAToFFValuesMap(pValueMap);

        auto* pPlaceholder = new CqQQADetail;
        pPlaceholder->SetMedicalCondition(&m_placeholderCondition);
        (*m_pDetails)[CqQSetQAIdKey(97, 973, kYes)] = pPlaceholder;
    }

    void AddDetail(int32_t idQSet, int32_t idQuestion, int32_t idAnswer, int32_t idFirst, const char* firstText,
                   int32_t idSecond, const char* secondText, const char* patientText, int32_t idCategory,
                   int32_t nMedcin)
    {
        CqHVCode* pFirst = m_hvCodes.emplace_back(std::make_unique<CqHVCode>()).get();
        pFirst->Set(idFirst, firstText, "~DT", "~DT");
        CqHVCode* pSecond = m_hvCodes.emplace_back(std::make_unique<CqHVCode>()).get();
        pSecond->Set(idSecond, secondText, patientText, "~DT");
        CqQSetCategory* pCategory = m_categories.emplace_back(std::make_unique<CqQSetCategory>()).get();
        pCategory->SetId(idCategory);
        pCategory->SetTitle("Category " + std::to_string(idCategory));
        auto* pDetail = new CqQQADetail;
        pDetail->SetHVCode(pFirst);
        pDetail->SetReportHVCode(pSecond);
        pDetail->SetReportCategory(pCategory);
        pDetail->SetMedcinCode(nMedcin);
        (*m_pDetails)[CqQSetQAIdKey(idQSet, idQuestion, idAnswer)] = pDetail;
    }

    struct QuestionRow {
        int32_t id;
        const char* text;
        int32_t gender;
        bool bNoAnswers = false;
    };

    CqQSet* AddSet(int32_t id, const std::vector<QuestionRow>& rows)
    {
        // Tests of several files share this base: an id given twice would
        // silently change another test's fixture.
        if (m_pSets->Lookup(id) != nullptr)
            throw std::logic_error("question set " + std::to_string(id) + " defined twice");
        for (const QuestionRow& row : rows) {
            const CqQuestion* pKnown = m_pQuestions->Lookup(row.id);
            if (pKnown != nullptr && !std::string(row.text).empty() && pKnown->GetTextRef() != row.text)
                throw std::logic_error("question " + std::to_string(row.id) + " defined twice");
        }
        auto* pSet = new CqQSet;
        pSet->SetId(id);
        pSet->SetName("Set " + std::to_string(id));
        for (const QuestionRow& row : rows) {
            CqQuestion* pQuestion = m_pQuestions->Lookup(row.id);
            if (pQuestion == nullptr) {
                pQuestion = new CqQuestion;
                pQuestion->Set(row.id, row.text, row.bNoAnswers ? m_pNoAnswers : m_pYesNo, m_genders[row.gender],
                               m_pAnyAge, false, "");
                m_pQuestions->Add(pQuestion);
            }
            auto* pEntry = new CqThreadedQuestion;
            pEntry->Set(++m_idEntry, pQuestion, nullptr, 0, 1);
            pSet->AddQuestion(pEntry);
        }
        m_pSets->Add(pSet);
        return pSet;
    }

    void MapFollowup(int32_t idQSet, int32_t idQuestion, int32_t idAnswer, int32_t idFollowup)
    {
        CqQSetQAIdKey key(idQSet, idQuestion, idAnswer);
        (*m_pFollowups)[key] = m_pSets->Lookup(idFollowup);
    }

    CqThreadedQuestion* ThreadEntry(int32_t idQSet, int32_t idQuestion) const
    {
        const CqQSet* pSet = m_pSets->Lookup(idQSet);
        return pSet->GetQuestions()->GetAt(pSet->FindQuestionIndex(idQuestion));
    }

    // CqKnowledgeBase
    int32_t GetPropertyLong(const std::string& name, int32_t nDefault) const override
    {
        return CqDataFile::GetPropertyLong(name, nDefault);
    }
    std::vector<uint16_t> GetLanguageIds() const override { return {Language().GetLangId()}; }
    // CqSessionKnowledge
    std::vector<CxLanguage> GetSessionLanguages() const override { return {Language()}; }
    const CqMedicalSpecialityPtrArray* GetSessionMedicalSpecialities() const override { return nullptr; }
    // CqInterviewKnowledge
    const CqMapQSetQAToScreeningPropertyPtr* GetQSetQAToScreeningPropertyMap() const override
    {
        return m_pProperties.get();
    }
    const CqMapQSetPtrToScalePtrArray* GetQSetToScalesMap() const override { return nullptr; }

private:
    void AddAnswer(int32_t id, int32_t category, const char* text)
    {
        auto* p = new CqAnswer;
        p->Set(id, category, text);
        m_pAnswers->Add(p);
    }

    std::map<int32_t, CqGender*> m_genders;
    CqAgeRange* m_pAnyAge = nullptr;
    CqAnswerPtrArray* m_pAnswers = nullptr;
    CqAnswerSetPtrArray* m_pAnswerSets = nullptr;
    CqAnswerSet* m_pYesNo = nullptr;
    CqAnswerSet* m_pNoAnswers = nullptr;
    CqQuestionPtrArray* m_pQuestions = nullptr;
    CqQSetPtrArray* m_pSets = nullptr;
    CqMapQSetQAToFollowupQSetPtr* m_pFollowups = nullptr;
    CqMapQSetQAToDetailPtr* m_pDetails = nullptr;
    // What the details point at; the details themselves belong to the map.
    std::vector<std::unique_ptr<CqHVCode>> m_hvCodes;
    std::vector<std::unique_ptr<CqQSetCategory>> m_categories;
    std::vector<std::unique_ptr<CqWhenCategory>> m_when;
    std::vector<std::unique_ptr<CqWhoCategory>> m_who;
    std::unique_ptr<CqMapQSetQAToScreeningPropertyPtr> m_pProperties;
    CqMedicalCondition m_condition;
    CqMedicalCondition m_placeholderCondition;
    CqMedWord m_medWord;
    CqLogicianTerm m_logicianTerm;
    CqLogicianValue m_logicianValue;
    CqLogicianCode m_logicianCode;
    CqFormFieldTerm m_ffTerms[2];
    CqFormFieldValue m_ffValues[2];
    int32_t m_idEntry = 0;
};

// Yes and No of the answer set, as the interview scripts write them.
inline constexpr int32_t Y = InterviewTestKnowledgeBase::kYes;
inline constexpr int32_t N = InterviewTestKnowledgeBase::kNo;

// Hands the engine a knowledge base made by a builder function.
class InterviewTestKnowledgeBaseLoader : public CqKnowledgeBaseLoader {
public:
    using Builder = std::function<std::unique_ptr<InterviewTestKnowledgeBase>()>;
    explicit InterviewTestKnowledgeBaseLoader(Builder build) : m_build(std::move(build)) {}
    std::unique_ptr<CqKnowledgeBase> LoadKnowledgeBase(const std::string&, CqStatus&) override { return m_build(); }
    bool LoadLibrariesAndQuestionnaires(CqKnowledgeBase&, CqStatus&) override { return true; }
    void BuildPEDTables(CqKnowledgeBase&) override {}
    void LinkDelegates(CqKnowledgeBase&) override {}

private:
    Builder m_build;
};

// Makes the engine load the sample test knowledge base.
inline void InstallSampleKnowledgeBase()
{
    CqEngine::SetKnowledgeBaseLoader(std::make_shared<InterviewTestKnowledgeBaseLoader>([] {
        auto p = std::make_unique<InterviewTestKnowledgeBase>();
        p->BuildSample();
        return p;
    }));
}

#pragma once
// The interview tests' knowledge base with what page building filters on
// besides gender: a question for children only, questions whose answers
// lead to a report category with a detail level, question-set groups (one
// that names its own placeholder), a set asking only questions asked
// before, and two more languages (Swedish with some texts, Norwegian with
// none).
#include "../interview/InterviewTestKnowledgeBase.h"
#include "platform/CMapStringToString.h"
#include "model/CqQQADetail.h"
#include "model/CqQSetCategory.h"
#include "model/CqQSetGroup.h"
#include "scales/CqScaleMaps.h"

class PagesKnowledgeBase : public InterviewTestKnowledgeBase {
public:
    enum : int32_t {
        kChildQuestion = 910,
        kSleepCategory = 7,
        kNoTranslation = 9999,
        kGroupPlaceholder = 195,
        kSelfGroup = 196,
        kChildMaxDays = 6574,
    };

    void Build()
    {
        BuildSample();
        AddSet(191, {{kChildQuestion, "Are you at school?", kGenderBoth}, {915, "Do you work?", kGenderBoth}});
        auto* pChild = new CqAgeRange;
        pChild->Set(60, 0, kChildMaxDays, "Children");
        GetAgeRanges()->Add(pChild);
        GetQuestions(Language())->Lookup(kChildQuestion)->SetAgeRange(pChild);

        // Detail levels: 920 and 921 lead to the sleep category (level 2).
        AddSet(192, {{920, "Do you snore?", kGenderBoth},
                     {921, "Do you wake at night?", kGenderBoth},
                     {922, "Do you nap?", kGenderBoth}});
        ThreadEntry(192, 920)->SetDetailLevel(3);
        ThreadEntry(192, 921)->SetDetailLevel(2);
        ThreadEntry(192, 922)->SetDetailLevel(3);
        auto* pCategories = new CqQSetCategoryPtrArray;
        auto* pSleep = new CqQSetCategory;
        pSleep->SetId(kSleepCategory);
        pSleep->SetTitle("Sleep");
        pSleep->SetDetailLevel(2);
        pCategories->Add(pSleep);
        SetQCategories(pCategories);
        auto* pDetails = new CqMapQSetQAToDetailPtr;
        pDetails->SetOwnsValues(true);
        for (int32_t idQuestion : {920, 921}) {
            auto* pDetail = new CqQQADetail;
            pDetail->SetReportCategory(pSleep);
            CqQSetQAIdKey key(192, idQuestion, kYes);
            (*pDetails)[key] = pDetail;
        }
        SetQSetQAToDetailMap(pDetails);

        // Only questions asked before (501 of set 50).
        AddSet(193, {{501, "", kGenderBoth}});
        // One question asked before (501) ahead of a new one.
        AddSet(197, {{501, "", kGenderBoth}, {970, "Do you cough at night?", kGenderBoth}});

        // A placeholder for sets 50, 60, 70; one whose group lists itself.
        AddSet(kGroupPlaceholder, {});
        AddSet(kSelfGroup, {});
        auto* pGroups = new CqQSetGroupPtrArray;
        auto* pGroup = new CqQSetGroup;
        pGroup->SetId(kGroupPlaceholder);
        for (int32_t id : {50, 60, 70})
            pGroup->AddQSetId(id);
        pGroups->Add(pGroup);
        auto* pSelf = new CqQSetGroup;
        pSelf->SetId(kSelfGroup);
        pSelf->AddQSetId(kSelfGroup);
        pSelf->AddQSetId(50);
        pGroups->Add(pSelf);
        SetQSetGroups(pGroups);
        MapFollowup(191, 915, kYes, kGroupPlaceholder);

        // Swedish: 100 and 203 translated, 201 without a text, 202 missing.
        auto* pSwedish = new CqQuestionPtrArray;
        const CqQuestionPtrArray* pEnglish = GetQuestions(Language());
        for (auto [id, text] :
             std::vector<std::pair<int32_t, const char*>>{{100, "Gäller besöket ett nytt problem?"},
                                                          {201, "<Blank>"},
                                                          {203, "Har du feber?"},
                                                          {kNoTranslation, "Frågan finns inte på svenska."}}) {
            const CqQuestion* pSource = pEnglish->Lookup(id == kNoTranslation ? 100 : id);
            auto* p = new CqQuestion(*pSource);
            p->SetId(id);
            p->SetText(text);
            pSwedish->Add(p);
        }
        SetQuestions(CxLanguage::MakeSvSE(), pSwedish);
        auto* pProperties = new CMapStringToString;
        pProperties->SetAt("NoTranslationAvailable", std::to_string(kNoTranslation));
        SetProperties(pProperties);
    }

    std::vector<uint16_t> GetLanguageIds() const override
    {
        return {CxLanguage::kEnUS, CxLanguage::kSvSE, CxLanguage::kNbNO};
    }
    std::vector<CxLanguage> GetSessionLanguages() const override
    {
        return {Language(), CxLanguage::MakeSvSE(), CxLanguage::MakeNbNO()};
    }
    // The preview needs the scale map; no set here feeds a scale.
    const CqMapQSetPtrToScalePtrArray* GetQSetToScalesMap() const override { return &m_scales; }

private:
    CqMapQSetPtrToScalePtrArray m_scales;
};

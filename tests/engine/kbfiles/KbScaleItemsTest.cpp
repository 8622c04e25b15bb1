// The scale list, the scale and form-field maps and the other items that
// share objects with earlier items of the knowledge-base file; the PHQ-9
// and GAD-7 records of the sample and their scoring.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "ArchiveTestUtil.h"
#include "platform/CArchive.h"
#include "platform/CFile.h"
#include "model/CqAnswer.h"
#include "risk/CqCarePlanRule.h"
#include "risk/CqDTree.h"
#include "kbfiles/CqDataFile.h"
#include "formfields/CqFormFieldTerm.h"
#include "terminology/CqGlobalPEDCodes.h"
#include "risk/CqHealthRisk.h"
#include "model/CqKnowledgeMaps.h"
#include "terminology/CqNLQSynonym.h"
#include "terminology/CqPEDCode.h"
#include "terminology/CqPEDCodeNames.h"
#include "terminology/CqPEDCodeProperty.h"
#include "model/CqQAPair.h"
#include "model/CqQSet.h"
#include "model/CqQSetPtrArray.h"
#include "model/CqQuestion.h"
#include "scales/CqScale.h"
#include "scales/CqScaleCategory.h"
#include "scales/CqScalePtrArray.h"
#include "services/CqStatus.h"
#include "platform/Exceptions.h"
#include "kbfiles/KbFilesRegistration.h"
#include "formfields/CqFormFieldMaps.h"
#include "scales/CqScaleMaps.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<uint8_t>;

using archtest::ReadAll;

// Splits text at each sep with std::getline, so "a;;b" gives "a", "", "b", a trailing separator
// adds no empty last part, and empty text gives an empty vector. The scale-code test uses it to
// take apart the semicolon-joined code texts.
std::vector<std::string> Split(const std::string& text, char sep)
{
    std::vector<std::string> parts;
    std::stringstream in(text);
    std::string part;
    while (std::getline(in, part, sep))
        parts.push_back(part);
    return parts;
}

// Each test gets its own scratch directory and m_kb, a fresh load-and-index of the sample
// knowledge base that the build writes into the binary directory.
class KbScaleItemsTest : public ::testing::Test {
protected:
    // Runs once before the suite's first test, so the classes are registered ahead of every load
    // in SetUp.
    static void SetUpTestSuite() { RegisterKnowledgeBaseClasses(); }

    void SetUp() override
    {
        // Joining the process id and the test name keeps concurrent test processes and the suite's
        // tests apart; TearDown removes the directory again.
        m_dir = fs::temp_directory_path() / ("vexa_kbscales_" + std::to_string(::getpid()) + "_" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(m_dir);
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs against a
        // missing sample.
        ASSERT_TRUE(fs::exists(SamplePath())) << "the build makes the sample knowledge base";
        m_kb.SetFileName(SamplePath().string());
        CqStatus status;
        // The indexed load, unlike a plain Load, drops the sample's inactive care-plan rule; the
        // reload and care-plan tests rely on that difference.
        ASSERT_TRUE(m_kb.LoadAndIndex(true, status)) << status.GetErcTypeMessage();
    }
    void TearDown() override
    {
        std::error_code ec;
        // The error_code overload keeps a failed removal from throwing out of TearDown.
        fs::remove_all(m_dir, ec);
    }

    // VEXA_BINARY_DIR comes from the build, which writes the sample file there.
    static fs::path SamplePath() { return fs::path(VEXA_BINARY_DIR) / "vexadata.vkd"; }

    // Returns the scale with this id from the main (unlocalised) scale list, or nullptr when the
    // list is missing or no scale has the id.
    CqScale* MainScale(int32_t id) const
    {
        CqScale* p = nullptr;
        return m_kb.GetScales() != nullptr && m_kb.GetScales()->FindById(id, &p) ? p : nullptr;
    }

    // Per-test scratch directory for saved copies; removed in TearDown.
    fs::path m_dir;
    // The sample knowledge base, loaded and indexed in SetUp.
    CqDataFile m_kb;
};

// A scale that counts its deletions.
struct CountedScale : CqScale {
    // The counter must outlive the scale; the destructor bumps it, so a test can see whether an
    // array deleted its elements.
    explicit CountedScale(int* pDeleted) : m_pDeleted(pDeleted) {}
    ~CountedScale() override { ++*m_pDeleted; }
    int* m_pDeleted;
};

// Builds a heap scale with the given id, OID and name, leaving its other two texts empty; the
// caller or an owning array must delete it.
CqScale* MakeScale(int32_t id, const std::string& oid, const std::string& name = {})
{
    auto* p = new CqScale;
    p->SetId(id);
    p->SetOID(CqOID(oid));
    p->SetTexts(name, "", "");
    return p;
}

}  // namespace

TEST_F(KbScaleItemsTest, SampleHoldsTheScaleItemsAndSharesTheirObjects)
{
    const CqScalePtrArray* pScales = m_kb.GetScales();
    ASSERT_NE(pScales, nullptr);
    // PHQ-9 and GAD-7, PHQ-2, AUDIT-C, the ACE total and its seven
    // categories, ODI (and what later sample sets add).
    ASSERT_GE(pScales->GetSize(), 13);
    // The main list owns its scales; the maps checked below must only borrow these same objects.
    EXPECT_TRUE(pScales->GetOwnsElements());
    CqScale* pPhq9 = MainScale(301);
    CqScale* pGad7 = MainScale(302);
    ASSERT_NE(pPhq9, nullptr);
    ASSERT_NE(pGad7, nullptr);
    // LookupOID goes through the index built by the load; getting the same pointers as FindById
    // shows the index shares the list's objects.
    EXPECT_EQ(pScales->LookupOID("1.5.255.2.2"), pPhq9);
    EXPECT_EQ(pScales->LookupOID("1.5.264.4"), pGad7);

    // Question and answer to scale: the keys are the loaded question and
    // answer objects, the values the scales of the main list.
    const CqMapQAToScalePtr* pQAToScale = m_kb.GetQAToScaleMap();
    ASSERT_NE(pQAToScale, nullptr);
    // PHQ-9 and GAD-7 with four answers per item (PHQ-2 asks two PHQ-9
    // items again), ODI with six; the scales scored by code alone have none.
    // (Later sample sets add scales of their own.)
    CqScale* pOdi = MainScale(313);
    // Only entries for these three scales are counted, so sample sets that add scales don't change
    // the expected number.
    int32_t nOfTheThree = 0;
    const CxLanguage enUS = CxLanguage::MakeEnUS();
    // For every entry, the value must be one of the main list's pointers, compared by identity,
    // and the key's question and answer must be the very objects the en-US lists hold for the
    // key's ids.
    pQAToScale->ForEach([&](const CqQAPair& key, CqScale* const& pScale) {
        bool bMain = false;
        for (int32_t i = 0; i < pScales->GetSize(); ++i)
            bMain = bMain || pScales->GetAt(i) == pScale;
        EXPECT_TRUE(bMain);
        if (pScale == pPhq9 || pScale == pGad7 || pScale == pOdi)
            ++nOfTheThree;
        EXPECT_EQ(key.GetQuestion(), m_kb.GetQuestions(enUS)->Lookup(key.GetQuestionId()));
        EXPECT_EQ(key.GetAnswer(), m_kb.GetAnswers(enUS)->Lookup(key.GetAnswerId()));
    });
    // Worked count: (9 PHQ-9 items + 7 GAD-7 items) × 4 answers = 64, plus 10 ODI items × 6
    // answers = 60, so 124 entries.
    EXPECT_EQ(nOfTheThree, (9 + 7) * 4 + 10 * 6);

    CqQSet* pPhqSet = m_kb.GetQSets()->Lookup(3001);
    CqQSet* pGadSet = m_kb.GetQSets()->Lookup(3002);
    ASSERT_NE(pPhqSet, nullptr);
    CqQSet* pQSet = nullptr;
    // The three set/scale maps all resolve to the loaded set and main-list scale objects, in both
    // directions.
    ASSERT_TRUE(m_kb.GetScaleToQSetMap()->Lookup(pPhq9, pQSet));
    EXPECT_EQ(pQSet, pPhqSet);
    CqScale* pScale = nullptr;
    ASSERT_TRUE(m_kb.GetQSetToScaleMap()->Lookup(pGadSet, pScale));
    EXPECT_EQ(pScale, pGad7);
    CqScalePtrArray* pList = nullptr;
    ASSERT_TRUE(m_kb.GetQSetToScalesMap()->Lookup(pPhqSet, pList));
    ASSERT_EQ(pList->GetSize(), 1);
    EXPECT_EQ(pList->GetAt(0), pPhq9);
    // The per-set list only borrows, so destroying it leaves the scale alive in the main list.
    EXPECT_FALSE(pList->GetOwnsElements());

    // The Swedish list holds scales of its own.
    const CqScalePtrArray* pSv = m_kb.GetScales(CxLanguage::MakeSvSE());
    ASSERT_NE(pSv, nullptr);
    // The Swedish list has as many scales and the same ids, but separate objects with translated
    // names.
    ASSERT_EQ(pSv->GetSize(), pScales->GetSize());
    CqScale* pPhq9Sv = nullptr;
    ASSERT_TRUE(pSv->FindById(301, &pPhq9Sv));
    EXPECT_NE(pPhq9Sv, pPhq9);
    EXPECT_EQ(pPhq9Sv->GetName(), "PHQ-9 (nedstämdhet)");
    // For en-US, GetScalesOrMain returns the main list itself, the same pointer as GetScales().
    EXPECT_EQ(m_kb.GetScalesOrMain(enUS), pScales);

    // The index by scale id borrows the main list's scales.
    CqScale* pIndexed = nullptr;
    // The index is keyed by an unsigned id, hence 302u.
    ASSERT_TRUE(m_kb.GetScaleIndex().Lookup(302u, pIndexed));
    EXPECT_EQ(pIndexed, pGad7);

    // Form-field lists per answer hold the terms and values of the main lists.
    CqFormFieldTermPtrArray* pTerms = nullptr;
    // These maps are keyed by question and answer ids rather than pointers; the single element is
    // the same object as entry 1 of the main form-field term list.
    ASSERT_TRUE(m_kb.GetQAToFFTermsMap()->Lookup(CqQAIdPair(2301, 1), pTerms));
    ASSERT_EQ(pTerms->GetSize(), 1);
    EXPECT_EQ(pTerms->GetAt(0), m_kb.GetFormFieldTerms()->GetAt(1));
    CqFormFieldValuePtrArray* pValues = nullptr;
    // Likewise the value list's element is entry 0 of the main form-field value list, not a copy.
    ASSERT_TRUE(m_kb.GetQAToFFValuesMap()->Lookup(CqQAIdPair(2101, 1), pValues));
    ASSERT_EQ(pValues->GetSize(), 1);
    EXPECT_EQ(pValues->GetAt(0), m_kb.GetFormFieldValues()->GetAt(0));

    ASSERT_NE(m_kb.GetScaleCategories(), nullptr);
    EXPECT_EQ(m_kb.GetScaleCategories()->GetSize(), 2);
}

TEST_F(KbScaleItemsTest, ReloadKeepsScaleItemsAndBytes)
{
    // A plain load: LoadAndIndex drops the sample's inactive care-plan rule.
    CqDataFile plain;
    plain.SetFileName(SamplePath().string());
    CqStatus status;
    // The plain load keeps the inactive rule, so saving it can reproduce the sample byte for byte;
    // the indexed m_kb could not.
    ASSERT_TRUE(plain.Load(status));
    const fs::path copy = m_dir / "copy.vkd";
    plain.SetFileName(copy.string());
    ASSERT_TRUE(plain.Save(status));
    // Equal bytes show that the save writes back everything the load read, in the same order.
    EXPECT_EQ(ReadAll(copy), ReadAll(SamplePath()));

    CqDataFile again;
    again.SetFileName(copy.string());
    ASSERT_TRUE(again.Load(status));
    // The counts of the plainly reloaded copy are compared with those of the indexed m_kb; for
    // these maps the two loads agree.
    EXPECT_EQ(again.GetQAToScaleMap()->GetCount(), m_kb.GetQAToScaleMap()->GetCount());
    // Every scale in its question set (at least thirteen in six); the ACE
    // set carries eight.
    EXPECT_EQ(again.GetScaleToQSetMap()->GetCount(), m_kb.GetScales()->GetSize());
    EXPECT_GE(again.GetScaleToQSetMap()->GetCount(), 13);
    EXPECT_EQ(again.GetQSetToScaleMap()->GetCount(), m_kb.GetQSetToScaleMap()->GetCount());
    EXPECT_GE(again.GetQSetToScaleMap()->GetCount(), 6);
    // Each set that maps to a scale also has a scale list, so the two maps have equal counts.
    EXPECT_EQ(again.GetQSetToScalesMap()->GetCount(), again.GetQSetToScaleMap()->GetCount());
    CqScalePtrArray* pAce = nullptr;
    // Set 3005 carries eight scales: the ACE total and its seven categories.
    ASSERT_TRUE(again.GetQSetToScalesMap()->Lookup(again.GetQSets()->Lookup(3005), pAce));
    EXPECT_EQ(pAce->GetSize(), 8);
    EXPECT_EQ(again.GetQAToFFTermsMap()->GetCount(), 2);
    EXPECT_EQ(again.GetQAToFFValuesMap()->GetCount(), 2);
    EXPECT_EQ(again.GetScalesLanguageCount(), 1);
    ASSERT_NE(again.GetCarePlanRules(), nullptr);
    // Every rule of the file; the index drops the one inactive rule. Other
    // sample files add rules of their own.
    EXPECT_GE(again.GetCarePlanRules()->GetSize(), 7);
    // Indexing removes exactly one rule, the inactive one: seven rules in the file leave six,
    // matching the at-least-six check of the care-plan test.
    EXPECT_EQ(m_kb.GetCarePlanRules()->GetSize(), again.GetCarePlanRules()->GetSize() - 1);
}

// Scale codes ride on PED code properties, and for the alcohol questions on
// PED codes of the knowledge base's code list; an ACE answer carries the
// total's code and its category's.
TEST_F(KbScaleItemsTest, SampleCarriesScaleCodesOnPropertiesAndPEDCodes)
{
    // Points the global PED code tables at this knowledge base's lists while the texts below are
    // built; the Reset at the end clears them again for later tests.
    CqGlobalPEDCodes::Initialize(m_kb.GetPEDCodeNames(), m_kb.GetPEDCodeValues(), m_kb.GetPEDCodes());
    std::vector<std::string> texts;
    CqPEDCodePtrArray* pCodes = nullptr;
    ASSERT_NE(m_kb.GetQQAToPEDCodeMap(), nullptr);
    // The key is question set 3004, question 3401, answer 54.
    ASSERT_TRUE(m_kb.GetQQAToPEDCodeMap()->Lookup(CqQSetQAIdKey(3004, 3401, 54), pCodes));
    pCodes->GetScaleValueTexts(texts);
    // Five semicolon-separated fields: kind, scale name, scale OID, item and value.
    EXPECT_EQ(texts, std::vector<std::string>{"Scale;AUDITC;1.5.366.1;1;4"});
    EXPECT_FALSE(pCodes->GetOwnsElements());
    CqPEDCode* pListed = nullptr;
    // Looking the code up by id in the knowledge base's code list returns the same pointer, so the
    // map's non-owning array borrows the list's codes.
    ASSERT_TRUE(m_kb.GetPEDCodes()->LookupById(pCodes->GetAt(0)->GetId(), pListed));
    EXPECT_EQ(pListed, pCodes->GetAt(0)) << "the map shares the list's code";

    CqPEDCodePropertyPtrArray* pProperties = nullptr;
    // One ACE answer carries two properties: the total's code and that of category 5.
    ASSERT_TRUE(m_kb.GetQQAToPEDCodePropertyMap()->Lookup(CqQSetQAIdKey(3005, 3512, 1), pProperties));
    texts.clear();
    pProperties->GetValueTexts(texts);
    EXPECT_EQ(texts, (std::vector<std::string>{"Scale;ACE;1.5.301.1;5;1", "Scale;ACE5;1.5.301.1.5;2;1"}));
    EXPECT_FALSE(m_kb.GetQQAToPEDCodePropertyMap()->Lookup(CqQSetQAIdKey(3006, 3601, 70), pProperties))
        << "the ODI is scored by its points alone";

    CqScale* pOdi = MainScale(313);
    ASSERT_NE(pOdi, nullptr);
    EXPECT_TRUE(pOdi->IsPercentOfMaximum());
    EXPECT_EQ(pOdi->GetBand(0).lUpper, 50) << "band 1 holds the maximum";
    EXPECT_EQ(pOdi->GetBand(0).lLower, 81);
    CqGlobalPEDCodes::Reset();
}

// Maps keyed by object pointers would store in address order; the same
// content must give the same bytes however the objects were allocated.
TEST_F(KbScaleItemsTest, PointerKeyedMapsSaveIndependentlyOfAddresses)
{
    // Builds 40 sets and 40 scales linked one to one by the three pointer-keyed maps and hands all
    // the new lists and maps to kb; with 40 entries, an address order that happens to match the
    // saved order is unlikely.
    auto build = [](CqDataFile& kb) {
        auto* pQSets = new CqQSetPtrArray;
        auto* pScales = new CqScalePtrArray;
        auto* pToQSet = new CqMapScalePtrToQSetPtr;
        auto* pToScale = new CqMapQSetPtrToScalePtr;
        auto* pToScales = new CqMapQSetPtrToScalePtrArray;
        kb.SetQSets(pQSets);
        kb.SetScales(pScales);
        kb.SetScaleToQSetMap(pToQSet);
        kb.SetQSetToScaleMap(pToScale);
        kb.SetQSetToScalesMap(pToScales);
        for (int32_t i = 0; i < 40; ++i) {
            auto* pQSet = new CqQSet;
            pQSet->Set(1000 + i, "set " + std::to_string(i), "", false, 64, "", "", "");
            pQSets->Add(pQSet);
            // Scale i gets id 500 + i and OID "1.5.i.1", matching set 1000 + i.
            CqScale* pScale = MakeScale(500 + i, "1.5." + std::to_string(i) + ".1");
            pScales->Add(pScale);
            (*pToQSet)[pScale] = pQSet;
            (*pToScale)[pQSet] = pScale;
            auto* pList = new CqScalePtrArray;
            // Each per-set list borrows its scale, so only pScales deletes the scales.
            pList->SetOwnsElements(false);
            pList->Add(pScale);
            (*pToScales)[pQSet] = pList;
        }
    };
    CqStatus status;
    CqDataFile first;
    build(first);
    first.SetFileName((m_dir / "a.vkd").string());
    // The first file is saved from freshly allocated objects; the loaded copy sits at other
    // addresses, so equal bytes in a.vkd and b.vkd show that the saved order doesn't follow the
    // addresses.
    ASSERT_TRUE(first.Save(status));

    CqDataFile loaded;
    loaded.SetFileName((m_dir / "a.vkd").string());
    ASSERT_TRUE(loaded.Load(status));
    loaded.SetFileName((m_dir / "b.vkd").string());
    ASSERT_TRUE(loaded.Save(status));
    EXPECT_EQ(ReadAll(m_dir / "a.vkd"), ReadAll(m_dir / "b.vkd"));

    // Lookups still work after the maps were re-arranged for saving.
    for (int32_t i = 0; i < 40; ++i) {
        // For each i, set 1000 + i must still lead to scale 500 + i and back to the same set
        // object.
        CqQSet* pQSet = loaded.GetQSets()->Lookup(1000 + i);
        CqScale* pScale = nullptr;
        ASSERT_TRUE(loaded.GetQSetToScaleMap()->Lookup(pQSet, pScale));
        EXPECT_EQ(pScale->GetId(), 500 + i);
        CqQSet* pBack = nullptr;
        ASSERT_TRUE(loaded.GetScaleToQSetMap()->Lookup(pScale, pBack));
        EXPECT_EQ(pBack, pQSet);
    }
}

TEST_F(KbScaleItemsTest, ScaleRecordsScoreKnownAnswersIntoTheirBands)
{
    struct Case {
        int32_t idScale;
        std::vector<int32_t> answers;  // answer id per item, 30 = 0 points ... 33 = 3
        int32_t score;
        const char* band;
    };
    // Worked cases: 33,32,31,30,31,32,33,30,31 score 3+2+1+0+1+2+3+0+1 = 13, "Moderate
    // depression"; five 33s and one 31 give 15 + 1 = 16; seven 32s on GAD-7 give 14.
    const Case cases[] = {
        {301, {30, 30, 30, 30, 30, 30, 30, 30, 30}, 0, "Minimal depression"},
        {301, {31, 31, 31, 31, 31, 30, 30, 30, 30}, 5, "Mild depression"},
        {301, {33, 32, 31, 30, 31, 32, 33, 30, 31}, 13, "Moderate depression"},
        {301, {33, 33, 33, 33, 33, 30, 30, 30, 31}, 16, "Moderately severe depression"},
        {301, {33, 33, 33, 33, 33, 33, 33, 33, 33}, 27, "Severe depression"},
        {302, {31, 31, 31, 31, 30, 30, 30}, 4, "Minimal anxiety"},
        {302, {32, 32, 32, 32, 32, 32, 32}, 14, "Moderate anxiety"},
        {302, {33, 33, 33, 33, 33, 30, 30}, 15, "Severe anxiety"},
    };
    const CxLanguage enUS = CxLanguage::MakeEnUS();
    for (const Case& c : cases) {
        // Labels any failure with the expected score, so a failing case can be told apart.
        SCOPED_TRACE(c.score);
        const CqScale* pRecord = MainScale(c.idScale);
        ASSERT_NE(pRecord, nullptr);
        // A fresh copy per case keeps answers from piling up in the loaded record; each case
        // starts from zero.
        CqScale scale(*pRecord);  // sessions score copies
        // Items are consecutive question ids from 3101 for PHQ-9 and 3201 for GAD-7; answer i goes
        // to question first + i.
        const int32_t idFirstQuestion = c.idScale == 301 ? 3101 : 3201;
        for (size_t i = 0; i < c.answers.size(); ++i) {
            CqQuestion* pQuestion = m_kb.GetQuestions(enUS)->Lookup(idFirstQuestion + static_cast<int32_t>(i));
            CqAnswer* pAnswer = m_kb.GetAnswers(enUS)->Lookup(c.answers[i]);
            ASSERT_NE(pQuestion, nullptr);
            ASSERT_NE(pAnswer, nullptr);
            scale.AddAnswer(CqQAPair(pQuestion, pAnswer));
        }
        EXPECT_EQ(scale.GetScore(), c.score);
        EXPECT_EQ(scale.GetInterpretation(), c.band);
    }
    // An answer of another question set counts nothing.
    CqScale gad(*MainScale(302));
    gad.AddAnswer(CqQAPair(m_kb.GetQuestions(enUS)->Lookup(3101), m_kb.GetAnswers(enUS)->Lookup(33)));
    EXPECT_EQ(gad.GetScore(), 0);
}

// The scale codes of the answers name the scale by its OID in the field the
// scorer reads, and their item and value fields match the question and the
// points of the answer.
TEST_F(KbScaleItemsTest, ScaleCodesNameTheScaleItemAndValue)
{
    CqGlobalPEDCodes::Initialize(m_kb.GetPEDCodeNames(), m_kb.GetPEDCodeValues(), m_kb.GetPEDCodes());
    // Maps a (question set, question, answer) key to the PED code properties of that answer.
    const CqMapQQAToPEDCodePropertyPtrArray* pMap = m_kb.GetQQAToPEDCodePropertyMap();
    ASSERT_NE(pMap, nullptr);
    struct Case {
        int32_t idQSet, idQuestion, idAnswer;
        const char* code;
    };
    const Case cases[] = {
        {3001, 3103, 32, "Scale;PHQ9;1.5.255.2.2;3;2"},
        {3001, 3109, 30, "Scale;PHQ9;1.5.255.2.2;9;0"},
        {3002, 3207, 33, "Scale;GAD7;1.5.264.4;7;3"},
    };
    for (const Case& c : cases) {
        CqPEDCodePropertyPtrArray* pProperties = nullptr;
        ASSERT_TRUE(pMap->Lookup(CqQSetQAIdKey(c.idQSet, c.idQuestion, c.idAnswer), pProperties));
        std::vector<std::string> texts;
        pProperties->GetValueTexts(texts);
        ASSERT_EQ(texts, std::vector<std::string>{c.code});
        const std::vector<std::string> fields = Split(texts[0], ';');
        ASSERT_GE(fields.size(), 5u);
        EXPECT_NE(m_kb.GetScales()->LookupOID(fields[2]), nullptr);
        // The table-driven points agree with the code's value.
        int32_t lPoints = -1;
        const CqScale* pScale = m_kb.GetScales()->LookupOID(fields[2]);
        // The scale's points table is keyed by question and answer ids; question 3103 with answer
        // 32 must give 2, the code's last field.
        ASSERT_TRUE(pScale->GetPoints().Lookup(CqQAIdPair(c.idQuestion, c.idAnswer), lPoints));
        EXPECT_EQ(std::to_string(lPoints), fields[4]);
    }
    CqGlobalPEDCodes::Reset();
}

TEST_F(KbScaleItemsTest, CarePlansRisksAndSynonymsOfTheSample)
{
    const CqCarePlanRulePtrArray* pRules = m_kb.GetCarePlanRules();
    ASSERT_NE(pRules, nullptr);
    // The inactive rule was removed; other sample files add active ones.
    ASSERT_GE(pRules->GetSize(), 6);
    // Every remaining rule is active, which shows that indexing removed the inactive one.
    for (const CqCarePlanRule* p : *pRules)
        EXPECT_TRUE(p->IsActive()) << p->GetName();
    // Linear search by name that returns the first match, or nullptr when no rule has the name.
    auto ruleNamed = [pRules](const std::string& name) -> const CqCarePlanRule* {
        for (const CqCarePlanRule* p : *pRules)
            if (p->GetName() == name)
                return p;
        return nullptr;
    };
    // The inactive rule's name is absent from the indexed list.
    EXPECT_EQ(ruleNamed("Retired sleep advice"), nullptr);
    const CqCarePlanRule* pDepression = ruleNamed("Depression follow-up");
    ASSERT_NE(pDepression, nullptr);
    // HasItem matches the full key: answer 33 to question 3109 is an item of the rule, answer 30
    // to it is not.
    EXPECT_TRUE(pDepression->HasItem(CqQSetQAIdKey(3001, 3109, 33)));
    EXPECT_FALSE(pDepression->HasItem(CqQSetQAIdKey(3001, 3109, 30)));
    ASSERT_NE(ruleNamed("Anxiety follow-up"), nullptr);
    EXPECT_TRUE(ruleNamed("Anxiety follow-up")->HasItem(CqQSetQAIdKey(3002, 3202, 32)));
    // The heart-health rule's wildcard item answers for any set and answer.
    ASSERT_NE(ruleNamed("Heart health"), nullptr);
    // Set 1, question 72034 and answer 77 appear in no other check, yet the wildcard item still
    // matches them.
    EXPECT_TRUE(ruleNamed("Heart health")->HasItem(CqQSetQAIdKey(1, 72034, 77)));

    // The built-in decision trees come with every load.
    ASSERT_NE(m_kb.GetDTrees(), nullptr);
    EXPECT_EQ(m_kb.GetDTrees()->GetSize(), 3);

    ASSERT_NE(m_kb.GetHealthRisks(), nullptr);
    const CqHealthRisk* pRisk = m_kb.GetHealthRisks()->Find("Depression");
    ASSERT_NE(pRisk, nullptr);
    EXPECT_EQ(pRisk->GetRiskFactorCount(), 3);
    ASSERT_NE(m_kb.GetHealthRiskScoringKey(), nullptr);
    // A level of 9 maps to the text "high" in the scoring key.
    EXPECT_EQ(m_kb.GetHealthRiskScoringKey()->GetLevelText(9), "high");

    const CqNLQSynonymEngine* pEngine = m_kb.GetNLQSynonymEngine();
    ASSERT_NE(pEngine, nullptr);
    struct Case {
        const char* phrase;
        const char* variant;
    };
    const Case cases[] = {
        {"Tummy ache", "abdominal pain"},
        {"short of breath", "shortness of breath"},
        {"bad hedache", "bad headache"},
        {"sore throught", "sore throat"},
    };
    for (const Case& c : cases) {
        std::string variant;
        // A positive return means a variant was produced; the cases cover a colloquial phrase, a
        // rewording and two misspellings, with the result in lower case.
        EXPECT_GT(pEngine->MakeVariant(c.phrase, variant, 1, false, 1.0f), 0) << c.phrase;
        EXPECT_EQ(variant, c.variant) << c.phrase;
    }
}

TEST(CqScalePtrArrayTest, OwnershipDecidesWhoDeletesTheScales)
{
    int deleted = 0;
    {
        CqScalePtrArray owning;
        // The owning array deletes both scales when it leaves scope, so the counter reaches 2.
        owning.Add(new CountedScale(&deleted));
        owning.Add(new CountedScale(&deleted));
    }
    EXPECT_EQ(deleted, 2);
    // kept lives on the stack; the borrowing array must leave it alone, so the counter stays at 2
    // until kept itself is destroyed at the end of the test.
    CountedScale kept(&deleted);
    {
        CqScalePtrArray borrowing;
        borrowing.SetOwnsElements(false);
        borrowing.Add(&kept);
    }
    EXPECT_EQ(deleted, 2);
}

TEST(CqScalePtrArrayTest, LookupsSortAndIndex)
{
    CqScalePtrArray scales;
    scales.Add(MakeScale(1, "1.5.10.1", "ten"));
    scales.Add(MakeScale(2, "1.5.2.1", "two-one"));
    scales.Add(MakeScale(3, "1.5.2", "two"));
    scales.Add(MakeScale(4, "1.5.2", "two again"));

    // The out pointer can be left off; only the found flag is returned.
    EXPECT_TRUE(scales.FindById(3));  // no out pointer
    CqScale* p = nullptr;
    // A miss returns false and leaves p null.
    EXPECT_FALSE(scales.FindById(9, &p));
    EXPECT_EQ(p, nullptr);
    ASSERT_TRUE(scales.FindById(2, &p));
    EXPECT_EQ(p->GetName(), "two-one");

    // The first by OID, the last in the index.
    EXPECT_EQ(scales.FindByOID(CqOID("1.5.2"))->GetId(), 3);
    EXPECT_EQ(scales.LookupOID("1.5.2"), nullptr);  // not indexed yet
    scales.RebuildIndex();
    EXPECT_EQ(scales.LookupOID("1.5.2")->GetId(), 4);

    // Only indexed scales receive the question set.
    scales.Add(MakeScale(5, "1.5.99.1"));
    scales.AddQSetToScales(77, {"1.5.10.1", "1.5.99.1", "9.9"});
    std::vector<int32_t> ids;
    scales.GetAt(0)->GetActivatingQSetIds(ids);
    EXPECT_EQ(ids, std::vector<int32_t>{77});
    // The call refills ids, so the 77 left from the previous call is gone and an unlinked scale
    // yields an empty vector.
    scales.GetAt(4)->GetActivatingQSetIds(ids);
    EXPECT_TRUE(ids.empty());
    // AddActivatingQSet matches scales by name: "two-one" gets 78 and "unknown" is ignored.
    scales.AddActivatingQSet(78, {"two-one", "unknown"});
    scales.GetAt(1)->GetActivatingQSetIds(ids);
    EXPECT_EQ(ids, std::vector<int32_t>{78});

    scales.Sort();
    std::vector<std::string> order;
    for (const CqScale* s : scales)
        order.push_back(s->GetOID().GetText());
    EXPECT_EQ(order, (std::vector<std::string>{"1.5.2", "1.5.2", "1.5.2.1", "1.5.10.1", "1.5.99.1"}));
}

TEST(CqScalePtrArrayTest, StoredFormKeepsObjectsOfABorrowingArray)
{
    // Registered here as well because these tests are not in the fixture whose SetUpTestSuite
    // registers the classes.
    RegisterKnowledgeBaseClasses();
    CqScalePtrArray owner;
    owner.Add(MakeScale(1, "1.5.1.1"));
    owner.Add(MakeScale(2, "1.5.2.1"));
    CqScalePtrArray borrowed;
    borrowed.SetOwnsElements(false);
    borrowed.Add(owner.GetAt(1));

    CMemFile out;
    {
        CArchive ar(&out, CArchive::store);
        owner.Serialize(ar);
        // The borrowing array is written as an object after the owner's scales, so CArchive stores
        // its element as a reference to the scale already written, not as a second copy.
        ar << static_cast<const CObject*>(&borrowed);
        ar.Close();
    }
    CMemFile in(out.GetData());
    CArchive ar(&in, CArchive::load);
    CqScalePtrArray readOwner;
    readOwner.Serialize(ar);
    CqScalePtrArray* pReadBorrowed = nullptr;
    // Reading creates a new borrowing array whose element must be the very scale read into
    // readOwner.
    ar >> pReadBorrowed;
    ASSERT_NE(pReadBorrowed, nullptr);
    EXPECT_TRUE(readOwner.GetOwnsElements());
    ASSERT_EQ(readOwner.GetSize(), 2);
    // The read rebuilds the OID index, so LookupOID works without a RebuildIndex call.
    EXPECT_EQ(readOwner.LookupOID("1.5.2.1"), readOwner.GetAt(1));  // indexed by the read
    EXPECT_FALSE(pReadBorrowed->GetOwnsElements());
    ASSERT_EQ(pReadBorrowed->GetSize(), 1);
    EXPECT_EQ(pReadBorrowed->GetAt(0), readOwner.GetAt(1));
    // The archive allocated the borrowing array, so the test deletes it; being non-owning, it
    // leaves the scale it holds alive.
    delete pReadBorrowed;
    EXPECT_EQ(readOwner.GetAt(1)->GetId(), 2);  // still alive
}

TEST(CqScalePtrArrayTest, BadStoredDataFailsTheRead)
{
    RegisterKnowledgeBaseClasses();
    // Version 2.
    {
        CMemFile out;
        {
            CArchive ar(&out, CArchive::store);
            // Stores a leading version of 2; the read must refuse it with badSchema.
            ar << static_cast<uint32_t>(2) << static_cast<uint32_t>(1) << static_cast<uint32_t>(0);
            ar.Close();
        }
        CMemFile in(out.GetData());
        CArchive ar(&in, CArchive::load);
        CqScalePtrArray scales;
        // ArchiveFailureCause runs the read and the result is compared with CArchiveException's
        // badSchema cause.
        EXPECT_EQ(archtest::ArchiveFailureCause([&] { scales.Serialize(ar); }), CArchiveException::badSchema)
            << "version 2 was accepted";
    }
    // An element that is not a scale.
    {
        CMemFile out;
        {
            CArchive ar(&out, CArchive::store);
            // The same layout with version 1, but the element written is a CqQAPair instead of a
            // scale.
            ar << static_cast<uint32_t>(1) << static_cast<uint32_t>(1) << static_cast<uint32_t>(1);
            CqQAPair notAScale;
            ar << static_cast<const CObject*>(&notAScale);
            ar.Close();
        }
        CMemFile in(out.GetData());
        CArchive ar(&in, CArchive::load);
        CqScalePtrArray scales;
        EXPECT_EQ(archtest::ArchiveFailureCause([&] { scales.Serialize(ar); }), CArchiveException::badClass)
            << "a non-scale element was accepted";
        // The failed read leaves the array empty.
        EXPECT_EQ(scales.GetSize(), 0);
    }
}

// The knowledge base's map classes: their table sizing, what destroying
// them deletes, and stored maps that reload to the same bytes.
#include <gtest/gtest.h>

#include <memory>

#include "platform/CArchive.h"
#include "model/CqAnswer.h"
#include "model/CqKnowledgeMaps.h"
#include "terminology/CqMediNotesCode.h"
#include "terminology/CqPEDCode.h"
#include "terminology/CqPEDCodeProperty.h"
#include "model/CqQQADetail.h"
#include "model/CqQSet.h"
#include "model/CqQuestion.h"
#include "model/CqWhenWhoCategory.h"
#include "ModelArchiveTestUtil.h"
#include "terminology/TerminologyRegistration.h"

namespace {

template <class MAP>
uint32_t BucketsAfterLoadingTen()
{
    RegisterTerminologyClasses();
    modeltest::Bytes bytes;
    bytes.U32(1).U32(10);
    MAP map;
    // Ten null values; the keys differ by their last 32-bit field.
    for (int32_t i = 0; i < 10; ++i) {
        using KEY = typename MAP::key_type;
        if constexpr (std::is_same_v<KEY, int32_t>)
            bytes.I32(i);
        else if constexpr (std::is_same_v<KEY, CqQSetQAIdKey>)
            bytes.U32(1).I32(1).I32(2).I32(i);
        else
            bytes.U32(1).I32(1).I32(i);
        bytes.Null();
    }
    modeltest::Load(bytes.Get(), [&](CArchive& ar) { map.Serialize(ar); });
    EXPECT_EQ(map.GetCount(), 10);
    return map.GetHashTableSize();
}

TEST(CqKnowledgeMapsTest, SizedMapsTakeTwelveBucketsForTen)
{
    EXPECT_EQ(BucketsAfterLoadingTen<CqMapQSetQAToDetailPtr>(), 12u);
    EXPECT_EQ(BucketsAfterLoadingTen<CqMapQQAToPEDCodePtrArray>(), 12u);
    EXPECT_EQ(BucketsAfterLoadingTen<CqMapQQAToPEDCodePropertyPtrArray>(), 12u);
    EXPECT_EQ(BucketsAfterLoadingTen<CqMapMedWordIdToMedWordPtr>(), 12u);
    EXPECT_EQ(BucketsAfterLoadingTen<CqMapQSetQAToFollowupQSetPtr>(), 17u);
}

// The value classes of the maps, counting how many are alive, so a value
// deleted wrongly or not deleted shows without a sanitizer.
int g_nLiveValues = 0;

template <class T>
struct Counted : T {
    Counted() { ++g_nLiveValues; }
    Counted(const Counted&) = delete;
    Counted& operator=(const Counted&) = delete;
    ~Counted() override { --g_nLiveValues; }
};

TEST(CqKnowledgeMapsTest, DestroyingEachMapDeletesWhatItOwns)
{
    g_nLiveValues = 0;
    Counted<CqQSet> followup;
    Counted<CqWhenCategory> when;
    Counted<CqPEDCode> sharedCode;
    {
        CqMapQSetQAToDetailPtr details;
        details[CqQSetQAIdKey(1, 1, 1)] = new Counted<CqQQADetail>;

        CqMapQSetQAToFollowupQSetPtr followups;
        followups[CqQSetQAIdKey(1, 1, 1)] = &followup;

        CqMapQAToWhenCategoryPtr whens;
        whens[CqQAPair()] = &when;

        // The array is the map's; its element stays the caller's.
        CqMapQQAToPEDCodePtrArray codes;
        auto* pCodes = new Counted<CqPEDCodePtrArray>;
        pCodes->SetOwnsElements(false);
        pCodes->Add(&sharedCode);
        codes[CqQSetQAIdKey(1, 1, 1)] = pCodes;

        CqMapMedWordIdToMedWordPtr borrowedWords;
        borrowedWords.SetOwnsValues(false);
        CqMedWord* pWord = new Counted<CqMedWord>;
        borrowedWords[5] = pWord;
        CqMapMedWordIdToMedWordPtr ownedWords;
        ownedWords[5] = pWord;
        EXPECT_EQ(g_nLiveValues, 6);
    }
    // The detail, the code array and the word went with their maps; the
    // borrowed set, category and code are still here.
    EXPECT_EQ(g_nLiveValues, 3);
}

TEST(CqKnowledgeMapsTest, WhenMapWithObjectKeysReloadsToTheSameBytes)
{
    // As in the knowledge-base file: questions, answers and categories are
    // stored first, so the map holds back-references only.
    std::vector<std::unique_ptr<CqQuestion>> questions;
    std::vector<std::unique_ptr<CqAnswer>> answers;
    std::vector<std::unique_ptr<CqWhenCategory>> whens;
    CqMapQAToWhenCategoryPtr map;
    for (int32_t i = 0; i < 30; ++i) {
        questions.push_back(std::make_unique<CqQuestion>());
        questions.back()->SetId(i % 4);
        answers.push_back(std::make_unique<CqAnswer>());
        answers.back()->Set(i * 17, 1, "a");
        whens.push_back(std::make_unique<CqWhenCategory>(i, 1, "w"));
        map[CqQAPair(questions.back().get(), answers.back().get())] = whens.back().get();
    }
    auto storeAll = [](const auto& qs, const auto& as, const auto& ws, CqMapQAToWhenCategoryPtr& m) {
        return modeltest::Store([&](CArchive& ar) {
            for (size_t i = 0; i < qs.size(); ++i)
                ar << qs[i].get() << as[i].get() << ws[i].get();
            m.Serialize(ar);
        });
    };
    const std::vector<uint8_t> first = storeAll(questions, answers, whens, map);

    std::vector<std::unique_ptr<CqQuestion>> questions2(30);
    std::vector<std::unique_ptr<CqAnswer>> answers2(30);
    std::vector<std::unique_ptr<CqWhenCategory>> whens2(30);
    CqMapQAToWhenCategoryPtr loaded;
    modeltest::Load(first, [&](CArchive& ar) {
        for (size_t i = 0; i < 30; ++i) {
            CqQuestion* q = nullptr;
            CqAnswer* a = nullptr;
            CqWhenCategory* w = nullptr;
            ar >> q >> a >> w;
            questions2[i].reset(q);
            answers2[i].reset(a);
            whens2[i].reset(w);
        }
        loaded.Serialize(ar);
    });
    ASSERT_EQ(loaded.GetCount(), 30);
    CqWhenCategory* pWhen = nullptr;
    ASSERT_TRUE(loaded.Lookup(CqQAPair(questions2[7].get(), answers2[7].get()), pWhen));
    EXPECT_EQ(pWhen, whens2[7].get());
    EXPECT_EQ(storeAll(questions2, answers2, whens2, loaded), first);
}

}  // namespace

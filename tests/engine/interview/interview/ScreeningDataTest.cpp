// The screening-data block: byte-for-byte round trips through the C
// interface, its stored form against bytes written from the format rules,
// and damaged blocks that must fail without touching the session.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/CArchive.h"
#include "platform/CFile.h"
#include "interview/CqScreeningData.h"
#include "model/CqWhenWhoCategory.h"
#include "terminology/CqICD9A4Codes.h"
#include "services/CqStatus.h"
#include "InterviewTestKnowledgeBase.h"
#include "../InterviewTestSupport.h"
#include "vexa/vexaapi.h"

namespace {

using interview_test::PatientInfo;
using interview_test::Record;

class ScreeningDataTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        static struct Install {
            Install() { InstallSampleKnowledgeBase(); }
        } install;
    }
    void SetUp() override { ASSERT_TRUE(QLogon(&m_h, &m_erc)) << m_erc; }
    void TearDown() override { QLogoff(m_h, &m_erc); }

    // A session with a patient, a property and two processed pages.
    void Interview(QHSESSION h)
    {
        // The patient record comes from the support helper, and a first name is added to it. The
        // round-trip test later reads that name back from a second session.
        QUserInfo info = PatientInfo(2, 1970, 2, 3);
        std::strcpy(info.szFirstName, "Ada");
        ASSERT_TRUE(QSetUserInfo(h, &info, &m_erc));
        ASSERT_TRUE(QSetSessionProperty(h, "Patient-Height", "70", &m_erc));
        // The returned ids are never inspected. Each page is a call for the next ids, one answer
        // (question 100, then question 201) and a processing step.
        const int32_t* pIds = nullptr;
        int32_t cIds = 0;
        ASSERT_TRUE(QGetNextQuestionIds(h, &pIds, &cIds, &m_erc));
        ASSERT_TRUE(QAnswerQuestion(h, 100, InterviewTestKnowledgeBase::kYes, &m_erc));
        ASSERT_TRUE(QProcessAnswers(h, &m_erc));
        ASSERT_TRUE(QGetNextQuestionIds(h, &pIds, &cIds, &m_erc));
        ASSERT_TRUE(QAnswerQuestion(h, 201, InterviewTestKnowledgeBase::kYes, &m_erc));
        ASSERT_TRUE(QProcessAnswers(h, &m_erc));
    }

    // Reads the session's whole screening block through the support helper, which leaves the
    // call's error code in m_erc.
    std::vector<uint8_t> Block(QHSESSION h) { return interview_test::ScreeningBlock(h, m_erc); }

    bool SetBlock(QHSESSION h, const std::vector<uint8_t>& bytes)
    {
        return interview_test::SetScreeningBlock(h, bytes, m_erc);
    }

    // Every call in a test shares m_erc, and the assertions print it. It holds -1 until the first
    // call sets it.
    QHSESSION m_h = 0;
    int32_t m_erc = -1;
};

TEST_F(ScreeningDataTest, BlockRoundTripsByteForByte)
{
    Interview(m_h);
    const std::vector<uint8_t> first = Block(m_h);
    // A block over 100 bytes shows the interview's data went into it. The second read must give
    // the same bytes, so reading does not change the stored form.
    ASSERT_GT(first.size(), 100u);
    EXPECT_EQ(Block(m_h), first) << "two reads of an unchanged session";

    // A fresh second session loads the block. It must write it back unchanged and expose the
    // patient's first name and the "Headache" screening property.
    QHSESSION h2 = 0;
    ASSERT_TRUE(QLogon(&h2, &m_erc));
    ASSERT_TRUE(SetBlock(h2, first)) << m_erc;
    EXPECT_EQ(Block(h2), first);
    QUserInfo user = Record<QUserInfo>();
    ASSERT_TRUE(QGetUserInfo(h2, &user, &m_erc));
    EXPECT_STREQ(user.szFirstName, "Ada");
    QScreeningPropertyInfo property = Record<QScreeningPropertyInfo>();
    EXPECT_TRUE(QGetScreeningProperty(h2, "Headache", &property, &m_erc));
    QLogoff(h2, &m_erc);
}

TEST_F(ScreeningDataTest, RecordChecksAndEmptyBlocks)
{
    QScreeningDataInfo info = Record<QScreeningDataInfo>();
    // The record checks fail in order: a null pointer gives the null error, and a wrong cbSize
    // (12) gives the size error.
    EXPECT_FALSE(QGetScreeningData(m_h, nullptr, &m_erc));
    EXPECT_EQ(m_erc, VEXA_ERC_SCREENING_DATA_NULL);
    info.cbSize = 12;
    EXPECT_FALSE(QGetScreeningData(m_h, &info, &m_erc));
    EXPECT_EQ(m_erc, VEXA_ERC_SCREENING_DATA_SIZE);
    info = Record<QScreeningDataInfo>();
    // A record claiming 40 bytes of data, otherwise fresh from Record, is refused with the access
    // error rather than read.
    info.cbData = 40;
    EXPECT_FALSE(QGetScreeningData(m_h, &info, &m_erc));
    EXPECT_EQ(m_erc, VEXA_ERC_SCREENING_DATA_ACCESS);

    Interview(m_h);
    const std::vector<uint8_t> before = Block(m_h);
    // A null record and an empty block are both accepted as no-ops. The block read afterwards must
    // equal the one read before them.
    EXPECT_TRUE(QSetScreeningData(m_h, nullptr, &m_erc));
    EXPECT_TRUE(SetBlock(m_h, {}));
    EXPECT_EQ(Block(m_h), before);
}

TEST_F(ScreeningDataTest, TruncatedBlocksFailAndLeaveTheSession)
{
    Interview(m_h);
    const std::vector<uint8_t> good = Block(m_h);
    QHSESSION h2 = 0;
    ASSERT_TRUE(QLogon(&h2, &m_erc));
    // The fresh session's block is taken before the attempts, so a partial load by any of them
    // would show in the final comparison.
    const std::vector<uint8_t> untouched = Block(h2);
    // Every strict prefix is tried, from 1 byte up to one byte short. For a 150-byte block that is
    // 149 cuts, and each must fail with the access error.
    for (size_t n = 1; n < good.size(); ++n) {
        const std::vector<uint8_t> cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(n));
        ASSERT_FALSE(SetBlock(h2, cut)) << n;
        ASSERT_EQ(m_erc, VEXA_ERC_SCREENING_DATA_ACCESS) << n;
    }
    EXPECT_EQ(Block(h2), untouched);
    QLogoff(h2, &m_erc);
}

TEST_F(ScreeningDataTest, FlippedBytesNeverHalfReplaceTheSession)
{
    Interview(m_h);
    const std::vector<uint8_t> good = Block(m_h);
    QHSESSION h2 = 0;
    ASSERT_TRUE(QLogon(&h2, &m_erc));
    // Each byte in turn is XORed with 0xA5, which is non-zero, so the byte always changes. A flip
    // may still load, for instance inside a text. Only a refused block must leave the session as
    // it was.
    for (size_t i = 0; i < good.size(); ++i) {
        std::vector<uint8_t> bad = good;
        bad[i] ^= 0xA5;
        // This is re-read every pass, because a flip that loads changes h2. The comparison is
        // against the state after the last accepted block.
        const std::vector<uint8_t> before = Block(h2);
        if (!SetBlock(h2, bad)) {
            ASSERT_EQ(Block(h2), before) << "a failed block changed the session at byte " << i;
        }
    }
    QLogoff(h2, &m_erc);
}

TEST_F(ScreeningDataTest, UnknownSchemaIsRefusedWithoutLosingTheSession)
{
    Interview(m_h);
    std::vector<uint8_t> block = Block(m_h);
    // The first four bytes are the version word. 14 and 33 lie below and above the 32 that the
    // format test finds written, and both must be refused without changing m_h's block.
    for (uint32_t version : {14u, 33u}) {
        std::memcpy(block.data(), &version, 4);
        const std::vector<uint8_t> before = Block(m_h);
        EXPECT_FALSE(SetBlock(m_h, block)) << version;
        EXPECT_EQ(m_erc, VEXA_ERC_SCREENING_DATA_ACCESS);
        EXPECT_EQ(Block(m_h), before);
    }
}

// The record's layout, written here from the format rules: the version
// word, then the fields in their order; an older schema stops early and
// the rest keeps the reset values.
TEST(ScreeningDataFormat, VersionGates)
{
    // Two encounter fields are given non-reset values so that the loads below show whether they
    // are read.
    CqScreeningData data;
    data.Encounter().SetClientParameters(2);
    data.Encounter().SetHistorian(14, "aunt");
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        data.Serialize(ar);
        ar.Close();
    }
    // The inner scope closes the archive before the stored bytes are taken from the memory file.
    std::vector<uint8_t> bytes = file.GetData();
    ASSERT_GE(bytes.size(), 4u);
    uint32_t version = 0;
    std::memcpy(&version, bytes.data(), 4);
    // The stored form starts with version 32, as a native 32-bit word.
    EXPECT_EQ(version, 32u);

    struct Case {
        uint32_t version;
        uint32_t nSchemaLoaded;
        uint32_t nClientParameters;
    };
    // For versions 14 and 33 the loaded schema number is the patched version. Client parameters
    // stay 0 and the historian stays kHistorianNotGiven, so neither field is read back from the
    // patched stream.
    const Case cases[] = {{14, 14, 0}, {33, 33, 0}};
    for (const Case& c : cases) {
        std::vector<uint8_t> v = bytes;
        std::memcpy(v.data(), &c.version, 4);
        CMemFile in(v);
        CArchive ar(&in, CArchive::load);
        CqScreeningData read;
        read.Serialize(ar);
        EXPECT_EQ(read.GetSchemaLoaded(), c.nSchemaLoaded);
        EXPECT_EQ(read.Encounter().GetClientParameters(), c.nClientParameters);
        EXPECT_EQ(read.Encounter().GetHistorian(), CqScreeningData::kHistorianNotGiven);
    }
}

}  // namespace

namespace {

// A finding of a report category; its code's category table holds the
// given rows (row name, value), as questionnaire files build them:
// "Category" names what the finding is, "Subcategory" the more general
// finding it makes redundant.
using CategoryRows = std::vector<std::pair<std::string, std::string>>;

// Returns a heap item that the caller frees through the array's DeleteAll. The code id is 500 plus
// the sequence, and the text fills all three text slots. A positive answer gets id 1 and "Yes";
// any other category gets id 2 and "No". The same answer is set as original and current.
CqResultItem* Finding(int32_t nSequence, const std::string& text, int32_t nAnswerCategory,
                      const CqQSetCategory& category, const CategoryRows& rows = {})
{
    auto* p = new CqResultItem;
    CqHVCode code;
    code.Set(500 + nSequence, text, text, text);
    for (const auto& [row, value] : rows)
        code.AddCategory(row, value);
    p->SetHVCode(code);
    CqAnswer answer;
    answer.Set(nAnswerCategory == CqAnswer::catPositive ? 1 : 2, nAnswerCategory,
               nAnswerCategory == CqAnswer::catPositive ? "Yes" : "No");
    p->SetOriginalAnswer(&answer);
    p->SetAnswer(&answer);
    p->SetCategory(&category);
    p->SetSequence(nSequence);
    return p;
}

// A report category; one of the history (flag 4) is looked up through its
// parents for the family history.
CqQSetCategory ReportCategory(int32_t id, const std::string& title, bool bHistory = false,
                              const std::string& shortName = "", int32_t idParent = -1)
{
    // Only the id, parent, title, short name and history flag vary. The title is also passed again
    // as a later text argument, and every other argument is the same for each category.
    CqQSetCategory c;
    c.Set(0, id, idParent, 0.0f, title, "", shortName, title, -1, 2, 0, 1, true, false, false, false, bHistory, false,
          "");
    return c;
}

// The general-finding rule: a general finding goes when a more specific one
// of the same polarity and report category names it (a value under one of
// its "Subcategory" rows equals, exactly, a value under one of the general
// code's "Category" rows), unless the option keeps general findings or the
// specific one's form placeholders stayed empty. Within the family history
// the category does not count: a relative's finding names the general one
// of the family history.
TEST(ScreeningResultsRule, GeneralFindingNamedByASpecificOneGoes)
{
    // The hierarchy is: History (60) holds Family history (61) and Past history (63), and Mother
    // (62) sits under Family history.
    const CqQSetCategory cardio = ReportCategory(1, "Cardiovascular");
    const CqQSetCategory respiratory = ReportCategory(2, "Respiratory");
    const CqQSetCategory history = ReportCategory(60, "History", true, "HISTORY");
    const CqQSetCategory family = ReportCategory(61, "Family history", true, "Family_History", 60);
    const CqQSetCategory mother = ReportCategory(62, "Mother", true, "MOTHER", 61);
    const CqQSetCategory past = ReportCategory(63, "Past history", true, "PMH", 60);
    constexpr int32_t kPos = CqAnswer::catPositive, kNeg = CqAnswer::catNegativeDenied;
    const CategoryRows generalRows = {{"Category", "ChestPain"}};
    // The specific code's "Subcategory" value "ChestPain" equals the general code's "Category"
    // value. This is the match the rule looks for.
    const CategoryRows specificRows = {{"Category", "ChestPainCrushing"}, {"Subcategory", "ChestPain"}};
    // The matching rows sit among other rows, with two "Category" values on the general side and
    // two "Subcategory" values on the specific side.
    const CategoryRows mixedGeneral = {{"Site", "Chest"}, {"Category", "Angina"}, {"Category", "ChestPain"}};
    const CategoryRows mixedSpecific = {{"Subcategory", "Dyspnoea"}, {"Site", "Chest"}, {"Subcategory", "ChestPain"}};
    // The same names as the first and second column of the table, and the
    // row names in lower case.
    const CategoryRows columnGeneral = {{"ChestPain", "x"}}, columnSpecific = {{"ChestPainCrushing", "ChestPain"}};
    const CategoryRows lowerGeneral = {{"category", "ChestPain"}}, lowerSpecific = {{"subcategory", "ChestPain"}};
    struct Case {
        const char* name;
        int32_t nOptions;
        int32_t generalAnswer;
        int32_t specificAnswer;
        const CqQSetCategory* generalCategory;
        const CqQSetCategory* specificCategory;
        CategoryRows general;
        CategoryRows specific;
        bool bUnfilledForm;
        bool bGeneralKept;
    };
    // Each case expects either both texts in source order or only the specific one. For example,
    // "other polarity" pairs a denied general finding with a positive specific one, and both stay.
    const Case cases[] = {
        {"named: dropped", 1, kPos, kPos, &cardio, &cardio, generalRows, specificRows, false, false},
        {"named among other rows", 1, kPos, kPos, &cardio, &cardio, mixedGeneral, mixedSpecific, false, false},
        {"denied findings name each other too", 1, kNeg, kNeg, &cardio, &cardio, generalRows, specificRows, false,
         false},
        {"other polarity", 1, kNeg, kPos, &cardio, &cardio, generalRows, specificRows, false, true},
        {"other report category", 1, kPos, kPos, &respiratory, &cardio, generalRows, specificRows, false, true},
        {"option keeps general findings", 1 | 64, kPos, kPos, &cardio, &cardio, generalRows, specificRows, false, true},
        {"no option: an exact copy", 0, kPos, kPos, &cardio, &cardio, generalRows, specificRows, false, true},
        {"specific form left empty", 1, kPos, kPos, &cardio, &cardio, generalRows, specificRows, true, true},
        // The values of the rows named so, not the columns of the table.
        {"first column is not the category", 1, kPos, kPos, &cardio, &cardio, columnGeneral, columnSpecific, false,
         true},
        {"row names are exact", 1, kPos, kPos, &cardio, &cardio, lowerGeneral, lowerSpecific, false, true},
        {"values are exact", 1, kPos, kPos, &cardio, &cardio, {{"Category", "chestpain"}}, specificRows, false, true},
        {"family history: a relative names the general one", 1, kPos, kPos, &family, &mother, generalRows, specificRows,
         false, false},
        {"past history is not family history", 1, kPos, kPos, &past, &history, generalRows, specificRows, false, true},
        {"family history and another category", 1, kPos, kPos, &past, &family, generalRows, specificRows, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CqResultItemPtrArray source;
        // The general finding always goes in first and the specific one second, so the expected
        // order is fixed.
        source.Add(Finding(1, "Chest pain", c.generalAnswer, *c.generalCategory, c.general));
        CqResultItem* pSpecific = Finding(2, "Crushing chest pain", c.specificAnswer, *c.specificCategory, c.specific);
        if (c.bUnfilledForm) {
            // The code is copied out, its form-variable state is changed, and it is set back. This
            // marks the specific finding's form placeholders as left empty.
            CqHVCode code = pSpecific->GetHVCodeRef();
            code.SetFormVariableState(true, false, "");
            pSpecific->SetHVCode(code);
        }
        source.Add(pSpecific);
        CqScreeningData data;
        // Each case builds a fresh data object with all six categories. Without them the
        // family-history parents could not be looked up.
        data.Categories().SetQSetCategories({cardio, respiratory, history, family, mother, past});
        CqResultItemPtrArray output;
        data.Results().BuildResultItems(c.nOptions, source, output);
        std::vector<std::string> texts;
        for (const CqResultItem* p : output.GetElements())
            texts.push_back(p->GetHVCodeRef().GetDoctorText());
        const std::vector<std::string> expected = c.bGeneralKept
                                                      ? std::vector<std::string>{"Chest pain", "Crushing chest pain"}
                                                      : std::vector<std::string>{"Crushing chest pain"};
        EXPECT_EQ(texts, expected);
        // Both arrays are emptied with DeleteAll at the end of each case.
        source.DeleteAll();
        output.DeleteAll();
    }
}

// The ICD-9-CM merge: findings whose codes have one text (without regard to
// case) become the one whose who code sorts first; findings without a code
// all stay.
TEST(ScreeningResultsRule, IcdMergeKeepsOneFindingPerCodeText)
{
    CqQSetCategory neuro;
    neuro.SetId(1);
    neuro.SetTitle("Neurological");
    struct Row {
        const char* text;
        const char* icd;  // empty: no code
        int32_t nWho;
    };
    // The two "784.0" rows differ in who code (2 and 1). "V17.2" and "v17.2" differ only in case
    // and share who code 0. The two rows without a code share who code 0 too.
    const Row rows[] = {
        {"Headache", "784.0", 2},
        {"Head pain", "784.0", 1},
        {"Dizziness", "", 0},
        {"Light-headed", "", 0},
        {"Family history of epilepsy", "V17.2", 0},
        {"Epilepsy in the family", "v17.2", 0},
    };
    CqResultItemPtrArray source;
    int32_t nSequence = 0;
    for (const Row& r : rows) {
        // Sequences run from 1 to 6, so the finding code ids are 501 to 506 and the ICD ids are
        // 901 to 906.
        CqResultItem* p = Finding(++nSequence, r.text, CqAnswer::catPositive, neuro);
        if (*r.icd != '\0') {
            CqICD9CMCode code;
            code.Set(900 + nSequence, r.icd, r.text);
            p->SetICD9CMCode(code);
        }
        p->SetWhoCategory(CqWhoCategory(r.nWho, r.nWho, "who"));
        source.Add(p);
    }
    struct Case {
        int32_t nOptions;
        std::vector<std::string> expected;
    };
    // With option 16, "Head pain" (who 1) replaces "Headache" (who 2). The first of the V17.2 pair
    // stays, and both codeless findings remain. With option 0 all six come out in source order.
    const Case cases[] = {
        {16, {"Head pain", "Dizziness", "Light-headed", "Family history of epilepsy"}},
        {0,
         {"Headache", "Head pain", "Dizziness", "Light-headed", "Family history of epilepsy",
          "Epilepsy in the family"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nOptions);
        CqScreeningData data;
        CqResultItemPtrArray output;
        data.Results().BuildResultItems(c.nOptions, source, output);
        std::vector<std::string> texts;
        for (const CqResultItem* p : output.GetElements())
            texts.push_back(p->GetHVCodeRef().GetDoctorText());
        EXPECT_EQ(texts, c.expected);
        output.DeleteAll();
    }
    // Both cases read the same source, so it is freed once, after the loop.
    source.DeleteAll();
}

}  // namespace

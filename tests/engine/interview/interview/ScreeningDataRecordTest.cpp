// The screening-data record on its own: every schema gate written from the
// format rules, read and stored again byte for byte; single-bit damage of a
// real block; and the record's operations on time, properties, categories.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/CArchive.h"
#include "platform/CFile.h"
#include "interview/CqScreeningData.h"
#include "services/CqStatus.h"
#include "InterviewTestKnowledgeBase.h"
#include "platform/TimeZone.h"
#include "vexa/vexaapi.h"

namespace {

std::vector<uint8_t> Store(CqScreeningData& data)
{
    // The archive is closed inside its own scope before GetData, so every byte written has reached
    // the memory file.
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        data.Serialize(ar);
        ar.Close();
    }
    return file.GetData();
}

void Load(CqScreeningData& data, const std::vector<uint8_t>& bytes)
{
    CMemFile file(bytes);
    CArchive ar(&file, CArchive::load);
    data.Serialize(ar);
}

template <class T>
void Values(CArchive& ar, std::vector<T> values)
{
    ar.WriteCount(static_cast<uint32_t>(values.size()));
    for (T& v : values)
        v.Serialize(ar);
}

// A record with something in every stored field.
CqScreeningData FullRecord()
{
    CqScreeningData data;
    // There are three items with sets 20 to 22, sequences 0 to 2 and answer ids 1 to 3; every
    // schema from 15 up must read all three.
    for (int32_t i = 0; i < 3; ++i) {
        auto* pItem = new CqResultItem;
        pItem->SetQSetId(20 + i);
        pItem->SetSequence(i);
        CqAnswer answer;
        answer.Set(i + 1, 1, "Yes");
        pItem->SetOriginalAnswer(&answer);
        pItem->SetAnswer(&answer);
        data.Results().AddResultItem(pItem);
    }
    CqComplaint complaint;
    complaint.SetName("Headache");
    data.AddComplaint(complaint, true);
    data.Properties().AddScreeningProperty(CqScreeningProperty("Smoker", "yes", "daily"));
    data.Encounter().SetStartTime(COleDateTime(2026, 3, 7, 14, 5, 9));
    std::vector<CqQSetCategory> categories(2);
    categories[0].SetId(5);
    categories[0].SetShortName("HPI");
    categories[1].SetId(6);
    categories[1].SetParentId(5);
    data.Categories().SetQSetCategories(categories);
    data.Categories().SetQCategories(categories);
    CqMedWord word;
    word.SetId(77);
    CqScreeningMedWord medWord(word);
    medWord.SetCount(2);
    data.Derived().SetMedWords({medWord});
    CqEmployer employer;
    employer.SetName("Acme");
    data.People().SetEmployer(employer);
    // Two string properties are set, so schemas from 25 up read back a map of size 2.
    data.SetStringProperty("Patient-Height", "70");
    data.SetStringProperty("Report0.Template", "x");
    data.Encounter().SetClientParameters(3);
    data.Encounter().SetPatientBias(-120);
    data.Encounter().GetInterviewCursor().m_bInitialized = true;
    data.Encounter().GetInterviewCursor().m_iQuestionInPage = 1;
    // Cursor fields are set so that schema 29 and later read 9 here, where older schemas read the
    // default -1.
    data.Encounter().GetInterviewCursor().m_iQuestionOverall = 9;
    data.Kelvara().AddKelvaraEncounter("T1", "Cough", true);
    data.Encounter().SetHistorian(14, "aunt");
    CqEncounterSettings settings;
    settings.SetCulture("sv-SE");
    data.Encounter().SetEncounterSettings(settings);
    return data;
}

// The stored form of a given schema, written field by field in the order of
// the format table, leaving out what that schema does not hold.
std::vector<uint8_t> WriteSchema(const CqScreeningData& d, uint32_t v)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        // The schema number comes first, then the fields every schema holds, then one block per
        // schema gate; for example, v = 22 writes medical conditions and MedWords but stops before
        // health risks.
        ar << v;
        CqUser patient = d.People().GetPatient();
        patient.Serialize(ar);
        // Serialize on the item array is not const; the cast only lets this storing pass run on a
        // const record.
        const_cast<CqResultItemPtrArray&>(d.Results().GetResultItems()).Serialize(ar);
        Values(ar, d.GetComplaints());
        Values(ar, d.Properties().GetScreeningProperties());
        const COleDateTime start = d.Encounter().GetStartTimeRaw();
        // The start time is written as its status followed by its value as a double.
        ar << static_cast<int32_t>(start.GetStatus()) << static_cast<double>(start);
        CqProvider provider = d.People().GetProvider();
        provider.Serialize(ar);
        Values(ar, d.Derived().GetScales());
        Values(ar, d.Categories().GetQSetCategories());
        if (v >= 16)
            Values(ar, d.Derived().GetCarePlanItems());
        if (v >= 17)
            Values(ar, d.Derived().GetLogicianObservations());
        if (v >= 18)
            Values(ar, d.Derived().GetFormFieldResults());
        if (v >= 20)
            Values(ar, d.Derived().GetCarePlanRules());
        if (v >= 21)
            Values(ar, d.Derived().GetMedicalConditions());
        if (v >= 22)
            Values(ar, d.Derived().GetMedWords());
        if (v >= 23)
            const_cast<CqHealthRiskPtrArray&>(d.Derived().GetHealthRisks()).Serialize(ar);
        if (v >= 24) {
            CqEmployer employer = d.People().GetEmployer();
            employer.Serialize(ar);
        }
        if (v >= 25) {
            ar.WriteCount(static_cast<uint32_t>(d.Properties().GetStringProperties().size()));
            for (const auto& [name, value] : d.Properties().GetStringProperties())
                ar << name << value;
        }
        if (v >= 26)
            ar << d.Encounter().GetClientParameters();
        if (v >= 27)
            ar << d.Encounter().GetStartBias() << d.Encounter().GetPatientBias();
        if (v >= 28)
            Values(ar, d.Categories().GetQCategories());
        if (v >= 29) {
            CqInterviewCursor cursor = d.Encounter().GetInterviewCursor();
            cursor.Serialize(ar);
        }
        if (v >= 30) {
            for (const auto* pTexts :
                 {&d.Kelvara().GetKelvaraTemplateNames(), &d.Kelvara().GetKelvaraChiefComplaints()}) {
                ar.WriteCount(static_cast<uint32_t>(pTexts->size()));
                for (const std::string& s : *pTexts)
                    ar << s;
            }
            ar.WriteCount(static_cast<uint32_t>(d.Kelvara().GetKelvaraFollowups().size()));
            for (uint8_t b : d.Kelvara().GetKelvaraFollowups())
                ar << b;
        }
        if (v >= 31)
            ar << d.Encounter().GetHistorian() << d.Encounter().GetHistorianText();
        if (v >= 32) {
            CqEncounterSettings settings = d.Encounter().GetEncounterSettings();
            settings.Serialize(ar);
        }
        ar.Close();
    }
    return file.GetData();
}

TEST(ScreeningDataGates, EverySchemaReadsAndStoresAgainByteForByte)
{
    CqScreeningData full = FullRecord();
    // Equal bytes at schema 32 show that the record's own Store writes exactly the fields of
    // WriteSchema, in the same order.
    EXPECT_EQ(WriteSchema(full, 32), Store(full)) << "the record writes the format table's fields in order";

    // Each schema from 15 to 32 is read, and fields added after that schema must come back at
    // their defaults.
    for (uint32_t v = 15; v <= 32; ++v) {
        SCOPED_TRACE(v);
        CqScreeningData read;
        Load(read, WriteSchema(full, v));
        EXPECT_EQ(read.GetSchemaLoaded(), v);
        EXPECT_EQ(read.Results().GetResultItems().GetSize(), 3);
        EXPECT_EQ(read.Derived().GetMedWords().size(), v >= 22 ? 1u : 0u);
        EXPECT_EQ(read.People().GetEmployerName(), v >= 24 ? "Acme" : "");
        EXPECT_EQ(read.Properties().GetStringProperties().size(), v >= 25 ? 2u : 0u);
        EXPECT_EQ(read.Encounter().GetClientParameters(), v >= 26 ? 3u : 0u);
        // A block with no stored patient bias takes the local bias.
        EXPECT_EQ(read.Encounter().GetPatientBias(), v >= 27 ? -120 : read.Encounter().GetLocalBias());
        CqQSetCategory category;
        EXPECT_EQ(read.Categories().LookupQCategory(6, category), v >= 28);
        EXPECT_EQ(read.Encounter().GetInterviewCursor().m_iQuestionOverall, v >= 29 ? 9 : -1);
        EXPECT_EQ(read.Kelvara().GetKelvaraChiefComplaints().size(), v >= 30 ? 1u : 0u);
        EXPECT_EQ(read.Encounter().GetHistorian(), v >= 31 ? 14 : CqScreeningData::kHistorianNotGiven);
        EXPECT_EQ(read.Encounter().GetEncounterSettings().GetCulture(), v >= 32 ? "sv-SE" : "");

        // Storing what was read, then reading and storing again, must give the same bytes whatever
        // schema the block started from.
        const std::vector<uint8_t> first = Store(read);
        CqScreeningData again;
        Load(again, first);
        EXPECT_EQ(Store(again), first);
        if (v == 32) {
            // A schema-32 block read back stores exactly as the record it was written from.
            EXPECT_EQ(first, WriteSchema(full, 32));
        }
    }
}

// Every single-bit flip of a real block: the read either fails with 197 and
// leaves the target as it was, or gives a record that stores the same bytes
// each time it goes round.
TEST(ScreeningDataGates, SingleBitFlipsFailCleanlyOrReadConsistently)
{
    CqScreeningData full = FullRecord();
    const std::vector<uint8_t> good = Store(full);
    CqScreeningData target = FullRecord();
    // Historian 3 makes the target's bytes differ from the good block, and the final check
    // requires them unchanged after the loop.
    target.Encounter().SetHistorian(3, "");
    const std::vector<uint8_t> targetBytes = Store(target);
    int32_t cFailed = 0;
    for (size_t bit = 0; bit < good.size() * 8; ++bit) {
        std::vector<uint8_t> bad = good;
        // The flip hits bit (bit % 8) of byte (bit / 8); bit 10, for example, flips 0x04 in byte
        // 1.
        bad[bit / 8] ^= static_cast<uint8_t>(1u << (bit % 8));
        QScreeningDataInfo info{};
        // The block is handed over as the public info record: its own size in cbSize, plus pointer
        // and length of the damaged copy.
        info.cbSize = static_cast<int32_t>(sizeof info);
        info.pData = bad.data();
        info.cbData = static_cast<int32_t>(bad.size());
        CqScreeningData loaded;
        bool bRead = false;
        CqStatus status;
        // Every failed read must report the screening-data access code; a read that succeeds must
        // set bRead and come back to the same bytes when stored twice.
        if (!loaded.ReadBlob(&info, bRead, status)) {
            ++cFailed;
            ASSERT_EQ(status.GetErc(), VEXA_ERC_SCREENING_DATA_ACCESS) << bit;
            continue;
        }
        ASSERT_TRUE(bRead) << bit;
        const std::vector<uint8_t> first = Store(loaded);
        CqScreeningData again;
        Load(again, first);
        ASSERT_EQ(Store(again), first) << bit;
    }
    // At least one flip must be rejected, so the read cannot accept every damaged block.
    EXPECT_GT(cFailed, 0);
    EXPECT_EQ(Store(target), targetBytes);
}

// Result items of blocks before schema 19 had no A4 fields: they take them
// from the detail of their key; newer blocks keep what they hold.
TEST(ScreeningDataGates, OldBlocksTakeA4CodesFromTheKnowledgeBase)
{
    // Kept for the process, as the engine keeps its knowledge base: the
    // test knowledge base does not free its thread entries itself.
    static InterviewTestKnowledgeBase& kb = *[] {
        // The knowledge base is built once and never deleted, so thread entries handed to the
        // items stay valid for the whole process.
        auto* p = new InterviewTestKnowledgeBase;
        p->BuildSample();
        return p;
    }();
    CqScreeningData data;
    // Question 203 has a detail under (20, 203, Yes) with first HV code 601; question 201 has
    // none.
    for (int32_t idQuestion : {203, 201}) {
        auto* pItem = new CqResultItem;
        pItem->SetQSetId(20);
        pItem->SetThreadedQuestion(kb.ThreadEntry(20, idQuestion));
        CqAnswer answer;
        answer.Set(InterviewTestKnowledgeBase::kYes, 1, "Yes");
        pItem->SetAnswer(&answer);
        data.Results().AddResultItem(pItem);
    }
    // Schemas 15 and 18 predate the A4 fields and take 601 from the knowledge base; schemas 19 and
    // 32 keep the -1 stored in the item.
    for (uint32_t v : {15u, 18u, 19u, 32u}) {
        SCOPED_TRACE(v);
        CqScreeningData read;
        Load(read, WriteSchema(data, v));
        // The loaded schema number is passed in so that only blocks older than 19 are filled from
        // the knowledge base.
        read.Results().UpgradeResultItems(&kb, read.GetSchemaLoaded());
        ASSERT_EQ(read.Results().GetResultItems().GetSize(), 2);
        EXPECT_EQ(read.Results().GetResultItems().GetAt(0)->GetA4HVCode().GetId(), v <= 18 ? 601 : -1);
        EXPECT_EQ(read.Results().GetResultItems().GetAt(1)->GetA4HVCode().GetId(), -1) << "no detail for this key";
    }
}

TEST(ScreeningDataProperties, ScreeningPropertiesByNameIgnoringCase)
{
    CqScreeningData data;
    data.Properties().AddScreeningProperty(CqScreeningProperty("Smoker", "no"));
    data.Properties().AddScreeningProperty(CqScreeningProperty("Drinks", "rarely"));
    // "SMOKER" matches "Smoker" regardless of case, so it replaces the first entry's value in
    // place and the count stays at 2.
    data.Properties().AddScreeningProperty(CqScreeningProperty("SMOKER", "yes"));
    ASSERT_EQ(data.Properties().GetScreeningProperties().size(), 2u);
    CqScreeningProperty found;
    ASSERT_TRUE(data.Properties().LookupScreeningProperty("smoker", found));
    EXPECT_EQ(found.GetValue(), "yes") << "the later answer's value replaces the first of that name";
    EXPECT_EQ(data.Properties().GetScreeningProperties()[0].GetValue(), "yes") << "in place";
    EXPECT_FALSE(data.Properties().LookupScreeningProperty("Smokes", found));
}

// Biases are minutes west of UTC: positive is shown with a minus sign.
TEST(ScreeningDataTime, StartTextsCarryTheEngineOffset)
{
    struct Case {
        const char* tz;
        const char* text;
        const char* stamp;
    };
    // A POSIX TZ gives hours west of UTC: "EST5" is a bias of 300 minutes, shown as -05:00, and
    // "IST-5:30" is 330 minutes east, shown as +05:30.
    const Case cases[] = {
        {"EST5", "03/07/2026 02:05:09 PM -05:00", "20260307140509-0500"},
        {"IST-5:30", "03/07/2026 02:05:09 PM +05:30", "20260307140509+0530"},
        {"UTC0", "03/07/2026 02:05:09 PM +00:00", "20260307140509+0000"},
    };
    // The old TZ is kept so that it can be restored or unset afterwards; ReloadTimeZone runs after
    // each change so the engine reads the new zone.
    const char* pOld = std::getenv("TZ");
    const std::string old = pOld ? pOld : "";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tz);
        setenv("TZ", c.tz, 1);
        vexa::ReloadTimeZone();
        CqScreeningData data;
        data.Encounter().SetStartTime(COleDateTime(2026, 3, 7, 14, 5, 9));
        EXPECT_EQ(data.Encounter().GetStartTimeText(), c.text);
        EXPECT_EQ(data.Encounter().GetStartStamp(), c.stamp);
    }
    if (pOld)
        setenv("TZ", old.c_str(), 1);
    else
        unsetenv("TZ");
    vexa::ReloadTimeZone();
}

TEST(ScreeningDataTime, StartTimeMovesIntoThePatientsZone)
{
    CqScreeningData data;
    const COleDateTime start(2026, 3, 7, 14, 0, 0);
    data.Encounter().SetStartTime(start);
    // A patient bias 60 minutes greater than the start bias puts the patient one hour further
    // west, so the start time moves back by 1/24 of a day.
    data.Encounter().SetPatientBias(data.Encounter().GetStartBias() + 60);
    EXPECT_NEAR(static_cast<double>(data.Encounter().GetStartTime()), static_cast<double>(start) - 1.0 / 24, 1e-9);
    data.Encounter().SetPatientBias(data.Encounter().GetStartBias());
    EXPECT_EQ(static_cast<double>(data.Encounter().GetStartTime()), static_cast<double>(start));
}

TEST(ScreeningDataProperties, MapRulesBiasAndBodyMeasures)
{
    CqScreeningData data;
    data.SetStringProperty("Patient-TimezoneBias", "-60");
    EXPECT_EQ(data.Encounter().GetPatientBias(), -60);
    // The bias key matches regardless of letter case, so the bias changes to 120, yet the map
    // stores the differently cased name as a second entry.
    data.SetStringProperty("patient-timezonebias", "120");
    EXPECT_EQ(data.Encounter().GetPatientBias(), 120);
    EXPECT_EQ(data.Properties().GetStringProperties().size(), 2u) << "map names compare exactly";

    EXPECT_EQ(data.Properties().GetPatientBMI(), -1.0f);
    data.SetStringProperty("Patient-Weight", "150");
    EXPECT_EQ(data.Properties().GetPatientBMI(), -1.0f) << "no height";
    data.SetStringProperty("Patient-Height", "70");
    // A weight of 150 and a height of 70 give 703 × 150 / 70² ≈ 21.52, the imperial BMI formula.
    EXPECT_NEAR(data.Properties().GetPatientBMI(), 21.52f, 0.01f);
    data.SetStringProperty("Patient-Height", "tall");
    // A height that is not a number reads as 0.
    EXPECT_EQ(data.Properties().GetPatientHeight(), 0);

    CqScreeningData other;
    other.SetStringProperty("Patient-Weight", "180");
    // The merge adds only the names the target lacks, so the target's "Patient-Weight" of 180
    // survives and "Patient-Height" is copied over.
    data.Properties().MergeStringPropertiesInto(other.Properties());
    std::string value;
    ASSERT_TRUE(other.Properties().LookupStringProperty("Patient-Weight", value));
    EXPECT_EQ(value, "180") << "an existing entry of the target stays";
    EXPECT_TRUE(other.Properties().LookupStringProperty("Patient-Height", value));
    EXPECT_TRUE(other.Properties().RemoveStringProperty("Patient-Height"));
    EXPECT_FALSE(other.Properties().RemoveStringProperty("Patient-Height"));

    std::vector<std::string> names, values;
    // Names and values come back as parallel arrays, one pair for each string property.
    data.Properties().GetStringArrays(names, values);
    ASSERT_EQ(names.size(), values.size());
    EXPECT_EQ(names.size(), data.Properties().GetStringProperties().size());
}

TEST(ScreeningDataCategories, InsertKeepsTheTreeAndTheIndex)
{
    auto make = [](int32_t id, int32_t idParent) {
        CqQSetCategory c;
        c.SetId(id);
        c.SetParentId(idParent);
        return c;
    };
    struct Case {
        int32_t id, idParent, idAfter;
        std::vector<int32_t> order;  // ids after the insert
    };
    // The starting tree is 1 with child 2 and grandchild 3, plus the root 4; for case one, parent
    // 1 and anchor 1 put 9 after 1's whole subtree (1, 2, 3), before 4.
    const Case cases[] = {
        {9, 1, 1, {1, 2, 3, 9, 4}},   // after the parent's subtree
        {9, 1, 2, {1, 2, 3, 9, 4}},   // after a child's subtree
        {9, 2, 2, {1, 2, 3, 9, 4}},   // below a child
        {9, 4, -1, {1, 2, 3, 4, 9}},  // a root's child at the end
        {9, 8, 1, {1, 2, 3, 4}},      // no such parent: unchanged
        {3, 1, 1, {1, 2, 3, 4}},      // already listed: unchanged
    };
    for (const Case& c : cases) {
        // The trace key joins the id and the parent; 9 under 1 shows as 901.
        SCOPED_TRACE(c.id * 100 + c.idParent);
        CqScreeningData data;
        data.Categories().SetQCategories({make(1, -1), make(2, 1), make(3, 2), make(4, -1)});
        data.Categories().InsertQCategory(make(c.id, c.idParent), c.idAfter);
        std::vector<int32_t> ids;
        for (const CqQSetCategory& category : data.Categories().GetQCategories())
            ids.push_back(category.GetId());
        EXPECT_EQ(ids, c.order);
        // After the insert, every listed id must also be found through the category index.
        for (int32_t id : c.order) {
            CqQSetCategory found;
            ASSERT_TRUE(data.Categories().LookupQCategory(id, found));
            EXPECT_EQ(found.GetId(), id);
        }
    }
}

TEST(ScreeningDataCategories, FamilyHistoryByNameOrThroughHistoryParents)
{
    auto make = [](int32_t id, int32_t idParent, const char* shortName, bool bHistory) {
        CqQSetCategory c;
        c.Set(1, id, idParent, 0.0f, shortName, "", shortName, "", 1, 1, 0, 10, false, false, false, false, bHistory,
              false, "");
        return c;
    };
    CqScreeningData data;
    // 4 and 5 name each other as parents: the walk must end.
    data.Categories().SetQSetCategories({make(1, -1, "family_history", false), make(2, 1, "Mother", true),
                                         make(3, 2, "Mother's side", true), make(4, 5, "Loop", true),
                                         make(5, 4, "Loop", true)});
    EXPECT_TRUE(data.Categories().IsInFamilyHistory(data.Categories().GetQSetCategories()[0]));
    EXPECT_TRUE(data.Categories().IsInFamilyHistory(data.Categories().GetQSetCategories()[2]));
    EXPECT_FALSE(data.Categories().IsInFamilyHistory(make(7, 1, "Own", false))) << "the history flag is clear";
    EXPECT_FALSE(data.Categories().IsInFamilyHistory(make(7, 99, "Own", true))) << "the parent is missing";
    EXPECT_FALSE(data.Categories().IsInFamilyHistory(data.Categories().GetQSetCategories()[3]));
}

}  // namespace

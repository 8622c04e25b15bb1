/*
 * Exercises the knowledge-base file layer through CqDataFile and CxEncryptedFile, both on the
 * built sample and on cut, altered or crafted copies of it. Each fixture test works in its own
 * temporary folder, named by process ID and test name and removed afterwards. Loads are checked
 * for byte-exact saves, for shared object identity across collections, and for the error type and
 * cause reported when a file is refused. Unscramble XORs each byte with the table entry at its
 * position, so applying it twice gives the input back; the tests use it both to read the plain
 * format and to scramble edited bytes again.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "ArchiveTestUtil.h"
#include "platform/CArchive.h"
#include "platform/CMapStringToString.h"
#include "model/CqAnswer.h"
#include "model/CqAnswerSet.h"
#include "kbfiles/CqDataFile.h"
#include "model/CqKnowledgeMaps.h"
#include "terminology/CqPEDCodeNames.h"
#include "model/CqQQADetail.h"
#include "model/CqQSet.h"
#include "model/CqQSetCategory.h"
#include "model/CqQSetPtrArray.h"
#include "model/CqQuestion.h"
#include "kbfiles/CqRevisionInfo.h"
#include "scales/CqScaleMaps.h"
#include "model/CqScreeningProperty.h"
#include "services/CqStatus.h"
#include "kbfiles/CqTOCItem.h"
#include "model/CqThreadedQuestion.h"
#include "model/CqThreadedQuestionPtrArray.h"
#include "kbfiles/CxEncryptedFile.h"
#include "kbfiles/KbFilesRegistration.h"
#include "vexa/vexaapi.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<uint8_t>;

using archtest::ReadAll;

void WriteAll(const fs::path& path, const Bytes& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    // The file is opened with trunc, so a path reused by one case after another holds exactly the
    // bytes of the latest write.
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

class KbFileTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RegisterKnowledgeBaseClasses(); }

    void SetUp() override
    {
        // The process ID and test name keep parallel runs and different tests out of each other's
        // folders.
        m_dir = fs::temp_directory_path() / ("vexa_kbfiles_" + std::to_string(::getpid()) + "_" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(m_dir);
        ASSERT_TRUE(fs::exists(SamplePath())) << "the build makes the sample knowledge base";
    }
    void TearDown() override
    {
        std::error_code ec;
        // The error_code overload is used so that a failed cleanup cannot throw out of TearDown.
        fs::remove_all(m_dir, ec);
    }

    static fs::path SamplePath() { return fs::path(VEXA_BINARY_DIR) / "vexadata.vkd"; }

    fs::path m_dir;
};

// The scrambling table is our own constant: any reader needs it.
Bytes Unscramble(Bytes bytes)
{
    const auto& table = CxEncryptedFile::GetTable();
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] ^= table[i % table.size()];
    return bytes;
}

}  // namespace

TEST_F(KbFileTest, SampleReloadsAndSavesToTheSameBytes)
{
    CqDataFile first;
    first.SetFileName(SamplePath().string());
    CqStatus status;
    // Load alone reads the sample; the build number 2601 comes from its header.
    ASSERT_TRUE(first.Load(status)) << status.GetErcTypeMessage();
    EXPECT_EQ(status.GetErc(), 0);
    EXPECT_EQ(first.GetBuild(), 2601u);

    const fs::path copy = m_dir / "copy.vkd";
    first.SetFileName(copy.string());
    ASSERT_TRUE(first.Save(status));
    // Saving a loaded sample must reproduce the original bytes exactly, not merely an equivalent
    // file.
    EXPECT_EQ(ReadAll(copy), ReadAll(SamplePath()));

    CqDataFile second;
    second.SetFileName(copy.string());
    ASSERT_TRUE(second.Load(status));
    const CxLanguage enUS = CxLanguage::MakeEnUS();
    ASSERT_NE(second.GetQuestions(enUS), nullptr);
    EXPECT_EQ(second.GetQuestions(enUS)->GetSize(), first.GetQuestions(enUS)->GetSize());
    EXPECT_EQ(second.GetQSets()->GetSize(), first.GetQSets()->GetSize());
    EXPECT_EQ(second.GetQSetQAToDetailMap()->GetCount(), first.GetQSetQAToDetailMap()->GetCount());
    for (int32_t i = 0; i < first.GetQSets()->GetSize(); ++i)
        EXPECT_EQ(second.GetQSets()->GetAt(i)->GetName(), first.GetQSets()->GetAt(i)->GetName());
    EXPECT_EQ(second.GetPropertyLong("TOCPatientTop", -1), 1);
    EXPECT_EQ(second.GetLanguageIds(), (std::vector<uint16_t>{1033, 1053}));
}

TEST_F(KbFileTest, LoadedObjectsAreSharedAcrossCollections)
{
    CqDataFile kb;
    kb.SetFileName(SamplePath().string());
    CqStatus status;
    // LoadAndIndex, unlike Load, also runs the indexing steps that these lookups rely on.
    ASSERT_TRUE(kb.LoadAndIndex(true, status));
    const CqQuestionPtrArray* pQuestions = kb.GetQuestions(CxLanguage::MakeEnUS());
    const CqAnswerSetPtrArray* pSets = kb.GetAnswerSets(CxLanguage::MakeEnUS());
    ASSERT_NE(pQuestions, nullptr);
    ASSERT_NE(pSets, nullptr);
    ASSERT_GT(kb.GetThreadedQuestions()->GetSize(), 0);
    for (const CqThreadedQuestion* pEntry : *kb.GetThreadedQuestions()) {
        ASSERT_NE(pEntry->GetQuestion(), nullptr);
        // Pointer equality checks that each threaded entry points at the very question object in
        // the en-US list, not at a copy.
        EXPECT_EQ(pEntry->GetQuestion(), pQuestions->Lookup(pEntry->GetQuestion()->GetId()));
    }
    // A question set's thread holds the very entries of the thread list.
    const CqQSet* pStart = kb.GetQSets()->Lookup(22774);
    ASSERT_NE(pStart, nullptr);
    EXPECT_EQ(pStart->GetQuestions()->GetAt(0),
              kb.GetThreadedQuestions()->Lookup(pStart->GetQuestions()->GetAt(0)->GetId()));
    // A follow-up leads to the question set of the list, not a copy.
    CqQSet* pFollowup = nullptr;
    ASSERT_TRUE(kb.GetQSetQAToFollowupQSetMap()->Lookup(CqQSetQAIdKey(2001, 2101, 1), pFollowup));
    EXPECT_EQ(pFollowup, kb.GetQSets()->Lookup(2010));
    // Swedish questions point to Swedish answers.
    const CqQuestion* pSv = kb.GetQuestions(CxLanguage::MakeSvSE())->Lookup(2101);
    ASSERT_NE(pSv, nullptr);
    EXPECT_EQ(pSv->GetText(), "Har du huvudvärk nu?");
    // The Swedish question's answer set resolves to the object in the Swedish answer list.
    EXPECT_EQ(pSv->GetAnswerSet()->GetAnswer(0), kb.GetAnswers(CxLanguage::MakeSvSE())->Lookup(1));
    std::string text;
    EXPECT_TRUE(kb.FindQuestionText(CxLanguage::MakeSvSE(), 90002, text));
    EXPECT_EQ(text, "<blank>");

    // After-load steps.
    for (const CqMapIdToRevisionInfoPtr* p :
         {kb.GetRevisionInfoMap1(), kb.GetRevisionInfoMap2(), kb.GetRevisionInfoMap3(), kb.GetRevisionInfoMap4()}) {
        ASSERT_NE(p, nullptr);
        // The four revision maps exist after loading, but the sample fills none of them.
        EXPECT_EQ(p->GetCount(), 0);
    }
    EXPECT_TRUE(kb.GetPEDCodeValues()->IsSortedByOid());
    // Category 111 holds headache questions at detail level 1.
    CqQSetCategory* pNeuro = nullptr;
    ASSERT_TRUE(kb.GetQCategories()->Lookup(111, pNeuro));
    int32_t own[10] = {}, sub[10] = {};
    pNeuro->GetQuestionCounts(10, own, sub);
    EXPECT_GT(own[0], 0);
    EXPECT_LT(own[0], own[9]);  // one question at level 3 joins from counter 3 on
    CqQSetCategory* pRos = nullptr;
    ASSERT_TRUE(kb.GetQCategories()->Lookup(110, pRos));
    pRos->GetQuestionCounts(10, own, sub);
    EXPECT_GE(sub[9], 1);
}

TEST_F(KbFileTest, FailedLoadsReportTheirCause)
{
    const Bytes sample = ReadAll(SamplePath());
    Bytes plain = Unscramble(sample);
    Bytes version4 = plain;
    // Byte 4 is the low byte of the version word that follows the 4-byte signature. The edit is
    // made on plain bytes and scrambled again with the same XOR.
    version4[4] = 4;
    version4 = Unscramble(version4);  // scramble again
    // Eight bytes hold the signature and version but end before the build word, so the reader hits
    // the end of file.
    Bytes shortHeader(sample.begin(), sample.begin() + 8);

    struct Case {
        const char* name;
        bool bCreate;
        Bytes bytes;
        int32_t nErcType;
        int32_t nCause;  // -1: not checked
    };
    // A plain file read through the unscrambling reader yields 0xCFDEEDFC XOR the first four table
    // bytes as a little-endian word. That value is what the loader reports as the bad signature.
    const uint32_t plainSignature =
        0xCFDEEDFCu ^ (uint32_t(CxEncryptedFile::GetTable()[0]) | uint32_t(CxEncryptedFile::GetTable()[1]) << 8 |
                       uint32_t(CxEncryptedFile::GetTable()[2]) << 16 | uint32_t(CxEncryptedFile::GetTable()[3]) << 24);
    const Case cases[] = {
        {"missing", false, {}, CqStatus::ercOpenFile, CFileException::fileNotFound},
        {"empty", true, {}, CqStatus::ercArchiveHeader, CArchiveException::endOfFile},
        {"ends before the build", true, shortHeader, CqStatus::ercArchiveHeader, CArchiveException::endOfFile},
        {"not scrambled", true, plain, CqStatus::ercSignature, static_cast<int32_t>(plainSignature)},
        {"version 4", true, version4, CqStatus::ercVersion, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path path = m_dir / "case.vkd";
        // The case file is removed first, so the "missing" case really finds no file.
        fs::remove(path);
        if (c.bCreate)
            WriteAll(path, c.bytes);
        CqDataFile kb;
        kb.SetFileName(path.string());
        CqStatus status;
        EXPECT_FALSE(kb.Load(status));
        // Every refusal maps to the one public code VEXA_ERC_OPEN_DATA_FILE; only m_ercType and
        // the cause tell the cases apart, and the status text holds the path.
        EXPECT_EQ(status.GetErc(), VEXA_ERC_OPEN_DATA_FILE);
        EXPECT_EQ(status.m_ercType, c.nErcType);
        if (c.nCause != -1) {
            EXPECT_EQ(status.GetCause(), c.nCause);
        }
        EXPECT_EQ(status.GetText(), path.string());
    }
}

TEST_F(KbFileTest, FileCutInsideAnItemKeepsTheItemsBefore)
{
    const Bytes sample = ReadAll(SamplePath());
    // Cut in the middle: well past the properties and languages.
    const Bytes cut(sample.begin(), sample.begin() + static_cast<std::ptrdiff_t>(sample.size() / 2));
    const fs::path path = m_dir / "cut.vkd";
    WriteAll(path, cut);

    CqDataFile kb;
    kb.SetFileName(path.string());
    CqStatus status;
    EXPECT_FALSE(kb.Load(status));
    EXPECT_EQ(status.GetErc(), VEXA_ERC_OPEN_DATA_FILE);
    EXPECT_EQ(status.m_ercType, CqStatus::ercOpenFile);
    EXPECT_EQ(status.GetCause(), CArchiveException::endOfFile);
    ASSERT_NE(kb.GetProperties(), nullptr);
    // Load keeps what it read before the cut. The properties still give DBBuild 2601, while a
    // later item, the encounter-info map, stays null.
    EXPECT_EQ(kb.GetPropertyLong("DBBuild", 0), 2601);
    EXPECT_NE(kb.GetLanguages(), nullptr);
    EXPECT_NE(kb.GetQSets(), nullptr);
    EXPECT_EQ(kb.GetQSetIdToKelvaraEncounterInfoMap(), nullptr);

    // The engine's load frees what a failed attempt read.
    CqDataFile engineKb;
    engineKb.SetFileName(path.string());
    EXPECT_FALSE(engineKb.LoadAndIndex(true, status));
    EXPECT_EQ(status.GetErc(), VEXA_ERC_OPEN_DATA_FILE);
    // LoadAndIndex, on the same cut file, leaves no item behind.
    EXPECT_EQ(engineKb.GetProperties(), nullptr);
    EXPECT_EQ(engineKb.GetQSets(), nullptr);
}

// A crafted file whose second category list (stored as owning) names the
// first list's category by back-reference: two owners would delete it
// twice. The load fails with the bad-index cause and frees everything once.
TEST_F(KbFileTest, AnObjectNamedByTwoOwningListsFailsTheLoad)
{
    const fs::path fixture = fs::path(VEXA_TEST_DATA_DIR) / "category-in-two-owning-lists.vkd";
    ASSERT_TRUE(fs::exists(fixture));
    {
        CqDataFile kb;
        kb.SetFileName(fixture.string());
        CqStatus status;
        EXPECT_FALSE(kb.Load(status));
        EXPECT_EQ(status.GetErc(), VEXA_ERC_OPEN_DATA_FILE);
        EXPECT_EQ(status.m_ercType, CqStatus::ercOpenFile);
        EXPECT_EQ(status.GetCause(), CArchiveException::badIndex);
        // What came before the refused list stays, once.
        ASSERT_NE(kb.GetQSetCategories(), nullptr);
        // The single category read before the refused list stays, and the refused list is left
        // empty rather than half filled.
        ASSERT_EQ(kb.GetQSetCategories()->GetSize(), 1);
        ASSERT_NE(kb.GetQCategories(), nullptr);
        EXPECT_TRUE(kb.GetQCategories()->IsEmpty());
    }
    CqDataFile kb;
    kb.SetFileName(fixture.string());
    CqStatus status;
    EXPECT_FALSE(kb.LoadAndIndex(true, status));
    EXPECT_EQ(status.GetCause(), CArchiveException::badIndex);
    // LoadAndIndex frees both lists after the same failure.
    EXPECT_EQ(kb.GetQSetCategories(), nullptr);
    EXPECT_EQ(kb.GetQCategories(), nullptr);
    // The same data file then loads a sound file.
    kb.SetFileName(SamplePath().string());
    // The CqDataFile object can be reused: pointing it at the sample then loads normally.
    EXPECT_TRUE(kb.LoadAndIndex(true, status));
}

// A damaged file whose question-set-to-scales map names a scale of the
// scale list again inside an array stored as owning. The map's arrays
// never own their scales, so the scale is taken as it is (a copy would be
// lost with the map); the file fails further on, and the failed load
// leaves nothing behind (the sanitizer build's leak check sees a lost
// copy). The same data file then loads a sound file.
TEST_F(KbFileTest, ScaleNamedAgainInTheQSetScalesMapFailsCleanly)
{
    const fs::path fixture = fs::path(VEXA_TEST_DATA_DIR) / "scale-named-again-in-qset-scales-map.vkd";
    ASSERT_TRUE(fs::exists(fixture));
    CqDataFile kb;
    kb.SetFileName(fixture.string());
    CqStatus status;
    EXPECT_FALSE(kb.LoadAndIndex(true, status));
    EXPECT_EQ(status.GetErc(), VEXA_ERC_OPEN_DATA_FILE);
    // After the failed load the scales map is null rather than partly filled.
    EXPECT_EQ(kb.GetQSetToScalesMap(), nullptr);
    kb.SetFileName(SamplePath().string());
    EXPECT_TRUE(kb.LoadAndIndex(true, status)) << status.GetErc();
    EXPECT_NE(kb.GetQSetToScalesMap(), nullptr);
}

TEST_F(KbFileTest, EveryCutOfTheSampleFailsCleanly)
{
    const Bytes sample = ReadAll(SamplePath());
    const fs::path path = m_dir / "cut.vkd";
    // Cuts at 12, 109, 206 and so on, every 97 bytes, up to one byte short of the full file. The
    // ASSERT stops at the first cut that loads and reports its length.
    for (size_t n = 12; n < sample.size(); n += 97) {
        WriteAll(path, Bytes(sample.begin(), sample.begin() + static_cast<std::ptrdiff_t>(n)));
        CqDataFile kb;
        kb.SetFileName(path.string());
        CqStatus status;
        ASSERT_FALSE(kb.LoadAndIndex(true, status)) << n;
        EXPECT_EQ(status.GetErc(), VEXA_ERC_OPEN_DATA_FILE) << n;
    }
}

// Each array header of the sample (version 1, flag 1) with its ownership
// flag changed: a flag of 2 or more is damage and fails the load; with 0
// the load may succeed, and what the list then holds without owning it is
// freed with the knowledge base all the same (the sanitizer build's leak
// check sees any object left behind).
TEST_F(KbFileTest, ListsStoredWithAnotherOwnershipFlagLeakNothing)
{
    const Bytes plain = Unscramble(ReadAll(SamplePath()));
    // Version word 1 and flag word 1 as two little-endian words. The +4 at the push_back points at
    // the flag word's low byte.
    const Bytes header = {1, 0, 0, 0, 1, 0, 0, 0};
    std::vector<size_t> places;
    for (auto it = std::search(plain.begin(), plain.end(), header.begin(), header.end()); it != plain.end();
         it = std::search(it + 1, plain.end(), header.begin(), header.end()))
        places.push_back(static_cast<size_t>(it - plain.begin()) + 4);
    ASSERT_FALSE(places.empty());
    const fs::path path = m_dir / "flag.vkd";
    // Samples about 40 headers. For example, 120 places give a step of 3 and so 40 tested headers;
    // fewer than 40 places give a step of 1.
    const size_t step = std::max<size_t>(1, places.size() / 40);
    for (size_t i = 0; i < places.size(); i += step) {
        for (uint8_t flag : {uint8_t{0}, uint8_t{2}}) {
            Bytes bytes = plain;
            bytes[places[i]] = flag;
            WriteAll(path, Unscramble(bytes));
            CqDataFile kb;
            kb.SetFileName(path.string());
            CqStatus status;
            // A flag of 0 may load, so the error code is checked only when the load fails; the
            // leak check covers both outcomes.
            if (!kb.LoadAndIndex(true, status)) {
                EXPECT_EQ(status.GetErc(), VEXA_ERC_OPEN_DATA_FILE) << places[i];
            }
        }
    }
}

// A save writes the pointer-keyed maps in key order from one bucket, then
// gives them back the table a load gives, so later look-ups stay fast.
TEST_F(KbFileTest, SaveLeavesThePointerKeyedMapsSpread)
{
    CqDataFile kb;
    kb.SetFileName(SamplePath().string());
    CqStatus status;
    ASSERT_TRUE(kb.Load(status));
    const struct {
        const char* name;
        // The lambdas query the maps again on each call, so the sizes after the save are read from
        // kb as it is then.
        std::function<uint32_t()> buckets;
    } maps[] = {
        {"scale to set", [&] { return kb.GetScaleToQSetMap()->GetHashTableSize(); }},
        {"set to scale", [&] { return kb.GetQSetToScaleMap()->GetHashTableSize(); }},
        {"set to scales", [&] { return kb.GetQSetToScalesMap()->GetHashTableSize(); }},
    };
    std::vector<uint32_t> loaded;
    for (const auto& m : maps)
        loaded.push_back(m.buckets());
    kb.SetFileName((m_dir / "saved.vkd").string());
    ASSERT_TRUE(kb.Save(status));
    for (size_t i = 0; i < std::size(maps); ++i) {
        EXPECT_GT(maps[i].buckets(), 1u) << maps[i].name;
        // The bucket count after the save must equal the one after the load, which is more than
        // the single bucket the save writes from.
        EXPECT_EQ(maps[i].buckets(), loaded[i]) << maps[i].name;
    }
    // And the bytes are still those of the sample.
    EXPECT_EQ(ReadAll(m_dir / "saved.vkd"), ReadAll(SamplePath()));
}

// Item 45 is a model map: the knowledge-base layer reads and writes its
// entries without any higher layer registered.
TEST_F(KbFileTest, ScreeningPropertiesRoundTripInTheFileLayer)
{
    CqDataFile kb;
    kb.SetFileName(SamplePath().string());
    CqStatus status;
    ASSERT_TRUE(kb.Load(status));
    auto* pMap = new CqMapQSetQAToScreeningPropertyPtr;
    // The map owns its values, so the property created below is freed together with the map.
    pMap->SetOwnsValues(true);
    CqQSetQAIdKey key(40, 401, 4011);
    (*pMap)[key] = new CqScreeningProperty("Headache", "present", "yes");
    kb.SetQSetQAToScreeningPropertyMap(pMap);
    const fs::path path = m_dir / "properties.vkd";
    kb.SetFileName(path.string());
    // Saving through the file layer alone must write this map item, and loading it back must read
    // it, with no higher layer registered.
    ASSERT_TRUE(kb.Save(status));

    CqDataFile back;
    back.SetFileName(path.string());
    ASSERT_TRUE(back.Load(status)) << status.GetErcTypeMessage();
    const CqMapQSetQAToScreeningPropertyPtr* pRead = back.GetQSetQAToScreeningPropertyMap();
    ASSERT_NE(pRead, nullptr);
    ASSERT_EQ(pRead->GetCount(), 1);
    CqScreeningProperty* pProperty = nullptr;
    ASSERT_TRUE(pRead->Lookup(key, pProperty));
    EXPECT_EQ(*pProperty, CqScreeningProperty("Headache", "present", "yes"));
}

TEST_F(KbFileTest, SaveWritesNothingWhenItCannotCreateTheFile)
{
    CqDataFile kb;
    // The parent folder does not exist, so the file cannot be created; the status reports the
    // create error with the not-found cause.
    kb.SetFileName((m_dir / "no such folder" / "kb.vkd").string());
    CqStatus status;
    EXPECT_FALSE(kb.Save(status));
    EXPECT_EQ(status.m_ercType, CqStatus::ercCreateFile);
    EXPECT_EQ(status.GetCause(), CFileException::fileNotFound);

    // A successful save replaces an existing file whole, leaving no
    // temporary file behind.
    const fs::path path = m_dir / "kb.vkd";
    // 100000 bytes of 0x55 already sit at the target. The reload that follows, and a folder
    // holding only this one file, show the save replaced it and left no temporary file.
    WriteAll(path, Bytes(100000, 0x55));
    kb.SetFileName(path.string());
    ASSERT_TRUE(kb.Save(status));
    CqDataFile back;
    back.SetFileName(path.string());
    EXPECT_TRUE(back.Load(status));
    EXPECT_EQ(std::distance(fs::directory_iterator(m_dir), fs::directory_iterator()), 1);
}

TEST_F(KbFileTest, ScramblingFollowsTheFilePosition)
{
    const fs::path path = m_dir / "scrambled.bin";
    const Bytes data = {0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88, 0x99, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE,
                        0xFF, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x0E};
    const auto& table = CxEncryptedFile::GetTable();
    // For example, data[0] lands at file offset 31 and is XORed with table[31 % 26], which is
    // entry 5.
    const uint64_t nOffset = 31;  // odd, and past one round of the table
    {
        CxEncryptedFile file;
        ASSERT_TRUE(file.Open(path.string(), CFile::modeCreate | CFile::modeReadWrite));
        const Bytes zeros(nOffset, 0);
        file.Write(zeros.data(), zeros.size());
        file.Write(data.data(), data.size());
        file.Close();
    }
    const Bytes raw = ReadAll(path);
    ASSERT_EQ(raw.size(), nOffset + data.size());
    for (size_t i = 0; i < data.size(); ++i)
        EXPECT_EQ(raw[nOffset + i], data[i] ^ table[(nOffset + i) % 26]) << i;

    CxEncryptedFile file;
    ASSERT_TRUE(file.Open(path.string(), CFile::modeRead));
    // After the seek, reads undo the scrambling by absolute file position, giving back the plain
    // data.
    file.Seek(static_cast<int64_t>(nOffset), CFile::begin);
    Bytes back(data.size());
    EXPECT_EQ(file.Read(back.data(), back.size()), back.size());
    EXPECT_EQ(back, data);
    // A zero-length read returns 0.
    EXPECT_EQ(file.Read(back.data(), 0), 0u);

    // In memory, the block starts at entry 0.
    Bytes block = data;
    // ScrambleBuffer has no file position, so byte i of the buffer uses table entry i % 26.
    CxEncryptedFile::ScrambleBuffer(block.data(), block.size());
    for (size_t i = 0; i < data.size(); ++i)
        EXPECT_EQ(block[i], data[i] ^ table[i % 26]) << i;
}

// Categories A (level 1), B (2), C (3), D (2), E (1); a question at detail
// level 3 whose two answers both report to C.
TEST_F(KbFileTest, CategoryCountsFollowTheTree)
{
    CqDataFile kb;
    auto* pCategories = new CqQSetCategoryPtrArray;
    // The order and levels make the tree: A above B above C, D a later child of A, and E a second
    // top-level category.
    const int32_t levels[] = {1, 2, 3, 2, 1};
    CqQSetCategory* cats[5];
    for (int i = 0; i < 5; ++i) {
        cats[i] = new CqQSetCategory;
        cats[i]->Set(0, 200 + i, -1, 0.0f, "c", "", "C" + std::to_string(i), "c", -1, levels[i], 0, 1, true, false,
                     false, false, false, false, "");
        pCategories->Add(cats[i]);
    }
    kb.SetQCategories(pCategories);

    auto* pAnswers = new CqAnswerPtrArray;
    auto* pYes = new CqAnswer;
    pYes->Set(1, 1, "Yes");
    auto* pNo = new CqAnswer;
    pNo->Set(2, 2, "No");
    pAnswers->Add(pYes);
    pAnswers->Add(pNo);
    kb.SetAnswers(CxLanguage::MakeEnUS(), pAnswers);
    CqAnswerPtrArray members;
    // The answer set's member list does not own the answers; pAnswers, set on the knowledge base,
    // holds them already.
    members.SetOwnsElements(false);
    members.Add(pYes);
    members.Add(pNo);
    auto* pSets = new CqAnswerSetPtrArray;
    auto* pSet = new CqAnswerSet;
    pSet->Set(1, "yes/no", members);
    pSets->Add(pSet);
    kb.SetAnswerSets(CxLanguage::MakeEnUS(), pSets);
    auto* pQuestions = new CqQuestionPtrArray;
    auto* pQuestion = new CqQuestion;
    pQuestion->Set(7, "q", pSet, nullptr, nullptr, false, "");
    pQuestions->Add(pQuestion);
    kb.SetQuestions(CxLanguage::MakeEnUS(), pQuestions);
    auto* pThreads = new CqThreadedQuestionPtrArray;
    auto* pEntry = new CqThreadedQuestion;
    pEntry->Set(1, pQuestion, nullptr, 0, 3);
    pThreads->Add(pEntry);
    kb.SetThreadedQuestions(pThreads);
    auto* pQSets = new CqQSetPtrArray;
    auto* pQSet = new CqQSet;
    pQSet->Set(5, "set", "", false, 64, "", "", "");
    pQSet->AddQuestion(pEntry);
    pQSets->Add(pQSet);
    kb.SetQSets(pQSets);
    auto* pDetails = new CqMapQSetQAToDetailPtr;
    for (int32_t idAnswer : {1, 2}) {
        auto* pDetail = new CqQQADetail;
        // Both answers of question 7 in question set 5 report to cats[2], which is C.
        pDetail->SetReportCategory(cats[2]);
        (*pDetails)[CqQSetQAIdKey(5, 7, idAnswer)] = pDetail;
    }
    kb.SetQSetQAToDetailMap(pDetails);

    // BuildIndexes works out the category counts from the pieces set above, without any file.
    kb.BuildIndexes();

    struct Expect {
        int category;
        int32_t own3, own2, sub10;
    };
    // C counts the question as its own from index 2 on, not at index 1. Its ancestors A and B
    // count it as a sub-category question at index 9. D and E, which are not above C, count
    // nothing.
    const Expect expected[] = {{0, 0, 0, 1}, {1, 0, 0, 1}, {2, 1, 0, 0}, {3, 0, 0, 0}, {4, 0, 0, 0}};
    for (const Expect& e : expected) {
        SCOPED_TRACE(e.category);
        int32_t own[10] = {}, sub[10] = {};
        cats[e.category]->GetQuestionCounts(10, own, sub);
        EXPECT_EQ(own[2], e.own3);
        EXPECT_EQ(own[1], e.own2);
        EXPECT_EQ(own[9], e.own3);
        EXPECT_EQ(sub[9], e.sub10);
        EXPECT_EQ(sub[1], 0);
    }
}

// Decodes the sample's header and its first item (the property map) from
// the format rules alone: little-endian words, the archive's counts and
// texts, the file scrambled by position with our table.
TEST_F(KbFileTest, HeaderAndPropertiesDecodeFromTheFormatRules)
{
    const Bytes b = Unscramble(ReadAll(SamplePath()));
    size_t pos = 0;
    // b.at throws on overrun, so a misread length fails the test instead of reading past the data.
    auto u8 = [&]() { return b.at(pos++); };
    auto u16 = [&]() {
        uint16_t v = u8();
        v |= static_cast<uint16_t>(u8() << 8);
        return v;
    };
    auto u32 = [&]() {
        uint32_t v = u16();
        v |= static_cast<uint32_t>(u16()) << 16;
        return v;
    };
    // A text's length is one byte; 0xFF escapes to a 16-bit length and 0xFFFF to a 32-bit one. For
    // example, 300 bytes of text are stored as FF, then 2C 01, then the bytes.
    auto text = [&]() {
        uint32_t n = u8();
        if (n == 0xFF) {
            n = u16();
            if (n == 0xFFFF)
                n = u32();
        }
        std::string s(reinterpret_cast<const char*>(&b.at(pos)), n);
        pos += n;
        return s;
    };
    // The plain signature, version 5 and build 2601.
    EXPECT_EQ(u32(), 0xCFDEEDFCu);
    EXPECT_EQ(u32(), 5u);
    EXPECT_EQ(u32(), 2601u);

    // The map's entry count is a 16-bit word; 0xFFFF escapes to a 32-bit count.
    uint32_t count = u16();
    if (count == 0xFFFF)
        count = u32();
    std::map<std::string, std::string> properties, titles;
    for (uint32_t i = 0; i < count; ++i) {
        std::string key = text();
        (key.starts_with("CategoryTitle.") ? titles : properties)[key] = text();
    }
    const std::map<std::string, std::string> expected = {
        {"DBBuild", "2601"},    {"DBVersion", "20"},  {"NoTranslationAvailable", "90001"},
        {"TOCKneeStart", "21"}, {"TOCNurseTop", "1"}, {"TOCPatientTop", "1"}};
    EXPECT_EQ(properties, expected);
    // The categories' titles in Swedish, Norwegian and Czech, in UTF-8.
    EXPECT_EQ(titles.size(), 3u * 17u);
    EXPECT_EQ(titles["CategoryTitle.1053.ROS_GI"], "Mage och tarm");
    EXPECT_EQ(titles["CategoryTitle.1044.ROS_ENT"], "\xC3\x98re, nese og hals");
    // Item 2 follows directly: the language array's version word.
    EXPECT_EQ(u32(), 1u);
}

TEST_F(KbFileTest, ContainerQueries)
{
    CqDataFile kb;
    kb.SetFileName(SamplePath().string());
    CqStatus status;
    ASSERT_TRUE(kb.Load(status));

    CqTOCItemPtrArray* p1 = nullptr;
    CqTOCItemPtrArray* p2 = nullptr;
    EXPECT_TRUE(kb.GetTOCItems(1, &p1, status));
    EXPECT_TRUE(kb.GetTOCItems(2, &p2, status));
    // Reader types 1 and 2 share one TOC list.
    EXPECT_EQ(p1, p2);
    EXPECT_FALSE(kb.GetTOCItems(4, &p1, status));
    EXPECT_EQ(status.GetErc(), VEXA_ERC_READER_TYPE);
    // A refused reader type also sets the out pointer to null.
    EXPECT_EQ(p1, nullptr);

    CqTOCItem* pItem = nullptr;
    // The property's value "1" names TOC item 1.
    EXPECT_TRUE(kb.GetTOCItemFromProperty("TOCPatientTop", 3, &pItem, status));
    ASSERT_NE(pItem, nullptr);
    EXPECT_EQ(pItem->GetId(), 1);
    EXPECT_FALSE(kb.GetTOCItemFromProperty("NoSuchKey", 3, &pItem, status));
    EXPECT_EQ(status.GetErc(), VEXA_ERC_TOC_START);
    // The key exists, but its value 90001 names no TOC item, so the error differs from a missing
    // key.
    EXPECT_FALSE(kb.GetTOCItemFromProperty("NoTranslationAvailable", 3, &pItem, status));
    EXPECT_EQ(status.GetErc(), VEXA_ERC_NO_SUCH_TOC_ITEM);

    auto* pProperties = new CMapStringToString;
    pProperties->SetAt("A", "  -12abc");
    pProperties->SetAt("B", "abc");
    // Replaces the loaded properties with the two entries below.
    kb.SetProperties(pProperties);
    // Leading spaces are skipped and digits are read up to the first non-digit: "  -12abc" gives
    // -12. "abc" has no digits and gives 0, while the missing key "C" gives the default 5.
    EXPECT_EQ(kb.GetPropertyLong("A", 5), -12);
    EXPECT_EQ(kb.GetPropertyLong("B", 5), 0);
    EXPECT_EQ(kb.GetPropertyLong("C", 5), 5);

    CqDataFile copy(kb);
    EXPECT_EQ(copy.GetFileName(), kb.GetFileName());
    // The copy constructor keeps the file name but none of the loaded content.
    EXPECT_EQ(copy.GetQSets(), nullptr);
}

TEST(RevisionInfoTest, StoredFormAndRevisionText)
{
    // This test has no fixture, so it registers the archive classes itself.
    RegisterKnowledgeBaseClasses();
    CqRevisionInfo info;
    info.Set(9, 3, "20260115093000", true);
    info.SetRevision(CxLanguage::MakeSvSE(), 4);
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        info.Serialize(ar);
    }
    const Bytes expected = {2,   0,   0,   0,   9,   0,    0,    0,   3,   0,   0,   0,   14,  '2',
                            '0', '2', '6', '0', '1', '1',  '5',  '0', '9', '3', '0', '0', '0', 1,
                            0,   0,   0,   1,   0,   0x1D, 0x04, 4,   0,   0,   0,   0,   0};
    // Pins the exact archived form of the record, byte for byte.
    EXPECT_EQ(file.GetData(), expected);

    CMemFile in(file.GetData());
    CArchive ar(&in, CArchive::load);
    CqRevisionInfo back;
    back.Serialize(ar);
    // The revision text joins the revision number, the stamp and the flag (1 for true) with
    // slashes.
    EXPECT_EQ(back.GetRevisionText(), "3/20260115093000/1");
    EXPECT_EQ(back.GetRevision(CxLanguage::MakeSvSE()), 4);
    // A language with no revision set reads back as -1.
    EXPECT_EQ(back.GetRevision(CxLanguage::MakeEnUS()), -1);

    struct Case {
        const char* text;
        bool bOk;
    };
    const Case cases[] = {{"5/20250101000000/0", true}, {"0/x/1", false}, {"2/x/2", false}, {"nothing", false}};
    for (const Case& c : cases) {
        CqRevisionInfo r(back);
        // Each case parses into a fresh copy of back. A text that parses replaces the revision
        // text; one that fails leaves the copy's text as it was.
        EXPECT_EQ(r.ParseRevisionText(c.text), c.bOk) << c.text;
        EXPECT_EQ(r.GetRevisionText(), c.bOk ? std::string(c.text) : back.GetRevisionText()) << c.text;
    }
}

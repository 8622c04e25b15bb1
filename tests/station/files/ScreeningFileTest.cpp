// Screening files on disk: the binary screening file's bytes, every older
// version read, damaged and future files refused, and the in-progress file.
#include <gtest/gtest.h>

#include "../support/StationTestSupport.h"
#include "platform/Clock.h"
#include "station/app/CxCVLError.h"
#include "station/app/CxScreeningFileInProgress.h"
#include "station/app/CxScreeningOutputFile.h"

namespace {

using station_test::Bytes;

// Six screening-data bytes; the written files below carry their count, 6, ahead of them.
const std::vector<uint8_t> kBlock = {0xDE, 0xAD, 0xBE, 0xEF, 0x00, 0x01};

// The practice record as the station embeds it: version 1 and four texts.
Bytes Practice()
{
    return Bytes().U32(1).Str("").Str("").Str("").Str("");
}

// A version-2 patient record: full name, then month 3, day 4, year 1950 and gender 2, a further
// zero, the screening time as a double, the name parts and the patient id. InProgressFileBytes
// shows the station writes exactly these bytes for Ann Lee born 4 March 1950 with the clock at 15
// January 2026 9:30.
Bytes PatientV2()
{
    return Bytes()
        .U32(2)
        .Str("Ann Lee")
        .I32(3)
        .I32(4)
        .I32(1950)
        .I32(2)
        .I32(0)
        .F64(COleDateTime(2026, 1, 15, 9, 30, 0).m_dt)
        .Str("Ann")
        .Str("")
        .Str("Lee")
        .Str("P-1");
}

// A version-4 category record with the given id and a parent of 0; the remaining fields are fixed.
Bytes CategoryV4(int32_t id, const std::string& name)
{
    return Bytes().U32(4).I32(id).I32(0).Str(name).I32(1).I32(0).I32(10).U32(0);
}

class ScreeningFileTest : public ::testing::Test {
protected:
    // Builds paths inside the fixture's temporary program folder.
    std::string PathOf(const char* name) const { return (folder.Path() / name).string(); }
    station_test::TempProgramFolder folder;
};

// A version-5 file holds the version, the practice record, a 1, the byte count and bytes of the
// screening data, and a closing 1. Reading it back gives the same bytes and a non-legacy file.
TEST_F(ScreeningFileTest, BinaryFileBytesAndReadBack)
{
    CxScreeningOutputFileBinary file;
    CxScreeningData data;
    data.SetBytes(kBlock.data(), static_cast<uint32_t>(kBlock.size()));
    file.SetScreeningData(data);
    file.SetPath(PathOf("a.cvl"));
    CxCVLError err;
    ASSERT_TRUE(file.Write(err)) << err.GetFullText();
    const Bytes expected = Bytes().U32(5).Raw(Practice().Get()).U32(1).U32(6).Raw(kBlock).U32(1);
    EXPECT_EQ(station_test::ReadFile(file.GetPath()), expected.Get());
    // After Write, GetSize equals the number of bytes written.
    EXPECT_EQ(file.GetSize(), static_cast<int32_t>(expected.Get().size()));

    CxScreeningOutputFileBinary read;
    read.SetPath(file.GetPath());
    ASSERT_TRUE(read.Read(err));
    EXPECT_FALSE(read.IsLegacy());
    const CxScreeningData back = read.GetScreeningData();
    EXPECT_EQ(std::vector<uint8_t>(back.GetBytes(), back.GetBytes() + back.GetCount()), kBlock);

    // With no screening data the count is 0 and no bytes follow it.
    CxScreeningOutputFileBinary empty;
    empty.SetPath(PathOf("empty.cvl"));
    ASSERT_TRUE(empty.Write(err));
    EXPECT_EQ(station_test::ReadFile(empty.GetPath()), Bytes().U32(5).Raw(Practice().Get()).U32(1).U32(0).U32(1).Get());
}

// Builds a version-4 file by hand. After the version and patient record, each array (result items,
// scales, complaints, categories) is preceded by a 16-bit count, followed by the practice record,
// a counted property array and the closing 1. Reading it must mark the file legacy and fill the
// station's copy of each array, with no screening data.
TEST_F(ScreeningFileTest, OlderVersionsReadTheirStationCopies)
{
    const Bytes resultItem = Bytes()
                                 .U32(2)
                                 .I32(1)
                                 .U32(1)
                                 .I32(2001)
                                 .U32(2)
                                 .I32(2101)
                                 .U8(0xFF)
                                 .U16(0xFFFE)
                                 .U8(1)
                                 .U16('Q')
                                 .U32(0)
                                 .I32(11)
                                 .I32(-1)
                                 .U32(1)
                                 .I32(11)
                                 .U8(0xFF)
                                 .U16(0xFFFE)
                                 .U8(0)
                                 .I32(1)
                                 .Raw(CategoryV4(4, "HPI").Get())
                                 .U32(1)
                                 .I32(5)
                                 .Str("now")
                                 .U32(1)
                                 .I32(15)
                                 .Str("self")
                                 .Raw(Bytes().U32(1).Str("d").Str("doctor text").U32(1).Get())
                                 .Raw(Bytes().U32(1).Str("p").Str("patient text").U32(1).Get())
                                 .Raw(Bytes().U32(1).Str("12345").Str("").U32(1).Get())
                                 .Raw(Bytes().U32(1).Str("784.0").Str("").U32(1).Get())
                                 .U32(1);
    const Bytes scale =
        Bytes().U32(1).I32(3).I32(7).U16(1).U32(0).U16(1).U32(9).U16(1).Str("mild").Str("Mood").Str("ref").Str("desc");
    const Bytes complaint = Bytes().U32(2).U32(1).I32(2001).Raw(CategoryV4(4, "HPI").Get()).Str("Headache").Str("head");
    const Bytes property = Bytes().U32(1).Str("Patient-ChiefComplaint").Str("head").Str("");
    const Bytes v4 = Bytes()
                         .U32(4)
                         .Raw(PatientV2().Get())
                         .U16(1)
                         .Raw(resultItem.Get())
                         .U16(1)
                         .Raw(scale.Get())
                         .U16(1)
                         .Raw(complaint.Get())
                         .U16(1)
                         .Raw(CategoryV4(4, "HPI").Get())
                         .Raw(Practice().Get())
                         .U16(1)
                         .Raw(property.Get())
                         .U32(1);
    station_test::WriteFile(PathOf("v4.cvl"), v4.Get());
    CxScreeningOutputFileBinary file;
    file.SetPath(PathOf("v4.cvl"));
    CxCVLError err;
    ASSERT_TRUE(file.Read(err)) << err.GetFullText();
    // A file below version 5 reads as legacy and keeps its version number.
    EXPECT_TRUE(file.IsLegacy());
    EXPECT_EQ(file.GetVersion(), 4);
    EXPECT_EQ(file.GetPatient().GetPatientID(), "P-1");
    ASSERT_EQ(file.GetResultItems().size(), 1u);
    EXPECT_EQ(file.GetResultItems()[0].GetDoctorCodeText(), "doctor text");
    EXPECT_EQ(file.GetResultItems()[0].GetMedcinCodeNumber(), 12345);
    EXPECT_EQ(file.GetResultItems()[0].GetWho().GetText(), "self");
    ASSERT_EQ(file.GetScales().size(), 1u);
    EXPECT_EQ(file.GetScales()[0].GetBandText(), "mild");
    ASSERT_EQ(file.GetComplaints().size(), 1u);
    EXPECT_EQ(file.GetComplaints()[0].GetText(), "head");
    ASSERT_EQ(file.GetProperties().size(), 1u);
    EXPECT_EQ(file.GetProperties()[0].GetName(), "Patient-ChiefComplaint");
    EXPECT_EQ(file.GetScreeningData().GetCount(), 0u);

    // Version 2: no practice record, no properties.
    const Bytes v2 = Bytes()
                         .U32(2)
                         .Raw(PatientV2().Get())
                         .U16(0)
                         .U16(0)
                         .U16(1)
                         .Raw(complaint.Get())
                         .U16(1)
                         .Raw(CategoryV4(4, "HPI").Get())
                         .U32(1);
    // Version 2 has the same arrays without practice record and properties; here only one
    // complaint and one category are filled.
    station_test::WriteFile(PathOf("v2.cvl"), v2.Get());
    CxScreeningOutputFileBinary old;
    old.SetPath(PathOf("v2.cvl"));
    ASSERT_TRUE(old.Read(err)) << err.GetFullText();
    EXPECT_EQ(old.GetQCategories().size(), 1u);
    EXPECT_TRUE(old.GetProperties().empty());
}

// Each case is read into a file already holding version 5 and two data bytes. A refused read must
// report "cannot be read" and leave that data and version untouched, so nothing from a partly
// parsed file reaches the object.
TEST_F(ScreeningFileTest, DamagedAndFutureFilesAreRefusedAndChangeNothing)
{
    CxScreeningOutputFileBinary file;
    CxScreeningData data;
    // Only the first two of kBlock's six bytes are used.
    data.SetBytes(kBlock.data(), 2);
    file.SetScreeningData(data);
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    } const cases[] = {
        {"future version", Bytes().U32(6).U32(1).Get()},
        {"truncated", Bytes().U32(5).Raw(Practice().Get()).U32(1).U32(6).U8(1).Get()},
        {"4 GiB count", Bytes().U32(5).Raw(Practice().Get()).U32(1).U32(0xFFFFFFF0u).U8(1).U8(2).Get()},
        {"huge array count", Bytes().U32(4).Raw(PatientV2().Get()).U16(0xFFFF).U32(0x7FFFFFFF).Get()},
        {"empty", {}},
    };
    // The cases are: version 6, newer than the 5 written; a byte count of 6 with one byte present;
    // a count near 4 GiB with two bytes present; a version-4 array count of 0xFFFF followed by
    // 0x7FFFFFFF; and an empty file.
    for (const Case& c : cases) {
        station_test::WriteFile(PathOf("bad.cvl"), c.bytes);
        file.SetPath(PathOf("bad.cvl"));
        CxCVLError err;
        EXPECT_FALSE(file.Read(err)) << c.what;
        EXPECT_TRUE(err.IsSet()) << c.what;
        EXPECT_NE(err.GetFullText().find("cannot be read"), std::string::npos) << c.what;
        EXPECT_EQ(file.GetScreeningData().GetCount(), 2u) << c.what;
        EXPECT_EQ(file.GetVersion(), 5) << c.what;
    }
    // A missing file is a file error of kindFile, not the format error above.
    file.SetPath(PathOf("missing.cvl"));
    CxCVLError missing;
    EXPECT_FALSE(file.Read(missing));
    EXPECT_EQ(missing.GetKind(), CxCVLError::kindFile);
}

// Writing to a path that is a directory fails as a file error, and leaves both the directory and
// the earlier kept.cvl as they were.
TEST_F(ScreeningFileTest, AFailedWriteLeavesTheOldFile)
{
    CxScreeningOutputFileBinary file;
    file.SetPath(PathOf("kept.cvl"));
    CxCVLError err;
    ASSERT_TRUE(file.Write(err));
    const std::vector<uint8_t> before = station_test::ReadFile(file.GetPath());
    std::filesystem::create_directory(folder.Path() / "dir.cvl");
    CxScreeningOutputFileBinary blocked;
    blocked.SetPath(PathOf("dir.cvl"));
    EXPECT_FALSE(blocked.Write(err));
    EXPECT_EQ(err.GetKind(), CxCVLError::kindFile);
    EXPECT_TRUE(std::filesystem::is_directory(folder.Path() / "dir.cvl"));
    EXPECT_EQ(station_test::ReadFile(file.GetPath()), before);
}

// The fake clock fixes the current time, which the in-progress file stores as the screening time,
// so its bytes can be compared exactly.
TEST_F(ScreeningFileTest, InProgressFileBytes)
{
    vexa::FakeClock clock(COleDateTime(2026, 1, 15, 9, 30, 0));
    vexa::ScopedClock scoped(clock);
    CxScreeningFileInProgress file;
    CxPatient patient;
    patient.SetName("Ann", "", "Lee");
    patient.SetPatientID("P-1");
    patient.SetDateOfBirth(1950, 3, 4);
    patient.SetGender(2);
    file.SetPatient(patient);
    const uint8_t state[] = {9, 8, 7};
    file.SetScreeningState(3, state);
    file.SetPath(PathOf("p.iip"));
    CxCVLError err;
    ASSERT_TRUE(file.Write(err));
    // The layout is version 1, the state length 3 and the state bytes, the patient record, then
    // the current item, -1 until one is set.
    EXPECT_EQ(station_test::ReadFile(file.GetPath()),
              Bytes().U32(1).U32(3).U8(9).U8(8).U8(7).Raw(PatientV2().Get()).I32(-1).Get());
    // Rewriting with current item 2 and reading it back restores the state, the item and the
    // patient.
    file.SetCurrentItem(2);
    ASSERT_TRUE(file.Write(err));
    CxScreeningFileInProgress read;
    read.SetPath(file.GetPath());
    ASSERT_TRUE(read.Read(err));
    int32_t cb = 0;
    const uint8_t* p = nullptr;
    read.GetScreeningState(&cb, &p);
    ASSERT_EQ(cb, 3);
    EXPECT_EQ(p[2], 7);
    EXPECT_EQ(read.GetCurrentItem(), 2);
    EXPECT_EQ(read.GetPatient().GetFullName(), "Ann Lee");

    // A version-2 in-progress file is refused, and the reader keeps an empty state and current
    // item -1.
    station_test::WriteFile(PathOf("v2.iip"), Bytes().U32(2).U32(0).Get());
    CxScreeningFileInProgress other;
    other.SetPath(PathOf("v2.iip"));
    EXPECT_FALSE(other.Read(err));
    other.GetScreeningState(&cb, &p);
    EXPECT_EQ(cb, 0);
    EXPECT_EQ(other.GetCurrentItem(), -1);
}

// The file object has only a path, so size and type text come from the file on disk. Nonzero sizes
// below 1024 show 1 KB, then whole KB rounded down: 2047 gives 1 KB, 2048 gives 2 KB.
TEST_F(ScreeningFileTest, SizeAndTypeTexts)
{
    struct Case {
        size_t bytes;
        const char* text;
    } const cases[] = {{0, "0 KB"}, {1, "1 KB"}, {1023, "1 KB"}, {1024, "1 KB"}, {2047, "1 KB"}, {2048, "2 KB"}};
    for (const Case& c : cases) {
        station_test::WriteFile(PathOf("s.cvl"), std::vector<uint8_t>(c.bytes, 0));
        CxScreeningOutputFile file;
        file.SetPath(PathOf("s.cvl"));
        EXPECT_EQ(file.GetSizeText(), c.text) << c.bytes;
        // The type text is the upper-case extension followed by " File"; with no extension only "
        // File" remains.
        EXPECT_EQ(file.GetTypeText(), "CVL File");
    }
    CxScreeningOutputFile noExtension;
    noExtension.SetPath(PathOf("README"));
    EXPECT_EQ(noExtension.GetTypeText(), " File");
    CxScreeningOutputFile copy;
    copy.CopyFrom(noExtension);
    EXPECT_EQ(copy.GetSize(), 0) << "the size is not copied";
    // The engine binary file reports success from Write without creating anything at its path.
    CxScreeningOutputFileEngineBinary engineFile;
    engineFile.SetPath(PathOf("never.cv2"));
    CxCVLError err;
    EXPECT_TRUE(engineFile.Write(err));
    EXPECT_FALSE(std::filesystem::exists(PathOf("never.cv2")));
}

}  // namespace

namespace {

// A version-1 file stores no categories, so reading it asks the engine, which returns the two set
// here, and no engine session stays open afterwards.
TEST_F(ScreeningFileTest, VersionOneAsksTheEngineForTheCategories)
{
    FakeVexaEngine engine;
    engine.categories = {{1, 0, "History"}, {7, 1, "HPI"}};
    station_test::ScopedStationEngine scoped(engine);
    const Bytes v1 = Bytes().U32(1).Raw(PatientV2().Get()).U16(0).U16(0).U16(0).U32(1);
    station_test::WriteFile(PathOf("v1.cvl"), v1.Get());
    CxScreeningOutputFileBinary file;
    file.SetPath(PathOf("v1.cvl"));
    CxCVLError err;
    ASSERT_TRUE(file.Read(err)) << err.GetFullText();
    ASSERT_EQ(file.GetQCategories().size(), 2u);
    EXPECT_EQ(file.GetQCategories()[1].GetName(), "HPI");
    EXPECT_TRUE(engine.openSessions.empty());

    // Version 3 carries the practice record but no properties.
    const Bytes v3 = Bytes()
                         .U32(3)
                         .Raw(PatientV2().Get())
                         .U16(0)
                         .U16(0)
                         .U16(0)
                         .U16(0)
                         .Raw(Bytes().U32(1).Str("Clinic").Str("9").Str("").Str("").Get())
                         .U32(1);
    // Version 3's practice record is read back. With a zero category count the categories stay
    // empty rather than coming from the engine.
    station_test::WriteFile(PathOf("v3.cvl"), v3.Get());
    file.SetPath(PathOf("v3.cvl"));
    ASSERT_TRUE(file.Read(err)) << err.GetFullText();
    EXPECT_EQ(file.GetPractice().m_strName, "Clinic");
    EXPECT_TRUE(file.GetQCategories().empty());
}

}  // namespace

// Every writer that keeps data, once per injected fault: a full disk, a
// failed write, a short write, a failed rename, a failed sync, a read-only
// folder and a folder standing where the file goes. After each the writer
// has said that it failed and the file it wrote before is as it was (a
// short write is no failure: the writer goes on and the file is whole).
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "../station/support/StationTestSupport.h"
#include "IoFaultShim.h"
#include "exports/pdfforms/CqPMXAdManager.h"
#include "exports/practice/CqSageIntergyWriter.h"
#include "kbfiles/CqLibraryLoadLog.h"
#include "formservices/CqFormStats.h"
#include "platform/Clock.h"
#include "platform/TextFile.h"
#include "report/CqReport.h"
#include "services/CqLogFile.h"
#include "services/CqStatus.h"
#include "services/CxTrace.h"
#include "station/admin/CxHL7File.h"
#include "station/admin/CxHL7FileManager.h"
#include "station/admin/CxInterviewTemplateManager.h"
#include "station/admin/CxSelfTestWorker.h"
#include "station/app/CxAppLog.h"
#include "station/app/CxCVLError.h"
#include "station/app/CxOptions.h"
#include "station/app/CxScreeningFileInProgress.h"
#include "station/app/CxScreeningOutputFile.h"
#include "station/app/CxScreeningOutputFileText.h"
#include "station/app/CxScreeningOutputFolder.h"
#include "station/app/CxVexaSession.h"
#include "station/files/CxScreeningOutputFileMedcin.h"
#include "station/files/CxScreeningOutputFileRTF.h"
#include "vexa/vexaapi.h"

namespace {

namespace fs = std::filesystem;

// One run of a writer: the folder the faults reach, one they never reach,
// and the file the writer keeps (known after its first write).
struct WriterRun {
    // The folder the fault is armed on, in canonical form. The shim compares it as text with the
    // resolved paths it reads from /proc.
    fs::path dir;
    // A sibling folder the fault never covers, for inputs such as the self-test copy's source that
    // must stay writable and readable during the faulted write.
    fs::path outside;
    // Set by each writer. SaveToFolder fills it only while it is empty, so version 2 is compared
    // with the very file version 1 made.
    fs::path target;
};

// Writes version n of the writer's file; true or false as the writer
// reports it, nullopt for a writer with nobody to report to (the trace).
using WriteVersion = std::function<std::optional<bool>(WriterRun&, int)>;

// Each writer is called with n = 1 while nothing is armed, then with n = 2 under the fault. The
// two versions differ, so an unchanged file shows that version 2 did not land.
struct Writer {
    const char* name;
    WriteVersion write;
    // For such a writer, a fault that never touched it is accepted, as long as it does not report
    // failure.
    bool bAppends = false;  // a log: never renamed, so a failed rename is no fault for it
};

struct Fault {
    const char* name;
    int shim;
    // Before version 2, the target is replaced by a folder. Its shim value is ioFaultNone, so
    // nothing is armed for it.
    bool bFolderInTheWay = false;
};

std::string FileText(const fs::path& path)
{
    // Raw bytes as a string, so versions are compared byte for byte.
    const std::vector<uint8_t> bytes = station_test::ReadFile(path);
    return std::string(bytes.begin(), bytes.end());
}

void PutFile(const fs::path& path, const std::string& text)
{
    station_test::WriteFile(path, std::vector<uint8_t>(text.begin(), text.end()));
}

// Names in the target's folder that carry the target's name: a temporary
// or partial file left behind shows here.
std::set<std::string> Leftovers(const fs::path& target)
{
    // For target "report.txt", the set would take in names like "report.txt.tmp" but not
    // "report.txt" itself. A folder that cannot be listed gives an empty set. Sets taken before
    // and after the fault show what the faulted write left behind.
    std::set<std::string> names;
    std::error_code ec;
    const std::string name = target.filename().string();
    for (fs::directory_iterator it(target.parent_path(), ec), end; !ec && it != end; it.increment(ec)) {
        const std::string entry = it->path().filename().string();
        if (entry != name && entry.find(name) != std::string::npos)
            names.insert(entry);
    }
    return names;
}

CxPatient Patient(int n)
{
    CxPatient patient;
    // The two versions differ in name length, so reports written for patient 2 differ in content
    // and size from those for patient 1.
    patient.SetName(n == 1 ? "Robin" : "Robin-Alexander", "", "Berg");
    patient.SetPatientID("P-1");
    patient.SetDateOfBirth(1980, 1, 2);
    patient.SetScreeningDate(COleDateTime(2026, 5, 4, 10, 20, 30), 5);
    return patient;
}

CxScreeningData ScreeningData(int n)
{
    // The size grows with n: 96 bytes for n = 1 and 128 for n = 2. Byte i is i*7+n kept to 8 bits,
    // so for n = 2 and i = 40 it is 282, stored as 26.
    std::vector<uint8_t> bytes(64 + 32 * static_cast<size_t>(n));
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<uint8_t>(i * 7 + static_cast<size_t>(n));
    CxScreeningData data;
    data.SetBytes(bytes.data(), static_cast<uint32_t>(bytes.size()));
    return data;
}

std::optional<bool> SaveToFolder(CxScreeningOutputFile& file, WriterRun& run)
{
    CxScreeningOutputFolder folder;
    folder.SetPath(run.dir.string());
    CxCVLError err;
    // The file chooses its own name in the folder, so the target is taken from the file after its
    // first save.
    const bool bOk = file.SaveToFirstFolder({folder}, err);
    if (run.target.empty())
        run.target = file.GetPath();
    if (!bOk) {
        // A failed save must also fill in the error, and is reported as false.
        EXPECT_TRUE(err.IsSet());
    }
    return bOk;
}

// The screening data of a real interview start on the engine library
// loaded in this process (patient n), for the reports made by the engine.
CxScreeningData EngineScreeningData(int n)
{
    CxVexaSession session;
    CxCVLError err;
    CxScreeningData data;
    // Failures are recorded but do not stop the test, so the data is returned whatever happened.
    EXPECT_TRUE(session.Logon(err)) << err.GetFullText();
    EXPECT_TRUE(session.SetPatient(Patient(n), err)) << err.GetFullText();
    EXPECT_TRUE(session.GetScreeningData(data, err)) << err.GetFullText();
    session.Logoff(err);
    return data;
}

template <class Report>
std::optional<bool> WriteStationReport(WriterRun& run, int n, const char* name)
{
    Report report;
    report.SetPatient(Patient(n));
    report.SetScreeningData(EngineScreeningData(n));
    // The report has to be given its path, so the target is known before it writes.
    run.target = run.dir / name;
    report.SetPath(run.target.string());
    CxCVLError err;
    const bool bOk = report.Write(err);
    if (!bOk) {
        EXPECT_TRUE(err.IsSet());
    }
    return bOk;
}

// A registration file of two messages; the second version has the first
// moved to processed/.
const char kRegistration[] =
    "MSH|^~\\&|REG|CLINIC|CVL|CLINIC|20260504101500||ADT^A04|1|P|2.3\r"
    "PID|||P-1||Berg^Robin||19800102|M\r\r"
    "MSH|^~\\&|REG|CLINIC|CVL|CLINIC|20260504101600||ADT^A04|2|P|2.3\r"
    "PID|||P-2||Lund^Alex||19750304|F\r\r";

// Every kind of usage log writes its files through this.
struct UsageLogProbe : CqLogFile {
    using CqLogFile::WriteTextFile;
};

// The engine library loaded in this process, for its screening-data file.
QHSESSION EngineSession()
{
    // A single logon, made on first use, serves every run of the engine screening-data writer in
    // this process.
    static QHSESSION h = [] {
        QHSESSION session = 0;
        int32_t erc = 0;
        EXPECT_TRUE(QLogon(&session, &erc)) << erc;
        return session;
    }();
    return h;
}

const std::vector<Writer>& Writers()
{
    // Built on first use and kept for the process. Each writer returns true or false as the writer
    // itself reports, or nullopt when it has nothing to report.
    static const std::vector<Writer> writers = {
        {"screening file",
         [](WriterRun& run, int n) {
             CxScreeningOutputFileBinary file;
             file.SetPatient(Patient(1));
             file.SetScreeningData(ScreeningData(n));
             return SaveToFolder(file, run);
         }},
        {"paused screening file",
         [](WriterRun& run, int n) {
             CxScreeningFileInProgress file;
             file.SetPatient(Patient(1));
             // The state is 40+8n bytes, each set to n: 48 ones for version 1 and 56 twos for
             // version 2.
             const std::vector<uint8_t> state(40 + 8 * static_cast<size_t>(n), static_cast<uint8_t>(n));
             file.SetScreeningState(static_cast<int32_t>(state.size()), state.data());
             return SaveToFolder(file, run);
         }},
        {"station text report",
         [](WriterRun& run, int n) { return WriteStationReport<CxScreeningOutputFileText>(run, n, "report.txt"); }},
        {"station RTF report",
         [](WriterRun& run, int n) { return WriteStationReport<CxScreeningOutputFileRTF>(run, n, "report.rtf"); }},
        {"MEDCIN report",
         [](WriterRun& run, int n) { return WriteStationReport<CxScreeningOutputFileMedcin>(run, n, "note.txt"); }},
        {"options file CVL.INI",
         [](WriterRun& run, int n) {
             run.target = run.dir / "CVL.INI";
             // The path is set only for this save and cleared afterwards, so later runs and tests
             // use the default again. A failed save must give a message.
             CxOptions::SetIniFilePath(run.target);
             CxOptions options;
             options.SetApplicationPassword(n == 1 ? "first" : "second");
             std::string message;
             const bool bOk = options.Save(&message);
             CxOptions::SetIniFilePath({});
             if (!bOk) {
                 EXPECT_FALSE(message.empty());
             }
             return std::optional<bool>(bOk);
         }},
        {"template index",
         [](WriterRun& run, int n) {
             // The manager works from run.dir, and both files it writes are under Templates/My
             // Templates there.
             CxInterviewTemplateManager manager(run.dir);
             CxInterviewTemplate t;
             t.m_strName = n == 1 ? "Knee" : "Knee and hip";
             t.m_strFileName = n == 1 ? "Knee.txt" : "Knee and hip.txt";
             run.target = run.dir / "Templates" / "My Templates" / "index.txt";
             return std::optional<bool>(manager.WriteIndex({t}));
         }},
        {"template file",
         [](WriterRun& run, int n) {
             CxInterviewTemplateManager manager(run.dir);
             CxInterviewTemplate t;
             t.m_strName = "Knee";
             t.m_strDescription = n == 1 ? "first" : "second, longer";
             t.m_strFileName = "Knee.txt";
             run.target = run.dir / "Templates" / "My Templates" / "Knee.txt";
             return std::optional<bool>(manager.WriteTemplate(t));
         }},
        {"application log",
         [](WriterRun& run, int n) {
             run.target = run.dir / "CVL.log";
             CxAppLog log;
             log.SetFileName(run.target.string());
             log.SetPatientName(Patient(n));
             // Appends a line per call, hence the flag that marks this writer as one that appends.
             return std::optional<bool>(log.Write(CxAppLog::evPreviewReport));
         },
         true},
        {"registration move",
         [](WriterRun& run, int n) {
             run.target = run.dir / "registrations.hl7";
             // Version 1 is written by the test itself and never faulted. Version 2 reads the file
             // back and moves its first message to processed/, which counts as success only with
             // moveDone.
             if (n == 1) {
                 PutFile(run.target, kRegistration);
                 return std::optional<bool>(true);
             }
             CxHL7File file;
             if (!file.Read(run.target.string()) || file.GetMessages().empty())
                 return std::optional<bool>(false);
             return std::optional<bool>(CxHL7FileManager::MoveToProcessed(file.GetMessages().front()) ==
                                        CxHL7FileManager::moveDone);
         }},
        {"self-test file copy",
         [](WriterRun& run, int n) {
             const fs::path source = run.outside / "review.htm";
             // The source is written in the unfaulted folder, so only the copy into run.dir meets
             // the fault.
             PutFile(source, n == 1 ? "<p>first</p>" : "<p>second, a longer review</p>");
             run.target = run.dir / "QSet-00001-Knee(AC0)-CVL.htm";
             return std::optional<bool>(CopyTestFile(source.string(), run.target.string()));
         }},
        {"engine usage log",
         [](WriterRun& run, int n) {
             run.target = run.dir / "Sessions-20260504-000001.txt";
             // The probe makes the protected writer callable from the test.
             return std::optional<bool>(
                 UsageLogProbe::WriteTextFile(run.target.string(), n == 1 ? "a\tb\n" : "a\tb\nc\td\n"));
         }},
        {"engine trace",
         [](WriterRun& run, int n) {
             if (n == 1) {
                 // The trace is set up and switched on only for version 1. Version 2 adds a line
                 // and switches it off, so each pair of runs starts afresh.
                 run.target = run.dir / "vexatrace.txt";
                 InitTrace(run.target.string());
                 SetTraceEnabled(1);
             }
             WriteTrace("line %d of the trace\n", n);
             if (n > 1)
                 SetTraceEnabled(0);
             // The trace reports to nobody, so only the file and the hit count can be checked.
             return std::optional<bool>();
         },
         true},
        {"engine library load log",
         [](WriterRun& run, int n) {
             run.target = run.dir / "LibraryLoad.log";
             // Append returns nothing, so only the file and the hit count are checked.
             CqLibraryLoadLog::Append(run.target, n == 1 ? "loaded" : "loaded again");
             return std::optional<bool>();
         },
         true},
        {"practice-system unmapped codes",
         [](WriterRun& run, int n) {
             run.target = run.dir / "Report-PEDCodesToMedcinUnmapped.txt";
             // The first note changes with n and the timestamp stays fixed, so the second append
             // adds different text.
             return std::optional<bool>(CqSageIntergyWriter::AppendUnmappedNotes(
                 run.target.string(), "20260504102030", {n == 1 ? "first" : "second", "third"}));
         },
         true},
        {"engine report",
         [](WriterRun& run, int n) {
             run.target = run.dir / "report.htm";
             CqReport report;
             report.SetReport(n == 1 ? "<p>first</p>\n" : "<p>second, longer</p>\n");
             CqStatus status;
             const bool bOk = report.SaveReport(run.target.string(), status);
             if (!bOk) {
                 // A failed save must leave a nonzero error code in the status.
                 EXPECT_NE(status.GetErc(), 0);
             }
             return std::optional<bool>(bOk);
         }},
        {"engine screening-data file",
         [](WriterRun& run, int n) {
             run.target = run.dir / "screening.cv2";
             int32_t erc = 0;
             // The patient's number changes with n, so the two data files differ.
             EXPECT_TRUE(QSetPatientSSN(EngineSession(), n == 1 ? "111-11-1111" : "222-22-2222", &erc)) << erc;
             const bool bOk = QWriteScreeningData(EngineSession(), run.target.c_str(), &erc) != 0;
             if (!bOk) {
                 EXPECT_NE(erc, 0);
             }
             return std::optional<bool>(bOk);
         }},
        {"forms statistics",
         [](WriterRun& run, int n) {
             run.target = run.dir / CqFormStats::kFileName;
             const CqFormStats stats(run.dir);
             CqPellmarkAd ad;
             ad.SetCondition("Asthma");
             ad.SetBrandName(n == 1 ? "Aeris" : "Breva");
             // Brand and index follow n: version 1 records brand 0 and version 2 records brand 1.
             ad.SetBrandIndex(n - 1);
             return std::optional<bool>(stats.RecordAdUsed(ad));
         }},
        {"partner rotation state",
         [](WriterRun& run, int n) {
             run.target = run.dir / CqPMXStatsConfig::kFileName;
             CqPMXStatsConfig config;
             config.GetFilePath();  // the first use reads the partner folder's file; this one is read next
             // Reads the state from the target, so version 2 starts from what version 1 saved,
             // then records item n and saves.
             config.Load(run.target);
             CqPMXAdItem item;
             item.SetName(n == 1 ? "Item" : "Another item");
             config.SetIndexLastProductUsed(item, n);
             return std::optional<bool>(config.Save());
         }},
    };
    return writers;
}

// Every write-side fault. The folder in the way arms nothing and works only through the folder set
// up before version 2.
const Fault kFaults[] = {
    {"disk full", ioFaultDiskFull},
    {"failed write", ioFaultWriteError},
    {"short write", ioFaultShortWrite},
    {"failed rename", ioFaultRename},
    {"failed fsync", ioFaultSync},
    {"read-only folder", ioFaultReadOnly},
    {"folder in the way", ioFaultNone, true},
};

// Each run gets a new numbered folder inside one temporary program folder. A fake clock stays in
// place for the whole test, so every write in a run and in its reference sees the same time.
class WriterFaultTest : public ::testing::Test {
protected:
    WriterRun NewRun()
    {
        // Runs are numbered run-1, run-2 and so on. Each has "out" for the faulted writes and "in"
        // beside it.
        const fs::path base = m_program.Path() / ("run-" + std::to_string(++m_nRuns));
        WriterRun run;
        run.dir = base / "out";
        run.outside = base / "in";
        fs::create_directories(run.dir);
        fs::create_directories(run.outside);
        // Canonical form is taken only once the folder exists, since canonical needs a real path.
        // The shim compares it as text with resolved descriptor paths.
        run.dir = fs::canonical(run.dir);
        return run;
    }
    // Disarms even when an assertion ended the test early, so the next test's file calls meet no
    // fault.
    void TearDown() override { IoFaultArm(ioFaultNone, nullptr); }

    station_test::TempProgramFolder m_program;
    vexa::FakeClock m_clock{COleDateTime(2026, 5, 4, 10, 20, 30), 0};
    vexa::ScopedClock m_scoped{m_clock};
    int m_nRuns = 0;
};

TEST_F(WriterFaultTest, EveryWriterReportsTheFaultAndKeepsTheLastGoodFile)
{
    for (const Writer& writer : Writers()) {
        for (const Fault& fault : kFaults) {
            SCOPED_TRACE(std::string(writer.name) + ", " + fault.name);
            WriterRun run = NewRun();
            const std::optional<bool> first = writer.write(run, 1);
            // Version 1 runs unarmed and must not report failure; true or nullopt both pass.
            ASSERT_NE(first, std::optional<bool>(false));
            ASSERT_TRUE(fs::is_regular_file(run.target)) << run.target;
            const std::string previous = FileText(run.target);
            ASSERT_FALSE(previous.empty());
            if (fault.bFolderInTheWay) {
                // A non-empty folder now stands at the target, so a writer that wanted to replace
                // or remove it fails without harming it.
                fs::remove(run.target);
                fs::create_directories(run.target / "kept");
            }
            // Taken after any setup, so the check later counts only what version 2 leaves behind.
            const std::set<std::string> before = Leftovers(run.target);

            IoFaultArm(fault.shim, run.dir.c_str());
            const std::optional<bool> result = writer.write(run, 2);
            // Read before disarming, though disarming leaves the count as it was.
            const int hits = IoFaultHits();
            IoFaultArm(ioFaultNone, nullptr);

            if (fault.shim == ioFaultShortWrite) {
                // Not a failure: the writer writes the rest.
                EXPECT_NE(result, std::optional<bool>(false));
                EXPECT_GT(hits, 0);
                // A fresh run writes both versions with no fault. Equal sizes show the writer sent
                // the rest after each short write, and for appending writers both files hold two
                // appends.
                WriterRun reference = NewRun();
                ASSERT_NE(writer.write(reference, 1), std::optional<bool>(false));
                ASSERT_NE(writer.write(reference, 2), std::optional<bool>(false));
                EXPECT_EQ(FileText(run.target).size(), FileText(reference.target).size());
                // The file must differ from version 1, showing version 2 really landed.
                EXPECT_NE(FileText(run.target), previous);
                continue;
            }
            if (fault.bFolderInTheWay) {
                // Nothing was armed, so the hit count tells nothing. The writer must not report
                // success, and the folder with its child must survive.
                EXPECT_NE(result, std::optional<bool>(true));
                EXPECT_TRUE(fs::is_directory(run.target / "kept"));
                continue;
            }
            // An appending writer the fault never reached: for example, it never renames, so a
            // failed rename cannot touch it.
            if (hits == 0 && writer.bAppends) {
                // A log is appended to, never renamed or (a trace) synced.
                EXPECT_NE(result, std::optional<bool>(false));
                continue;
            }
            // Every other case: the fault must reach the writer, the writer must not report
            // success, the file must be unchanged byte for byte and no new temporary file may be
            // left. For a writer that returns nullopt, only the file checks apply.
            EXPECT_GT(hits, 0) << "the fault never reached the writer";
            EXPECT_NE(result, std::optional<bool>(true));
            EXPECT_EQ(FileText(run.target), previous);
            EXPECT_EQ(Leftovers(run.target), before);
        }
    }
}

// A full first folder passes the screening on to the next one.
TEST_F(WriterFaultTest, FullFolderPassesTheScreeningToTheNext)
{
    // Two separate runs: the first folder is the full one, the second the spare.
    const WriterRun full = NewRun();
    const WriterRun spare = NewRun();
    std::vector<CxScreeningOutputFolder> folders(2);
    folders[0].SetPath(full.dir.string());
    folders[1].SetPath(spare.dir.string());
    for (int way = 0; way < 2; ++way) {
        SCOPED_TRACE(way == 0 ? "screening file" : "session save");
        CxScreeningOutputFileBinary file;
        file.SetPatient(Patient(1));
        file.SetScreeningData(ScreeningData(way + 1));
        CxCVLError err;
        // Only 5 bytes fit in the full folder, which is too few for the screening, so the save has
        // to move on to the spare.
        IoFaultArm(ioFaultDiskFull, full.dir.c_str());
        bool bOk = false;
        if (way == 0) {
            bOk = file.SaveToFirstFolder(folders, err);
        } else {
            CxVexaSession session;
            bOk = session.SaveScreening(folders, file, false, true, err);
        }
        EXPECT_GT(IoFaultHits(), 0);
        IoFaultArm(ioFaultNone, nullptr);
        ASSERT_TRUE(bOk) << err.GetFullText();
        // rfind with start 0 is a prefix test: the saved path must lie in the spare folder.
        EXPECT_EQ(file.GetPath().rfind(spare.dir.string() + "/", 0), 0u) << file.GetPath();
        EXPECT_EQ(station_test::ReadFile(file.GetPath()).size() > 0, true);
    }
}

// A first save of the options that fails leaves no options file behind
// (an empty one would be read as a file of defaults); one that succeeds
// makes it readable by its owner only.
TEST_F(WriterFaultTest, AFailedFirstSaveOfTheOptionsLeavesNoFile)
{
    for (const Fault& fault : kFaults) {
        // The folder-in-the-way case arms nothing and a short write is no failure, so neither can
        // make a first save fail.
        if (fault.shim == ioFaultNone || fault.shim == ioFaultShortWrite)
            continue;
        SCOPED_TRACE(fault.name);
        const WriterRun run = NewRun();
        const fs::path ini = run.dir / "CVL.INI";
        CxOptions::SetIniFilePath(ini);
        CxOptions options;
        std::string message;
        IoFaultArm(fault.shim, run.dir.c_str());
        const bool bSaved = options.Save(&message);
        const int hits = IoFaultHits();
        IoFaultArm(ioFaultNone, nullptr);
        EXPECT_GT(hits, 0);
        EXPECT_FALSE(bSaved);
        EXPECT_NE(message.find("CVL.INI"), std::string::npos) << message;
        // The file size is worked out only when the check fails, which is when the file exists.
        EXPECT_FALSE(fs::exists(ini)) << "an options file was left: " << fs::file_size(ini) << " bytes";
        EXPECT_TRUE(fs::is_empty(run.dir)) << "nothing at all was left";
        ASSERT_TRUE(options.Save(&message)) << message;
        // The unarmed save succeeds and gives the file only owner read and write, mode 0600.
        EXPECT_EQ(fs::status(ini).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
        // Cleared, so later tests use the default options path.
        CxOptions::SetIniFilePath({});
    }
}

// A registration file that cannot be read is skipped and named; the search
// goes on through the others.
TEST_F(WriterFaultTest, UnreadableRegistrationFileIsSkipped)
{
    const WriterRun run = NewRun();
    const fs::path good = run.outside / "a-good.hl7";
    PutFile(good, kRegistration);
    PutFile(run.outside / "b-bad.hl7", kRegistration);
    CxHL7FileManager manager;
    manager.SetFolder(run.outside.string());
    std::vector<CxHL7Message> found;
    // Every read in the folder fails: nothing found, each file named.
    IoFaultArm(ioFaultReadError, fs::canonical(run.outside).c_str());
    EXPECT_NO_THROW(manager.FindPatientMessages("Berg", COleDateTime(1980, 1, 2, 0, 0, 0), found));
    IoFaultArm(ioFaultNone, nullptr);
    EXPECT_TRUE(found.empty());
    // Both files were named, showing the search went through every file after the first failure.
    EXPECT_EQ(manager.GetReadErrors().size(), 2u);
    // One unreadable file: the other still gives its registration.
    IoFaultArm(ioFaultReadError, fs::canonical(run.outside / "b-bad.hl7").c_str());
    EXPECT_TRUE(manager.FindPatientMessages("Berg", COleDateTime(1980, 1, 2, 0, 0, 0), found));
    IoFaultArm(ioFaultNone, nullptr);
    // The error list now holds only this search's single failure, so each search starts with an
    // empty list.
    ASSERT_EQ(manager.GetReadErrors().size(), 1u);
    EXPECT_NE(manager.GetReadErrors().front().find("b-bad.hl7"), std::string::npos);
    EXPECT_EQ(found.size(), 1u);
}

}  // namespace

/*
 * Runs the self-test workers. RunTestThread repeats screenings for one CqWorkerInfo until its
 * count, its time, its choice range or a stop request ends it, and it works through a range of
 * complaints one after another. Each RunAutomaticScreening opens its own engine session, sets the
 * patient, the provider and session properties, and adds the complaint. It then answers the
 * interview by typed rule, fixed choice or random draw, may write screening, preview, EMR and PED
 * files, and appends one result row. The row list, the written-file list and the screening counter
 * belong to the run and are changed only under the run's mutex. The progress fields are atomics
 * that the dialog polls.
 */
#include "station/admin/CxSelfTestWorker.h"

#include <chrono>
#include <filesystem>
#include <random>
#include <set>
#include <utility>

#include "common/CxDir.h"
#include "platform/Clock.h"
#include "platform/StringUtil.h"
#include "platform/TextFile.h"
#include "station/admin/CqWorkerInfo.h"
#include "station/admin/CxAnswerRule.h"
#include "station/interview/CxStationController.h"
#include "station/app/CxVexaSession.h"
#include "station/app/CxScreeningOutputFile.h"
#include "station/app/CxScreeningOutputFolder.h"

namespace {

constexpr int32_t kSkipAnswerID = -2;
// An answer with this id ("don't know") does not count as a real answer
// when deciding whether a choice was beyond every question's answers.
constexpr int32_t kNeutralAnswerID = 4;
constexpr int kMaxRedraws = 50;
constexpr char kTestProviderName[] = "Self-Test Provider";
constexpr char kTestLocationName[] = "Self-Test Location";

// Returns an index below bound: the modulo keeps it in range even when a test random source
// returns more, and a zero bound gives 0 without calling the source.
uint32_t WorkerDraw(CqWorkerInfo& info, uint32_t bound)
{
    return bound == 0 ? 0 : info.m_random(bound) % bound;
}

// Each file a worker writes is recorded here so that the run can later delete exactly those files;
// the append happens under the run's lock.
void WorkerRecordFile(CqWorkerInfo& info, const std::string& path)
{
    if (path.empty() || info.m_pWrittenFiles == nullptr)
        return;
    std::lock_guard<std::mutex> hold(*info.m_pLock);
    info.m_pWrittenFiles->push_back(path);
}

// The complaint's text with every "!" removed, made safe as a file name.
std::string WorkerPEDName(const CxComplaint& complaint)
{
    // The complaint's name is used when its text is empty.
    const std::string text = complaint.GetText().empty() ? complaint.GetName() : complaint.GetText();
    return CxScreeningOutputFolder::MakeSafeFileName(vexa::ReplaceAll(text, "!", ""));
}

void WriteWorkerPEDFiles(CqWorkerInfo& info, const CxComplaint& complaint, const std::string& reviewFile,
                         const std::string& emrFile)
{
    const int32_t idQSet = complaint.GetQSet().GetID();
    const std::string name = WorkerPEDName(complaint);
    // One folder per question set: id 42 gives QSet-00042-<name> under the PED folder, which
    // already ends in a slash.
    const std::string folder = info.m_strPEDFolder + vexa::Format("QSet-%05d-%s", idQSet, name.c_str());
    CxDir(folder).CreateAll();
    // In a choice run that gave no new answer, the folder is still created but no files are
    // written for that choice.
    if (info.m_bStopAfter)
        return;
    // A choice of -1 is written as AC0 in the file names.
    const int32_t choice = info.m_nChoice == -1 ? 0 : info.m_nChoice;
    const std::string stem = folder + "/" + vexa::Format("QSet-%05d-%s(AC%d)", idQSet, name.c_str(), choice);
    // Each target is recorded only when its copy or write succeeds, and the Sage file is written
    // empty. An empty review or EMR path makes CopyTestFile return false, so that file is skipped.
    if (CopyTestFile(reviewFile, stem + "-CVL.htm"))
        WorkerRecordFile(info, stem + "-CVL.htm");
    if (vexa::TryWriteFileReplacing(stem + "-Sage.rtf", std::string_view()))
        WorkerRecordFile(info, stem + "-Sage.rtf");
    if (CopyTestFile(emrFile, stem + "-Medcin.xml"))
        WorkerRecordFile(info, stem + "-Medcin.xml");
}

// Save, preview, EMR report and PED files of a finished screening.
void WriteWorkerReports(CqWorkerInfo& info, CxVexaSession& session, const CxComplaint& complaint, CxRunTestItem& row)
{
    std::vector<CxScreeningOutputFolder> folders;
    // These are the preview folders of the worker's copy of the options, which Start pointed below
    // the test folder.
    info.m_options.GetReportPreviewOutputFolders(folders);
    CxScreeningOutputFileBinary screening;
    screening.SetOptions(info.m_options);
    CxCVLError err;
    // Without a saved screening nothing else is written, and the row keeps empty paths.
    if (!session.SaveScreening(folders, screening, false, false, err))
        return;
    row.m_strOriginalFile = screening.GetPath();
    WorkerRecordFile(info, row.m_strOriginalFile);
    // The preview goes to the first folder only; its path becomes the row's review file, used for
    // later deletion and for the PED copy.
    if (info.m_bCreatePreview && !folders.empty()) {
        std::string path;
        CxCVLError previewErr;
        if (CxStationController::CreateReportFile(&folders.front(), screening, info.m_options, false, &path,
                                                  previewErr)) {
            row.m_strReviewFile = path;
            WorkerRecordFile(info, path);
        }
    }
    std::string emrPath;
    // emrPath stays empty when EMR output is off or the report fails, and the PED Medcin copy is
    // then skipped.
    if (info.m_options.GetEMROutputOn()) {
        CxCVLError emrErr;
        if (CxStationController::CreateEMRReport(session, &screening, false, info.m_options, false, emrPath, emrErr))
            WorkerRecordFile(info, emrPath);
    }
    if (info.m_bPEDCodeMode)
        WriteWorkerPEDFiles(info, complaint, row.m_strReviewFile, emrPath);
}

}  // namespace

bool CopyTestFile(const std::string& source, const std::string& destination)
{
    if (source.empty() || destination.empty())
        return false;
    // A short write goes on with the rest; the copy replaces the target
    // whole or leaves it as it was.
    return vexa::TryCopyFileReplacing(source, destination);
}

void AnswerInterview(CqWorkerInfo& info, CxVexaSession& session, const CxComplaint& complaint,
                     std::vector<uint32_t>& answers)
{
    // The typed answer indexes are used by position across all questions of the interview, not per
    // question.
    const std::vector<uint32_t> answerList = CxAnswerRule::AnswerIndexes(info.m_strAnswerWith);
    info.SetStatus(complaint.GetName());
    const bool bNegativeReported = vexa::CompareNoCase(complaint.GetName(), "!!!TestNegativeReported") == 0;
    size_t position = 0;
    bool bStopAfter = true;
    // Pairs of question id and answer id already given, used to redraw an answer that repeats one.
    std::set<std::pair<int32_t, int32_t>> given;
    CxCVLError err;
    std::vector<CxQuestion> questions;
    while (session.GetNextQuestions(questions, err) && !questions.empty()) {
        for (const CxQuestion& question : questions) {
            std::vector<CxAnswer> choices;
            question.GetAnswers(choices);
            // A question without answers cannot be answered by any rule.
            if (choices.empty())
                continue;
            // The rules are tried in order: the typed index at this position when it fits; for the
            // negative-reported test complaint, the first answer of that kind; a fixed 1-based
            // choice; otherwise a random draw.
            auto choose = [&]() -> uint32_t {
                const uint32_t count = static_cast<uint32_t>(choices.size());
                if (position < answerList.size() && answerList[position] < count)
                    return answerList[position];
                if (bNegativeReported)
                    for (uint32_t i = 0; i < count; ++i)
                        if (choices[i].GetKind() == kAnswerNegativeReported)
                            return i;
                // A choice beyond the answers appends one Skip answer and picks it: choice 3 on a
                // question with 2 answers adds Skip as index 2. The back() check keeps a redraw
                // from appending Skip twice.
                if (info.m_nChoice > 0) {
                    const uint32_t index = static_cast<uint32_t>(info.m_nChoice - 1);
                    if (index < count)
                        return index;
                    if (choices.back().GetID() != kSkipAnswerID) {
                        CxAnswer skip;
                        skip.Set(kSkipAnswerID, 0, u"Skip");
                        choices.push_back(skip);
                    }
                    return static_cast<uint32_t>(choices.size() - 1);
                }
                return WorkerDraw(info, count);
            };
            uint32_t index = choose();
            // Up to kMaxRedraws tries are made to avoid a pair given before; only the random draw
            // can change, so the fixed rules keep their answer.
            for (int redraw = 0; redraw < kMaxRedraws && given.count({question.GetID(), choices[index].GetID()}) != 0;
                 ++redraw)
                index = choose();
            const int32_t idAnswer = choices[index].GetID();
            given.insert({question.GetID(), idAnswer});
            // The row stores the index within choices, so a Skip index points one past the
            // question's own answers.
            answers.push_back(index);
            session.AnswerQuestion(question.GetID(), idAnswer, err);
            // position counts every answer given, so it is also the count the status shows.
            ++position;
            info.m_nAnswered.store(static_cast<int32_t>(position));
            if (idAnswer != kSkipAnswerID && idAnswer != kNeutralAnswerID)
                bStopAfter = false;
        }
        // Answers are processed one batch of questions at a time; a failure ends the interview
        // with the answers already given.
        if (!session.ProcessAnswers(err))
            break;
    }
    // Only a choice run ends early: with answers from the text or drawn at
    // random, a screening that happened to answer nothing new says nothing
    // about the next one.
    info.m_bStopAfter = info.m_nFirstChoice != -1 && bStopAfter;
}

void AnswerFormInterview(CqWorkerInfo& info, CxVexaSession& session, const CxComplaint& complaint)
{
    CxCVLError err;
    session.SetEncounterSettings(true, false, 300, std::string(), std::vector<std::string>(), err);
    const std::vector<std::string> formAnswers = CxAnswerRule::FormAnswers(info.m_strAnswerWith);
    info.SetStatus(complaint.GetName());
    CxQuestion question;
    // m_nAnswered, reset to 0 after each screening, picks the next form answer; the loop ends when
    // the answers run out or any engine call fails.
    while (session.GetCurrentQuestionForm(question, err)) {
        const size_t next = static_cast<size_t>(info.m_nAnswered.load());
        if (next >= formAnswers.size())
            break;
        CxQuestion answered;
        if (!session.AnswerQuestionForm(question.GetID(), formAnswers[next], answered, err))
            break;
        info.m_nAnswered.fetch_add(1);
        if (!session.SetInterviewCursor(2, err))
            break;
    }
    // Forms never end a choice run early.
    info.m_bStopAfter = false;
}

void RunAutomaticScreening(CqWorkerInfo& info)
{
    // Cleared first so that an early return, after a failed logon or a rejected complaint, cannot
    // carry over a stop from the previous screening.
    info.m_bStopAfter = false;
    CxVexaSession session(info.m_pEngine != nullptr ? *info.m_pEngine : GetStationEngine());
    CxCVLError err;
    if (!session.Logon(err))
        return;
    session.SetSessionProperty("Sage.Intergy.DocumentSource", "Zoruduro");
    std::vector<CxQCategory> categories;
    info.m_options.GetQCategories(categories);
    session.SetQCategoryDetailLevels(categories, err);
    session.SetScaleCategorySettings(info.m_options.GetScaleCategorySettings(), err);

    // A copy of the worker's patient is stamped with the current time, including milliseconds, as
    // its screening date, so each screening gets its own stamp.
    CxPatient patient = info.m_patient;
    int32_t ms = 0;
    const COleDateTime now = vexa::CurrentClock().NowWithMillisecond(ms);
    patient.SetScreeningDate(now, static_cast<uint16_t>(ms));
    session.SetPatient(patient, err);

    std::vector<CxProviderEntry> providers;
    info.m_options.GetProviders(providers);
    std::string providerName, providerID;
    // The first configured provider's name and id are used, or the test provider name when there
    // is none or its name is empty.
    if (!providers.empty()) {
        providerName = providers.front().m_strName;
        providerID = providers.front().m_strID;
    }
    if (providerName.empty())
        providerName = kTestProviderName;
    session.SetProviderInfo(providerName, providerID, kTestLocationName, std::string(), err);
    if (info.m_bBranchingOff)
        session.SetSessionProperty("Debug.BranchingOff", "1");

    CxComplaint complaint;
    bool bAccepted = false;
    // With no chosen complaint, a random one is requested by passing a draw below 2^30 to the
    // engine; otherwise all chosen complaints are added and the first one names the row.
    if (info.m_arrComplaints.empty()) {
        std::vector<CxComplaint> drawn;
        if (session.GetRandomComplaint(drawn, WorkerDraw(info, 1u << 30), err) && !drawn.empty()) {
            complaint = drawn.front();
            bAccepted = session.AddComplaint(drawn, err);
        }
    } else {
        complaint = info.m_arrComplaints.front();
        bAccepted = session.AddComplaint(info.m_arrComplaints, err);
    }
    // A rejected complaint ends the screening without a row, though RunTestThread still counts it
    // as done.
    if (!bAccepted)
        return;

    CxRunTestItem row;
    if (info.m_bFormsMode)
        AnswerFormInterview(info, session, complaint);
    else
        AnswerInterview(info, session, complaint, row.m_arrAnswers);
    if (info.m_bCreateReport)
        WriteWorkerReports(info, session, complaint, row);
    row.m_complaint = complaint;
    // m_nQuestions is this screening's answered count, read before the count is reset.
    row.m_nQuestions = info.m_nAnswered.load();
    {
        std::lock_guard<std::mutex> hold(*info.m_pLock);
        info.m_pResults->push_back(std::move(row));
    }
    // Resetting makes the next screening's form answers start at the first one and clears the
    // stale name from the status.
    info.SetStatus(std::string());
    info.m_nAnswered.store(0);
}

int32_t RunTestThread(CqWorkerInfo& info)
{
    // The default source is an mt19937 per worker seeded with m_nSeed and held by shared_ptr, so
    // the std::function stays copyable. The distribution covers 0 to bound-1, so bound must be
    // above 0, which WorkerDraw ensures.
    if (!info.m_random) {
        auto generator = std::make_shared<std::mt19937>(info.m_nSeed);
        info.m_random = [generator](uint32_t bound) {
            return std::uniform_int_distribution<uint32_t>(0, bound - 1)(*generator);
        };
    }
    // A stop asked for before the thread began is kept.
    info.SetStateUnlessStopping(CqWorkerInfo::stateRunning);
    const auto start = std::chrono::steady_clock::now();
    // Choice mode answers every question with m_nChoice, which starts at m_nFirstChoice and rises
    // by one per screening until it passes m_nLastChoice.
    const bool bChoiceMode = info.m_nFirstChoice != -1;
    if (bChoiceMode)
        info.m_nChoice = info.m_nFirstChoice;
    // m_nRangeIndex of -1 marks a range not yet begun; the worker then screens only the range's
    // first complaint.
    if (!info.m_arrRangeComplaints.empty() && info.m_nRangeIndex == -1) {
        info.m_nRangeIndex = 0;
        info.m_arrComplaints = {info.m_arrRangeComplaints.front()};
    }
    for (;;) {
        // Only the counter is shared: the name is made outside the run's
        // lock, which every worker takes.
        int32_t counter = 0;
        {
            std::lock_guard<std::mutex> hold(*info.m_pLock);
            counter = ++*info.m_pCounter;
        }
        // The middle name marks each screening: AC3 for choice 3, otherwise the run-wide counter,
        // for example 17.
        info.m_patient.SetMiddleName(bChoiceMode ? vexa::Format("AC%d", info.m_nChoice) : vexa::Format("%d", counter));
        RunAutomaticScreening(info);
        info.m_nDone.fetch_add(1);
        ++info.m_nChoice;
        bool bComplete = false;
        // Completion is checked only after a whole screening; time mode also publishes the elapsed
        // seconds for Progress.
        if (info.m_nSeconds > 0) {
            const auto seconds =
                std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - start).count();
            info.m_nElapsed.store(static_cast<int32_t>(seconds));
            bComplete = seconds >= info.m_nSeconds;
        } else if (bChoiceMode) {
            // A choice beyond every question's answers only gives skips:
            // the higher choices would give nothing new.
            bComplete = info.m_bStopAfter || info.m_nChoice > info.m_nLastChoice;
        } else {
            bComplete = info.m_nDone.load() >= info.m_nCount;
        }
        // A stop request ends the loop after the current screening, even partway through a range.
        if (info.IsStopRequested())
            break;
        if (!bComplete)
            continue;
        // SetStateUnlessStopping keeps a stopping state if a stop arrived in the meantime.
        info.SetStateUnlessStopping(CqWorkerInfo::stateFinishing);
        // The next range complaint; the count and the time go on, so once
        // they are used up each further complaint gets one screening.
        if (info.m_arrRangeComplaints.empty() ||
            ++info.m_nRangeIndex >= static_cast<int32_t>(info.m_arrRangeComplaints.size()))
            break;
        // The choice and the stop flag restart for the next complaint, so each complaint gets the
        // full choice range.
        info.m_arrComplaints = {info.m_arrRangeComplaints[static_cast<size_t>(info.m_nRangeIndex)]};
        if (bChoiceMode)
            info.m_nChoice = info.m_nFirstChoice;
        info.m_bStopAfter = false;
    }
    info.m_nState.store(CqWorkerInfo::stateEnded);
    return 0;
}

// The screening data as a scrambled .cv2 file, the session-state buffer that
// parks an interview and resumes it in another session or process, and the
// de-identified interview data handed to a collecting program.
//
// Everything read from outside is read whole into temporaries and checked
// before any of it reaches the session: a damaged, truncated or hostile
// file or buffer fails with a code and leaves the session as it was.
#include "interview/CqSessionStateExchange.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "interview/CqSharedInterviewState.h"
#include "interview/CqSharedInterviewSlot.h"
#include "interview/CqSession.h"
#include "interview/CqSessionAnswers.h"
#include "interview/CqSessionLookup.h"
#include "interview/CqInterviewPage.h"
#include "interview/CqSessionToDo.h"
#include "interview/CqSessionProperties.h"
#include "interview/CqSessionRecords.h"
#include "interview/CqSessionScreening.h"
#include "interview/CqSessionSettings.h"
#include "interview/CqSessionStopRule.h"
#include "interview/CqUndoSnapshot.h"
#include "kbfiles/CqDataFile.h"
#include "kbfiles/CxEncryptedFile.h"
#include "model/CqAnswer.h"
#include "model/CqQSet.h"
#include "model/CqQSetCategory.h"
#include "model/CqQSetPtrArray.h"
#include "model/CqThreadedQuestion.h"
#include "model/CqThreadedQuestionPtrArray.h"
#include "platform/CArchive.h"
#include "platform/CFile.h"
#include "platform/Exceptions.h"
#include "platform/OleDateTime.h"
#include "platform/StringUtil.h"
#include "platform/TextFile.h"
#include "services/CqRecordCheck.h"
#include "services/CqStatus.h"
#include "services/CxTrace.h"

namespace {

constexpr uint32_t kStateMarker = 0x04040707u;
constexpr uint32_t kStateVersion = 1;
// Size word, marker and version.
constexpr int32_t kStateHeaderBytes = 12;
// A screening file larger than this is not one this engine wrote.
constexpr uintmax_t kMaxScreeningFileBytes = 256u * 1024u * 1024u;

// The bytes of one screening-data archive, without touching the block the
// record hands out through QGetScreeningData.
std::vector<uint8_t> ArchiveScreeningDataBytes(CqScreeningData& data)
{
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    data.Serialize(ar);
    ar.Close();
    return file.Detach();
}

// A screening-data archive read into a record of its own; 197 when the
// bytes are damaged or of an unknown schema.
bool ReadScreeningDataBytes(const std::vector<uint8_t>& bytes, CqScreeningData& data, CqStatus& status)
{
    QScreeningDataInfo info{};
    info.cbSize = static_cast<int32_t>(sizeof info);
    info.pData = bytes.data();
    info.cbData = static_cast<int32_t>(bytes.size());
    bool bRead = false;
    if (!data.ReadBlob(&info, bRead, status))
        return false;
    if (!bRead) {
        status.SetErc(VEXA_ERC_SCREENING_DATA_ACCESS);
        return false;
    }
    return true;
}

void SetScreeningFileError(CqStatus& status, const std::string& path, int nCause, int32_t nOsError)
{
    status.SetErc(VEXA_ERC_SCREENING_FILE);
    status.SetErcType(CqStatus::ercCreateFile);
    status.SetText(path);
    status.SetCause(nCause);
    status.SetErcSys(nOsError);
}

void WriteIdList(CArchive& ar, const std::vector<int32_t>& ids)
{
    ar << static_cast<uint32_t>(ids.size());
    for (int32_t id : ids)
        ar << id;
}

// A count word and that many ids; a count beyond the bytes left fails the
// read before anything is allocated.
std::vector<int32_t> ReadIdList(CArchive& ar)
{
    uint32_t n = 0;
    ar >> n;
    ar.EnsureAvailable(static_cast<uint64_t>(n) * 4u);
    std::vector<int32_t> ids(n);
    for (int32_t& id : ids)
        ar >> id;
    return ids;
}

// The undo snapshots as the archive carries them.
struct CqArchivedSnapshot {
    std::vector<int32_t> toDo;
    int32_t cAnsweredQuestions = 0;
    int32_t cAnsweredAnswers = 0;
    int32_t cDoneQSets = 0;
    int32_t cResultItems = 0;
};

// Everything a state buffer holds, read before the session is touched.
struct CqArchivedSessionState {
    CxLanguage language;
    std::vector<int32_t> toDo, done;
    int32_t idCurrent = -1;
    std::vector<int32_t> pageQuestions, questionsToAsk, pageAnswers, answeredQuestions, answeredAnswers;
    bool bStopped = false;
    std::string detailLevels;
    std::vector<CqArchivedSnapshot> undo;
    std::vector<int32_t> prefill;
    std::string scaleSettings;
    std::string specialtyFilter;
    std::vector<uint8_t> screeningData;
};

void ReadArchivedState(CArchive& ar, CqArchivedSessionState& state)
{
    state.language.Serialize(ar);
    int32_t nDateStatus = 0;
    double dtWritten = 0;
    ar >> nDateStatus >> dtWritten;
    state.toDo = ReadIdList(ar);
    state.done = ReadIdList(ar);
    ar >> state.idCurrent;
    state.pageQuestions = ReadIdList(ar);
    state.questionsToAsk = ReadIdList(ar);
    state.pageAnswers = ReadIdList(ar);
    state.answeredQuestions = ReadIdList(ar);
    state.answeredAnswers = ReadIdList(ar);
    uint32_t nStopped = 0;
    ar >> nStopped;
    state.bStopped = nStopped == 1;
    ar >> state.detailLevels;
    uint32_t cSnapshots = 0;
    ar >> cSnapshots;
    // Each snapshot takes at least its count word and four counts.
    ar.EnsureAvailable(static_cast<uint64_t>(cSnapshots) * 20u);
    state.undo.resize(cSnapshots);
    for (CqArchivedSnapshot& snapshot : state.undo) {
        snapshot.toDo = ReadIdList(ar);
        ar >> snapshot.cAnsweredQuestions >> snapshot.cAnsweredAnswers >> snapshot.cDoneQSets >> snapshot.cResultItems;
    }
    state.prefill = ReadIdList(ar);
    ar >> state.scaleSettings >> state.specialtyFilter;
    uint32_t cbData = 0;
    ar >> cbData;
    ar.EnsureAvailable(cbData);
    state.screeningData.resize(cbData);
    if (cbData > 0)
        ar.Read(state.screeningData.data(), cbData);
}

}  // namespace

// --- .cv2 files ---------------------------------------------------------------

// --- the session-state buffer -------------------------------------------------

// --- interview data for collection ---------------------------------------------

bool CqSessionStateExchange::WriteScreeningData(const char* pszFile, CqStatus& status)
{
    status.Reset();
    const std::string path = pszFile != nullptr ? pszFile : "";
    if (path.empty()) {
        status.SetErc(VEXA_ERC_NOT_IMPLEMENTED);
        return false;
    }
    m_session.Screening().SyncScreeningDataFromSession();
    std::vector<uint8_t> bytes = ArchiveScreeningDataBytes(m_state.Get().m_screeningData);
    CxEncryptedFile::ScrambleBuffer(bytes.data(), bytes.size());
    // Written beside the target, synced, renamed into place and the folder
    // synced, so a failed write never leaves a partial file or destroys an
    // earlier one.
    int nError = 0;
    if (!vexa::TryWriteFileReplacing(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                                     &nError)) {
        SetScreeningFileError(status, path, CFileException::OsErrorToException(nError), nError);
        return false;
    }
    return true;
}

bool CqSessionStateExchange::ReadScreeningData(const char* pszFile, CqStatus& status)
{
    status.Reset();
    const std::string path = pszFile != nullptr ? pszFile : "";
    if (path.empty()) {
        status.SetErc(VEXA_ERC_NOT_IMPLEMENTED);
        return false;
    }
    std::error_code ec;
    const uintmax_t cbFile = std::filesystem::file_size(path, ec);
    if (ec || cbFile > kMaxScreeningFileBytes) {
        SetScreeningFileError(status, path,
                              ec ? CFileException::OsErrorToException(ec.value()) : CFileException::invalidFile,
                              ec ? ec.value() : -1);
        return false;
    }
    std::vector<uint8_t> bytes(static_cast<size_t>(cbFile));
    {
        std::ifstream in(path, std::ios::binary);
        if (!in || !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
            SetScreeningFileError(status, path, CFileException::OsErrorToException(errno), errno);
            return false;
        }
    }
    CxEncryptedFile::ScrambleBuffer(bytes.data(), bytes.size());
    CqScreeningData loaded;
    if (!ReadScreeningDataBytes(bytes, loaded, status)) {
        // The file's name tells the host which one was damaged.
        status.SetText(path);
        return false;
    }
    // Files before the question categories were kept, or saved without
    // them, take the knowledge base's.
    const CqDataFile* pData = m_session.GetDataFile();
    if (loaded.Categories().HasNoQCategories() && pData != nullptr && pData->GetQCategories() != nullptr) {
        std::vector<CqQSetCategory> categories;
        for (const CqQSetCategory* p : *pData->GetQCategories())
            if (p != nullptr)
                categories.push_back(*p);
        loaded.Categories().SetQCategories(std::move(categories));
    }
    m_session.Screening().AdoptScreeningData(loaded);
    return true;
}

void CqSessionStateExchange::StoreState(CArchive& ar)
{
    CqSharedInterviewState& state = m_state.Get();
    auto ids = [](const auto& items) {
        std::vector<int32_t> out;
        for (const auto* p : items)
            out.push_back(p != nullptr ? p->GetId() : 0);
        return out;
    };
    ar << kStateMarker << kStateVersion;
    CxLanguage(m_session.Properties().GetLanguage()).Serialize(ar);
    const COleDateTime now = COleDateTime::GetCurrentTime();
    ar << static_cast<int32_t>(now.GetStatus()) << static_cast<double>(now);
    const CqSessionToDo& toDo = m_toDo;
    const CqInterviewPage& page = m_page;
    const CqAnsweredQuestions& answered = m_answers.Answered();
    WriteIdList(ar, ids(toDo.GetToDoQSets().GetElements()));
    WriteIdList(ar, ids(toDo.GetDoneQSets().GetElements()));
    ar << (page.GetQSet() != nullptr ? page.GetQSet()->GetId() : -1);
    WriteIdList(ar, ids(page.GetQuestions().GetElements()));
    WriteIdList(ar, ids(page.GetQuestionsToAsk().GetElements()));
    WriteIdList(ar, ids(page.GetAnswers()));
    WriteIdList(ar, ids(answered.Questions().GetElements()));
    WriteIdList(ar, ids(answered.Answers()));
    ar << static_cast<uint32_t>(m_stopRule.IsStopped() ? 1 : 0);
    ar << state.QCategories().GetDetailLevelSettings();
    const CqUndoSnapshotStack& undoStates = m_answers.GetUndoStates();
    ar << static_cast<uint32_t>(undoStates.GetSize());
    for (const CqUndoSnapshot* p : undoStates.GetElements()) {
        WriteIdList(ar, ids(p->m_arrToDoQSets.GetElements()));
        ar << p->m_cAnsweredQuestions << p->m_cAnsweredAnswers << p->m_cDoneQSets << p->m_cResultItems;
    }
    WriteIdList(ar, m_answers.GetPrefillAnswerIds());
    const char* pszFilter = "";
    CqStatus filterStatus;
    (void)m_session.Lookup().GetSpecialtyFilter(&pszFilter, filterStatus);
    ar << m_session.Settings().BuildScaleCategorySettings() << std::string(pszFilter != nullptr ? pszFilter : "");
    m_session.Screening().SyncScreeningDataFromSession();
    QScreeningDataInfo block{};
    block.cbSize = static_cast<int32_t>(sizeof block);
    CqStatus blockStatus;
    // The block is this function's own, of the right size: the only refusal
    // CopyToBlob has (a bad record) cannot happen here.
    (void)state.m_screeningData.CopyToBlob(&block, blockStatus);
    ar << static_cast<uint32_t>(block.cbData);
    if (block.cbData > 0)
        ar.Write(block.pData, static_cast<size_t>(block.cbData));
}

bool CqSessionStateExchange::GetScreeningState(int32_t* pcbState, const uint8_t** ppState, CqStatus& status)
{
    status.Reset();
    // Nothing is written through a null out-pointer.
    if (pcbState == nullptr || ppState == nullptr) {
        status.SetErc(VEXA_ERC_MISSING);
        return false;
    }
    m_stateBuffer.clear();
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar << static_cast<uint32_t>(0);
        StoreState(ar);
        ar.Close();
    }
    m_stateBuffer = file.Detach();
    const uint32_t cb = static_cast<uint32_t>(m_stateBuffer.size());
    std::memcpy(m_stateBuffer.data(), &cb, sizeof cb);
    *pcbState = static_cast<int32_t>(cb);
    *ppState = m_stateBuffer.data();
    return true;
}

bool CqSessionStateExchange::SetScreeningState(int32_t cbState, const uint8_t* pState, CqStatus& status)
{
    status.Reset();
    // The caller's count bounds every read; the buffer's own size word must
    // fit inside it and hold at least the header.
    if (pState == nullptr || cbState < kStateHeaderBytes) {
        status.SetErc(VEXA_ERC_MISSING);
        return false;
    }
    uint32_t cbWord = 0;
    uint32_t nMarker = 0;
    uint32_t nVersion = 0;
    std::memcpy(&cbWord, pState, 4);
    std::memcpy(&nMarker, pState + 4, 4);
    std::memcpy(&nVersion, pState + 8, 4);
    if (cbWord < static_cast<uint32_t>(kStateHeaderBytes) || cbWord > static_cast<uint32_t>(cbState) ||
        nMarker != kStateMarker || nVersion != kStateVersion) {
        status.SetErc(VEXA_ERC_MISSING);
        return false;
    }
    const CqDataFile* pData = m_session.GetDataFile();
    if (pData == nullptr || pData->GetQSets() == nullptr || pData->GetThreadedQuestions() == nullptr) {
        status.SetErc(VEXA_ERC_MISSING);
        return false;
    }
    CqArchivedSessionState archived;
    try {
        CMemFile file(std::vector<uint8_t>(pState + kStateHeaderBytes, pState + cbWord));
        CArchive ar(&file, CArchive::load);
        ReadArchivedState(ar, archived);
        ar.Close();
    } catch (const CException&) {
        WriteTrace("CqSession::SetScreeningState: damaged buffer\n");
        status.SetErc(VEXA_ERC_MISSING);
        return false;
    } catch (const std::exception&) {
        status.SetErc(VEXA_ERC_MISSING);
        return false;
    }
    // The answers of the restored language must exist before anything moves.
    CqAnswerPtrArray* pAnswers = nullptr;
    CqStatus answerStatus;
    if (!pData->GetAnswers(archived.language, &pAnswers, answerStatus) || pAnswers == nullptr) {
        status.SetErc(VEXA_ERC_MISSING);
        return false;
    }
    CqScreeningData loaded;
    const bool bData = !archived.screeningData.empty();
    if (bData) {
        if (!ReadScreeningDataBytes(archived.screeningData, loaded, status))
            return false;
        loaded.Categories().FillMissingCategoryShortNames(pData);
        loaded.Results().UpgradeResultItems(pData, loaded.GetSchemaLoaded());
    }

    // Everything checked: the session takes it over.
    const CqQSetPtrArray& kbSets = *pData->GetQSets();
    const CqThreadedQuestionPtrArray& kbThreads = *pData->GetThreadedQuestions();
    auto sets = [&](const std::vector<int32_t>& ids) {
        std::vector<CqQSet*> list;
        for (int32_t id : ids)
            if (CqQSet* p = kbSets.Lookup(id))
                list.push_back(p);
        return list;
    };
    auto threads = [&](const std::vector<int32_t>& ids) {
        std::vector<CqThreadedQuestion*> list;
        for (int32_t id : ids)
            if (CqThreadedQuestion* p = kbThreads.Lookup(id))
                list.push_back(p);
        return list;
    };
    auto answers = [&](const std::vector<int32_t>& ids) {
        std::vector<const CqAnswer*> list;
        for (int32_t id : ids)
            list.push_back(pAnswers->Lookup(id));
        return list;
    };
    m_session.Properties().RestoreLanguage(archived.language);
    m_toDo.RestoreLists(sets(archived.toDo), sets(archived.done));
    // Positions must match their question lists whatever the buffer held
    // (an unknown question id is skipped, a damaged count differs): the page
    // and processing index one list by the other. Restore makes them match.
    m_page.Restore(kbSets.Lookup(archived.idCurrent), threads(archived.pageQuestions), threads(archived.questionsToAsk),
                   answers(archived.pageAnswers));
    m_answers.Answered().Restore(threads(archived.answeredQuestions), answers(archived.answeredAnswers));
    m_stopRule.RestoreStopped(archived.bStopped);
    CqStatus ignored;
    (void)m_session.Settings().SetQCategoryDetailLevelSettings(archived.detailLevels.c_str(), ignored);
    std::vector<std::unique_ptr<CqUndoSnapshot>> snapshots;
    for (const CqArchivedSnapshot& snapshot : archived.undo) {
        auto pSnapshot = std::make_unique<CqUndoSnapshot>();
        for (int32_t id : snapshot.toDo)
            if (CqQSet* p = kbSets.Lookup(id))
                pSnapshot->m_arrToDoQSets.Add(p);
        pSnapshot->m_cAnsweredQuestions = snapshot.cAnsweredQuestions;
        pSnapshot->m_cAnsweredAnswers = snapshot.cAnsweredAnswers;
        pSnapshot->m_cDoneQSets = snapshot.cDoneQSets;
        pSnapshot->m_cResultItems = snapshot.cResultItems;
        snapshots.push_back(std::move(pSnapshot));
    }
    m_answers.RestoreUndoStates(std::move(snapshots), archived.prefill);
    (void)m_session.Settings().SetScaleCategorySettings(archived.scaleSettings.c_str(), ignored);
    (void)m_session.Lookup().SetSpecialtyFilter(archived.specialtyFilter.c_str(), ignored);
    if (bData)
        m_session.Screening().AdoptScreeningData(loaded);
    status.Reset();
    return true;
}

bool CqSessionStateExchange::GetInterviewData(QInterviewDataInfo* pInfo, CqStatus& status)
{
    if (!CheckRecord(pInfo, VEXA_ERC_INTERVIEW_DATA_NULL, VEXA_ERC_INTERVIEW_DATA_SIZE, status))
        return false;
    std::memset(pInfo, 0, sizeof *pInfo);
    pInfo->cbSize = static_cast<int32_t>(sizeof *pInfo);
    m_session.Records().GetUser().GetDateOfBirth(&pInfo->nMonthOfBirth, &pInfo->nDayOfBirth, &pInfo->nYearOfBirth);
    m_session.Screening().SyncScreeningDataFromSession();
    CqScreeningData& data = m_state.Get().m_screeningData;
    vexa::CopyToField(pInfo->szStart, sizeof pInfo->szStart, data.Encounter().GetStartTimeText());
    m_interviewData.clear();
    m_session.Properties().HandEncounterSettingsTo(data);
    data.People().SetDeidentifyPatient(true);
    try {
        m_interviewData = ArchiveScreeningDataBytes(data);
    } catch (...) {
        data.People().SetDeidentifyPatient(false);
        throw;
    }
    data.People().SetDeidentifyPatient(false);
    CxEncryptedFile::ScrambleBuffer(m_interviewData.data(), m_interviewData.size());
    pInfo->cbData = static_cast<int32_t>(m_interviewData.size());
    pInfo->pData = m_interviewData.data();
    return true;
}

bool CqSessionStateExchange::SetInterviewDataCollected(bool bCollected, CqStatus& status)
{
    status.Reset();
    m_session.Activity().SetDataCollected(bCollected);
    if (bCollected) {
        m_interviewData.clear();
        m_interviewData.shrink_to_fit();
    }
    return true;
}

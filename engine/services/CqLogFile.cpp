/*
 * Accumulates engine usage (sessions, counts per key, interviews) in memory and turns it into
 * numbered, tab-separated text files. Each kind appends its own sub-folder in SetFolder and
 * formats its lines in WriteFile. RollOver is the only path to disk: it holds the object's mutex
 * while it decides, builds the path and line stamp, and calls WriteFile. The recording methods and
 * RollOver take the same non-recursive mutex, so WriteFile and HasPending must not call any of the
 * locking getters or they would deadlock.
 */
#include "services/CqLogFile.h"

#include "common/TextEscape.h"
#include "platform/CArchive.h"
#include "platform/Clock.h"
#include "platform/StringUtil.h"
#include "platform/TextFile.h"

IMPLEMENT_SERIAL(CqLogFile, CObject, CqLogFile::kSchema)
IMPLEMENT_SERIAL(CqLogFileSessions, CqLogFile, CqLogFile::kSchema)
IMPLEMENT_SERIAL(CqLogFileQuestions, CqLogFile, CqLogFile::kSchema)
IMPLEMENT_SERIAL(CqLogFileNLQs, CqLogFile, CqLogFile::kSchema)
IMPLEMENT_SERIAL(CqLogFileQSets, CqLogFile, CqLogFile::kSchema)
IMPLEMENT_SERIAL(CqLogFileScales, CqLogFile, CqLogFile::kSchema)
IMPLEMENT_SERIAL(CqLogFileInterviews, CqLogFile, CqLogFile::kSchema)

namespace {

// Storing writes the schema number; reading consumes it without checking it.
void SerializeSchema(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << CqLogFile::kSchema;
    } else {
        uint32_t schema = 0;
        ar >> schema;
    }
}

// One line per key in key order, e.g. key 12 with count 3 gives the stamp followed by "12\t3\n";
// the %d format suits only the integer-keyed kinds.
template <class Map>
std::string CountLines(const Map& counts, const std::string& lineStamp)
{
    std::string content;
    for (const auto& [key, count] : counts)
        content += lineStamp + vexa::Format("%d\t%d\n", key, count);
    return content;
}

}  // namespace

// Starting the period at construction means the first timed roll-over comes one write period after
// the object is created, unless SetStartTime moves it.
CqLogFile::CqLogFile() : m_timeStart(vexa::CurrentClock().Now()) {}

CqLogFile::~CqLogFile() = default;

std::string CqLogFile::GetFolder() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_strFolder;
}

void CqLogFile::SetFolder(const std::string& runFolder)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_strFolder = runFolder;
}

void CqLogFile::WriteFile(const std::string&, const std::string&) {}

void CqLogFile::SetWriteFrequency(int32_t seconds)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_nWriteFrequency = seconds;
}

void CqLogFile::SetStartTime(const COleDateTime& start)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_timeStart = start;
}

void CqLogFile::SetStamp(const std::string& stamp)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_strStamp = stamp;
}

int32_t CqLogFile::GetFileNumber() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_nFileNumber;
}

// A forced call writes only when HasPending says so; a timed call writes whenever the period has
// passed, pending or not.
bool CqLogFile::RollOver(bool bForce)
{
    std::lock_guard<std::mutex> lock(m_lock);
    const vexa::Clock& clock = vexa::CurrentClock();
    int32_t nMillisecond = 0;
    const COleDateTime now = clock.NowWithMillisecond(nMillisecond);
    if (bForce) {
        if (!HasPending())
            return false;
    } else {
        const int64_t elapsed = (now - m_timeStart).GetTotalSecondsRounded();
        // Strictly greater: with a frequency of 60, an elapsed 60 seconds (after rounding) writes
        // nothing and 61 writes the file.
        if (!(m_nWriteFrequency < elapsed))
            return false;
    }
    ++m_nFileNumber;
    m_timeStart = now;
    // Reads m_strFolder directly because the lock is already held; e.g. folder "run/Questions/",
    // stamp "A" and file number 7 give "run/Questions/Questions-A-000007.txt".
    const std::string path = m_strFolder + GetKindName() + "-" + m_strStamp + vexa::Format("-%06d.txt", m_nFileNumber);
    // Every line of this file starts with the same stamp: date, then time with dots and a
    // four-digit millisecond, then a tab.
    const std::string lineStamp =
        vexa::Format("%4d-%02d-%02d_%02d.%02d.%02d.%04d\t", now.GetYear(), now.GetMonth(), now.GetDay(), now.GetHour(),
                     now.GetMinute(), now.GetSecond(), nMillisecond);
    WriteFile(path, lineStamp);
    // Cleared even when the file could not be written, since WriteFile reports nothing; the
    // counters themselves are kept, so each file holds the totals so far.
    m_bPending = false;
    return true;
}

bool CqLogFile::WriteTextFile(const std::string& path, const std::string& content)
{
    // Text mode (CR LF); a reader never sees a half-written file.
    return vexa::TryWriteFileReplacing(path, vexa::ToCrLf(content));
}

// The kinds call this first and then write their own schema number, so each stored kind carries
// two schema words.
void CqLogFile::Serialize(CArchive& ar)
{
    SerializeSchema(ar);
}

// Sessions.

void CqLogFileSessions::SetFolder(const std::string& runFolder)
{
    // The run folder is joined by plain concatenation, so it must already end in a separator.
    CqLogFile::SetFolder(runFolder + "Sessions/");
}

void CqLogFileSessions::CountLogon()
{
    std::lock_guard<std::mutex> lock(m_lock);
    ++m_nLogons;
    MarkPending();
}

void CqLogFileSessions::CountLogoff()
{
    std::lock_guard<std::mutex> lock(m_lock);
    ++m_nLogoffs;
    MarkPending();
}

int32_t CqLogFileSessions::GetLogons() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_nLogons;
}

int32_t CqLogFileSessions::GetLogoffs() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_nLogoffs;
}

void CqLogFileSessions::WriteFile(const std::string& path, const std::string& lineStamp)
{
    // Logons, logoffs and their difference, e.g. 5 and 2 give "5\t2\t3".
    WriteTextFile(path, lineStamp + vexa::Format("%d\t%d\t%d\n", m_nLogons, m_nLogoffs, m_nLogons - m_nLogoffs));
}

void CqLogFileSessions::Serialize(CArchive& ar)
{
    CqLogFile::Serialize(ar);
    SerializeSchema(ar);
}

// The counting kinds.

void CqLogFileQuestions::SetFolder(const std::string& runFolder)
{
    CqLogFile::SetFolder(runFolder + "Questions/");
}

void CqLogFileQuestions::WriteFile(const std::string& path, const std::string& lineStamp)
{
    WriteTextFile(path, CountLines(m_counts, lineStamp));
}

void CqLogFileQuestions::Serialize(CArchive& ar)
{
    CqLogFile::Serialize(ar);
    SerializeSchema(ar);
}

void CqLogFileNLQs::SetFolder(const std::string& runFolder)
{
    CqLogFile::SetFolder(runFolder + "NLQs/");
}

void CqLogFileNLQs::WriteFile(const std::string& path, const std::string& lineStamp)
{
    std::string content;
    // The phrase is free text, so it passes through TabSeparatedField to keep the line's tabs and
    // line ends unambiguous.
    for (const auto& [phrase, count] : m_counts)
        content += lineStamp + vexa::TabSeparatedField(phrase) + vexa::Format("\t%d\n", count);
    WriteTextFile(path, content);
}

void CqLogFileNLQs::Serialize(CArchive& ar)
{
    CqLogFile::Serialize(ar);
    SerializeSchema(ar);
}

void CqLogFileQSets::SetFolder(const std::string& runFolder)
{
    CqLogFile::SetFolder(runFolder + "QSets/");
}

void CqLogFileQSets::WriteFile(const std::string& path, const std::string& lineStamp)
{
    WriteTextFile(path, CountLines(m_counts, lineStamp));
}

void CqLogFileQSets::Serialize(CArchive& ar)
{
    CqLogFile::Serialize(ar);
    SerializeSchema(ar);
}

void CqLogFileScales::SetFolder(const std::string& runFolder)
{
    CqLogFile::SetFolder(runFolder + "Scales/");
}

void CqLogFileScales::WriteFile(const std::string& path, const std::string& lineStamp)
{
    WriteTextFile(path, CountLines(m_counts, lineStamp));
}

void CqLogFileScales::Serialize(CArchive& ar)
{
    CqLogFile::Serialize(ar);
    SerializeSchema(ar);
}

// Interviews.

void CqLogFileInterviews::SetFolder(const std::string& runFolder)
{
    CqLogFile::SetFolder(runFolder + "Interviews/");
}

void CqLogFileInterviews::SetPatient(const std::string& key, int32_t nGender, int32_t nAgeDays,
                                     const COleDateTime& start)
{
    std::lock_guard<std::mutex> lock(m_lock);
    auto& entry = m_entries[key];
    if (!entry)
        entry = std::make_unique<CqLogInterviewEntry>();
    entry->nGender = nGender;
    entry->nAgeDays = nAgeDays;
    entry->timeStart = start;
}

void CqLogFileInterviews::AddText(const std::string& key, const std::string& text)
{
    // Returning before the lock means an empty text never creates an entry.
    if (text.empty())
        return;
    std::lock_guard<std::mutex> lock(m_lock);
    auto& entry = m_entries[key];
    if (!entry)
        entry = std::make_unique<CqLogInterviewEntry>();
    // Texts are joined with ", ", e.g. "a" then "b" gives "a, b".
    if (!entry->strComplaints.empty())
        entry->strComplaints += ", ";
    entry->strComplaints += text;
}

void CqLogFileInterviews::SetValue(const std::string& key, int32_t nQuestionCount)
{
    std::lock_guard<std::mutex> lock(m_lock);
    auto& entry = m_entries[key];
    if (!entry)
        entry = std::make_unique<CqLogInterviewEntry>();
    entry->nQuestionCount = nQuestionCount;
}

void CqLogFileInterviews::SetStatus(const std::string& key, uint8_t nStatus)
{
    std::lock_guard<std::mutex> lock(m_lock);
    auto& entry = m_entries[key];
    // A new entry gets only its status: without a start time set by SetPatient there is nothing to
    // measure a duration from.
    if (!entry) {
        entry = std::make_unique<CqLogInterviewEntry>();
        entry->nStatus = nStatus;
        return;
    }
    entry->nStatus = nStatus;
    // The duration is recomputed at each status change, so it reflects the last one.
    entry->nDurationSeconds =
        static_cast<int32_t>((vexa::CurrentClock().Now() - entry->timeStart).GetTotalSecondsRounded());
}

void CqLogFileInterviews::SetEnded(const std::string& key)
{
    std::lock_guard<std::mutex> lock(m_lock);
    auto& entry = m_entries[key];
    if (!entry)
        entry = std::make_unique<CqLogInterviewEntry>();
    entry->bEnded = true;
}

bool CqLogFileInterviews::HasEntry(const std::string& key) const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_entries.count(key) != 0;
}

CqLogInterviewEntry CqLogFileInterviews::GetEntry(const std::string& key) const
{
    std::lock_guard<std::mutex> lock(m_lock);
    const auto found = m_entries.find(key);
    return found == m_entries.end() ? CqLogInterviewEntry{} : *found->second;
}

// Called by RollOver with the lock held; only an ended interview counts as pending, since the
// recording methods of this kind never call MarkPending.
bool CqLogFileInterviews::HasPending() const
{
    for (const auto& [key, entry] : m_entries) {
        if (entry->bEnded)
            return true;
    }
    return false;
}

void CqLogFileInterviews::WriteFile(const std::string& path, const std::string& lineStamp)
{
    std::string content;
    for (const auto& [key, entry] : m_entries) {
        // Since only ended entries pass this test, the written ended column is always 1.
        if (!entry->bEnded || entry->strComplaints.empty())
            continue;
        content += lineStamp +
                   vexa::Format("%s\t%s\t%s\t%d\t%d\t%d\t%d\t%d\t%d\t%s\n", vexa::TabSeparatedField(key).c_str(),
                                vexa::TabSeparatedField(entry->strText1).c_str(),
                                vexa::TabSeparatedField(entry->strText2).c_str(), entry->nGender, entry->nAgeDays,
                                entry->nQuestionCount, entry->nDurationSeconds, static_cast<int32_t>(entry->nStatus),
                                entry->bEnded ? 1 : 0, vexa::TabSeparatedField(entry->strComplaints).c_str());
    }
    WriteTextFile(path, content);
    // Ended interviews are done with, written or not: an ended interview
    // without complaints would otherwise stay in memory for the whole run.
    std::erase_if(m_entries, [](const auto& item) { return item.second->bEnded; });
}

// Only the schema words are archived; the entries themselves are not stored.
void CqLogFileInterviews::Serialize(CArchive& ar)
{
    CqLogFile::Serialize(ar);
    SerializeSchema(ar);
}

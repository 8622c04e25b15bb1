/*
 * Checks the interview password and keeps a count of refusals, and that count decides how long the
 * page waits before the next try. Each refusal raises the count and writes an entry to the
 * application log before returning false.
 */
#include "station/interview/CxLoginPasswordGate.h"

#include <filesystem>
#include <system_error>

#include "station/app/CxAppLog.h"
#include "station/app/CxOptions.h"
#include "station/app/CxPasswordRules.h"
#include "station/app/CxPatient.h"

bool CxLoginPasswordGate::Check(const CxOptions& options, const std::string& typed)
{
    // The typed text is normalized by the login password rules before any comparison.
    const std::string text = CxPasswordRules::AsTyped(CxPasswordKind::Login, typed);
    // Without a stored password only the empty text matches.
    if (options.HasLoginAuthorizePassword() ? options.CheckLoginAuthorizePassword(text) : text.empty())
        return true;
    // The count rises before logging, so a logging failure cannot lose a refusal.
    ++m_nFailures;
    CxAppLog log;
    log.SetFileName(&options);
    // The log entry has an empty patient and the current time, because no patient is known at this
    // page.
    log.SetPatientName(CxPatient());
    log.SetDate(COleDateTime::GetCurrentTime());
    // A refusal before the first screening still finds its log's folder.
    if (!log.GetFileName().empty()) {
        std::error_code ec;
        // Folder creation errors are swallowed through ec; the write is attempted either way.
        std::filesystem::create_directories(std::filesystem::path(log.GetFileName()).parent_path(), ec);
    }
    log.Write(CxAppLog::evLoginPasswordRefused);
    return false;
}

int32_t CxLoginPasswordGate::DelayForFailures(int32_t nFailures)
{
    if (nFailures <= 0)
        return 0;
    int64_t delay = kFirstDelayMs;
    // Doubles once for each refusal after the first, stopping once the cap is reached. Counts 1 to
    // 5 give 1000, 2000, 4000, 8000 and 16000 ms, and 6 gives 32000, which is returned as 30000.
    // Because the loop stops at the cap, a large count cannot overflow.
    for (int32_t i = 1; i < nFailures && delay < kMaxDelayMs; ++i)
        delay *= 2;
    return delay > kMaxDelayMs ? kMaxDelayMs : static_cast<int32_t>(delay);
}

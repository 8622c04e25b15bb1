#pragma once
// One line of the station's application log in the making: who did what
// with which screening, and when. The line is appended to CVLLog.txt in the
// first preview output folder's screening folder; writers, also in other
// station processes, take turns in the order they came (CxLogFileLock).
#include <cstdint>
#include <functional>
#include <string>

#include "platform/CObject.h"
#include "platform/OleDateTime.h"

class CxOptions;
class CxPatient;

class CxAppLog : public CObject {
    DECLARE_SERIAL(CxAppLog)
public:
    enum Event : int32_t {
        evPrint = 0,
        evOpen = 1,
        evCopy = 2,
        evPreviewReport = 3,
        evEMRReport = 4,
        evDeleteReport = 5,
        evResume = 6,
        evMarkCompleted = 7,
        evPause = 8,
        evOptionsChanged = 9,
        evLoginPasswordRefused = 10,
        evScreeningNotSaved = 11,
        evReportTypeUnknown = 12
    };
    // How long a line waits for its turn at the file before it is skipped.
    static constexpr int kWaitMilliseconds = 1000;

    CxAppLog() = default;
    CxAppLog(const CxAppLog&) = default;
    CxAppLog& operator=(const CxAppLog& other);
    void Serialize(CArchive& ar) override;

    void SetFileName(const CxOptions* pOptions);
    void SetFileName(const std::string& path) { m_strFileName = path; }
    const std::string& GetFileName() const { return m_strFileName; }
    void SetPatientName(const CxPatient& patient);
    void SetDate(const COleDateTime& date);
    // Said after the event's text: where and why.
    void SetDetail(const std::string& detail) { m_strDetail = detail; }
    // Appends the line; false when its turn did not come within about a
    // second or the file could not be written (the line is then skipped).
    bool Write(int32_t event) const;
    // The line without its line end.
    std::string FormatLine(int32_t event) const;

    static std::string EventText(int32_t event);
    // The name of the user the process runs for.
    static std::string GetUserName();

private:
    std::string m_strFileName;
    std::string m_strSecond;
    std::string m_strPatient;
    std::string m_strDate;
    std::string m_strDetail;
};

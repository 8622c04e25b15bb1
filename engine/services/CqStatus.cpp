/*
 * Holds an error code, cause, system code, text, error type and database failure fields, and turns
 * them into report text. ReportError prefers a non-zero m_erc, then a type other than ercNone, and
 * otherwise reports nothing. A single process-wide sink, guarded by a mutex, receives each report.
 * Only the schema number and m_erc survive serialization.
 */
#include "services/CqStatus.h"

#include <mutex>

#include "platform/CArchive.h"
#include "platform/StringUtil.h"

IMPLEMENT_SERIAL(CqStatus, CObject, CqStatus::kSchema)

namespace {

// The lock guards only g_sink, which every status object shares and which stays empty until
// SetReportSink is called.
std::mutex g_sinkLock;
CqStatus::MessageSink g_sink;

}  // namespace

CqStatus::CqStatus()
{
    Init();
}

// Init runs first so that every member holds a defined value before Copy overwrites it.
CqStatus::CqStatus(const CqStatus& other) : CObject()
{
    Init();
    Copy(other);
}

CqStatus& CqStatus::operator=(const CqStatus& other)
{
    if (this != &other)
        Copy(other);
    return *this;
}

CqStatus::~CqStatus() = default;

void CqStatus::Init()
{
    m_erc = 0;
    m_cause = 0;
    m_ercSys = 0;
    m_strText.clear();
    m_ercType = ercNone;
    // Cleared in place: every engine call resets a status at least once.
    m_dbError.m_nRetCode = 0;
    m_dbError.m_strError.clear();
    m_dbError.m_strStateNativeOrigin.clear();
}

// The database fields are copied along with the scalar fields, so a copied status reports the same
// database failure.
void CqStatus::Copy(const CqStatus& other)
{
    m_erc = other.m_erc;
    m_ercType = other.m_ercType;
    m_cause = other.m_cause;
    m_ercSys = other.m_ercSys;
    m_strText = other.m_strText;
    m_dbError = other.m_dbError;
}

void CqStatus::SetDBException(const CqDatabaseError* pError)
{
    // Assigning a default-constructed CqDatabaseError resets the return code to 0 and empties both
    // strings.
    m_dbError = pError ? *pError : CqDatabaseError{};
}

std::string CqStatus::GetErcTypeMessage() const
{
    // The pointer stays valid because m_strText is not modified while the message is formatted.
    const char* text = m_strText.c_str();
    switch (m_ercType) {
    case ercStart:
        return "ercStart should not be used";
    case ercNone:
        return "There is no error to report";
    case ercCreateFile:
        return vexa::Format(
            "Unable to create data file.\nThe file %s could not be created.\nm_erc = %d\nm_cause = %d\nm_ercSys = %d",
            text, m_erc, m_cause, m_ercSys);
    case ercArchiveHeader:
    case ercFileHeader:
        return vexa::Format("Unable to write data file header to file %s\nm_erc = %d\nm_cause = %d\nm_ercSys = %d",
                            text, m_erc, m_cause, m_ercSys);
    case ercOpenFile:
        return vexa::Format(
            "Unable to open data file.\nThe file %s could not be opened.\nm_erc = %d\nm_cause = %d\nm_ercSys = %d",
            text, m_erc, m_cause, m_ercSys);
    case ercSignature:
        return vexa::Format("The signature on the file %s is not correct.\nnm_erc = %d\nm_cause = %d\nm_ercSys = %d",
                            text, m_erc, m_cause, m_ercSys);
    case ercVersion:
        return vexa::Format("The version on the file %s is not correct.\nnm_erc = %d\nm_cause = %d\nm_ercSys = %d",
                            text, m_erc, m_cause, m_ercSys);
    case ercText:
        return m_strText;
    // Only this case ignores m_strText; it reads the database fields set through SetDBException
    // instead.
    case ercDatabase:
        return vexa::Format(
            "Unable to open the database\n\nm_erc = %d\nm_nRetCode = %d\nm_strError = %s\nm_strStateNativeOrigin = %s",
            m_erc, static_cast<int32_t>(m_dbError.m_nRetCode), m_dbError.m_strError.c_str(),
            m_dbError.m_strStateNativeOrigin.c_str());
    default:
        return {};
    }
}

void CqStatus::SetReportSink(MessageSink sink)
{
    std::lock_guard<std::mutex> lock(g_sinkLock);
    g_sink = std::move(sink);
}

std::string CqStatus::ReportError() const
{
    std::string message;
    // A non-zero m_erc takes precedence over m_ercType, so a status carrying both is reported with
    // the generic application-error text.
    if (m_erc != 0)
        message = vexa::Format("An application error has occurred\n\nm_erc = %d\nm_ercSys = %d", m_erc, m_ercSys);
    else if (m_ercType != ercNone)
        message = GetErcTypeMessage();
    else
        return {};
    // The sink is copied under the lock and called after it is released, so a sink that calls
    // SetReportSink does not block on the non-recursive mutex.
    MessageSink sink;
    {
        std::lock_guard<std::mutex> lock(g_sinkLock);
        sink = g_sink;
    }
    if (sink)
        sink(message);
    return message;
}

void CqStatus::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kSchema;
        ar << m_erc;
    } else {
        uint32_t schema = 0;
        ar >> schema;
        // A stream with any other schema number leaves m_erc at its current value; the other
        // members are never stored.
        if (schema == kSchema)
            ar >> m_erc;
    }
}

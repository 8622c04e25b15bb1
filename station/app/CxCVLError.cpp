/*
 * Holds one error as a kind, an engine code or file exception, and a message built from the
 * station's texts followed by the number in brackets. The setters choose the kind and build the
 * message. SetContext and SetNumber only add text, which GetFullText shows before and after the
 * message once a kind is set. Reset returns every field to its default.
 */
#include "station/app/CxCVLError.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/StringUtil.h"
#include "vexa/vexaapi.h"

IMPLEMENT_DYNAMIC(CxCVLError, CObject)

void CxCVLError::Reset()
{
    *this = CxCVLError();
}

std::string CxCVLError::EngineErrorText(int32_t erc)
{
    switch (erc) {
    case VEXA_ERC_USER_INFO_SIZE:
        return "The patient information entered is incorrect. Please re-enter the  patient's name and date of birth "
               "and try again.";
    case VEXA_ERC_OPEN_DATA_FILE:
        return "Cannot open questions file.\nThe application is unable to open the datafile containing the questions "
               "it needs to ask you. This is usually caused by the application not being configured correctly. "
               "Please run setup again to fix the problem.";
    case VEXA_ERC_NO_MATCH:
        return "The complaint you entered was not found. Please re-enter the complaint and try again. Enter your "
               "symptoms as short, one word phrases or separate multiple symptoms with 'and'. If you are still "
               "having trouble, click Pick Complaint and choose your complaint from the list.";
    case VEXA_ERC_REPORT_FILE:
        return "The report file could not be written.";
    default:
        return "An unexpected application error has occurred.";
    }
}

std::string CxCVLError::FileCauseText(int cause)
{
    switch (cause) {
    case CFileException::badPath:
        return "Bad path.";
    case CFileException::accessDenied:
        return "Access denied.";
    case CFileException::sharingViolation:
        return "Sharing violation.";
    case CFileException::diskFull:
        return "Disk full.";
    default:
        return "An unexpected file system error.";
    }
}

void CxCVLError::SetEngineError(const int32_t* pErc)
{
    m_nKind = kindEngine;
    // A null pointer records code 0; the message is then EngineErrorText of 0 followed by " (0)".
    m_lEngineError = pErc != nullptr ? *pErc : 0;
    m_strMessage = EngineErrorText(m_lEngineError) + vexa::Format(" (%ld)", static_cast<long>(m_lEngineError));
}

void CxCVLError::SetEngineError(int32_t erc, const std::string& reason)
{
    SetEngineError(&erc);
    // The pointer form sets the kind and code first; only the message is replaced, e.g. reason
    // "Disk busy." with code 5 gives "Disk busy. (5)".
    m_strMessage = reason + vexa::Format(" (%ld)", static_cast<long>(erc));
}

void CxCVLError::SetFileException(const CFileException& e)
{
    m_nKind = kindFile;
    m_fileException = e;
    m_strMessage = FileCauseText(e.m_cause) + vexa::Format(" (%ld)", static_cast<long>(e.m_cause));
}

void CxCVLError::SetNumber(int32_t n)
{
    m_lNumber = n;
    m_strNumber = vexa::Format(" (%ld)", static_cast<long>(n));
}

std::string CxCVLError::GetFullText() const
{
    // A context or number set on an error with no kind is not shown; the text stays empty until a
    // setter gives a kind.
    if (!IsSet())
        return {};
    std::string text;
    if (!m_strContext.empty())
        text = m_strContext + "\n\n";
    text += m_strMessage;
    text += m_strNumber;
    return text;
}

bool CxCVLError::SetReportFolderError(const std::string& filePath)
{
    if (filePath.empty())
        return false;
    const std::filesystem::path folder = std::filesystem::path(filePath).parent_path();
    // A bare file name has an empty parent, so the current folder is checked instead.
    if (::access(folder.empty() ? "." : folder.c_str(), W_OK) == 0)
        return false;
    // errno is read right after access fails, before string building or strerror could change it.
    const int nError = errno;
    SetEngineError(VEXA_ERC_REPORT_FILE,
                   "The report file could not be written in " + folder.string() + ": " + std::strerror(nError) + ".");
    return true;
}

std::string CxCVLError::GetFolder() const
{
    if (m_nKind != kindFile || m_fileException.m_strFileName.empty())
        return {};
    return std::filesystem::path(m_fileException.m_strFileName).parent_path().string();
}

std::string CxCVLError::GetReason() const
{
    // An OS error of 0 or below falls back to the station's message.
    if (m_nKind == kindFile && m_fileException.m_lOsError > 0)
        return std::strerror(static_cast<int>(m_fileException.m_lOsError));
    return m_strMessage;
}

void CxCVLError::ShowMessage(const std::function<void(const std::string&)>& messageBox) const
{
    // Nothing is shown for an unset error or an empty callback.
    if (IsSet() && messageBox)
        messageBox(GetFullText());
}

/*
 * Models the patient login dialog over its own CxOptions copy. Open reads the scheme and folder
 * into the fields and clears the password fields; Validate checks the field of the chosen scheme.
 * Ok stores the fields back only when Validate returned nothing. TestFolder checks a folder for
 * writing on its own.
 */
#include "station/admin/CxPatientLoginOptions.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "common/CxDir.h"
#include "platform/StringUtil.h"
#include "station/app/CxPasswordRules.h"
#include "station/app/CxStationPaths.h"

void CxPatientLoginOptions::Open()
{
    // Stored 2 is the password scheme. Any other stored value opens as the folder scheme, and Ok
    // then writes 1 back.
    m_nScheme = m_options.GetLoginAuthorizeOption() == 2 ? 1 : 0;
    m_strFolder = m_options.GetLoginAuthorizeHL7Folder();
    m_strPassword.clear();
    m_bClearPassword = false;
    if (m_strFolder.empty()) {
        m_strFolder = DefaultFolder().string();
        CxDir(m_strFolder).CreateAll();
    }
}

std::string CxPatientLoginOptions::Validate(std::string* pCaption) const
{
    if (m_nScheme == 1) {
        if (pCaption != nullptr)
            *pCaption = "Login Password";
        // The interview password page must take the password later.
        return CxPasswordRules::Check(CxPasswordKind::Login, m_strPassword);
    }
    if (pCaption != nullptr)
        *pCaption = "Login Folder";
    // The folder is checked only after trimming; Ok stores it untrimmed.
    return vexa::Trim(m_strFolder).empty() ? kEmptyFolderText : std::string();
}

bool CxPatientLoginOptions::Ok(std::string* pMessage, std::string* pCaption)
{
    const std::string message = Validate(pCaption);
    if (pMessage != nullptr)
        *pMessage = message;
    if (!message.empty())
        return false;
    m_options.SetLoginAuthorizeOption(m_nScheme == 0 ? 1 : 2);
    m_options.SetLoginAuthorizeHL7Folder(m_strFolder);
    // A typed password wins over the clear flag. With neither, the stored hash is left as it was.
    if (!m_strPassword.empty())
        m_options.SetLoginAuthorizePassword(m_strPassword);
    else if (m_bClearPassword)
        m_options.SetLoginAuthorizePassword(std::string());
    return true;
}

std::filesystem::path CxPatientLoginOptions::DefaultFolder()
{
    return station::ProgramFolder() / "HL7Login";
}

std::string CxPatientLoginOptions::TestFolder(const std::string& folder)
{
    const std::string path = (std::filesystem::path(folder) / "HVCVLTestFile.txt").string();
    // Created only when absent, so a file of that name is never truncated
    // or removed.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    bool bCreated = fd >= 0;
    // An existing file is reopened without O_TRUNC, so its contents stay. If this second open
    // fails, errno comes from it.
    if (fd < 0 && errno == EEXIST)
        fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return std::string("Error:") + std::strerror(errno);
    ::close(fd);
    if (bCreated)
        ::unlink(path.c_str());
    return "Available";
}

/*
 * Forwards each note call to a writer made by a process-wide factory. Every forwarding method
 * first checks for the writer, so before a successful Create, or with no factory installed, the
 * setters do nothing, the numeric calls return 0 and GetText returns an empty string.
 */
#include "station/files/CxMedcinCtrl.h"

namespace {

// The factory lives in a function-local static, so it is built on first use and shared by every
// CxMedcinCtrl; SetFactory changes only what later Create calls make, not writers already made.
CxMedcinCtrl::Factory& MedcinCtrlFactory()
{
    static CxMedcinCtrl::Factory factory;
    return factory;
}

}  // namespace

void CxMedcinCtrl::SetFactory(Factory factory)
{
    MedcinCtrlFactory() = std::move(factory);
}

bool CxMedcinCtrl::Create()
{
    // Create returns false both when no factory is installed and when the installed factory itself
    // returns null.
    m_pWriter = MedcinCtrlFactory() ? MedcinCtrlFactory()() : nullptr;
    return m_pWriter != nullptr;
}

void CxMedcinCtrl::SetDataFolder(const std::string& folder)
{
    if (m_pWriter)
        m_pWriter->SetDataFolder(folder);
}

void CxMedcinCtrl::Initialize()
{
    if (m_pWriter)
        m_pWriter->Initialize();
}

void CxMedcinCtrl::SetPatient(int32_t n, const std::string& sex, const std::string& s2, const std::string& s3,
                              const std::string& s4, const std::string& name, const std::string& dateOfBirth)
{
    if (m_pWriter)
        m_pWriter->SetPatient(n, sex, s2, s3, s4, name, dateOfBirth);
}

int16_t CxMedcinCtrl::SetEncounterDate(const std::string& date, int32_t n)
{
    return m_pWriter ? m_pWriter->SetEncounterDate(date, n) : 0;
}

int32_t CxMedcinCtrl::AddFinding(int32_t n, int32_t code, const std::string& date, const std::string& s1,
                                 const std::string& s2, const std::string& s3, const std::string& s4,
                                 const std::string& s5, const std::string& s6, int32_t n2, int16_t n3)
{
    return m_pWriter ? m_pWriter->AddFinding(n, code, date, s1, s2, s3, s4, s5, s6, n2, n3) : 0;
}

void CxMedcinCtrl::SetFormat(int32_t a, int32_t b, int32_t c, int16_t d, int32_t e, int16_t f, const std::string& text)
{
    if (m_pWriter)
        m_pWriter->SetFormat(a, b, c, d, e, f, text);
}

void CxMedcinCtrl::SetMode(int32_t mode)
{
    if (m_pWriter)
        m_pWriter->SetMode(mode);
}

std::string CxMedcinCtrl::GetText()
{
    return m_pWriter ? m_pWriter->GetText() : std::string();
}

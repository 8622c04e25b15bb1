/*
 * Holds one engine session for the settings screens. Open logs on only when not already logged on,
 * then sets a fixed patient, logging off again if that fails. Close and the destructor log off
 * only a session that is logged on, and discard the logoff error.
 */
#include "station/admin/CxOptionsEngineSession.h"

CxOptionsEngineSession::CxOptionsEngineSession(IxVexaEngine& engine) : m_session(engine) {}

CxOptionsEngineSession::~CxOptionsEngineSession()
{
    Close();
}

bool CxOptionsEngineSession::Open(CxCVLError& err)
{
    if (m_session.IsLoggedOn())
        return true;
    if (!m_session.Logon(err))
        return false;
    CxPatient patient;
    patient.SetName("Patient", "", "");
    patient.SetGender(1);
    patient.SetDateOfBirth(1930, 1, 1);
    if (m_session.SetPatient(patient, err))
        return true;
    Close();
    return false;
}

void CxOptionsEngineSession::Close()
{
    if (!m_session.IsLoggedOn())
        return;
    CxCVLError ignored;
    m_session.Logoff(ignored);
}

std::string CxOptionsEngineSession::ErrorText(const CxCVLError& err)
{
    const std::string text = err.GetFullText();
    // An empty error text becomes a general message.
    return text.empty() ? "The interview engine could not be reached." : text;
}

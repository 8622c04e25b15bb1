/*
 * Stores a paused interview in its own layout (version, state byte count, state bytes, patient,
 * current item) in place of the base file's layout, and takes a freshly loaded copy's contents
 * through TakeLoaded.
 */
#include "station/app/CxScreeningFileInProgress.h"

#include "platform/CArchive.h"

IMPLEMENT_SERIAL(CxScreeningFileInProgress, CxScreeningOutputFile, 1)

CxScreeningFileInProgress::CxScreeningFileInProgress(const CxScreeningFileInProgress& other)
    : CxScreeningOutputFile(other), m_state(other.m_state), m_nCurrentItem(other.m_nCurrentItem)
{
}

// The pointer aims into this object's buffer, is null when no state is held, and may be
// invalidated by the next SetScreeningState.
void CxScreeningFileInProgress::GetScreeningState(int32_t* pcbState, const uint8_t** ppState) const
{
    if (pcbState != nullptr)
        *pcbState = static_cast<int32_t>(m_state.size());
    if (ppState != nullptr)
        *ppState = m_state.empty() ? nullptr : m_state.data();
}

void CxScreeningFileInProgress::SetScreeningState(int32_t cbState, const uint8_t* pState)
{
    if (cbState <= 0 || pState == nullptr)
        m_state.clear();
    else
        m_state.assign(pState, pState + cbState);
}

void CxScreeningFileInProgress::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kInProgressVersion << static_cast<int32_t>(m_state.size());
        if (!m_state.empty())
            ar.Write(m_state.data(), m_state.size());
        CxPatient patient = GetPatient();
        patient.Serialize(ar);
        ar << m_nCurrentItem;
        return;
    }
    ar >> m_nFileVersion;
    // On a mismatch m_nFileVersion keeps the value read, so IsKnownVersion fails and ReadArchive
    // reports the file as damaged.
    if (m_nFileVersion != kInProgressVersion)
        return;
    int32_t count = 0;
    ar >> count;
    // Refused here because the cast below would turn a negative count into a huge size.
    if (count < 0)
        ar.ThrowArchive(CArchiveException::endOfFile);
    ar.EnsureAvailable(static_cast<uint64_t>(count));
    std::vector<uint8_t> state(static_cast<size_t>(count));
    if (count != 0)
        ar.Read(state.data(), state.size());
    m_state.swap(state);
    CxPatient patient;
    patient.Serialize(ar);
    SetPatient(patient);
    ar >> m_nCurrentItem;
}

void CxScreeningFileInProgress::TakeLoaded(CxScreeningOutputFile& loaded)
{
    // Holds because ReadArchive builds loaded from this object's own runtime class.
    auto& other = static_cast<CxScreeningFileInProgress&>(loaded);
    m_state.swap(other.m_state);
    m_nCurrentItem = other.m_nCurrentItem;
    m_nFileVersion = other.m_nFileVersion;
    SetPatient(other.GetPatient());
}

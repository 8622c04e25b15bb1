/*
 * Keeps the wizard's collected state and mirrors it into the screening list and, when there is a
 * session, into the engine. The setters store a value locally, pass it to m_list, and send it on
 * at once where the engine needs it. Finish is the last step: GatherFinishInput reads the
 * complaints and the begin and end favorite ids from m_list, CheckQuestionsAvailable replays them
 * on a throwaway session, and only then does AddToSession hand them to the real session.
 */
#include "station/interview/CxComplaintSheetData.h"

#include "platform/StringUtil.h"
#include "station/app/CxOptions.h"
#include "station/app/CxVexaSession.h"

namespace {

// The prefix and its length go together: SetChiefComplaint tests and strips exactly these 6
// characters.
constexpr char kDetailLevelPrefix[] = "!!!LOD";
constexpr size_t kDetailLevelPrefixLength = 6;

// Joins the names with CRLF and no trailing separator; an empty list gives an empty string.
std::string JoinSheetNames(const std::vector<CxFavorite>& favorites)
{
    std::string text;
    for (const CxFavorite& f : favorites) {
        if (!text.empty())
            text += "\r\n";
        text += f.m_strName;
    }
    return text;
}

}  // namespace

CxComplaintSheetData::CxComplaintSheetData(CxVexaSession* pSession, const CxOptions& options, bool bChiefComplaint)
    : m_pSession(pSession),
      m_options(options),
      m_bChiefComplaint(bChiefComplaint),
      m_navigator(options, *this),
      m_list(pSession, &options)
{
    // The list has to know the sheet kind before any complaint or favorite reaches it.
    m_list.SetChiefComplaintSheet(bChiefComplaint);
}

bool CxComplaintSheetData::GetCommandLinePatient(CxPatient& patient)
{
    // False when the frame supplied no hook.
    return commandLinePatient && commandLinePatient(patient);
}

void CxComplaintSheetData::ShowError(const std::string& text)
{
    if (showError)
        showError(text);
}

void CxComplaintSheetData::StorePatient(const CxPatient& patient)
{
    m_patient = patient;
    m_list.SetPatient(patient);
}

void CxComplaintSheetData::SendPatient(const CxPatient& patient)
{
    // Without a session the patient is only stored, through StorePatient.
    if (m_pSession == nullptr)
        return;
    CxCVLError err;
    if (!m_pSession->SetPatient(patient, err))
        err.ShowMessage([this](const std::string& text) { ShowError(text); });
}

void CxComplaintSheetData::SetPatient(const CxPatient& patient)
{
    StorePatient(patient);
    SendPatient(patient);
}

bool CxComplaintSheetData::PatientDiffers(const CxPatient& before, const CxPatient& after)
{
    // Only the birth date parts, the gender and the full name are compared. A change in patient ID
    // or SSN alone does not count as a difference.
    return before.GetBirthYear() != after.GetBirthYear() || before.GetBirthMonth() != after.GetBirthMonth() ||
           before.GetBirthDay() != after.GetBirthDay() || before.GetGender() != after.GetGender() ||
           before.GetFullName() != after.GetFullName();
}

void CxComplaintSheetData::SetProvider(const CxProviderEntry& provider)
{
    // The provider is stored even without a session, and a failure in the engine is ignored. The
    // current location travels with it.
    m_provider = provider;
    if (m_pSession == nullptr)
        return;
    CxCVLError ignored;
    m_pSession->SetProviderInfo(m_provider.m_strName, m_provider.m_strID, m_strLocation,
                                m_provider.m_strSpecialityAbbreviation, ignored);
}

void CxComplaintSheetData::SetLocation(const std::string& location)
{
    m_strLocation = location;
    // Re-sends the current provider so the engine gets the new location together with it.
    SetProvider(m_provider);
}

std::string CxComplaintSheetData::GetHL7ChiefComplaint()
{
    // Registration field PV2.12, or an empty string when the login did not carry it.
    auto it = m_hl7.find("PV2.12");
    return it != m_hl7.end() ? it->second : std::string();
}

void CxComplaintSheetData::SetHL7Accepted(bool bAccepted)
{
    m_bHL7Accepted = bAccepted;
    // Passing true for trusted lets a "!!!LOD" prefix in the registration reason apply
    // detail-level settings.
    if (bAccepted)
        SetChiefComplaint(GetHL7ChiefComplaint(), true);
}

bool CxComplaintSheetData::LookUpComplaints(const std::string& text, std::vector<CxComplaint>& complaints)
{
    CxCVLError err;
    // The engine's error is dropped; callers see only the bool.
    return m_list.LookUpComplaints(text, complaints, err);
}

void CxComplaintSheetData::SetTypedComplaints(const std::vector<CxComplaint>& complaints)
{
    m_typed = complaints;
    m_list.SetTypedComplaints(complaints);
}

void CxComplaintSheetData::SetPatientFavorites(const std::vector<CxFavorite>& favorites)
{
    m_patientFavorites = favorites;
    m_list.SetPatientFavorites(favorites);
}

void CxComplaintSheetData::SetNurseFavorites(const std::vector<CxFavorite>& favorites)
{
    m_nurseFavorites = favorites;
    m_list.SetNurseFavorites(favorites);
}

size_t CxComplaintSheetData::GetScreeningEntryCount()
{
    // Counts typed complaints and both favorite lists; interview templates are not counted.
    return m_typed.size() + m_patientFavorites.size() + m_nurseFavorites.size();
}

void CxComplaintSheetData::SetChiefComplaint(const std::string& text, bool bTrusted)
{
    m_strChiefComplaint = text;
    // The session property gets the full text, prefix included, before any stripping.
    if (m_pSession != nullptr)
        m_pSession->SetSessionProperty("Patient-ChiefComplaint", text);
    // The prefix applies only to trusted text longer than 6 characters and matches regardless of
    // case. For example, trusted "!!!lodABC" is stored as "ABC" and sent as the detail settings. A
    // bare "!!!LOD" or any untrusted text stays as it was typed.
    if (!bTrusted || text.size() <= kDetailLevelPrefixLength ||
        !vexa::EqualsNoCase(text.substr(0, kDetailLevelPrefixLength), kDetailLevelPrefix))
        return;
    m_strChiefComplaint = text.substr(kDetailLevelPrefixLength);
    if (m_pSession != nullptr) {
        CxCVLError ignored;
        m_pSession->SetQCategoryDetailLevelSettings(m_strChiefComplaint, ignored);
    }
}

// When templates are present their names replace the screening names and the chief-complaint line
// is left out. Auto-ask favorites appear only on the chief-complaint sheet, begin ones before end
// ones. The birth date is written as month/day/year, for example 3/07/1950.
std::string CxComplaintSheetData::BuildSummary()
{
    std::string chief = m_list.GetFirstScreeningName();
    std::string screenings = m_list.GetScreeningNamesText();
    if (!m_templates.empty()) {
        chief.clear();
        screenings.clear();
        for (const CxInterviewTemplate& t : m_templates) {
            if (!screenings.empty())
                screenings += "\r\n";
            screenings += t.m_strName;
        }
    }
    std::vector<CxFavorite> begin, end;
    if (m_bChiefComplaint) {
        std::vector<int32_t> ids;
        // Only the favorites are used here; the ids filled into the same vector are discarded.
        m_list.GetFavoriteQSetIds(ids, begin, true);
        m_list.GetFavoriteQSetIds(ids, end, false);
    }
    std::string text = "Patient name: " + m_patient.GetFullName();
    text += "\r\nGender: " + m_patient.GetGenderText();
    text += "\r\nDate of birth: " +
            vexa::Format("%d/%02d/%04d", m_patient.GetBirthMonth(), m_patient.GetBirthDay(), m_patient.GetBirthYear());
    text += "\r\n\r\n";
    if (!chief.empty())
        text += (m_bChiefComplaint ? "Chief complaint: " : "Additional complaint: ") + chief + "\r\n\r\n";
    text += "Screenings:\r\n" + screenings;
    if (!begin.empty() || !end.empty()) {
        std::vector<CxFavorite> all = begin;
        all.insert(all.end(), end.begin(), end.end());
        text += "\r\nAuto-ask screenings:\r\n" + JoinSheetNames(all);
    }
    return text;
}

// The begin (true) and end (false) favorite ids are collected only for the chief-complaint sheet.
// The favorites vector is cleared between the two calls and then dropped.
CxComplaintSheetData::FinishInput CxComplaintSheetData::GatherFinishInput()
{
    FinishInput in;
    in.complaints = m_list.GetComplaints();
    if (m_bChiefComplaint) {
        std::vector<CxFavorite> favorites;
        m_list.GetFavoriteQSetIds(in.beginIds, favorites, true);
        favorites.clear();
        m_list.GetFavoriteQSetIds(in.endIds, favorites, false);
    }
    return in;
}

void CxComplaintSheetData::AddToSession(CxVexaSession& session, const FinishInput& in, bool bShowErrors)
{
    // Each step gets its own error object, and a failed step never stops the next one. Messages
    // are shown only when bShowErrors is set.
    auto step = [&](auto&& call) {
        CxCVLError err;
        if (!call(err) && bShowErrors)
            err.ShowMessage([this](const std::string& text) { ShowError(text); });
    };
    // Order: begin favorites, then templates or complaints (templates take precedence, and the
    // complaints are then not sent), then end favorites.
    if (m_bChiefComplaint)
        step([&](CxCVLError& err) { return session.AddToDoQSets(in.beginIds, err); });
    if (!m_templates.empty())
        step([&](CxCVLError& err) { return session.AddInterviewTemplates(m_templates, err); });
    else
        step([&](CxCVLError& err) { return session.AddComplaint(in.complaints, err); });
    if (m_bChiefComplaint)
        step([&](CxCVLError& err) { return session.AddToDoQSets(in.endIds, err); });
}

// Replays the finish input on a separate session with the same language, detail-level categories
// and patient, and asks for a first page. Having no session, or a failed logon, counts as
// questions available, so Finish is not blocked. Only the engine's no-more-questions error counts
// as none; any other failure counts as available. The trial session is logged off on every path
// after a successful logon.
bool CxComplaintSheetData::CheckQuestionsAvailable()
{
    if (m_pSession == nullptr)
        return true;
    const FinishInput in = GatherFinishInput();
    CxVexaSession trial(m_pSession->Engine());
    CxCVLError err;
    trial.SetLanguage(m_options.GetLanguage(), err);
    if (!trial.Logon(err))
        return true;
    std::vector<CxQCategory> categories;
    m_options.GetQCategories(categories);
    // The input is added only when the detail levels and the patient were both set, so the trial
    // matches what the real session would filter on.
    if (trial.SetQCategoryDetailLevels(categories, err) && trial.SetPatient(m_pSession->GetPatient(), err))
        AddToSession(trial, in, false);
    std::vector<CxQuestion> questions;
    CxCVLError pageErr;
    const bool bNone =
        !trial.GetNextQuestions(questions, pageErr) && pageErr.GetEngineError() == VEXA_ERC_NO_MORE_QUESTIONS;
    CxCVLError logoff;
    trial.Logoff(logoff);
    return !bNone;
}

bool CxComplaintSheetData::Finish(std::string* pMessage)
{
    const FinishInput in = GatherFinishInput();
    // The first refusal: nothing typed, no template and no favorite ids at all.
    if (in.complaints.empty() && m_templates.empty() && in.beginIds.empty() && in.endIds.empty()) {
        if (pMessage != nullptr)
            *pMessage = kNothingEnteredText;
        return false;
    }
    if (!CheckQuestionsAvailable()) {
        if (pMessage != nullptr)
            *pMessage = kNoQuestionsWizardText;
        return false;
    }
    // Without a session, Finish succeeds but the start-screening flag stays unset.
    if (m_pSession != nullptr) {
        AddToSession(*m_pSession, in, true);
        m_bStartScreening = true;
    }
    return true;
}

/*
 * Builds the wizard's screening list from three stored sources: typed complaints, patient
 * favorites and nurse favorites. Each setter stores its source and rebuilds the combined complaint
 * list and the display names. The session turns typed text and favorites into complaints, and the
 * options supply always-ask favorites. RebuildScreeningList fills m_arrComplaints and
 * m_arrScreeningNames in the same source order and can move one entry to the front. The text
 * getters read only those two lists.
 */
#include "station/interview/CxScreeningList.h"

#include "station/app/CxOptions.h"
#include "station/app/CxVexaSession.h"

bool CxScreeningList::LookUpComplaints(const std::string& text, std::vector<CxComplaint>& complaints, CxCVLError& err)
{
    complaints.clear();
    // Without a session, nothing is looked up and the result is false with an empty list.
    if (m_pSession == nullptr)
        return false;
    std::vector<CxNLQItem> items;
    if (!m_pSession->NLQLookup(text, items, err))
        return false;
    // Only the last item's category lookup decides the result, and with no items it stays true. An
    // item whose lookup fails is left out, but an earlier failure does not make the result false.
    bool bLast = true;
    for (size_t i = 0; i < items.size(); ++i) {
        CxQSet qset(items[i].GetID());
        CxQCategory category;
        CxCVLError local;
        bLast = m_pSession->GetQSetQCategoryInfo(qset, category, local);
        if (!bLast)
            continue;
        CxComplaint complaint;
        // Only item 0's complaint carries the whole typed text, and later complaints get an empty
        // string. If item 0's lookup fails, no complaint carries the text.
        complaint.Set(qset, category, items[i].GetCorrectedPhrase(), i == 0 ? text : std::string());
        complaints.push_back(complaint);
    }
    return bLast;
}

void CxScreeningList::FavoritesToComplaints(const std::vector<CxFavorite>& favorites,
                                            std::vector<CxComplaint>& complaints)
{
    complaints.clear();
    if (m_pSession == nullptr)
        return;
    m_pSession->FavoritesToComplaints(favorites, complaints);
}

void CxScreeningList::GetFavoriteQSetIds(std::vector<int32_t>& ids, std::vector<CxFavorite>& favorites, bool bBeginning)
{
    ids.clear();
    // Without options, no favorites are added, but those already passed in are still converted to
    // question-set ids.
    if (m_pOptions != nullptr) {
        std::vector<CxFavorite> candidates;
        m_pOptions->GetFavorites(candidates, CxFavorite::listBoth, m_patient.GetDateOfBirth(), false, true);
        for (const CxFavorite& f : candidates)
            if (f.m_bAlwaysAsk && f.m_nWhenToAsk == (bBeginning ? 1 : 2))
                favorites.push_back(f);
    }
    std::vector<CxComplaint> complaints;
    FavoritesToComplaints(favorites, complaints);
    // One id is added for each converted complaint.
    for (const CxComplaint& c : complaints)
        ids.push_back(c.GetQSet().GetID());
}

void CxScreeningList::SetTypedComplaints(const std::vector<CxComplaint>& complaints)
{
    m_arrTypedComplaints = complaints;
    RebuildScreeningList(kindTypedComplaints, -1);
}

void CxScreeningList::SetPatientFavorites(const std::vector<CxFavorite>& favorites)
{
    m_arrPatientFavorites = favorites;
    RebuildScreeningList(kindPatientFavorites, -1);
}

void CxScreeningList::SetNurseFavorites(const std::vector<CxFavorite>& favorites)
{
    m_arrNurseFavorites = favorites;
    RebuildScreeningList(kindNurseFavorites, -1);
}

void CxScreeningList::RebuildScreeningList(int32_t kind, int32_t index)
{
    m_arrComplaints.clear();
    m_arrScreeningNames.clear();
    // The rebuild works on copies, so the stored sources keep their order and a move lasts only
    // until the next rebuild.
    std::vector<CxComplaint> typed = m_arrTypedComplaints;
    std::vector<CxFavorite> patient = m_arrPatientFavorites;
    std::vector<CxFavorite> nurse = m_arrNurseFavorites;

    // An index outside the named list moves nothing.
    CxComplaint movedComplaint;
    CxFavorite movedFavorite;
    bool bMoved = false;
    // For example, with kind kindPatientFavorites, index 1 and patient favorites [A, B, C], B is
    // taken out. The list is built from the typed complaints, then A and C, then the nurse
    // favorites, and finally B's complaint and name go in front. A kind that matches none of the
    // three moves nothing.
    if (index >= 0) {
        const auto i = static_cast<size_t>(index);
        if (kind == kindTypedComplaints && i < typed.size()) {
            movedComplaint = typed[i];
            typed.erase(typed.begin() + index);
            bMoved = true;
        } else if (kind == kindPatientFavorites && i < patient.size()) {
            movedFavorite = patient[i];
            patient.erase(patient.begin() + index);
            bMoved = true;
        } else if (kind == kindNurseFavorites && i < nurse.size()) {
            movedFavorite = nurse[i];
            nurse.erase(nurse.begin() + index);
            bMoved = true;
        }
    }

    m_arrComplaints = typed;
    std::vector<CxComplaint> fromFavorites;
    FavoritesToComplaints(patient, fromFavorites);
    m_arrComplaints.insert(m_arrComplaints.end(), fromFavorites.begin(), fromFavorites.end());
    // FavoritesToComplaints clears its output first, so reusing fromFavorites does not carry
    // patient entries into the nurse block.
    FavoritesToComplaints(nurse, fromFavorites);
    m_arrComplaints.insert(m_arrComplaints.end(), fromFavorites.begin(), fromFavorites.end());

    // Names come from the sources themselves, not from the converted complaints.
    for (const CxComplaint& c : typed)
        m_arrScreeningNames.push_back(c.GetName());
    for (const CxFavorite& f : patient)
        m_arrScreeningNames.push_back(f.m_strName);
    for (const CxFavorite& f : nurse)
        m_arrScreeningNames.push_back(f.m_strName);

    if (!bMoved)
        return;
    if (kind == kindTypedComplaints) {
        m_arrComplaints.insert(m_arrComplaints.begin(), movedComplaint);
        m_arrScreeningNames.insert(m_arrScreeningNames.begin(), movedComplaint.GetName());
    } else {
        // The moved favorite is converted on its own. Every complaint it yields goes in front, but
        // only its one name is added.
        FavoritesToComplaints({movedFavorite}, fromFavorites);
        m_arrComplaints.insert(m_arrComplaints.begin(), fromFavorites.begin(), fromFavorites.end());
        m_arrScreeningNames.insert(m_arrScreeningNames.begin(), movedFavorite.m_strName);
    }
}

std::string CxScreeningList::GetFirstScreeningName() const
{
    // An empty string is returned when nothing is listed.
    return m_arrScreeningNames.empty() ? std::string() : m_arrScreeningNames.front();
}

std::string CxScreeningList::GetScreeningNamesText() const
{
    std::string text;
    for (size_t i = 0; i < m_arrScreeningNames.size(); ++i) {
        // Names are separated by CR LF, with none after the last.
        if (i > 0)
            text += "\r\n";
        text += m_arrScreeningNames[i];
    }
    return text;
}

std::string CxScreeningList::GetOtherComplaintsText() const
{
    std::string text;
    // Starts at index 1, so the first complaint is left out and the rest are joined with CR LF.
    for (size_t i = 1; i < m_arrComplaints.size(); ++i) {
        if (text.empty())
            text = m_arrComplaints[i].GetText();
        else
            text += "\r\n" + m_arrComplaints[i].GetText();
    }
    // When there are no other complaints and the chief-complaint sheet is on (its default), "none"
    // is returned instead of an empty string.
    if (text.empty() && m_bChiefComplaintSheet)
        text = "none";
    return text;
}

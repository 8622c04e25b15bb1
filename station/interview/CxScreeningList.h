#pragma once
// The screening list of the wizard: what the patient typed, the ready
// complaint of the options and the favorites ticked by patient and nurse,
// turned into one ordered list of complaints with their display names.
#include <cstdint>
#include <string>
#include <vector>

#include "station/app/CxFavorite.h"
#include "station/app/CxCVLError.h"
#include "station/app/CxPatient.h"
#include "station/app/CxComplaint.h"

class CxOptions;
class CxVexaSession;

class CxScreeningList {
public:
    enum ListKind : int32_t {
        kindPatientFavorites = 0x10000000,
        kindNurseFavorites = 0x20000000,
        kindTypedComplaints = 0x30000000
    };

    CxScreeningList(CxVexaSession* pSession, const CxOptions* pOptions) : m_pSession(pSession), m_pOptions(pOptions) {}

    void SetPatient(const CxPatient& patient) { m_patient = patient; }
    void SetChiefComplaintSheet(bool b) { m_bChiefComplaintSheet = b; }

    // Complaints for a typed text: the whole text goes with the first one.
    // The result is that of the category lookup of the last item.
    bool LookUpComplaints(const std::string& text, std::vector<CxComplaint>& complaints, CxCVLError& err);
    void FavoritesToComplaints(const std::vector<CxFavorite>& favorites, std::vector<CxComplaint>& complaints);
    // The always-ask favorites of one end of the screening (appended to
    // favorites) and the question sets of all of favorites' complaints.
    void GetFavoriteQSetIds(std::vector<int32_t>& ids, std::vector<CxFavorite>& favorites, bool bBeginning);

    void SetTypedComplaints(const std::vector<CxComplaint>& complaints);
    void SetPatientFavorites(const std::vector<CxFavorite>& favorites);
    void SetNurseFavorites(const std::vector<CxFavorite>& favorites);
    // Puts one entry first; the next rebuild gives the plain order again.
    void MoveToTop(int32_t kind, int32_t index) { RebuildScreeningList(kind, index); }
    void RebuildScreeningList(int32_t kind, int32_t index);

    const std::vector<CxComplaint>& GetComplaints() const { return m_arrComplaints; }
    const std::vector<std::string>& GetScreeningNames() const { return m_arrScreeningNames; }
    std::string GetFirstScreeningName() const;
    std::string GetScreeningNamesText() const;
    std::string GetOtherComplaintsText() const;

private:
    CxVexaSession* m_pSession;
    const CxOptions* m_pOptions;
    CxPatient m_patient;
    bool m_bChiefComplaintSheet = true;
    std::vector<CxComplaint> m_arrTypedComplaints;
    std::vector<CxFavorite> m_arrPatientFavorites;
    std::vector<CxFavorite> m_arrNurseFavorites;
    std::vector<CxComplaint> m_arrComplaints;
    std::vector<std::string> m_arrScreeningNames;
};

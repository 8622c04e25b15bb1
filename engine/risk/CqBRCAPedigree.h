#pragma once
// The patient's family history of breast and ovarian cancer, one entry per
// relation, built from the coded answers of the hereditary-cancer
// questions and read by the referral criteria. Nothing in it is stored.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/CqGender.h"

class CqPEDCodePropertyPtrArray;

class CqBRCARelative {
public:
    // Stands for "any age" in every limit.
    static constexpr int32_t kAnyAge = 999;

    CqBRCARelative() { Clear(); }
    void Clear();

    // Stores the relation and sets degree, side and gender from it.
    void SetRelation(const std::string& relation);
    const std::string& GetRelation() const { return m_strRelation; }
    bool IsPatient() const { return m_strRelation == "patient"; }
    // A relation that names one person, not a group of relatives.
    bool IsSingleIndividual() const;
    // Both cancers in one person: the two flags for a single woman of the
    // older generations, else only the explicit answer.
    bool HasBreastAndOvarianCancer() const;
    // An unanswered age (0) passes every limit.
    bool BreastCancerByAge(int32_t nLimit) const { return nLimit == kAnyAge || m_nBreastAge <= nLimit; }
    bool OvarianCancerByAge(int32_t nLimit) const { return nLimit == kAnyAge || m_nOvarianAge <= nLimit; }
    bool IsMale() const { return m_gender.GetGender() == CqGender::genderMale; }
    bool IsFemale() const { return m_gender.GetGender() == CqGender::genderFemale; }

    bool IsFirstDegree() const { return m_bFirstDegree; }
    void SetFirstDegree(bool b) { m_bFirstDegree = b; }
    bool IsSecondDegree() const { return m_bSecondDegree; }
    void SetSecondDegree(bool b) { m_bSecondDegree = b; }
    bool IsMaternal() const { return m_bMaternal; }
    void SetMaternal(bool b) { m_bMaternal = b; }
    bool IsPaternal() const { return m_bPaternal; }
    void SetPaternal(bool b) { m_bPaternal = b; }
    bool HasBreastCancer() const { return m_bBreast; }
    void SetBreastCancer(bool b) { m_bBreast = b; }
    bool HasOvarianCancer() const { return m_bOvarian; }
    void SetOvarianCancer(bool b) { m_bOvarian = b; }
    bool HasExplicitBreastAndOvarianCancer() const { return m_bBreastAndOvarian; }
    void SetBreastAndOvarianCancer(bool b) { m_bBreastAndOvarian = b; }
    bool HasSarcoma() const { return m_bSarcoma; }
    void SetSarcoma(bool b) { m_bSarcoma = b; }
    bool IsBilateral() const { return m_bBilateral; }
    void SetBilateral(bool b) { m_bBilateral = b; }
    bool IsAshkenaziJewish() const { return m_bAshkenazi; }
    void SetAshkenaziJewish(bool b) { m_bAshkenazi = b; }
    int32_t GetBreastCancerAge() const { return m_nBreastAge; }
    void SetBreastCancerAge(int32_t n) { m_nBreastAge = n; }
    int32_t GetOvarianCancerAge() const { return m_nOvarianAge; }
    void SetOvarianCancerAge(int32_t n) { m_nOvarianAge = n; }
    int32_t GetBreastCancerCount() const { return m_nBreastCount; }
    void SetBreastCancerCount(int32_t n) { m_nBreastCount = n; }
    int32_t GetOvarianCancerCount() const { return m_nOvarianCount; }
    void SetOvarianCancerCount(int32_t n) { m_nOvarianCount = n; }
    CqGender GetGender() const { return m_gender; }
    void SetGender(const CqGender& g) { m_gender = g; }

private:
    std::string m_strRelation;
    bool m_bAshkenazi = false;
    bool m_bFirstDegree = false;
    bool m_bSecondDegree = false;
    bool m_bMaternal = false;
    bool m_bPaternal = false;
    CqGender m_gender;
    bool m_bBreast = false;
    bool m_bOvarian = false;
    bool m_bBreastAndOvarian = false;
    bool m_bSarcoma = false;
    bool m_bBilateral = false;
    int32_t m_nBreastAge = 0;
    int32_t m_nOvarianAge = 0;
    int32_t m_nBreastCount = 0;
    int32_t m_nOvarianCount = 0;
};

class CqBRCAPedigree {
public:
    enum class Kind { Bilateral, Breast, FemaleBreast, Affected, Ovarian };
    // The totals of one side (the patient counts on both sides).
    struct SideTotals {
        int32_t nAffected = 0;
        int32_t nBreast = 0;
        int32_t nOvarian = 0;
        int32_t nBilateral = 0;
    };

    CqBRCAPedigree() = default;
    CqBRCAPedigree(const CqBRCAPedigree& other) { Copy(other); }
    CqBRCAPedigree& operator=(const CqBRCAPedigree& other);
    void Clear();
    void Copy(const CqBRCAPedigree& other);

    // Adds the coded answers of one positive result item, in answer order.
    // The patient's gender goes to the patient's entry when it is made.
    void AddResultItem(const CqPEDCodePropertyPtrArray& properties, const CqGender& patientGender);

    bool HasKnownMutation() const { return m_bKnownMutation; }
    bool IsAshkenaziJewish() const { return m_bAshkenazi; }
    int32_t GetRelativeCount() const { return static_cast<int32_t>(m_arrRelatives.size()); }
    const CqBRCARelative* GetRelative(int32_t n) const { return m_arrRelatives.at(static_cast<size_t>(n)).get(); }
    const CqBRCARelative* FindRelative(const std::string& relation) const;
    // The patient entry's gender; without one a gender that is neither male
    // nor female.
    CqGender GetPatientGender() const;
    bool PatientIsMale() const { return GetPatientGender().GetGender() == CqGender::genderMale; }
    bool PatientHasBreastCancer(int32_t a) const;
    bool PatientHasOvarianCancer(int32_t a) const;
    bool PatientHasBilateral(int32_t a) const;

    int32_t CountBreastCancer(int32_t a) const;
    int32_t CountBilateralBreastCancer(int32_t a) const;
    int32_t CountMaleBreastCancer(int32_t a) const;
    int32_t CountFirstDegreeMaleBreastCancer(int32_t a) const;
    int32_t CountPaternalSarcoma() const;
    int32_t CountMaternalSarcoma() const;
    bool HasBreastAndOvarianCancer() const;
    bool FirstDegreeHasBreastAndOvarianCancer() const;

    // The side counters: entries of that degree on that side (a sister or
    // daughter is on both sides); the patient is never among them.
    int32_t CountSide(bool bFirstDegree, bool bMaternal, Kind kind, int32_t a) const;
    int32_t CountFirstDegreeMaternalBilateral(int32_t a) const { return CountSide(true, true, Kind::Bilateral, a); }
    int32_t CountFirstDegreeMaternalBreast(int32_t a) const { return CountSide(true, true, Kind::Breast, a); }
    int32_t CountFirstDegreeMaternalFemaleBreast(int32_t a) const
    {
        return CountSide(true, true, Kind::FemaleBreast, a);
    }
    int32_t CountFirstDegreeMaternalAffected(int32_t a) const { return CountSide(true, true, Kind::Affected, a); }
    int32_t CountFirstDegreeMaternalOvarian(int32_t a) const { return CountSide(true, true, Kind::Ovarian, a); }
    int32_t CountFirstDegreePaternalBilateral(int32_t a) const { return CountSide(true, false, Kind::Bilateral, a); }
    int32_t CountFirstDegreePaternalBreast(int32_t a) const { return CountSide(true, false, Kind::Breast, a); }
    int32_t CountFirstDegreePaternalFemaleBreast(int32_t a) const
    {
        return CountSide(true, false, Kind::FemaleBreast, a);
    }
    int32_t CountFirstDegreePaternalAffected(int32_t a) const { return CountSide(true, false, Kind::Affected, a); }
    int32_t CountFirstDegreePaternalOvarian(int32_t a) const { return CountSide(true, false, Kind::Ovarian, a); }
    int32_t CountSecondDegreeMaternalBilateral(int32_t a) const { return CountSide(false, true, Kind::Bilateral, a); }
    int32_t CountSecondDegreeMaternalBreast(int32_t a) const { return CountSide(false, true, Kind::Breast, a); }
    int32_t CountSecondDegreeMaternalFemaleBreast(int32_t a) const
    {
        return CountSide(false, true, Kind::FemaleBreast, a);
    }
    int32_t CountSecondDegreeMaternalAffected(int32_t a) const { return CountSide(false, true, Kind::Affected, a); }
    int32_t CountSecondDegreeMaternalOvarian(int32_t a) const { return CountSide(false, true, Kind::Ovarian, a); }
    int32_t CountSecondDegreePaternalBilateral(int32_t a) const { return CountSide(false, false, Kind::Bilateral, a); }
    int32_t CountSecondDegreePaternalBreast(int32_t a) const { return CountSide(false, false, Kind::Breast, a); }
    int32_t CountSecondDegreePaternalFemaleBreast(int32_t a) const
    {
        return CountSide(false, false, Kind::FemaleBreast, a);
    }
    int32_t CountSecondDegreePaternalAffected(int32_t a) const { return CountSide(false, false, Kind::Affected, a); }
    int32_t CountSecondDegreePaternalOvarian(int32_t a) const { return CountSide(false, false, Kind::Ovarian, a); }

    // Average breast-cancer age (integer division) with the number of
    // first-degree (patient included) and second-degree entries.
    void GetMaternalBreastCancerAverage(int32_t& nAverage, int32_t& nFirst, int32_t& nSecond) const
    {
        GetBreastCancerAverage(true, nAverage, nFirst, nSecond);
    }
    void GetPaternalBreastCancerAverage(int32_t& nAverage, int32_t& nFirst, int32_t& nSecond) const
    {
        GetBreastCancerAverage(false, nAverage, nFirst, nSecond);
    }
    // Per entry of the side (and the patient) the four values, then the
    // totals as the last element of each list.
    void GetMaternalSideCounts(int32_t a, std::vector<int32_t>& affected, std::vector<int32_t>& breast,
                               std::vector<int32_t>& ovarian, std::vector<int32_t>& bilateral) const
    {
        GetSideCounts(true, a, affected, breast, ovarian, bilateral);
    }
    void GetPaternalSideCounts(int32_t a, std::vector<int32_t>& affected, std::vector<int32_t>& breast,
                               std::vector<int32_t>& ovarian, std::vector<int32_t>& bilateral) const
    {
        GetSideCounts(false, a, affected, breast, ovarian, bilateral);
    }
    SideTotals GetSideTotals(bool bMaternal, int32_t a) const;
    void GetBreastCancerAverage(bool bMaternal, int32_t& nAverage, int32_t& nFirst, int32_t& nSecond) const;
    void GetSideCounts(bool bMaternal, int32_t a, std::vector<int32_t>& affected, std::vector<int32_t>& breast,
                       std::vector<int32_t>& ovarian, std::vector<int32_t>& bilateral) const;

private:
    CqBRCARelative* FindOrAddRelative(const CqPEDCodePropertyPtrArray& properties, const CqGender& patientGender);

    std::vector<std::unique_ptr<CqBRCARelative>> m_arrRelatives;
    bool m_bKnownMutation = false;
    bool m_bAshkenazi = false;
};

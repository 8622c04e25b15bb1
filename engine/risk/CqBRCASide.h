#pragma once
// One side of the family as the criteria read it, so that each criterion
// reads like its table row: B1(a), O2(a), sA(a), avg() ... for the maternal
// or the paternal side; the patient terms are the same on both sides.
#include <cstdint>
#include <functional>

#include "risk/CqBRCAPedigree.h"

class CqBRCASide {
public:
    static constexpr int32_t any = CqBRCARelative::kAnyAge;

    CqBRCASide(const CqBRCAPedigree& pedigree, bool bMaternal) : m_ped(pedigree), m_bMaternal(bMaternal) {}
    bool IsMaternal() const { return m_bMaternal; }

    int32_t B1(int32_t a = any) const { return Count(true, CqBRCAPedigree::Kind::Breast, a); }
    int32_t B2(int32_t a = any) const { return Count(false, CqBRCAPedigree::Kind::Breast, a); }
    int32_t O1(int32_t a = any) const { return Count(true, CqBRCAPedigree::Kind::Ovarian, a); }
    int32_t O2(int32_t a = any) const { return Count(false, CqBRCAPedigree::Kind::Ovarian, a); }
    int32_t A1(int32_t a = any) const { return Count(true, CqBRCAPedigree::Kind::Affected, a); }
    int32_t A2(int32_t a = any) const { return Count(false, CqBRCAPedigree::Kind::Affected, a); }
    int32_t F1(int32_t a = any) const { return Count(true, CqBRCAPedigree::Kind::FemaleBreast, a); }
    int32_t F2(int32_t a = any) const { return Count(false, CqBRCAPedigree::Kind::FemaleBreast, a); }
    int32_t L1(int32_t a = any) const { return Count(true, CqBRCAPedigree::Kind::Bilateral, a); }

    // Side totals, the patient included.
    int32_t sA(int32_t a = any) const { return m_ped.GetSideTotals(m_bMaternal, a).nAffected; }
    int32_t sB(int32_t a = any) const { return m_ped.GetSideTotals(m_bMaternal, a).nBreast; }
    int32_t sO(int32_t a = any) const { return m_ped.GetSideTotals(m_bMaternal, a).nOvarian; }
    int32_t sL(int32_t a = any) const { return m_ped.GetSideTotals(m_bMaternal, a).nBilateral; }

    // Breast-cancer average age and the first- and second-degree counts.
    int32_t avg() const { return Average(0); }
    int32_t d1() const { return Average(1); }
    int32_t d2() const { return Average(2); }

    // Patient terms, 1 or 0.
    int32_t pB(int32_t a = any) const { return m_ped.PatientHasBreastCancer(a) ? 1 : 0; }
    int32_t pO(int32_t a = any) const { return m_ped.PatientHasOvarianCancer(a) ? 1 : 0; }
    int32_t pL(int32_t a = any) const { return m_ped.PatientHasBilateral(a) ? 1 : 0; }

    static bool EitherSide(const CqBRCAPedigree& pedigree, const std::function<bool(const CqBRCASide&)>& test)
    {
        return test(CqBRCASide(pedigree, true)) || test(CqBRCASide(pedigree, false));
    }

private:
    int32_t Count(bool bFirst, CqBRCAPedigree::Kind kind, int32_t a) const
    {
        return m_ped.CountSide(bFirst, m_bMaternal, kind, a);
    }
    int32_t Average(int n) const
    {
        int32_t v[3] = {0, 0, 0};
        m_ped.GetBreastCancerAverage(m_bMaternal, v[0], v[1], v[2]);
        return v[n];
    }

    const CqBRCAPedigree& m_ped;
    bool m_bMaternal;
};

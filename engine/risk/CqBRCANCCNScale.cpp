// The NCCN criteria set: judged for the patient, and when the patient's own
// history is not enough, for each close relative in turn.
#include "risk/CqBRCAScale.h"
#include "risk/CqBRCASide.h"

namespace {

// The age bound passed to the pedigree's whole-family counters.
constexpr int32_t nccnAny = CqBRCARelative::kAnyAge;

// One flag per criterion. A group holds only when its lead flag and at least one of its lettered
// flags hold: for example, c2 with c2g gives Group2, while c2 alone does not.
struct NCCNVerdicts {
    bool c2 = false, c2a = false, c2b = false, c2c = false, c2d = false, c2e = false, c2f = false, c2g = false;
    bool c3 = false, c3a = false, c3b = false, c3c = false, c3d = false, c3e = false;
    bool c4 = false, c4a = false, c4b = false, c4c = false;

    bool Group2() const { return c2 && (c2a || c2b || c2c || c2d || c2e || c2f || c2g); }
    bool Group3() const { return c3 && (c3a || c3b || c3c || c3d || c3e); }
    bool Group4() const { return c4 && (c4a || c4b || c4c); }
};

// The person under judgement and the counts around them.
class NCCNJudge {
public:
    NCCNJudge(const CqBRCAPedigree& ped, const CqBRCARelative* pX) : m_ped(ped), m_pX(pX) {}

    NCCNVerdicts Judge() const
    {
        NCCNVerdicts v;
        // With no relative to judge, every verdict stays false.
        if (m_pX == nullptr)
            return v;
        const CqBRCARelative& x = *m_pX;
        // m is built with true and always paired with bMaternal true in Minus; p is built with
        // false and paired with false.
        const CqBRCASide m(m_ped, true);
        const CqBRCASide p(m_ped, false);
        const bool bAshk = m_ped.IsAshkenaziJewish();
        const int32_t nMale = m_ped.CountMaleBreastCancer(nccnAny);

        v.c2 = x.HasBreastCancer();
        if (v.c2) {
            v.c2a = x.BreastCancerByAge(40);
            const bool bEarly = x.BreastCancerByAge(50);
            // c2b is looked at only for a cancer by 50 or a bilateral one; otherwise it stays
            // false.
            if (bEarly || x.IsBilateral()) {
                // X's own early breast cancer is not a relative's.
                const bool bNear =
                    Minus(m.B1(50), bEarly, true, true) >= 1 || Minus(m.B2(50), bEarly, false, true) >= 1 ||
                    Minus(p.B1(50), bEarly, true, false) >= 1 || Minus(p.B2(50), bEarly, false, false) >= 1;
                const bool bO = x.HasOvarianCancer();
                bool bOv = false;
                if (x.IsPatient())
                    bOv = m.O1() >= 1 || m.O2() >= 1 || p.O1() >= 1 || p.O2() >= 1;
                else if (x.IsMaternal())
                    bOv = Minus(m.O1(), bO, true, true) >= 1 || Minus(m.O2(), bO, false, true) >= 1;
                else if (x.IsPaternal())
                    bOv = Minus(p.O1(), bO, true, false) >= 1 || Minus(p.O2(), bO, false, false) >= 1;
                v.c2b = bNear || bOv;
            }
            // c2c removes nothing for X and checks both sides for any X: two or more on either
            // side suffice.
            v.c2c = m.O1(50) + m.O2(50) >= 2 || p.O1(50) + p.O2(50) >= 2;
            // bXCounts is always true here, so a relative X is taken off its own degree and side's
            // count before the bound of 2 is checked by SideRule.
            v.c2d = SideRule(Minus(m.B1(), true, true, true) + Minus(m.B2(), true, false, true),
                             Minus(p.B1(), true, true, false) + Minus(p.B2(), true, false, false), 2);
            v.c2e = nMale >= 1 && m_ped.CountBreastCancer(nccnAny) >= 2;
            // For the patient, ovarian cancer alone meets c2f. A relative also needs a breast or
            // ovarian count other than one, or both cancers together.
            v.c2f = x.HasOvarianCancer() && (x.IsPatient() || x.GetBreastCancerCount() != 1 ||
                                             x.GetOvarianCancerCount() != 1 || x.HasBreastAndOvarianCancer());
            v.c2g = bAshk;
        }

        v.c3 = x.HasOvarianCancer();
        if (v.c3) {
            v.c3a = SideRule(Minus(m.O1(), true, true, true) + Minus(m.O2(), true, false, true),
                             Minus(p.O1(), true, true, false) + Minus(p.O2(), true, false, false), 1);
            const bool bEarlyWoman = x.HasBreastCancer() && x.BreastCancerByAge(50) && x.IsFemale();
            const int32_t nm = Minus(m.F1(50), bEarlyWoman, true, true) + Minus(m.F2(50), bEarlyWoman, false, true);
            const int32_t np = Minus(p.F1(50), bEarlyWoman, true, false) + Minus(p.F2(50), bEarlyWoman, false, false);
            // The patient checks both sides and any bilateral breast cancer in the pedigree. A
            // maternal relative checks nm and m.L1() only, and a paternal one np and p.L1().
            // Anyone else leaves c3b false.
            if (x.IsPatient())
                v.c3b = nm >= 1 || np >= 1 || m_ped.CountBilateralBreastCancer(nccnAny) >= 1;
            else if (x.IsMaternal())
                v.c3b = nm >= 1 || m.L1() >= 1;
            else if (x.IsPaternal())
                v.c3b = np >= 1 || p.L1() >= 1;
            const bool bB = x.HasBreastCancer();
            v.c3c = SideRule(Minus(m.B1(), bB, true, true) + Minus(m.B2(), bB, false, true),
                             Minus(p.B1(), bB, true, false) + Minus(p.B2(), bB, false, false), 2);
            v.c3d = nMale >= 1;
            v.c3e = bAshk;
        }

        // Male breast cancer of the person judged, by their own gender.
        v.c4 = x.HasBreastCancer() && x.IsMale();
        if (v.c4) {
            v.c4a = nMale >= 1;
            v.c4b = m.O1() + m.O2() >= 1 || p.O1() + p.O2() >= 1 || m.B1() + m.B2() >= 1 || p.B1() + p.B2() >= 1;
            v.c4c = bAshk;
        }
        return v;
    }

private:
    // A counter of X's own degree and side, less X itself when X meets the
    // counter's condition.
    int32_t Minus(int32_t nCount, bool bXCounts, bool bFirstDegree, bool bMaternal) const
    {
        const CqBRCARelative& x = *m_pX;
        if (!bXCounts || x.IsPatient())
            return nCount;
        const bool bDegree = bFirstDegree ? x.IsFirstDegree() : x.IsSecondDegree();
        const bool bSide = bMaternal ? x.IsMaternal() : x.IsPaternal();
        // Example: X is a maternal first-degree relative who counts, and m.B1() is 3 with
        // bFirstDegree and bMaternal true, giving 2. The same X against a paternal or
        // second-degree count gives the count unchanged.
        return bDegree && bSide ? nCount - 1 : nCount;
    }

    bool SideRule(int32_t nMaternal, int32_t nPaternal, int32_t nBound) const
    {
        const CqBRCARelative& x = *m_pX;
        // The patient may meet the bound on either side; a relative only on its own side. For
        // example, a maternal X with nMaternal 1, nPaternal 5 and bound 2 gives false.
        if (x.IsPatient())
            return nMaternal >= nBound || nPaternal >= nBound;
        if (x.IsMaternal())
            return nMaternal >= nBound;
        if (x.IsPaternal())
            return nPaternal >= nBound;
        return false;
    }

    const CqBRCAPedigree& m_ped;
    const CqBRCARelative* m_pX;
};

void WriteNCCNGroup2(CqBRCAScale::ResultMap& map, const NCCNVerdicts& v)
{
    CqBRCAScale::SetResult(map, "NCCN.2", v.c2);
    CqBRCAScale::SetResult(map, "NCCN.2a", v.c2a);
    CqBRCAScale::SetResult(map, "NCCN.2b", v.c2b);
    CqBRCAScale::SetResult(map, "NCCN.2c", v.c2c);
    CqBRCAScale::SetResult(map, "NCCN.2d", v.c2d);
    CqBRCAScale::SetResult(map, "NCCN.2e", v.c2e);
    CqBRCAScale::SetResult(map, "NCCN.2f", v.c2f);
    CqBRCAScale::SetResult(map, "NCCN.2g", v.c2g);
}

void WriteNCCNGroup3(CqBRCAScale::ResultMap& map, const NCCNVerdicts& v)
{
    CqBRCAScale::SetResult(map, "NCCN.3", v.c3);
    CqBRCAScale::SetResult(map, "NCCN.3a", v.c3a);
    CqBRCAScale::SetResult(map, "NCCN.3b", v.c3b);
    CqBRCAScale::SetResult(map, "NCCN.3c", v.c3c);
    CqBRCAScale::SetResult(map, "NCCN.3d", v.c3d);
    CqBRCAScale::SetResult(map, "NCCN.3e", v.c3e);
}

void WriteNCCNGroup4(CqBRCAScale::ResultMap& map, const NCCNVerdicts& v)
{
    CqBRCAScale::SetResult(map, "NCCN.4", v.c4);
    CqBRCAScale::SetResult(map, "NCCN.4a", v.c4a);
    CqBRCAScale::SetResult(map, "NCCN.4b", v.c4b);
    CqBRCAScale::SetResult(map, "NCCN.4c", v.c4c);
}

}  // namespace

bool CqBRCANCCNScale::Evaluate(ResultMap& map) const
{
    // The map is cleared first because a relative writes only one group's keys, and nothing from a
    // previous evaluation may linger.
    map.clear();
    const CqBRCAPedigree& ped = Pedigree();
    const bool bMutation = ped.HasKnownMutation();
    SetResult(map, "NCCN.1", bMutation);
    const NCCNVerdicts patient = NCCNJudge(ped, ped.FindRelative("patient")).Judge();
    WriteNCCNGroup2(map, patient);
    WriteNCCNGroup3(map, patient);
    WriteNCCNGroup4(map, patient);
    // A known mutation, or any group the patient meets, ends the judgement with a positive summary
    // before any relative is looked at; NCCN.5 is not set then.
    if (bMutation || patient.Group2() || patient.Group3() || patient.Group4())
        return WriteSummary(map, true);

    // Relatives are tried in this order. The first that meets any group is written and ends the
    // search, and relatives missing from the pedigree are skipped.
    static const char* const relations[] = {
        "mother",
        "sister",
        "maternal half-sister",
        "paternal half-sister",
        "daughter",
        "maternal grandmother",
        "paternal grandmother",
        "maternal aunt",
        "paternal aunt",
        "maternal niece",
        "paternal niece",
        "maternal male",
        "paternal male",
        "father",
    };
    bool bFamily = false;
    for (const char* relation : relations) {
        const CqBRCARelative* pX = ped.FindRelative(relation);
        if (pX == nullptr)
            continue;
        const NCCNVerdicts v = NCCNJudge(ped, pX).Judge();
        // Only the first group the relative meets is written, replacing the patient's results
        // under those keys. For example, a sister meeting groups 2 and 3 writes only the NCCN.2
        // keys.
        if (v.Group2())
            WriteNCCNGroup2(map, v);
        else if (v.Group3())
            WriteNCCNGroup3(map, v);
        else if (v.Group4())
            WriteNCCNGroup4(map, v);
        else
            continue;
        bFamily = true;
        break;
    }
    // NCCN.5 records whether any relative met a group, and the summary follows the same answer.
    SetResult(map, "NCCN.5", bFamily);
    return WriteSummary(map, bFamily);
}

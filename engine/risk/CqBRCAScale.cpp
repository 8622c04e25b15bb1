/*
 * Evaluates the BRCA referral criteria sets against one pedigree. Each set evaluated here empties
 * its result map and builds a maternal and a paternal CqBRCASide view of the pedigree. It writes
 * every criterion through a BRCAWriter, which records "YES" or "no" under a key prefix and hands
 * the boolean back so criteria can be combined. The verdict is written as the prefix's ".Summary"
 * key and returned. EvaluateAllBRCAScales points six sets at the same pedigree, evaluates each
 * into its own map and merges their keys into one result.
 */
#include "risk/CqBRCAScale.h"

#include "risk/CqBRCASide.h"

namespace {

// Passed wherever a pedigree count should include every age, the same value CqBRCASide uses as its
// default.
constexpr int32_t any = CqBRCARelative::kAnyAge;

// Writes criteria under one prefix and remembers nothing else.
class BRCAWriter {
public:
    // Holds a reference to the caller's map, so a writer must not outlive the map; each Evaluate
    // keeps its writer local.
    BRCAWriter(CqBRCAScale::ResultMap& map, std::string prefix) : m_map(map), m_prefix(std::move(prefix)) {}
    // Returns the value it wrote, so one expression can both record a criterion and fold it into a
    // gate or an "any" flag.
    bool Set(const char* suffix, bool b)
    {
        CqBRCAScale::SetResult(m_map, m_prefix + suffix, b);
        return b;
    }

private:
    CqBRCAScale::ResultMap& m_map;
    std::string m_prefix;
};

// A function-local static builds one empty pedigree on first use, so Pedigree() can always return
// a reference.
const CqBRCAPedigree& EmptyBRCAPedigree()
{
    static const CqBRCAPedigree empty;
    return empty;
}

}  // namespace

const CqBRCAPedigree& CqBRCAScale::Pedigree() const
{
    // The pointed-to pedigree is not owned and must outlive each Evaluate call that reads it.
    return m_pPedigree != nullptr ? *m_pPedigree : EmptyBRCAPedigree();
}

bool CqBRCAScale::WriteSummary(ResultMap& map, bool bPositive) const
{
    // Keyed on m_strPrefix; a set built with the default empty prefix writes a bare ".Summary".
    map[m_strPrefix + ".Summary"] = bPositive ? "POS" : "NEG";
    return bPositive;
}

bool CqBRCAScale::Evaluate(ResultMap& map) const
{
    // The base set has no criteria, so it leaves the map empty and reports negative.
    map.clear();
    return false;
}

bool CqBRCANBCCScale::Evaluate(ResultMap& map) const
{
    map.clear();
    const CqBRCAPedigree& ped = Pedigree();
    const CqBRCASide m(ped, true);
    const CqBRCASide p(ped, false);
    BRCAWriter w(map, m_strPrefix);
    // q is 1 when the patient has breast or ovarian cancer, and it is added to each side's
    // affected count because the patient belongs to both sides. Example: one first-degree and one
    // second-degree affected maternal relative plus an affected patient gives 1 + 1 + 1 = 3, which
    // meets .1a.
    const int32_t q = (m.pB() || m.pO()) ? 1 : 0;
    // Criterion 1 gates 1a to 1g: each is ANDed with b1, and they add to the summary only together
    // with it.
    const bool b1 = w.Set(".1", m.sA() >= 2 || p.sA() >= 2);
    bool bAny = false;
    // The |= evaluates its right side every time, so every sub-criterion key is written even after
    // one has passed.
    bAny |= w.Set(".1a", b1 && (m.A1() + m.A2() + q >= 3 || p.A1() + p.A2() + q >= 3));
    // EitherSide passes when the test holds on the maternal side alone or on the paternal side
    // alone; the two sides' counts are never added together.
    bAny |= w.Set(".1b",
                  b1 && CqBRCASide::EitherSide(ped, [](const CqBRCASide& s) { return s.sA() >= 2 && s.sB(39) >= 1; }));
    bAny |= w.Set(".1c",
                  b1 && CqBRCASide::EitherSide(ped, [](const CqBRCASide& s) { return s.sA() >= 2 && s.sO(49) >= 1; }));
    bAny |= w.Set(".1d", b1 && (ped.CountBilateralBreastCancer(any) >= 1 || m.pL()));
    bAny |= w.Set(".1e", b1 && (ped.HasBreastAndOvarianCancer() || (m.pB() && m.pO())));
    bAny |= w.Set(".1f", b1 && ped.IsAshkenaziJewish());
    bAny |= w.Set(".1g", b1 && ped.CountMaleBreastCancer(any) >= 1);
    // Breast-cancer counts with age limit 45 for first-degree relatives, second-degree relatives
    // and the patient, paired below with a sarcoma on the same side.
    const int32_t nm = m.B1(45) + m.B2(45) + m.pB(45);
    const int32_t np = p.B1(45) + p.B2(45) + p.pB(45);
    const bool b2 =
        w.Set(".2", (nm >= 1 && ped.CountMaternalSarcoma() >= 1) || (np >= 1 && ped.CountPaternalSarcoma() >= 1));
    const bool b3 = w.Set(".3", ped.HasKnownMutation());
    // Positive on gate 1 with any of 1a to 1g, on criterion 2, or on a known mutation alone.
    return WriteSummary(map, (b1 && bAny) || b2 || b3);
}

bool CqBRCANICEScale::Evaluate(ResultMap& map) const
{
    map.clear();
    const CqBRCAPedigree& ped = Pedigree();
    const CqBRCASide m(ped, true);
    const CqBRCASide p(ped, false);
    BRCAWriter w(map, m_strPrefix);
    // avg(), d1() and d2() all come from one GetBreastCancerAverage call for the side. Example:
    // two first-degree cases with average age 45 meet .1a, since 45 < 50, d1 = 2 and d1 + d2 = 2.
    const bool b1a = w.Set(".1a", CqBRCASide::EitherSide(ped, [](const CqBRCASide& s) {
                               return s.avg() < 50 && s.d1() >= 1 && s.d1() + s.d2() >= 2;
                           }));
    const bool b1b = w.Set(".1b", CqBRCASide::EitherSide(ped, [](const CqBRCASide& s) {
                               return s.avg() < 60 && s.d1() >= 1 && s.d1() + s.d2() >= 3;
                           }));
    const bool b1c = w.Set(".1c", CqBRCASide::EitherSide(ped, [](const CqBRCASide& s) {
                               // f counts first-degree relatives plus the patient; at least one
                               // case must be that close, and together with second-degree
                               // relatives the total must reach 4.
                               const int32_t f = s.B1() + s.pB();
                               return f >= 1 && f + s.B2() >= 4;
                           }));
    // Gate for 2ai to 2aiii: any ovarian cancer in a first- or second-degree relative on either
    // side, or in the patient.
    const bool b2a = w.Set(".2a", m.O1() + m.pO() >= 1 || m.O2() >= 1 || p.O1() + p.pO() >= 1 || p.O2() >= 1);
    bool b2Any = false;
    b2Any |= w.Set(".2ai", b2a && CqBRCASide::EitherSide(ped, [](const CqBRCASide& s) {
                               return s.O1() + s.O2() + s.pO() >= 1 && s.B1(49) + s.B2(49) + s.pB(49) >= 1;
                           }));
    b2Any |= w.Set(
        ".2aii", b2a && CqBRCASide::EitherSide(ped, [](const CqBRCASide& s) { return s.O1() + s.O2() + s.pO() >= 2; }));
    b2Any |= w.Set(".2aiii", b2a && CqBRCASide::EitherSide(
                                        ped, [](const CqBRCASide& s) { return s.B1(59) + s.B2(59) + s.pB(59) >= 2; }));
    const bool b3a = w.Set(".3a", m.L1(49) + m.pL(49) >= 1 || p.L1(49) + p.pL(49) >= 1);
    const bool b3b = w.Set(".3b", CqBRCASide::EitherSide(ped, [](const CqBRCASide& s) {
                               return s.sL(59) >= 1 && s.sB(59) >= 1 && s.sA(59) >= 2;
                           }));
    // Gate for 4ai and 4aii: a male breast cancer in the family, or a male patient with breast
    // cancer.
    const bool b4a = w.Set(".4a", ped.CountMaleBreastCancer(any) >= 1 || (ped.PatientIsMale() && m.pB()));
    bool b4Any = false;
    // Unlike most criteria this one mixes sides: two or more maternal breast cancers with at least
    // one inside age limit 49, or one maternal case plus an age-limited paternal case. The patient
    // counts in both halves.
    b4Any |= w.Set(".4ai", b4a && ((m.B1() + m.B2() + m.pB() >= 2 && m.B1(49) + m.B2(49) + m.pB(49) >= 1) ||
                                   (m.B1() + m.B2() + m.pB() >= 1 && p.B1(49) + p.B2(49) + p.pB(49) >= 1)));
    b4Any |= w.Set(".4aii", b4a && CqBRCASide::EitherSide(
                                       ped, [](const CqBRCASide& s) { return s.avg() < 60 && s.d1() + s.d2() >= 2; }));
    return WriteSummary(map, b1a || b1b || b1c || (b2a && b2Any) || b3a || b3b || (b4a && b4Any));
}

bool CqBRCANYSScale::Evaluate(ResultMap& map) const
{
    map.clear();
    const CqBRCAPedigree& ped = Pedigree();
    const CqBRCASide m(ped, true);
    const CqBRCASide p(ped, false);
    // This set writes its criteria under the fixed key prefix "NYSACMG" rather than m_strPrefix,
    // and it writes its summary directly rather than through WriteSummary.
    BRCAWriter w(map, "NYSACMG");
    const int32_t q = (m.pB() || m.pO()) ? 1 : 0;
    // Affected counts per side, with the patient added to both sides through q.
    const int32_t nm = m.A1() + m.A2() + q;
    const int32_t np = p.A1() + p.A2() + q;
    // Criterion 1 makes the set positive on its own, without gate 2.
    const bool b1 = w.Set(".1", nm >= 3 || np >= 3);
    const bool b2 = w.Set(".2", nm <= 4 || np <= 4);
    bool bAny = false;
    bAny |= w.Set(".2a", b2 && (m.pB(45) || m.pO(45)));
    bAny |= w.Set(".2b", b2 && ped.HasKnownMutation());
    bAny |= w.Set(".2c", b2 && CqBRCASide::EitherSide(
                                   ped, [](const CqBRCASide& s) { return s.sB() >= 1 && s.sO() >= 1 && s.sA() >= 2; }));
    bAny |= w.Set(".2d", b2 && (m.pL() || ped.CountBilateralBreastCancer(any) >= 1));
    bAny |= w.Set(".2e", b2 && ped.CountMaleBreastCancer(any) >= 1);
    // Any first- or second-degree breast or ovarian cancer on either side, the patient not
    // included; it is used only together with Ashkenazi ancestry in .2f.
    const bool bRelativeCancer = m.B1() >= 1 || m.B2() >= 1 || m.O1() >= 1 || m.O2() >= 1 || p.B1() >= 1 ||
                                 p.B2() >= 1 || p.O1() >= 1 || p.O2() >= 1;
    bAny |= w.Set(".2f", b2 && ped.IsAshkenaziJewish() && bRelativeCancer);
    // The stored summary follows the same rule as the return value below.
    map["NYSACMG.Summary"] = (b1 || (b2 && bAny)) ? "POS" : "NEG";
    return b1 || (b2 && bAny);
}

bool CqBRCAUSPSTFScale::Evaluate(ResultMap& map) const
{
    map.clear();
    const CqBRCAPedigree& ped = Pedigree();
    const CqBRCASide m(ped, true);
    const CqBRCASide p(ped, false);
    BRCAWriter w(map, m_strPrefix);
    const bool bAshk = ped.IsAshkenaziJewish();
    // Gates 1 and 2 exclude each other on Ashkenazi ancestry: 1a to 1g can pass only for a
    // non-Ashkenazi family, and 2a and 2b only for an Ashkenazi one. The known-mutation criterion
    // 3 applies in both cases.
    const bool b1 = w.Set(".1", !bAshk);
    bool b1Any = false;
    b1Any |= w.Set(".1a", b1 && CqBRCASide::EitherSide(ped, [](const CqBRCASide& s) {
                              // At least two breast cancers among first-degree relatives and the
                              // patient, and at least one of them inside age limit 50, either a
                              // relative's or the patient's.
                              return s.B1() + s.pB() >= 2 && (s.B1(50) >= 1 || s.pB(50));
                          }));
    b1Any |= w.Set(".1b", b1 && ped.CountBreastCancer(any) >= 3);
    // Needs an ovarian cancer somewhere and a breast cancer somewhere; the two may fall on
    // different sides.
    b1Any |= w.Set(".1c", b1 && (m.O1() + m.O2() + m.pO() >= 1 || p.O1() + p.O2() + p.pO() >= 1) &&
                              (m.B1() + m.B2() + m.pB() >= 1 || p.B1() + p.B2() + p.pB() >= 1));
    b1Any |= w.Set(".1d", b1 && (m.L1() >= 1 || p.L1() >= 1 || m.pL()));
    b1Any |= w.Set(
        ".1e", b1 && CqBRCASide::EitherSide(ped, [](const CqBRCASide& s) { return s.O1() + s.O2() + s.pO() >= 2; }));
    b1Any |= w.Set(".1f", b1 && (ped.HasBreastAndOvarianCancer() || (m.pB() && m.pO())));
    b1Any |= w.Set(".1g", b1 && ped.CountMaleBreastCancer(any) >= 1);
    const bool b2 = w.Set(".2", bAshk);
    bool b2Any = false;
    b2Any |= w.Set(".2a", b2 && (m.B1() >= 1 || m.O1() >= 1 || p.B1() >= 1 || p.O1() >= 1 || m.pB() || m.pO()));
    b2Any |= w.Set(".2b", b2 && (m.B2() >= 2 || m.O2() >= 2 || p.B2() >= 2 || p.O2() >= 2));
    const bool b3 = w.Set(".3", ped.HasKnownMutation());
    // Positive on either gate with one of its sub-criteria, or on a known mutation.
    return WriteSummary(map, (b1 && b1Any) || (b2 && b2Any) || b3);
}

bool CqBRCAWCGSScale::Evaluate(ResultMap& map) const
{
    map.clear();
    const CqBRCAPedigree& ped = Pedigree();
    const CqBRCASide m(ped, true);
    const CqBRCASide p(ped, false);
    BRCAWriter w(map, m_strPrefix);
    const bool bMale = ped.PatientIsMale();
    bool bAny = false;
    // Criteria 1a to 3a have no gate; any single one makes the set positive.
    bAny |= w.Set(".1a", CqBRCASide::EitherSide(ped, [](const CqBRCASide& s) { return s.B1(40) + s.pB(40) >= 1; }));
    bAny |= w.Set(".1b", CqBRCASide::EitherSide(ped, [](const CqBRCASide& s) { return s.B1(60) + s.pB(60) >= 2; }));
    bAny |=
        w.Set(".1c", CqBRCASide::EitherSide(ped, [](const CqBRCASide& s) { return s.B1() + s.B2() + s.pB() >= 3; }));
    // Only first-degree male relatives count here, unlike the family-wide male count used by the
    // other sets.
    bAny |= w.Set(".1d", ped.CountFirstDegreeMaleBreastCancer(any) >= 1 || (bMale && m.pB()));
    bAny |= w.Set(".1e", m.L1() >= 1 || p.L1() >= 1 || (bMale && m.pL()));
    bAny |= w.Set(".2a", CqBRCASide::EitherSide(ped, [](const CqBRCASide& s) {
                      const int32_t nO = s.sO();
                      const int32_t nB = s.sB();
                      const int32_t nA = s.sA();
                      // Example: one ovarian, two breast and three affected on a side passes
                      // without any age check; only the minimum combination of 1, 1 and 2 needs
                      // the early breast cancer.
                      if (!(nO >= 1 && nB >= 1 && nA >= 2))
                          return false;
                      // Exactly one of each: the breast cancer must be early.
                      return !(nO == 1 && nB == 1 && nA == 2) || s.sB(49) >= 1;
                  }));
    bAny |= w.Set(".2b", ped.FirstDegreeHasBreastAndOvarianCancer() || (m.pB() && m.pO()));
    bAny |= w.Set(".3a", CqBRCASide::EitherSide(ped, [](const CqBRCASide& s) {
                      // f counts first-degree relatives plus the patient with ovarian cancer; one
                      // close case and a total of two with second-degree relatives is enough.
                      const int32_t f = s.O1() + s.pO();
                      return f >= 1 && f + s.O2() >= 2;
                  }));
    return WriteSummary(map, bAny);
}

// Each set is built here, pointed at the caller's pedigree and evaluated into a fresh map, because
// Evaluate clears the map it is given. map::insert never overwrites, so a key that is already in
// all, including one from an earlier call, keeps its old value; all is not cleared first.
bool EvaluateAllBRCAScales(const CqBRCAPedigree& pedigree, CqBRCAScale::ResultMap& all)
{
    CqBRCANYSScale nys;
    CqBRCANBCCScale nbcc;
    CqBRCAWCGSScale wcgs;
    CqBRCANICEScale nice;
    CqBRCANCCNScale nccn;
    CqBRCAUSPSTFScale uspstf;
    bool bAny = false;
    for (CqBRCAScale* pSet :
         {static_cast<CqBRCAScale*>(&nys), static_cast<CqBRCAScale*>(&nbcc), static_cast<CqBRCAScale*>(&wcgs),
          static_cast<CqBRCAScale*>(&nice), static_cast<CqBRCAScale*>(&nccn), static_cast<CqBRCAScale*>(&uspstf)}) {
        CqBRCAScale::ResultMap map;
        pSet->SetPedigree(&pedigree);
        // The |= runs every set even after one has come out positive, so all six sets always write
        // their keys.
        bAny |= pSet->Evaluate(map);
        all.insert(map.begin(), map.end());
    }
    return bAny;
}

/*
 * Builds a patient's family cancer history from coded answer items and answers counting questions
 * about it. Each AddResultItem call first gathers the item's roles, then finds or creates the
 * single entry for the named relation and merges the answer into it. The relation table below sets
 * each entry's degree, side and gender. The pedigree owns its entries in insertion order and keeps
 * two pedigree-wide flags, for a known mutation and for Ashkenazi ancestry. The query methods hold
 * no state: each scans all entries, filters them by degree, side, gender and an age limit, and
 * sums flags or counts.
 */
#include "risk/CqBRCAPedigree.h"

#include <map>
#include <optional>

#include "terminology/CqPEDCodeNames.h"
#include "terminology/CqPEDCodeProperty.h"

namespace {

// The coded roles of one answer, by the property names' identifiers; a
// role given twice keeps the later value.
struct BRCAItemRoles {
    std::string subject;  // the value's identifier
    std::optional<std::string> pRelation;
    std::optional<std::string> pCancer;
    std::optional<std::string> pLaterality;
    std::optional<std::string> pAge;
    std::optional<std::string> pCount;
    std::optional<std::string> pGeneticTest;
    std::optional<std::string> pEthnicity;
    // Records whether a subject role appeared at all; an entry is chosen only when it did,
    // whatever the subject holds.
    bool bSubject = false;
};

// One row per known relation text; nGender 1 forces male, 2 forces female.
struct BRCARelationClass {
    const char* relation;
    bool bFirst;
    bool bSecond;
    bool bMaternal;
    bool bPaternal;
    int32_t nGender;  // 0: unchanged
};

// Sisters and daughters are both maternal and paternal, so side queries count them on each side.
// The patient row has no degree or side, so side-based results include the patient only through
// explicit IsPatient checks. A relation missing from this table gets no flags from it.
const BRCARelationClass kBRCARelations[] = {
    {"patient", false, false, false, false, 0},
    {"mother", true, false, true, false, 2},
    {"sister", true, false, true, true, 2},
    {"maternal half-sister", false, true, true, false, 2},
    {"paternal half-sister", false, true, false, true, 2},
    {"daughter", true, false, true, true, 2},
    {"maternal grandmother", false, true, true, false, 2},
    {"paternal grandmother", false, true, false, true, 2},
    {"maternal aunt", false, true, true, false, 2},
    {"paternal aunt", false, true, false, true, 2},
    {"maternal niece", false, true, true, false, 2},
    {"paternal niece", false, true, false, true, 2},
    {"father", true, false, false, true, 1},
    {"maternal male", false, true, true, false, 1},
    {"paternal male", false, true, false, true, 1},
};

// Maps an age-band answer to one age, mostly the band's lowest age. For example, "46 to 49 years
// old" gives 46, "under 40 years old" gives 39 and "over 60 years old" gives 61. Unknown text
// gives 0, and BreastCancerByAge lets 0 pass every limit.
int32_t BRCAAgeOfBand(const std::string& band)
{
    static const std::map<std::string, int32_t> ages = {
        {"under 40 years old", 39},   {"40 years old", 40}, {"40 to 45 years old", 40},   {"41 to 45 years old", 41},
        {"46 to 49 years old", 46},   {"50 years old", 50}, {"50 to 59 years old", 50},   {"51 to 59 years old", 51},
        {"60 years old or over", 60}, {"60 years old", 60}, {"61 years old or over", 61}, {"over 60 years old", 61},
    };
    const auto it = ages.find(band);
    return it != ages.end() ? it->second : 0;
}

// Turns a count answer into a number, with "5 or more" mapped to 5; any other text gives 0.
int32_t BRCACountOfText(const std::string& text)
{
    static const std::map<std::string, int32_t> counts = {{"1", 1}, {"2", 2}, {"3", 3}, {"4", 4}, {"5 or more", 5}};
    const auto it = counts.find(text);
    return it != counts.end() ? it->second : 0;
}

}  // namespace

// --- relative ---------------------------------------------------------------------

void CqBRCARelative::Clear()
{
    m_strRelation.clear();
    m_bAshkenazi = m_bFirstDegree = m_bSecondDegree = m_bMaternal = m_bPaternal = false;
    m_bBreast = m_bOvarian = m_bBreastAndOvarian = m_bSarcoma = m_bBilateral = false;
    m_nBreastAge = m_nOvarianAge = m_nBreastCount = m_nOvarianCount = 0;
    // Gender defaults to female; SetRelation changes it only for rows that force a gender.
    m_gender.SetFemale();
}

void CqBRCARelative::SetRelation(const std::string& relation)
{
    // The text is stored even when no table row matches; the degree, side and gender flags then
    // keep their previous values.
    m_strRelation = relation;
    for (const BRCARelationClass& c : kBRCARelations)
        if (relation == c.relation) {
            m_bFirstDegree = c.bFirst;
            m_bSecondDegree = c.bSecond;
            m_bMaternal = c.bMaternal;
            m_bPaternal = c.bPaternal;
            // The patient row has nGender 0, so the patient keeps the gender that AddResultItem
            // passes in.
            if (c.nGender == 1)
                m_gender.SetMale();
            else if (c.nGender == 2)
                m_gender.SetFemale();
            return;
        }
}

bool CqBRCARelative::IsSingleIndividual() const
{
    // These relations each name one person, so they count as one affected individual. Other
    // relations, such as "sister", may cover several relatives, and their counts come from the
    // answers.
    return m_strRelation == "patient" || m_strRelation == "mother" || m_strRelation == "father" ||
           m_strRelation == "maternal grandmother" || m_strRelation == "paternal grandmother";
}

bool CqBRCARelative::HasBreastAndOvarianCancer() const
{
    // For these one-woman relations, two separate answers are combined, one for each cancer. Every
    // other entry, the patient and father included, needs the explicit combined answer.
    if (m_strRelation == "mother" || m_strRelation == "maternal grandmother" || m_strRelation == "paternal grandmother")
        return m_bBreast && m_bOvarian;
    // Two cancers answered for a group may belong to two persons.
    return m_bBreastAndOvarian;
}

// --- pedigree ---------------------------------------------------------------------

CqBRCAPedigree& CqBRCAPedigree::operator=(const CqBRCAPedigree& other)
{
    // Copy clears the list before reading the source, so self-assignment would otherwise empty it.
    if (this != &other)
        Copy(other);
    return *this;
}

void CqBRCAPedigree::Clear()
{
    m_arrRelatives.clear();
    m_bKnownMutation = false;
    m_bAshkenazi = false;
}

void CqBRCAPedigree::Copy(const CqBRCAPedigree& other)
{
    // Each entry is cloned, so the two pedigrees share no relatives.
    m_arrRelatives.clear();
    for (const auto& p : other.m_arrRelatives)
        m_arrRelatives.push_back(std::make_unique<CqBRCARelative>(*p));
    m_bKnownMutation = other.m_bKnownMutation;
    m_bAshkenazi = other.m_bAshkenazi;
}

const CqBRCARelative* CqBRCAPedigree::FindRelative(const std::string& relation) const
{
    // Returns the first exact text match. AddResultItem reuses a found entry, so it never creates
    // two entries for one relation.
    for (const auto& p : m_arrRelatives)
        if (p->GetRelation() == relation)
            return p.get();
    return nullptr;
}

CqGender CqBRCAPedigree::GetPatientGender() const
{
    if (const CqBRCARelative* p = FindRelative("patient"))
        return p->GetGender();
    CqGender unknown;
    // Without a patient entry, the gender is set to 0, so PatientIsMale is false.
    unknown.SetGender(0);
    return unknown;
}

void CqBRCAPedigree::AddResultItem(const CqPEDCodePropertyPtrArray& properties, const CqGender& patientGender)
{
    BRCAItemRoles roles;
    // Properties lacking a name or a value are skipped. Unknown name identifiers are ignored, and
    // a repeated one keeps its later value.
    for (int32_t i = 0; i < properties.GetSize(); ++i) {
        const CqPEDCodeProperty* p = properties.GetAt(i);
        if (p == nullptr || p->GetName() == nullptr || p->GetValue() == nullptr)
            continue;
        const std::string name = p->GetNameOidText();
        const std::string pText = p->GetValue()->GetText();
        if (name == "2.2.2.9.3") {
            roles.bSubject = true;
            // The subject keeps the value's identifier rather than its text, because the entry
            // choice below compares identifiers.
            roles.subject = p->GetValueOidText();
        } else if (name == "2.2") {
            roles.pRelation = pText;
        } else if (name == "2.3.1.3.1.2") {
            roles.pCancer = pText;
        } else if (name == "3.2") {
            roles.pLaterality = pText;
        } else if (name == "2.2.2.2.2") {
            roles.pAge = pText;
        } else if (name == "2.2.2.1.2") {
            roles.pCount = pText;
        } else if (name == "2.2.2.1.4") {
            roles.pGeneticTest = pText;
        } else if (name == "2.2.1.4.1.1.1") {
            roles.pEthnicity = pText;
        }
    }

    CqBRCARelative* pEntry = nullptr;
    // One subject identifier selects the patient's entry, created on first use with the given
    // gender. The other also needs a relation answer and finds or creates that relation's entry.
    // Any other item touches no entry, although its genetic-test answer below still applies.
    if (roles.bSubject && roles.subject == "4.2.50") {
        pEntry = const_cast<CqBRCARelative*>(FindRelative("patient"));
        if (pEntry == nullptr) {
            auto p = std::make_unique<CqBRCARelative>();
            p->SetRelation("patient");
            p->SetGender(patientGender);
            pEntry = p.get();
            m_arrRelatives.push_back(std::move(p));
        }
    } else if (roles.bSubject && roles.subject == "4.2.52" && roles.pRelation.has_value()) {
        pEntry = const_cast<CqBRCARelative*>(FindRelative(*roles.pRelation));
        if (pEntry == nullptr) {
            auto p = std::make_unique<CqBRCARelative>();
            p->SetRelation(*roles.pRelation);
            pEntry = p.get();
            m_arrRelatives.push_back(std::move(p));
        }
    }

    if (pEntry != nullptr) {
        // Naming a cancer sets its count to 1 only when none is stored yet. "breast and ovarian
        // cancer" sets only the combined flag and leaves the separate flags, ages and counts
        // alone.
        if (roles.pCancer.has_value()) {
            const std::string& cancer = *roles.pCancer;
            if (cancer == "breast cancer") {
                pEntry->SetBreastCancer(true);
                if (pEntry->GetBreastCancerCount() == 0)
                    pEntry->SetBreastCancerCount(1);
            } else if (cancer == "ovarian cancer") {
                pEntry->SetOvarianCancer(true);
                if (pEntry->GetOvarianCancerCount() == 0)
                    pEntry->SetOvarianCancerCount(1);
            } else if (cancer == "breast and ovarian cancer") {
                pEntry->SetBreastAndOvarianCancer(true);
            } else if (cancer == "sarcoma") {
                pEntry->SetSarcoma(true);
            }
        }
        if (roles.pLaterality.has_value() && *roles.pLaterality == "bilateral")
            pEntry->SetBilateral(true);
        // Age and count apply only when the same item names breast or ovarian cancer. For example,
        // "ovarian cancer" with "50 to 59 years old" sets the ovarian age to 50.
        if (roles.pAge.has_value() && roles.pCancer.has_value()) {
            const int32_t nAge = BRCAAgeOfBand(*roles.pAge);
            if (*roles.pCancer == "breast cancer")
                pEntry->SetBreastCancerAge(nAge);
            else if (*roles.pCancer == "ovarian cancer")
                pEntry->SetOvarianCancerAge(nAge);
        }
        if (roles.pCount.has_value() && roles.pCancer.has_value()) {
            // "5 or more" with breast cancer sets the breast count to 5, replacing the 1 set
            // above.
            const int32_t nCount = BRCACountOfText(*roles.pCount);
            if (*roles.pCancer == "breast cancer")
                pEntry->SetBreastCancerCount(nCount);
            else if (*roles.pCancer == "ovarian cancer")
                pEntry->SetOvarianCancerCount(nCount);
        }
        if (roles.pEthnicity.has_value() && *roles.pEthnicity == "Ashkenazi Jewish") {
            // The pedigree flag is only ever set here, so it stays true once any entry has been
            // marked.
            pEntry->SetAshkenaziJewish(true);
            m_bAshkenazi = true;
        }
    }
    // This is set even when the item chose no entry.
    if (roles.pGeneticTest.has_value() && *roles.pGeneticTest == "BRCA1/BRCA2 mutation")
        m_bKnownMutation = true;
}

bool CqBRCAPedigree::PatientHasBreastCancer(int32_t a) const
{
    // Returns false without a patient entry. Passing kAnyAge ignores the age.
    const CqBRCARelative* p = FindRelative("patient");
    return p != nullptr && p->HasBreastCancer() && p->BreastCancerByAge(a);
}

bool CqBRCAPedigree::PatientHasOvarianCancer(int32_t a) const
{
    const CqBRCARelative* p = FindRelative("patient");
    return p != nullptr && p->HasOvarianCancer() && p->OvarianCancerByAge(a);
}

bool CqBRCAPedigree::PatientHasBilateral(int32_t a) const
{
    const CqBRCARelative* p = FindRelative("patient");
    // Bilateral disease is limited by the breast-cancer age.
    return p != nullptr && p->IsBilateral() && p->BreastCancerByAge(a);
}

namespace {

bool BRCABreastBy(const CqBRCARelative& r, int32_t a)
{
    return r.HasBreastCancer() && r.BreastCancerByAge(a);
}

bool BRCAOvarianBy(const CqBRCARelative& r, int32_t a)
{
    return r.HasOvarianCancer() && r.OvarianCancerByAge(a);
}

bool BRCAClose(const CqBRCARelative& r)
{
    // Requires a degree and a side, which excludes the patient and relations absent from the
    // table.
    return (r.IsFirstDegree() || r.IsSecondDegree()) && (r.IsMaternal() || r.IsPaternal());
}

}  // namespace

// Covers every entry, including the patient and relations outside the table, and adds each entry's
// count. A "sister" entry with breast count 3 adds 3.
int32_t CqBRCAPedigree::CountBreastCancer(int32_t a) const
{
    int32_t n = 0;
    for (const auto& p : m_arrRelatives)
        if (BRCABreastBy(*p, a))
            n += p->GetBreastCancerCount();
    return n;
}

// Adds the entry's breast count, not 1, for each close entry marked bilateral.
int32_t CqBRCAPedigree::CountBilateralBreastCancer(int32_t a) const
{
    int32_t n = 0;
    for (const auto& p : m_arrRelatives)
        if (BRCAClose(*p) && p->IsBilateral() && p->BreastCancerByAge(a))
            n += p->GetBreastCancerCount();
    return n;
}

int32_t CqBRCAPedigree::CountMaleBreastCancer(int32_t a) const
{
    // The patient's row has no degree, so a male patient never adds here.
    int32_t n = 0;
    for (const auto& p : m_arrRelatives)
        if ((p->IsFirstDegree() || p->IsSecondDegree()) && p->IsMale() && BRCABreastBy(*p, a))
            n += p->GetBreastCancerCount();
    return n;
}

int32_t CqBRCAPedigree::CountFirstDegreeMaleBreastCancer(int32_t a) const
{
    int32_t n = 0;
    for (const auto& p : m_arrRelatives)
        if (p->IsFirstDegree() && p->IsMale() && BRCABreastBy(*p, a))
            n += p->GetBreastCancerCount();
    return n;
}

int32_t CqBRCAPedigree::CountPaternalSarcoma() const
{
    // Counts entries, not their counts, so a group entry adds 1. A sister with sarcoma adds to
    // both the paternal and maternal totals.
    int32_t n = 0;
    for (const auto& p : m_arrRelatives)
        if ((p->IsFirstDegree() || p->IsSecondDegree()) && p->IsPaternal() && p->HasSarcoma())
            ++n;
    return n;
}

int32_t CqBRCAPedigree::CountMaternalSarcoma() const
{
    int32_t n = 0;
    for (const auto& p : m_arrRelatives)
        if ((p->IsFirstDegree() || p->IsSecondDegree()) && p->IsMaternal() && p->HasSarcoma())
            ++n;
    return n;
}

bool CqBRCAPedigree::HasBreastAndOvarianCancer() const
{
    // Includes the patient and entries outside the table.
    for (const auto& p : m_arrRelatives)
        if (p->HasBreastAndOvarianCancer())
            return true;
    return false;
}

bool CqBRCAPedigree::FirstDegreeHasBreastAndOvarianCancer() const
{
    for (const auto& p : m_arrRelatives)
        if (p->IsFirstDegree() && p->HasBreastAndOvarianCancer())
            return true;
    return false;
}

int32_t CqBRCAPedigree::CountSide(bool bFirstDegree, bool bMaternal, Kind kind, int32_t a) const
{
    int32_t n = 0;
    for (const auto& p : m_arrRelatives) {
        const CqBRCARelative& r = *p;
        // Both the degree flag and the side flag must hold. Since the patient's row has neither,
        // the patient never counts here.
        if (!(bFirstDegree ? r.IsFirstDegree() : r.IsSecondDegree()) || !(bMaternal ? r.IsMaternal() : r.IsPaternal()))
            continue;
        switch (kind) {
        case Kind::Bilateral:
            if (r.IsBilateral() && r.BreastCancerByAge(a))
                n += r.GetBreastCancerCount();
            break;
        case Kind::Breast:
            if (BRCABreastBy(r, a))
                n += r.GetBreastCancerCount();
            break;
        case Kind::FemaleBreast:
            if (BRCABreastBy(r, a) && r.IsFemale())
                n += r.GetBreastCancerCount();
            break;
        case Kind::Affected:
            // A one-person relation adds 1 even with both cancers. A group entry adds its breast
            // and ovarian counts, so sisters with counts 2 and 1 add 3.
            if (BRCABreastBy(r, a) || BRCAOvarianBy(r, a))
                n += r.IsSingleIndividual() ? 1 : r.GetBreastCancerCount() + r.GetOvarianCancerCount();
            break;
        case Kind::Ovarian:
            if (BRCAOvarianBy(r, a))
                n += r.GetOvarianCancerCount();
            break;
        }
    }
    return n;
}

void CqBRCAPedigree::GetBreastCancerAverage(bool bMaternal, int32_t& nAverage, int32_t& nFirst, int32_t& nSecond) const
{
    nAverage = nFirst = nSecond = 0;
    // 64-bit sums keep count-times-age products from overflowing.
    int64_t nCount = 0;
    int64_t nWeighted = 0;
    for (const auto& p : m_arrRelatives) {
        const CqBRCARelative& r = *p;
        // The patient counts on both sides, and only the breast flag is checked, not the age.
        if (!((bMaternal ? r.IsMaternal() : r.IsPaternal()) || r.IsPatient()) || !r.HasBreastCancer())
            continue;
        nCount += r.GetBreastCancerCount();
        // Weights each age by its count. For example, a mother aged 40 with count 1 and a maternal
        // aunt aged 50 with count 2 give 140 / 3 = 46.
        nWeighted += static_cast<int64_t>(r.GetBreastCancerCount()) * r.GetBreastCancerAge();
        // These tally entries, not persons. The patient tallies as first-degree.
        if (r.IsFirstDegree() || r.IsPatient())
            ++nFirst;
        else if (r.IsSecondDegree())
            ++nSecond;
    }
    // With no matching entries, the average stays 0.
    if (nCount > 0)
        nAverage = static_cast<int32_t>(nWeighted / nCount);
}

void CqBRCAPedigree::GetSideCounts(bool bMaternal, int32_t a, std::vector<int32_t>& affected,
                                   std::vector<int32_t>& breast, std::vector<int32_t>& ovarian,
                                   std::vector<int32_t>& bilateral) const
{
    // Each list gets one element per matching entry, in insertion order, followed by one total
    // element.
    affected.clear();
    breast.clear();
    ovarian.clear();
    bilateral.clear();
    SideTotals total;
    for (const auto& p : m_arrRelatives) {
        const CqBRCARelative& r = *p;
        if (!((bMaternal ? r.IsMaternal() : r.IsPaternal()) || r.IsPatient()))
            continue;
        int32_t nAffected = 0;
        int32_t nBreast = 0;
        int32_t nOvarian = 0;
        int32_t nBilateral = 0;
        if (BRCABreastBy(r, a)) {
            nBreast = r.GetBreastCancerCount();
            nAffected = r.IsSingleIndividual() ? 1 : r.GetBreastCancerCount();
            // Bilateral adds 1 per entry, whatever the breast count.
            nBilateral = r.IsBilateral() ? 1 : 0;
        }
        if (BRCAOvarianBy(r, a)) {
            nOvarian = r.GetOvarianCancerCount();
            // A one-person relation with both cancers stays at 1.
            nAffected = r.IsSingleIndividual() ? 1 : nAffected + r.GetOvarianCancerCount();
        }
        // One person with both cancers was counted twice.
        if (r.HasBreastAndOvarianCancer() && !r.IsSingleIndividual() && nAffected > 1)
            --nAffected;
        affected.push_back(nAffected);
        breast.push_back(nBreast);
        ovarian.push_back(nOvarian);
        bilateral.push_back(nBilateral);
        total.nAffected += nAffected;
        total.nBreast += nBreast;
        total.nOvarian += nOvarian;
        total.nBilateral += nBilateral;
    }
    affected.push_back(total.nAffected);
    breast.push_back(total.nBreast);
    ovarian.push_back(total.nOvarian);
    bilateral.push_back(total.nBilateral);
}

CqBRCAPedigree::SideTotals CqBRCAPedigree::GetSideTotals(bool bMaternal, int32_t a) const
{
    std::vector<int32_t> affected, breast, ovarian, bilateral;
    GetSideCounts(bMaternal, a, affected, breast, ovarian, bilateral);
    SideTotals t;
    // GetSideCounts always appends the totals, so back() is valid and gives zeros when no entry
    // matches.
    t.nAffected = affected.back();
    t.nBreast = breast.back();
    t.nOvarian = ovarian.back();
    t.nBilateral = bilateral.back();
    return t;
}

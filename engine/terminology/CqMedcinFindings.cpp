/*
 * Implements the MEDCIN lookup-type entries, the finding that refers to them, and a medical
 * finding that ties a MEDCIN finding to other terminology objects, all as archive objects. A type
 * entry stores a version, an id, a code and a description. A MEDCIN finding holds plain values,
 * pointers to its modifier, prefix, result, unit, episode and status entries, and four time
 * points, each a number with a unit pointer. Every pointer is written as an object reference. On
 * load both finding types fill a local object and adopted set, then copy and swap them in at the
 * end, so a throw partway leaves the current object as it was.
 */
#include "terminology/CqMedcinFindings.h"

#include <cstring>

#include "platform/CArchive.h"
#include "terminology/CqSnomed.h"
#include "terminology/CqUmls.h"

IMPLEMENT_SERIAL(CqMedcinModifier, CObject, 1)
IMPLEMENT_SERIAL(CqMedcinPrefix, CObject, 1)
IMPLEMENT_SERIAL(CqMedcinResultType, CObject, 1)
IMPLEMENT_SERIAL(CqMedcinValueUnitType, CObject, 1)
IMPLEMENT_SERIAL(CqMedcinDurationUnitType, CObject, 1)
IMPLEMENT_SERIAL(CqMedcinEpisodeType, CObject, 1)
IMPLEMENT_SERIAL(CqMedcinStatus, CObject, 1)
IMPLEMENT_SERIAL(CqMedcinModifierPtrArray, CObject, 1)
IMPLEMENT_SERIAL(CqMedcinPrefixPtrArray, CObject, 1)
IMPLEMENT_SERIAL(CqMedcinResultTypePtrArray, CObject, 1)
IMPLEMENT_SERIAL(CqMedcinValueUnitTypePtrArray, CObject, 1)
IMPLEMENT_SERIAL(CqMedcinDurationUnitTypePtrArray, CObject, 1)
IMPLEMENT_SERIAL(CqMedcinEpisodeTypePtrArray, CObject, 1)
IMPLEMENT_SERIAL(CqMedcinStatusPtrArray, CObject, 1)
IMPLEMENT_SERIAL(CqMedcinFinding, CObject, CqMedcinFinding::kVersion)
IMPLEMENT_SERIAL(CqMedcinFindingPtrArray, CObject, 1)
IMPLEMENT_SERIAL(CqMedicalFinding, CObject, CqMedicalFinding::kVersion)

void CqMedcinTypeEntry::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kVersion << m_id << m_strCode << m_strDescription;
        return;
    }
    if (CqTermArchive::ReadVersion(ar) != kVersion)
        CqTermArchive::ThrowBadVersion(ar);
    // Read into locals, so Set runs only once all three fields are in.
    int32_t id = 0;
    std::string code;
    std::string description;
    ar >> id >> code >> description;
    Set(id, code, description);
}

// The entry pointers are copied, not the entries, and m_adopted is not assigned.
CqMedcinFinding& CqMedcinFinding::operator=(const CqMedcinFinding& o)
{
    if (this == &o)
        return *this;
    m_id = o.m_id;
    m_idMedcin = o.m_idMedcin;
    m_pModifier = o.m_pModifier;
    m_pPrefix = o.m_pPrefix;
    m_pResult = o.m_pResult;
    m_dValue = o.m_dValue;
    m_pValueUnit = o.m_pValueUnit;
    m_strText = o.m_strText;
    m_dDuration = o.m_dDuration;
    m_pDurationUnit = o.m_pDurationUnit;
    m_pEpisode = o.m_pEpisode;
    m_occurFrom = o.m_occurFrom;
    m_occurTo = o.m_occurTo;
    m_lastFrom = o.m_lastFrom;
    m_lastTo = o.m_lastTo;
    m_strRos = o.m_strRos;
    m_strNote = o.m_strNote;
    m_pStatus = o.m_pStatus;
    return *this;
}

// Entries compare by address, so two findings that point at equal but distinct entries are
// unequal; the doubles are compared exactly.
bool CqMedcinFinding::operator==(const CqMedcinFinding& o) const
{
    return m_id == o.m_id && m_idMedcin == o.m_idMedcin && m_pModifier == o.m_pModifier && m_pPrefix == o.m_pPrefix &&
           m_pResult == o.m_pResult && m_dValue == o.m_dValue && m_pValueUnit == o.m_pValueUnit &&
           m_strText == o.m_strText && m_dDuration == o.m_dDuration && m_pDurationUnit == o.m_pDurationUnit &&
           m_pEpisode == o.m_pEpisode && m_occurFrom == o.m_occurFrom && m_occurTo == o.m_occurTo &&
           m_lastFrom == o.m_lastFrom && m_lastTo == o.m_lastTo && m_strRos == o.m_strRos && m_strNote == o.m_strNote &&
           m_pStatus == o.m_pStatus;
}

void CqMedcinFinding::Set(int32_t id, int32_t idMedcin, CqMedcinModifier* pModifier, CqMedcinPrefix* pPrefix,
                          CqMedcinResultType* pResult, double dValue, CqMedcinValueUnitType* pValueUnit,
                          const std::string& text, double dDuration, CqMedcinDurationUnitType* pDurationUnit,
                          CqMedcinEpisodeType* pEpisode, TimePoint occurFrom, TimePoint occurTo, TimePoint lastFrom,
                          TimePoint lastTo, const std::string& ros, const std::string& note, CqMedcinStatus* pStatus)
{
    m_id = id;
    m_idMedcin = idMedcin;
    m_pModifier = pModifier;
    m_pPrefix = pPrefix;
    m_pResult = pResult;
    m_dValue = dValue;
    m_pValueUnit = pValueUnit;
    m_strText = text;
    m_dDuration = dDuration;
    m_pDurationUnit = pDurationUnit;
    m_pEpisode = pEpisode;
    m_occurFrom = occurFrom;
    m_occurTo = occurTo;
    m_lastFrom = lastFrom;
    m_lastTo = lastTo;
    m_strRos = ros;
    m_strNote = note;
    m_pStatus = pStatus;
}

void CqMedcinFinding::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kVersion << m_id << m_idMedcin;
        ar.WriteObject(m_pModifier);
        ar.WriteObject(m_pPrefix);
        ar.WriteObject(m_pResult);
        ar << m_dValue;
        ar.WriteObject(m_pValueUnit);
        ar << m_strText << m_dDuration;
        ar.WriteObject(m_pDurationUnit);
        ar.WriteObject(m_pEpisode);
        // Each time point is written as its number followed by its unit reference; loading follows
        // the same order.
        for (const TimePoint* t : {&m_occurFrom, &m_occurTo, &m_lastFrom, &m_lastTo}) {
            ar << t->n;
            ar.WriteObject(t->pUnit);
        }
        ar << m_strRos << m_strNote;
        ar.WriteObject(m_pStatus);
        return;
    }
    // Only the current version loads.
    if (CqTermArchive::ReadVersion(ar) != kVersion)
        CqTermArchive::ThrowBadVersion(ar);
    // Entries first met here are listed (and owned) by their tables later
    // in the knowledge-base file.
    CqMedcinFinding f;
    CqAdoptedObjects adopted;
    // Reads one pointer and hands AddIfFresh the back-reference flag of that read; the generic
    // pointer type lets one lambda serve every entry type.
    auto ref = [&ar, &adopted](auto*& p) {
        ar >> p;
        adopted.AddIfFresh(p, ar.LastReadWasBackReference());
    };
    ar >> f.m_id >> f.m_idMedcin;
    ref(f.m_pModifier);
    ref(f.m_pPrefix);
    ref(f.m_pResult);
    ar >> f.m_dValue;
    ref(f.m_pValueUnit);
    ar >> f.m_strText >> f.m_dDuration;
    ref(f.m_pDurationUnit);
    ref(f.m_pEpisode);
    for (TimePoint* t : {&f.m_occurFrom, &f.m_occurTo, &f.m_lastFrom, &f.m_lastTo}) {
        ar >> t->n;
        ref(t->pUnit);
    }
    ar >> f.m_strRos >> f.m_strNote;
    ref(f.m_pStatus);
    *this = f;
    m_adopted.Swap(adopted);
}

void CqMedicalFinding::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kVersion;
        ar.WriteObject(m_pMedcin);
        ar.WriteObject(m_pKelvara);
        ar.WriteObject(m_pUmls);
        ar.WriteObject(m_pSnomed);
        return;
    }
    // Any version from 1 to kVersion is accepted.
    const uint32_t v = CqTermArchive::ReadVersion(ar);
    if (v < 1 || v > kVersion)
        CqTermArchive::ThrowBadVersion(ar);
    CqMedicalFinding f;
    CqAdoptedObjects adopted;
    ar >> f.m_pMedcin;
    adopted.AddIfFresh(f.m_pMedcin, ar.LastReadWasBackReference());
    // From version 2 on, a CqKelvaraFinding reference follows, held as a plain CObject pointer.
    if (v >= 2) {
        // Without the export's class registered, nothing narrower than the
        // name can be checked.
        const CRuntimeClass* pKelvara = CRuntimeClass::FromName("CqKelvaraFinding");
        // When the class is registered, the archive is given it to check against; otherwise the
        // read is made with a null class.
        CObject* p = ar.ReadObject(pKelvara);
        // Without a registered class, the loaded object's class chain is searched for that name.
        if (p != nullptr && pKelvara == nullptr) {
            bool bNamed = false;
            for (const CRuntimeClass* c = p->GetRuntimeClass(); c != nullptr; c = c->m_pBaseClass)
                bNamed = bNamed || std::strcmp(c->m_lpszClassName, "CqKelvaraFinding") == 0;
            if (!bNamed) {
                // A freshly created object is deleted before the throw; a back-reference points at
                // an object read earlier and is left alone.
                if (!ar.LastReadWasBackReference())
                    delete p;
                ar.ThrowArchive(CArchiveException::badClass);
            }
        }
        adopted.AddIfFresh(p, ar.LastReadWasBackReference());
        f.m_pKelvara = p;
    }
    // Versions 1 and 2 leave the UMLS and SNOMED pointers as a default-constructed finding has
    // them.
    if (v >= 3) {
        ar >> f.m_pUmls;
        adopted.AddIfFresh(f.m_pUmls, ar.LastReadWasBackReference());
        ar >> f.m_pSnomed;
        adopted.AddIfFresh(f.m_pSnomed, ar.LastReadWasBackReference());
    }
    // Fields first, then the adopted set, so the pointers and the objects they adopted are
    // replaced together.
    Copy(f);
    m_adopted.Swap(adopted);
}

/*
 * Implements the two delegate records: a declaration that holds only a slot name, and an
 * implementation that ties that name to a kind of client, a culture, a namespace and the id of the
 * implementing question set. Both copy by plain member assignment. Both archive as a version word
 * followed by their fields, and reading checks the version before it reads any field. An
 * implementation is tested against a request either field by field with exact text, or against an
 * encounter, where an empty culture and kDefaultCulture count as the same.
 */
#include "model/CqQSetDelegate.h"

#include <utility>

#include "platform/ArchiveWords.h"
#include "platform/CArchive.h"
#include "model/CqEncounterAttributes.h"
#include "platform/Exceptions.h"

// The version is combined with VERSIONABLE_SCHEMA in the class registration; Serialize itself
// still accepts only kVersion on reading.
IMPLEMENT_SERIAL(CqQSetDelegateDeclaration, CObject, CqQSetDelegateDeclaration::kVersion | VERSIONABLE_SCHEMA)
IMPLEMENT_SERIAL(CqQSetDelegateImplementation, CObject, CqQSetDelegateImplementation::kVersion | VERSIONABLE_SCHEMA)

// ---------------------------------------------------------------------------
// CqQSetDelegateDeclaration

CqQSetDelegateDeclaration::CqQSetDelegateDeclaration(std::string strName) : m_strName(std::move(strName)) {}

CqQSetDelegateDeclaration::CqQSetDelegateDeclaration(const CqQSetDelegateDeclaration& other)
    : CObject(), m_strName(other.m_strName)
{
}

CqQSetDelegateDeclaration::~CqQSetDelegateDeclaration() = default;

CqQSetDelegateDeclaration& CqQSetDelegateDeclaration::operator=(const CqQSetDelegateDeclaration& other)
{
    if (this != &other)
        m_strName = other.m_strName;
    return *this;
}

void CqQSetDelegateDeclaration::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kVersion << m_strName;
        return;
    }
    vexa::ReadExactVersion(ar, kVersion);
    // Reading into a local first means a throw from the archive leaves m_strName as it was.
    std::string strName;
    ar >> strName;
    m_strName = std::move(strName);
}

// ---------------------------------------------------------------------------
// CqQSetDelegateImplementation

CqQSetDelegateImplementation::CqQSetDelegateImplementation(std::string strName, bool bForms, std::string strCulture,
                                                           std::string strNamespace, int32_t idQSet)
    : m_strName(std::move(strName)),
      m_bForms(bForms),
      m_strCulture(std::move(strCulture)),
      m_strNamespace(std::move(strNamespace)),
      m_idQSet(idQSet)
{
}

// The members start default-initialised, then Copy overwrites all five of them, the question-set
// id included.
CqQSetDelegateImplementation::CqQSetDelegateImplementation(const CqQSetDelegateImplementation& other) : CObject()
{
    Copy(other);
}

CqQSetDelegateImplementation::~CqQSetDelegateImplementation() = default;

CqQSetDelegateImplementation& CqQSetDelegateImplementation::operator=(const CqQSetDelegateImplementation& other)
{
    if (this != &other)
        Copy(other);
    return *this;
}

// Copies the question-set id too, although Serialize neither writes nor reads it, so a copy of a
// linked implementation still names its implementing set.
void CqQSetDelegateImplementation::Copy(const CqQSetDelegateImplementation& other)
{
    m_strName = other.m_strName;
    m_bForms = other.m_bForms;
    m_strCulture = other.m_strCulture;
    m_strNamespace = other.m_strNamespace;
    m_idQSet = other.m_idQSet;
}

void CqQSetDelegateImplementation::Clear()
{
    m_strName.clear();
    m_bForms = false;
    m_strCulture.clear();
    m_strNamespace.clear();
    // Zero, the same id a default-constructed implementation holds.
    m_idQSet = 0;
}

bool CqQSetDelegateImplementation::Matches(bool bForms, const std::string& strNamespace,
                                           const std::string& strCulture) const
{
    // Unlike MatchesEncounter, every field here is compared exactly, so an empty culture does not
    // match kDefaultCulture.
    return MatchesForms(bForms) && MatchesNamespace(strNamespace) && MatchesCulture(strCulture);
}

bool CqQSetDelegateImplementation::MatchesEncounter(const CqEncounterAttributes& settings) const
{
    if (m_bForms != settings.GetClientSupportsFormQuestions())
        return false;
    const std::string strCulture = settings.GetCulture();
    // Culture examples: an implementation with "" matches an encounter with "en-US", one with
    // "en-US" matches an encounter with "", and one with "" does not match "de-DE".
    const bool bCulture = m_strCulture == strCulture || (m_strCulture.empty() && strCulture == kDefaultCulture) ||
                          (m_strCulture == kDefaultCulture && strCulture.empty());
    if (!bCulture)
        return false;
    // Compared with the joined form rather than GetNamespace, so legacy names are not translated;
    // an implementation with an empty namespace matches only an encounter whose joined namespace
    // is empty.
    return m_strNamespace == settings.GetNamespace().GetJoined();
}

void CqQSetDelegateImplementation::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // The flag goes out as a 32-bit word, 1 or 0, and the question-set id is left out; the
        // read below must take the fields in this same order.
        ar << kVersion << m_strName << static_cast<uint32_t>(m_bForms ? 1 : 0) << m_strCulture << m_strNamespace;
        return;
    }
    vexa::ReadExactVersion(ar, kVersion);
    std::string strName;
    uint32_t nForms = 0;
    std::string strCulture;
    std::string strNamespace;
    ar >> strName >> nForms >> strCulture >> strNamespace;
    m_strName = std::move(strName);
    // Only a stored 1 reads back as true; any other word gives false. The read never changes
    // m_idQSet.
    m_bForms = nForms == 1;
    m_strCulture = std::move(strCulture);
    m_strNamespace = std::move(strNamespace);
}

/*
 * Resets, shallow-copies, remaps and archives the codes for one question-set/question/answer
 * combination. The constructors and operator= go through Clear and Copy. The loading path of
 * Serialize also ends in Copy, so a new field must be added to Clear, Copy and both halves of
 * Serialize together. RemapReferences rewrites only some of the references through a pointer map.
 */
#include "model/CqQQADetail.h"

#include "platform/CArchive.h"
#include "terminology/CqICD9A4Codes.h"
#include "terminology/CqHVCode.h"
#include "terminology/CqLogicianCodes.h"
#include "terminology/CqMediNotesCode.h"
#include "model/CqMedicalCondition.h"
#include "model/CqQSetCategory.h"
#include "model/CqSymptomModifier.h"
#include "platform/Exceptions.h"

IMPLEMENT_SERIAL(CqQQADetail, CObject, CqQQADetail::kVersion)

void CqQQADetail::Clear()
{
    // Every reference becomes null, the flag false, the Medcin code 0 and both texts empty;
    // nothing pointed at is deleted.
    m_pA4ComplaintCode = nullptr;
    m_pA4DetailCode = nullptr;
    m_pHVCode = nullptr;
    m_bAnswerText = false;
    m_pCategory = nullptr;
    m_pReportCategory = nullptr;
    m_pSymptomModifier = nullptr;
    m_pReportHVCode = nullptr;
    m_lMedcinCode = 0;
    m_pICD9CMCode = nullptr;
    m_pLogicianCode = nullptr;
    m_pMedicalCondition = nullptr;
    m_pMediNotesCode = nullptr;
    m_pMedWord = nullptr;
    m_rgstrHealthRisks.RemoveAll();
    m_strInterviewCommands.clear();
}

void CqQQADetail::Copy(const CqQQADetail& other)
{
    if (this == &other)
        return;
    // Plain pointer assignment: both details then share the same records, whose lifetime stays
    // with their owners.
    m_pA4ComplaintCode = other.m_pA4ComplaintCode;
    m_pA4DetailCode = other.m_pA4DetailCode;
    m_pHVCode = other.m_pHVCode;
    m_bAnswerText = other.m_bAnswerText;
    m_pCategory = other.m_pCategory;
    m_pReportCategory = other.m_pReportCategory;
    m_pSymptomModifier = other.m_pSymptomModifier;
    m_pReportHVCode = other.m_pReportHVCode;
    m_lMedcinCode = other.m_lMedcinCode;
    m_pICD9CMCode = other.m_pICD9CMCode;
    m_pLogicianCode = other.m_pLogicianCode;
    m_pMedicalCondition = other.m_pMedicalCondition;
    m_pMediNotesCode = other.m_pMediNotesCode;
    m_pMedWord = other.m_pMedWord;
    m_rgstrHealthRisks.Copy(other.m_rgstrHealthRisks);
    m_strInterviewCommands = other.m_strInterviewCommands;
}

namespace {

template <class T>
T* Remapped(const CMap<void*, void*, void*, void*>& mapPointers, T* pOld)
{
    // A null reference, or one the map has no entry for, comes back null rather than unchanged.
    void* pNew = nullptr;
    if (pOld == nullptr || !mapPointers.Lookup(static_cast<void*>(pOld), pNew))
        return nullptr;
    return static_cast<T*>(pNew);
}

template <class T>
void StoreRef(CArchive& ar, const T* p)
{
    ar << p;
}

template <class T>
void LoadRef(CArchive& ar, T*& p)
{
    ar >> p;
}

}  // namespace

void CqQQADetail::RemapReferences(const CMap<void*, void*, void*, void*>& mapPointers)
{
    m_pReportHVCode = Remapped(mapPointers, m_pReportHVCode);
    m_pCategory = Remapped(mapPointers, m_pCategory);
    m_pReportCategory = Remapped(mapPointers, m_pReportCategory);
    m_pSymptomModifier = Remapped(mapPointers, m_pSymptomModifier);
    m_pMediNotesCode = Remapped(mapPointers, m_pMediNotesCode);
}

void CqQQADetail::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // The write order is the file format. The report category comes after the health risks and
        // the interview commands come last, matching the version at which each is read below, not
        // declaration order.
        ar << kVersion;
        StoreRef(ar, m_pA4ComplaintCode);
        StoreRef(ar, m_pA4DetailCode);
        StoreRef(ar, m_pHVCode);
        // The flag is written as a 32-bit 1 or 0; the read takes any non-zero value as true.
        ar << static_cast<uint32_t>(m_bAnswerText ? 1 : 0);
        StoreRef(ar, m_pCategory);
        StoreRef(ar, m_pSymptomModifier);
        StoreRef(ar, m_pReportHVCode);
        ar << m_lMedcinCode;
        StoreRef(ar, m_pICD9CMCode);
        StoreRef(ar, m_pLogicianCode);
        StoreRef(ar, m_pMedicalCondition);
        StoreRef(ar, m_pMediNotesCode);
        StoreRef(ar, m_pMedWord);
        m_rgstrHealthRisks.Serialize(ar);
        StoreRef(ar, m_pReportCategory);
        ar << m_strInterviewCommands;
        return;
    }

    uint32_t nVersion = 0;
    ar >> nVersion;
    // Version 0, or anything above 8, is refused before any field is read.
    if (nVersion < 1 || nVersion > kVersion)
        ar.ThrowArchive(CArchiveException::badSchema);

    // Read into a copy so a failed read changes nothing.
    CqQQADetail d(*this);
    LoadRef(ar, d.m_pA4ComplaintCode);
    LoadRef(ar, d.m_pA4DetailCode);
    LoadRef(ar, d.m_pHVCode);
    uint32_t nAnswerText = 0;
    ar >> nAnswerText;
    d.m_bAnswerText = nAnswerText != 0;
    LoadRef(ar, d.m_pCategory);
    LoadRef(ar, d.m_pSymptomModifier);
    LoadRef(ar, d.m_pReportHVCode);
    ar >> d.m_lMedcinCode;
    LoadRef(ar, d.m_pICD9CMCode);
    LoadRef(ar, d.m_pLogicianCode);
    // Only version 2 files hold two 32-bit values here; they are read and dropped to reach the
    // next field.
    if (nVersion == 2) {
        int32_t nDiscarded = 0;
        ar >> nDiscarded >> nDiscarded;
    }
    // Fields newer than the stored version are not read, so d keeps this detail's values for them.
    // For example, a version 5 file reads up to the MedWord, and the health risks, report category
    // and interview commands stay as they were.
    if (nVersion >= 3)
        LoadRef(ar, d.m_pMedicalCondition);
    if (nVersion >= 4)
        LoadRef(ar, d.m_pMediNotesCode);
    if (nVersion >= 5)
        LoadRef(ar, d.m_pMedWord);
    if (nVersion >= 6)
        d.m_rgstrHealthRisks.Serialize(ar);
    if (nVersion >= 7)
        LoadRef(ar, d.m_pReportCategory);
    if (nVersion >= 8)
        ar >> d.m_strInterviewCommands;
    // The loaded values reach this detail only after every read has succeeded.
    Copy(d);
}

#include "services/CqLanguagePtrArray.h"

#include <memory>
#include <vector>

#include "platform/CArchive.h"
#include "platform/Exceptions.h"
#include "platform/ObjectRefsRead.h"

IMPLEMENT_SERIAL(CqLanguagePtrArray, CObject, 1)

CqLanguagePtrArray::CqLanguagePtrArray()
{
    SetOwnsElements(true);
}

CqLanguagePtrArray::~CqLanguagePtrArray() = default;

CxLanguage* CqLanguagePtrArray::Find(const CxLanguage& language) const
{
    for (int i = 0; i < GetSize(); ++i) {
        CxLanguage* p = GetAt(i);
        if (p != nullptr && *p == language)
            return p;
    }
    return nullptr;
}

void CqLanguagePtrArray::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kVersion << static_cast<uint32_t>(GetOwnsElements() ? 1 : 0) << static_cast<uint32_t>(GetSize());
        for (int i = 0; i < GetSize(); ++i)
            ar << GetAt(i);
        return;
    }
    uint32_t nVersion = 0;
    ar >> nVersion;
    if (nVersion != kVersion)
        return;
    uint32_t nOwns = 0;
    uint32_t nCount = 0;
    ar >> nOwns >> nCount;
    // Every stored language takes at least a two-byte tag; a larger count
    // cannot be real.
    const uint64_t nRemaining = ar.BytesRemaining();
    if (nRemaining != UINT64_MAX && nCount > nRemaining / 2) {
        ar.ThrowArchive(CArchiveException::endOfFile);
    }
    // Read everything first, so a failed read leaves the array as it was;
    // it then deletes what it created, never an object held elsewhere.
    const std::vector<vexa::ObjectRef<CxLanguage>> refs =
        vexa::ReadObjectRefs<CxLanguage>(ar, nCount, true, [&ar, nOwns](const vexa::ObjectRef<CxLanguage>& ref) {
            if (ref.p != nullptr && !ref.bBackRef && nOwns == 1)
                ar.ClaimLastObject();
        });
    // An owning array keeps a copy of an object that is held elsewhere.
    std::vector<CxLanguage*> elements;
    std::vector<std::unique_ptr<CxLanguage>> copies;
    try {
        elements.reserve(refs.size());
        for (const vexa::ObjectRef<CxLanguage>& ref : refs) {
            if (ref.bBackRef && nOwns == 1) {
                copies.push_back(std::make_unique<CxLanguage>(*ref.p));
                elements.push_back(copies.back().get());
            } else {
                elements.push_back(ref.p);
            }
        }
    } catch (...) {
        for (const vexa::ObjectRef<CxLanguage>& ref : refs)
            if (!ref.bBackRef)
                delete ref.p;
        throw;
    }
    for (auto& p : copies)
        p.release();
    SetOwnsElements(nOwns == 1);
    for (CxLanguage* p : elements)
        Add(p);
}

#include "CqLanguagePtrArray.h"

#include <memory>
#include <vector>

#include "CArchive.h"
#include "Exceptions.h"

IMPLEMENT_SERIAL(CqLanguagePtrArray, CObject, 1)

CqLanguagePtrArray::CqLanguagePtrArray() { SetOwnsElements(true); }

CqLanguagePtrArray::~CqLanguagePtrArray() = default;

CxLanguage* CqLanguagePtrArray::Find(const CxLanguage& language) const {
  for (int i = 0; i < GetSize(); ++i) {
    CxLanguage* p = GetAt(i);
    if (p != nullptr && *p == language) return p;
  }
  return nullptr;
}

void CqLanguagePtrArray::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << kVersion << static_cast<uint32_t>(GetOwnsElements() ? 1 : 0)
       << static_cast<uint32_t>(GetSize());
    for (int i = 0; i < GetSize(); ++i) ar << GetAt(i);
    return;
  }
  uint32_t nVersion = 0;
  ar >> nVersion;
  if (nVersion != kVersion) return;
  uint32_t nOwns = 0;
  uint32_t nCount = 0;
  ar >> nOwns >> nCount;
  // Every stored language takes at least a two-byte tag; a larger count
  // cannot be real.
  const uint64_t nRemaining = ar.BytesRemaining();
  if (nRemaining != UINT64_MAX && nCount > nRemaining / 2) {
    ar.ThrowArchive(CArchiveException::endOfFile);
  }
  // Read everything first, so a failed read leaves the array as it was.
  std::vector<std::unique_ptr<CxLanguage>> staged;
  for (uint32_t i = 0; i < nCount; ++i) {
    CxLanguage* p = nullptr;
    ar >> p;
    if (p == nullptr) {
      staged.emplace_back();
    } else if (ar.LastReadWasBackReference() && nOwns == 1) {
      // An object that is already held elsewhere is not ours to delete.
      staged.push_back(std::make_unique<CxLanguage>(*p));
    } else {
      staged.emplace_back(p);
    }
  }
  SetOwnsElements(nOwns == 1);
  for (auto& p : staged) Add(p.release());
}

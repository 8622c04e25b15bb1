#pragma once
// Array of CObject pointers; never owns them (see CTypedPtrArray for an
// owning typed array).
#include "platform/CArchive.h"
#include "platform/CPtrArray.h"

class CObArray : public vexa::BasicPtrArray<CObject*> {
    DECLARE_SERIAL(CObArray)
public:
    CObArray() = default;
    CObArray(const CObArray&) = delete;
    CObArray& operator=(const CObArray&) = delete;

    // The archive's count, then each element as an object reference. Loading
    // replaces the contents only after every element was read.
    void Serialize(CArchive& ar) override;
};

#pragma once
// A typed pointer array that owns what it reads: an element that the stored
// data names again by back-reference (in this array or another one) is read
// as a copy of its own, so no object ends up deleted by two owners.
#include <cstdint>
#include <vector>

#include "CArchive.h"
#include "CqTypedPtrArray.h"

template <class T, bool Indexed>
class CqOwningPtrArray : public CqTypedPtrArray<T, Indexed> {
protected:
    // Owned form (version, owns flag, count, object references); reading
    // appends through Add. A failed read leaves the array as it was.
    void SerializeOwnedCopying(CArchive& ar)
    {
        if (ar.IsStoring()) {
            this->SerializeOwnedForm(ar, true);
            return;
        }
        this->ReadVersion(ar);
        uint32_t nFlag = 0;
        ar >> nFlag;
        const bool bOwns = nFlag == 1;
        const uint32_t n = this->ReadElementCount(ar, 2);
        std::vector<T*> read;
        std::vector<T*> created;
        try {
            for (uint32_t i = 0; i < n; ++i) {
                T* p = nullptr;
                ar >> p;
                if (p != nullptr && (!ar.LastReadWasBackReference() || bOwns)) {
                    if (ar.LastReadWasBackReference())
                        p = new T(*p);
                    created.push_back(p);
                }
                read.push_back(p);
            }
        } catch (...) {
            if (bOwns)
                for (T* p : created)
                    delete p;
            throw;
        }
        for (T* p : read)
            this->Add(p);
        this->m_bOwnsElements = bOwns;
    }
};

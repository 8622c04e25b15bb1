#pragma once
// A typed pointer array that owns what it reads: an element that the stored
// data names again by back-reference (in this array or another one) is read
// as a copy of its own, so no object ends up deleted by two owners, and the
// objects a read creates are never left without an owner. Read inside a
// container that never owns its arrays' elements, it owns nothing.
#include <cstdint>
#include <vector>

#include "platform/CArchive.h"
#include "model/CqTypedPtrArray.h"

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
        const uint32_t n = this->ReadElementCount(ar, 2);
        const bool bMayOwn = ar.ClaimsTakeEffect();
        std::vector<T*> read;
        std::vector<T*> created;
        std::vector<size_t> backRefs;
        try {
            for (uint32_t i = 0; i < n; ++i) {
                T* p = nullptr;
                ar >> p;
                if (p != nullptr) {
                    if (ar.LastReadWasBackReference()) {
                        backRefs.push_back(read.size());
                    } else {
                        created.push_back(p);
                        ar.ClaimLastObject();  // ours whatever the stored flag
                    }
                }
                read.push_back(p);
            }
            // Objects this read created have no other owner, so an array
            // stored as not owning takes them over all the same; then every
            // element must be its own. Inside a container whose elements
            // are never its own (claims take nothing there) the array keeps
            // what it read: its container lets go of the elements without
            // deleting them, so a copy would be lost, and the load's record
            // frees the objects no owner took.
            if (bMayOwn && (nFlag == 1 || !created.empty())) {
                for (size_t i : backRefs) {
                    read[i] = new T(*read[i]);
                    created.push_back(read[i]);
                }
            }
        } catch (...) {
            for (T* p : created)
                delete p;
            throw;
        }
        const bool bOwns = bMayOwn && (nFlag == 1 || !created.empty());
        for (T* p : read)
            this->Add(p);
        this->m_bOwnsElements = bOwns;
    }
};

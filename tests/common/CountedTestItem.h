#pragma once
// A stored record of one number that counts how many of its kind are alive,
// so a test sees objects leaked or deleted twice. Each test declares its own
// class over it: the class name is part of the stored form.
#include <cstdint>

#include "platform/CArchive.h"
#include "platform/CObject.h"

namespace archtest {

template <class Derived>
class CountedTestItem : public CObject {
public:
    CountedTestItem() { ++s_nLive; }
    explicit CountedTestItem(int32_t n) : m_n(n) { ++s_nLive; }
    ~CountedTestItem() override { --s_nLive; }
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring())
            ar << m_n;
        else
            ar >> m_n;
    }
    int32_t m_n = 0;
    static inline int s_nLive = 0;
};

}  // namespace archtest

// Gives a registered output type another writer (or none) for one test and
// puts its own back when the scope ends, so a case holds whichever writers
// the library registers.
#pragma once

#include <string>
#include <utility>

#include "report/CqReportRouting.h"

class ScopedReportWriter {
public:
    ScopedReportWriter(const std::string& type, CqReportWriter writer)
    {
        if (const CqOutputType* pType = FindOutputType(type)) {
            m_saved = *pType;
            m_bSaved = true;
            CqOutputType changed = *pType;
            changed.writer = std::move(writer);
            RegisterOutputType(std::move(changed));
        }
    }
    ~ScopedReportWriter()
    {
        if (m_bSaved)
            RegisterOutputType(m_saved);
    }
    ScopedReportWriter(const ScopedReportWriter&) = delete;
    ScopedReportWriter& operator=(const ScopedReportWriter&) = delete;

private:
    CqOutputType m_saved;
    bool m_bSaved = false;
};

// The type without its writer (or wrapper).
class WithoutReportWriter : public ScopedReportWriter {
public:
    explicit WithoutReportWriter(const std::string& type) : ScopedReportWriter(type, nullptr) {}
};

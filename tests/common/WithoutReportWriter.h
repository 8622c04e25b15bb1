// Takes a registered report writer away for one test and puts it back when
// the scope ends, so a case holds whichever writers the library registers.
#pragma once

#include <string>
#include <utility>

#include "report/CqReportRouting.h"

class WithoutReportWriter {
public:
    explicit WithoutReportWriter(std::string name) : m_name(std::move(name)), m_registered(FindReportWriter(m_name))
    {
        RegisterReportWriter(m_name, nullptr);
    }
    ~WithoutReportWriter() { RegisterReportWriter(m_name, m_registered); }
    WithoutReportWriter(const WithoutReportWriter&) = delete;
    WithoutReportWriter& operator=(const WithoutReportWriter&) = delete;

private:
    std::string m_name;
    CqReportWriter m_registered;
};

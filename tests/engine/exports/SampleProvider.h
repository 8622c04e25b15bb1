#pragma once
// The provider the export tests put on the sample screening.
#include <gtest/gtest.h>

#include <cstring>

#include "SampleScreening.h"

namespace report_test {

inline void SetSampleProvider(QHSESSION h)
{
    QProviderInfo provider = Record<QProviderInfo>();
    std::strncpy(provider.szName, "Ines Okafor", sizeof provider.szName - 1);
    std::strncpy(provider.szId, "DR-0042", sizeof provider.szId - 1);
    std::strncpy(provider.szLocation, "North Clinic", sizeof provider.szLocation - 1);
    int32_t erc = -1;
    EXPECT_TRUE(QSetProviderInfo(h, &provider, &erc)) << erc;
}

}  // namespace report_test

#pragma once
// Small pieces the C-interface interview tests share.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "vexa/vexaapi.h"

namespace interview_test {

// The bundled sample knowledge base, as the build writes it.
inline const std::string kSamplePath = VEXA_BINARY_DIR "/vexadata.vkd";

// A zeroed interface record with its size filled in, as a host passes it.
template <class T>
T Record()
{
    T record;
    std::memset(&record, 0, sizeof record);
    record.cbSize = static_cast<int32_t>(sizeof record);
    return record;
}

// A patient's user record; the tests differ only in sex and birth date.
inline QUserInfo PatientInfo(int32_t nGender, int32_t nYear = 1980, int32_t nMonth = 5, int32_t nDay = 17)
{
    QUserInfo info = Record<QUserInfo>();
    info.nGender = nGender;
    info.nUserType = 1;
    info.nMonthOfBirth = nMonth;
    info.nDayOfBirth = nDay;
    info.nYearOfBirth = nYear;
    return info;
}

// The start record that points the engine at a knowledge-base file.
inline QInitInfo InitInfo(const std::string& path)
{
    QInitInfo init = Record<QInitInfo>();
    std::strncpy(init.szDataFile, path.c_str(), sizeof init.szDataFile - 1);
    return init;
}

// The session's screening-data block as a host gets it.
inline std::vector<uint8_t> ScreeningBlock(QHSESSION h, int32_t& erc)
{
    QScreeningDataInfo info = Record<QScreeningDataInfo>();
    EXPECT_TRUE(QGetScreeningData(h, &info, &erc)) << erc;
    return std::vector<uint8_t>(info.pData, info.pData + info.cbData);
}

// Hands a session a screening-data block as a host would.
inline bool SetScreeningBlock(QHSESSION h, const std::vector<uint8_t>& bytes, int32_t& erc)
{
    QScreeningDataInfo info = Record<QScreeningDataInfo>();
    info.pData = bytes.data();
    info.cbData = static_cast<int32_t>(bytes.size());
    return QSetScreeningData(h, &info, &erc) != 0;
}

// Runs a table of steps: runStep makes one step's call and gives its
// result; each step must give its expected code and fail exactly when one
// is expected.
template <class Step, class RunStep>
void RunScript(const std::vector<Step>& script, RunStep runStep)
{
    for (size_t i = 0; i < script.size(); ++i) {
        const Step& s = script[i];
        SCOPED_TRACE("step " + std::to_string(i));
        int32_t erc = -1;
        const QBOOL b = runStep(s, erc);
        EXPECT_EQ(erc, s.erc);
        EXPECT_EQ(b != 0, s.erc == 0);
    }
}

// Builds the next page, whose ids must be the expected ones; a failed build
// gives no ids.
inline QBOOL NextPageStep(QHSESSION h, const std::vector<int32_t>& expected, int32_t& erc)
{
    const int32_t* pIds = nullptr;
    int32_t cIds = -1;
    const QBOOL b = QGetNextQuestionIds(h, &pIds, &cIds, &erc);
    if (b)
        EXPECT_EQ(std::vector<int32_t>(pIds, pIds + cIds), expected);
    else
        EXPECT_EQ(cIds, 0);
    return b;
}

}  // namespace interview_test

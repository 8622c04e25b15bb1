// Answer ids of the bundled sample (data/kb/base.json,
// data/kb/scales-screening.json) the sample tests give.
#pragma once

#include <cstdint>

namespace sample_answers {

inline constexpr int32_t Yes = 1, No = 2, DontKnow = 3, Mild = 21, NotAtAll = 30, SeveralDays = 31, MoreThanHalf = 32,
                         NearlyEveryDay = 33, OneToSevenDays = 41;

}  // namespace sample_answers

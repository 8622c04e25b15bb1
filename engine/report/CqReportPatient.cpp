// The patient's age as the chief-complaint paragraph states it.
#include "report/CqReportPatient.h"

#include "platform/StringUtil.h"

std::string FormatAgeText(const COleDateTime& reference, const COleDateTime& birth, int32_t& years, int32_t& months)
{
    years = months = -1;
    if (reference.GetStatus() != COleDateTime::valid || birth.GetStatus() != COleDateTime::valid)
        return {};
    // The key turns a calendar date into one comparable integer: 2020-03-05 becomes 20200305. The
    // time of day drops out.
    auto dayKey = [](const COleDateTime& d) { return d.GetYear() * 10000 + d.GetMonth() * 100 + d.GetDay(); };
    if (dayKey(birth) > dayKey(reference))
        return {};
    const int y = reference.GetYear() - birth.GetYear();
    const int m = reference.GetMonth() - birth.GetMonth();
    // One month is taken off when the day of the month is not yet reached. For birth 2019-05-20
    // and reference 2022-05-19: y=3, m=0, d=1, giving 35 months and "35 month old". On 2022-05-20
    // it is 36 months, giving "3 year old".
    const int d = reference.GetDay() < birth.GetDay() ? 1 : 0;
    const int totalMonths = 12 * y + m - d;
    if (totalMonths / 12 >= 3) {
        years = totalMonths / 12;
        return vexa::Format("%d year old", years);
    }
    months = totalMonths;
    return vexa::Format("%d month old", months);
}

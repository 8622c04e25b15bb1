#pragma once
// The built-in layouts that the screening-all tag expands to.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "common/CxLanguage.h"
#include "interview/CqResultItem.h"
#include "interview/CqScreeningData.h"
#include "report/CqReportItem.h"
#include "report/CqReportRouting.h"

class CqReportContext;
class CqReportEscaping;

class CqReportLayouts {
public:
    CqReportLayouts(const CqReportContext& ctx, const CqReportEscaping& escaping) : m_ctx(ctx), m_escaping(escaping) {}

    void ExpandScreeningAll(std::string& text) const;
    // The text of a built-in layout (version for the Practice Partner 8x
    // tails).
    std::string GetScreeningLayout(CqReportLayout layout, int nDocCategoryVersion) const;

    // The Practice Partner markers of the layouts, resolved by the dispatcher
    // when the report is finished.
    inline static const std::string kPMHStart = "*****PMH-START*****";
    inline static const std::string kPMHStop = "*****PMH_STOP*****";
    inline static const std::string kRTF2Start = "*****RTF2-START*****";
    inline static const std::string kRTF2Stop = "*****RTF2-STOP*****";

private:
    const CqReportContext& m_ctx;
    const CqReportEscaping& m_escaping;
};

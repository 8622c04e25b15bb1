#pragma once
// The fixed heading levels of the history sections in the RTF output for
// the SOAPware EMR ("SOAPWareRTF"): the report's own copies of the
// categories are re-levelled by short name (exact case), and "History" (any
// case) is titled "Past History". The knowledge base is not changed.
#include <memory>
#include <vector>

class CqReportItem;

void SetSOAPWareCategoryLevels(const std::vector<std::unique_ptr<CqReportItem>>& items);

#pragma once
// The dynamic-HPI (DHPI) chief complaints of the Kelvara export. PED codes
// may announce a complaint with its reason and specialty; the export keeps
// them in three parallel lists, writes one dynamic-template row per
// complaint into "HOPI_ex_", one "Update HOPI_ex" entry per complaint that
// a coding-update finding names, points every command of a complaint's
// entries at that complaint's row, and puts the complaints in place of the
// intake's chief complaints. The findings mapping collects the complaints
// and keeps the coding-update findings aside.
#include <functional>
#include <string>
#include <vector>

#include "exports/ehr/CqKelvaraVendorFindings.h"

class CqJsonObject;
class CqKelvaraFinding;
class CqKelvaraFindingPtrArray;
struct CqKelvaraPlaceholderValues;

class CqKelvaraDhpi {
public:
    static const char* const kHopiUpdateTable;  // a substring of the table name
    static const char* const kDynamicTemplate;

    // The chief-complaint rows, updates and commands; nothing without a
    // vendor object or without complaints. The update findings' commands
    // are filled in place. newGuid gives a GUID without braces.
    static void WriteChiefComplaintCommands(CqJsonObject* pVendor, const CqKelvaraDhpiLists& lists,
                                            CqKelvaraFindingPtrArray& hopiUpdates,
                                            const CqKelvaraPlaceholderValues& values,
                                            const std::function<std::string()>& newGuid);
    static void WriteChiefComplaintUpdates(CqJsonObject* pVendor, const std::vector<std::string>& complaints,
                                           CqKelvaraFindingPtrArray& hopiUpdates,
                                           const CqKelvaraPlaceholderValues& values);
};

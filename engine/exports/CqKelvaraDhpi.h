#pragma once
// The dynamic-HPI (DHPI) chief complaints of the Kelvara export. PED codes
// may announce a complaint with its reason and specialty; the export keeps
// them in three parallel lists, writes one dynamic-template row per
// complaint into "HOPI_ex_", one "Update HOPI_ex" entry per complaint that
// a coding-update finding names, points every command of a complaint's
// entries at that complaint's row, and puts the complaints in place of the
// intake's chief complaints. The vendor-finding operations the sections
// share (collecting a complaint, filling a value, copying commands) live
// here too.
#include <functional>
#include <string>
#include <vector>

#include "exports/CqKelvaraAnsweredItems.h"

class CqJsonObject;
class CqKelvaraFinding;
class CqKelvaraFindingPtrArray;
struct CqKelvaraPlaceholderValues;

// The writer's three parallel lists: index i of each is one complaint.
struct CqKelvaraDhpiLists {
    std::vector<std::string>& complaints;
    std::vector<std::string>& reasons;
    std::vector<std::string>& specialties;
};

class CqKelvaraDhpi {
public:
    static const char* const kHopiUpdateTable;  // a substring of the table name
    static const char* const kDynamicTemplate;

    // True when the code announces a complaint (it must reach a vendor
    // finding): reason and complaint are set, and a complaint not yet
    // listed (letter case ignored) is appended with its reason and
    // specialty. Otherwise false, the reason emptied, the complaint kept.
    static bool Collect(CqKelvaraDhpiLists lists, const CqKelvaraCodeFinding& code, std::string& reason,
                        std::string& complaint);
    // The complaints the kept vendor findings of the answers announce, and
    // copies of the coding-update findings, in answer order.
    static void CollectFromItems(CqKelvaraDhpiLists lists, const std::vector<CqKelvaraAnsweredItem>& items,
                                 CqKelvaraFindingPtrArray& hopiUpdates);
    // Fills the finding's value from the item's form variables: "{n}",
    // "{GUID}", "{DATE}" and "{PHONE:n}" for a plain value, the command
    // placeholders for a command list.
    static void ApplyValuePlaceholders(const std::vector<std::string>& formVariables, CqKelvaraFinding& finding,
                                       const CqKelvaraPlaceholderValues& values);
    // The finding's "Commands" array into the target, replacing a
    // "Commands" member the target already has; nothing for a value
    // without a command list.
    static void CopyCommands(CqJsonObject* pTarget, const CqKelvaraFinding& finding);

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

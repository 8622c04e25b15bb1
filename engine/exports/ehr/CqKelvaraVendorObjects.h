#pragma once
// The last touches of the Kelvara vendor object: property assignments that
// the answered question sets' vendor JSON lists under "KelvaraObject"
// (added or overriding what the sections wrote), and the activity total of
// a group visit.
#include <string>
#include <vector>

class CqJsonObject;
struct CqKelvaraJsonData;

class CqKelvaraVendorObjects {
public:
    static const char* const kGroupVisitTemplate;
    static const char* const kGroupVisitTable;

    // Each answered item's assignments in answer order, so a later set wins.
    // An assignment reaches the vendor object (empty "ObjectName") or one of
    // its member objects; an existing text or null takes the new text, a key
    // of another kind is left alone, a missing key is appended.
    static void ApplyKelvaraObjects(CqJsonObject* pVendor, const CqKelvaraJsonData& data);
    // With the group-visit template among the names: one "Total" entry with
    // the sum of the group-visit table's "_num" columns as a number.
    static void WriteGroupVisitTotal(CqJsonObject* pVendor, const std::vector<std::string>& templateNames);
};

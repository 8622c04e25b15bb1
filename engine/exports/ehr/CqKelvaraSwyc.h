#pragma once
// The SWYC developmental milestones screening in the Kelvara export: one
// screening record, one developmental-history record per milestone question
// of the child's age group, and one provider record with the score under
// the age group's column, each a finding entry of "Findings".
#include <cstdint>
#include <functional>
#include <string>

#include "platform/OleDateTime.h"

class CqJsonObject;
struct CqKelvaraScale;

class CqKelvaraSwyc {
public:
    static const char* const kOid;
    static const char* const kScreeningTable;
    static const char* const kHistoryTable;
    static const char* const kProviderTable;

    // The provider score column of an age group (0 to 11).
    static std::string ScoreColumn(int32_t nGroup);
    // The results text of a forced band: 0, 1, 2 or empty.
    static std::string ResultsText(int32_t nForcedBand);

    // Nothing without a vendor object, a knowledge base or "Findings". The
    // age in whole days picks the age group; the clock is read once by the
    // caller, so date and time belong to one moment. newGuid gives a GUID
    // without braces.
    static void WriteSwycResult(CqJsonObject* pVendor, bool bHasDataFile, const CqKelvaraScale& scale, int32_t nAgeDays,
                                int32_t nAgeMonths, const COleDateTime& now,
                                const std::function<std::string()>& newGuid);
};

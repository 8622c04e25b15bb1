#pragma once
// The scored scales of the Kelvara export as orders of the vendor's order
// table: one order entry per known scale (score, interpretation, code) and,
// for some scales, an entry of the scale's own screening table. Every
// scale is one row of a writer table; the bands map a score to the
// interpretation text and code.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/OleDateTime.h"

class CqJsonArray;
class CqJsonObject;
struct CqKelvaraJsonData;
struct CqKelvaraScale;

class CqKelvaraScaleResults {
public:
    // What a writer adds after the order rows.
    enum class Extra { kNone, kAuditRow, kScore, kTotalScore, kScoreInterpretation, kOpioidRisk };

    // Holds every score up to nUpper that the band before it does not hold.
    struct Band {
        int32_t nUpper;
        const char* text;
        const char* code;
    };

    struct Writer {
        const char* oid;
        const char* category;
        const char* actText;
        const char* subClass;
        const char* recommendedBy;
        std::vector<Band> bands;
        const char* codeAbove;  // the code of a score above every band
        Extra extra;
        const char* table;  // of the extra rows
    };

    static const char* const kOrderTable;
    // The export's date ("%Y%m%d") and time ("%I:%M %p", English marks).
    static std::string DateText(const COleDateTime& t);
    static std::string TimeText(const COleDateTime& t);
    // A finding entry with "SortOrder" "999" and empty display text and
    // response, appended to the array.
    static CqJsonObject* NewEntry(CqJsonArray& findings, const char* category, const char* encounterColumn);
    static const std::vector<Writer>& Writers();
    // The writer of the OID (case ignored), null for a scale not exported.
    static const Writer* Find(const std::string& oid);
    // Interpretation text and code of a score.
    static void Interpret(const Writer& writer, int32_t nScore, std::string& text, std::string& code);

    // Appends the entries of every known scale of the data to the vendor
    // object's "Findings"; nothing without a knowledge base or "Findings".
    // The clock is read once per scale; newGuid gives a GUID without braces.
    static void Write(CqJsonObject& vendor, const CqKelvaraJsonData& data, const std::function<COleDateTime()>& now,
                      const std::function<std::string()>& newGuid);
    static void WriteScale(CqJsonObject& vendor, const Writer& writer, const CqKelvaraScale& scale, int32_t nGender,
                           const COleDateTime& now, const std::string& guid);
};

#pragma once
// The report option pages of the options sheet: "Report Preview", "Print"
// and "EMR". The settings dialogs they open edit one report setting each;
// what the pages add is the two switches, the EMR product list with its
// custom type and the code-separator rule.
#include <cstdint>
#include <string>

#include "station/app/CxReportFileType.h"

class CxOptions;

class CxPageReportPreviewOptions {
public:
    bool m_bAutoCreate = false;
    void Load(const CxOptions& options);
    void Store(CxOptions& options) const;
};

class CxPageReportPrintOptions {
public:
    bool m_bAutoPrint = false;
    void Load(const CxOptions& options);
    void Store(CxOptions& options) const;
    // "Formatting..." and "Report File Type..." only while printing is on.
    bool ButtonsEnabled() const { return m_bAutoPrint; }
};

class CxPageReportEMROptions {
public:
    struct Entry {
        const char* name;
        int32_t value;  // -1: "(Other)", the custom type
    };
    static constexpr int32_t kEntryCount = 41;
    static constexpr int32_t kOtherIndex = kEntryCount - 1;
    static const Entry kEntries[kEntryCount];

    // The first entry whose value is the type; "(Other)" when none is.
    static int32_t IndexOfType(int32_t nFileType);
    // After the EMR file type or formatting changed: type 5 takes ", " as
    // code separator; types 6 to 8 take it when theirs holds "|".
    static void ApplyCodeSeparatorRule(CxOptions& options);

    // Loads the switch, the custom type and the selected entry; a stored
    // type that is not listed becomes the custom type.
    void Load(const CxOptions& options);
    // Chooses an entry and stores the matching EMR file type at once.
    void Choose(int32_t index, CxOptions& options);
    // The custom type dialog's result: stored and kept as the custom type.
    void SetCustomType(const CxReportFileType& type, CxOptions& options);
    void SetOutputOn(bool bOn, CxOptions& options);

    int32_t Selected() const { return m_nSelected; }
    bool OutputOn() const { return m_bOutputOn; }
    const CxReportFileType& CustomType() const { return m_custom; }
    // The list and its buttons while EMR output is on; the custom type
    // button only with "(Other)" chosen too.
    bool ListEnabled() const { return m_bOutputOn; }
    bool CustomEnabled() const { return m_bOutputOn && m_nSelected == kOtherIndex; }

private:
    CxReportFileType m_custom;
    int32_t m_nSelected = kOtherIndex;
    bool m_bOutputOn = false;
};

// The report pages' EMR list and code-separator rule, and the report
// settings dialogs' mappings to their records.
#include <gtest/gtest.h>

#include <algorithm>

#include "../support/CustomEMRFileTypeCases.h"
#include "station/admin/CxPageReportOptions.h"
#include "station/admin/CxReportSettingsForms.h"
#include "station/app/CxOptions.h"

namespace {

// Pins the table's size and a few fixed positions, because code below selects entries by index
// (Choose(21), Choose(26)) and relies on them naming "GE Centricity (All)" and "Cerner HL-7"; the
// "(Other)" entry is the last one and carries the value -1.
TEST(ReportOptionPagesTest, TheEMRListHoldsFortyOneProductsAndEndsWithOther)
{
    ASSERT_EQ(CxPageReportEMROptions::kEntryCount, 41);
    EXPECT_STREQ(CxPageReportEMROptions::kEntries[0].name, "Welford Chart Notes");
    EXPECT_STREQ(CxPageReportEMROptions::kEntries[40].name, "(Other)");
    EXPECT_EQ(CxPageReportEMROptions::kEntries[40].value, -1);
    EXPECT_STREQ(CxPageReportEMROptions::kEntries[21].name, "GE Centricity (All)");
    EXPECT_EQ(CxPageReportEMROptions::kEntries[21].value, 8);
}

// Load must select the first table entry whose value equals the stored type, and enable the custom
// controls only when that selection is "(Other)". For example, 8 is also the value of "GE
// Centricity (All)" at index 21, yet it opens on "Logician (All)"; 25, 26, 27 and 10001 have no
// entry and open on "(Other)".
TEST(ReportOptionPagesTest, StoredTypesOpenOnTheirEntry)
{
    struct Case {
        int32_t stored;
        const char* shown;
        bool bCustomEnabled;  // with EMR output on
    } const cases[] = {
        {8, "Logician (All)", false},  // the first entry of the value wins
        {6, "Logician (Flowsheet/observations)", false},
        {25, "(Other)", true},  // not listed
        {26, "(Other)", true},
        {27, "(Other)", true},
        {10001, "(Other)", true},
        {56, "Vitera Intergy", false},
    };
    for (const Case& c : cases) {
        // A fresh CxOptions for every case, so no type, extension or output flag from an earlier
        // case reaches this one.
        CxOptions options;
        CxReportFileType type = options.GetReportEMRFileType();
        type.SetFileType(c.stored);
        // The extension "abc" is set so the custom-type check can show that it survives Load.
        type.SetFileExt("abc");
        options.SetReportEMRFileType(type);
        // Output is switched on before Load because the expected CustomEnabled values are those
        // for EMR output on.
        options.SetEMROutputOn(true);
        CxPageReportEMROptions page;
        page.Load(options);
        // Selected() is an index into kEntries, so its name is compared; the stored number is
        // streamed in to tell failing cases apart.
        EXPECT_STREQ(CxPageReportEMROptions::kEntries[page.Selected()].name, c.shown) << c.stored;
        EXPECT_EQ(page.CustomEnabled(), c.bCustomEnabled) << c.stored;
        if (c.bCustomEnabled) {
            // On "(Other)" the page keeps the unlisted number and the extension as its custom
            // type, rather than the entry's -1.
            EXPECT_EQ(page.CustomType().GetFileType(), c.stored) << "an unlisted type is the custom type";
            EXPECT_EQ(page.CustomType().GetFileExt(), "abc");
        }
    }
}

// Choosing an entry writes that entry's type and extension into the options and may rewrite the
// code separator. The cases trace it: " / " survives "Logician (All)"; " - " under "Welford Chart
// Notes", " | " under "GE Centricity (All)" and "|" under the narrative entry all end as ", ";
// "Cerner HL-7" ends with " | ".
TEST(ReportOptionPagesTest, ChoosingAnEntryStoresItsTypeAndAppliesTheSeparatorRule)
{
    struct Case {
        const char* entry;
        std::string separatorBefore;
        int32_t storedType;
        std::string ext;
        std::string separatorAfter;
    } const cases[] = {
        {"Welford Chart Notes", " - ", 5, "txt", ", "},      {"GE Centricity (All)", " | ", 8, "txt", ", "},
        {"Logician (All)", " / ", 8, "txt", " / "},  // no "|": kept
        {"Logician (Narrative report)", "|", 7, "ht", ", "}, {"Cerner HL-7", " | ", 31, "hl7", " | "},
    };
    for (const Case& c : cases) {
        CxOptions options;
        // Only the separator of the stored formatting record is changed before Load, so the page
        // starts from the case's separator.
        CxReportFormattingOptions formatting = options.GetReportEMRFormatting();
        formatting.SetOutputCodeSeparator(c.separatorBefore);
        options.SetReportEMRFormatting(formatting);
        CxPageReportEMROptions page;
        page.Load(options);
        int32_t index = -1;
        // The entry is looked up by name rather than by a fixed index; if no name matches, index
        // stays -1 and the ASSERT stops the case.
        for (int32_t i = 0; i < CxPageReportEMROptions::kEntryCount; ++i)
            if (std::string(CxPageReportEMROptions::kEntries[i].name) == c.entry)
                index = i;
        ASSERT_GE(index, 0);
        page.Choose(index, options);
        EXPECT_EQ(options.GetReportEMRFileType().GetFileType(), c.storedType) << c.entry;
        EXPECT_EQ(options.GetReportEMRFileType().GetFileExt(), c.ext) << c.entry;
        EXPECT_EQ(options.GetReportEMRFormatting().GetOutputCodeSeparator(), c.separatorAfter) << c.entry;
        // The formatting record written back must still carry the section name it was read with.
        EXPECT_EQ(options.GetReportEMRFormatting().GetSection(), "ReportEMRFormatting") << "section kept";
    }
    // "GE Centricity (All)" stores 8, which opens on "Logician (All)".
    CxOptions options;
    CxPageReportEMROptions page;
    page.Load(options);
    // Index 21 is "GE Centricity (All)" with value 8. Reloading after the choice shows that the
    // stored number, not the chosen index, decides the selection, so the page reopens on the
    // earlier Logician entry.
    page.Choose(21, options);
    page.Load(options);
    EXPECT_STREQ(CxPageReportEMROptions::kEntries[page.Selected()].name, "Logician (All)");
}

// Turning output off disables the list but leaves the type that the Cerner entry stored, 31, in
// the options.
TEST(ReportOptionPagesTest, TurningEMROutputOffKeepsTheSettings)
{
    CxOptions options;
    CxPageReportEMROptions page;
    page.Load(options);
    page.Choose(26, options);  // Cerner HL-7
    page.SetOutputOn(false, options);
    EXPECT_FALSE(options.GetEMROutputOn());
    EXPECT_FALSE(page.ListEnabled());
    EXPECT_EQ(options.GetReportEMRFileType().GetFileType(), 31);
}

// Load maps a stored type to a list index and Store writes it back unchanged. An unlisted type
// selects nothing (-1) on the non-EMR list, but on the EMR list it gets an entry of its own after
// the listed ones (index 8 for type 3). Validate passes in every case because the extension "ext"
// is not empty.
TEST(ReportSettingsFormsTest, FileTypeListsAndExtension)
{
    struct Case {
        bool bEMR;
        int32_t type;
        int32_t selected;
        int32_t storedType;
    } const cases[] = {
        {false, 57, 2, 57},         // "Rich Text Format (block)"
        {false, 10001, -1, 10001},  // not listed: nothing chosen, type kept
        {true, 48, 5, 48},
        {true, 3, 8, 3},  // an unlisted type: an entry of its own after the list
    };
    for (const Case& c : cases) {
        CxReportFileType record;
        record.SetFileType(c.type);
        record.SetFileExt("ext");
        CxReportFileTypeForm form(c.bEMR);
        form.Load(record);
        EXPECT_EQ(form.m_nSelected, c.selected) << c.type;
        ASSERT_EQ(form.Validate(), "");
        form.Store(record);
        EXPECT_EQ(record.GetFileType(), c.storedType) << c.type;
        EXPECT_EQ(record.GetFileExt(), "ext");
    }
    // Choosing index 7 fills in that entry's extension "htm". Clearing the extension afterwards
    // makes Validate return kEmptyExtensionText.
    CxReportFileTypeForm form(false);
    form.Choose(7);  // HTML (Bootstrap)
    EXPECT_EQ(form.m_strExtension, "htm");
    form.m_strExtension = "";
    EXPECT_EQ(form.Validate(), CxReportFileTypeForm::kEmptyExtensionText);
}

// The custom EMR type dialog shows the stored type, listed or not, and OK
// keeps it unless another entry was chosen.
TEST(ReportSettingsFormsTest, CustomEMRTypeIsShownAndKept)
{
    // The cases come from the shared kCustomEMRFileTypeCases table. SCOPED_TRACE labels every
    // failure in the loop with the stored type and the chosen name, or "no choice".
    for (const CustomEMRFileTypeCase& c : kCustomEMRFileTypeCases) {
        SCOPED_TRACE(testing::Message() << c.stored << " " << (c.chosen ? c.chosen : "no choice"));
        CxReportFileType record;
        record.SetFileType(c.stored);
        record.SetFileExt("ext");
        CxReportFileTypeForm form(true);
        form.Load(record);
        const std::vector<CxReportFileTypeForm::Entry>& entries = form.Entries();
        // m_nSelected must be a valid index into Entries() before it is used to read the shown
        // name.
        ASSERT_GE(form.m_nSelected, 0);
        ASSERT_LT(form.m_nSelected, static_cast<int32_t>(entries.size()));
        EXPECT_EQ(entries[form.m_nSelected].name, c.shown);
        // Whether the stored type was listed already or added as an extra entry, it must appear
        // exactly once.
        EXPECT_EQ(std::count_if(entries.begin(), entries.end(),
                                [&](const CxReportFileTypeForm::Entry& e) { return e.type == c.stored; }),
                  1)
            << "the stored type is listed once";
        // When a name is chosen, its position in the entry list is passed to Choose, as a pick in
        // the list would be. Without a choice, Store must keep the loaded type.
        if (c.chosen != nullptr) {
            const auto it = std::find_if(entries.begin(), entries.end(),
                                         [&](const CxReportFileTypeForm::Entry& e) { return e.name == c.chosen; });
            ASSERT_NE(it, entries.end());
            form.Choose(static_cast<int32_t>(it - entries.begin()));
        }
        ASSERT_EQ(form.Validate(), "");
        form.Store(record);
        // The type and extension after Store are compared with the table's expectations for that
        // pick.
        EXPECT_EQ(record.GetFileType(), c.storedAfter);
        EXPECT_EQ(record.GetFileExt(), c.extAfter);
    }
}

// Each record makes a round trip through the form. Load turns the stored numbers into choice
// indexes, and Store must restore the same numbers into a fresh record. Filename type 2 shows as
// naming 1 and type 1 as naming 2; required 1 maps to index 0 and 0 to index 1. The patient ID
// controls are enabled for types 1 and 2 but not for 0.
TEST(ReportSettingsFormsTest, FilenameChoicesMapBothWays)
{
    struct Case {
        int32_t type, required, exists;
        int32_t naming, requiredIndex, existsIndex;
        bool bIDControls;
    } const cases[] = {
        {0, 1, 0, 0, 0, 0, false},
        {2, 1, 0, 1, 0, 0, true},
        {1, 0, 1, 2, 1, 1, true},
    };
    for (const Case& c : cases) {
        CxReportFilenameOptions record;
        record.SetFilenameType(c.type);
        record.SetPatientIDRequired(c.required);
        record.SetFilenameExists(c.exists);
        CxReportFilenameForm form;
        form.Load(record);
        EXPECT_EQ(form.m_nNaming, c.naming);
        EXPECT_EQ(form.m_nIDRequired, c.requiredIndex);
        EXPECT_EQ(form.m_nExists, c.existsIndex);
        EXPECT_EQ(form.PatientIDControlsEnabled(), c.bIDControls);
        // A default-built record, so every value compared below comes from Store.
        CxReportFilenameOptions back;
        form.Store(back);
        EXPECT_EQ(back.GetFilenameType(), c.type);
        EXPECT_EQ(back.GetPatientIDRequired(), c.required);
        EXPECT_EQ(back.GetFilenameExists(), c.exists);
    }
}

// The three risk checkboxes fold into one risk-level code. From the cases: high and low give 5;
// all three give 6; none with health risk off also gives 6; average and low give 4. With health
// risk on and no level ticked, Validate refuses with kNoRiskLevelText.
TEST(ReportSettingsFormsTest, FormattingRiskLevelsTerminologyAndSeparator)
{
    struct Case {
        bool h, a, l;
        bool bHealthRisk;
        std::string message;
        int32_t code;
    } const cases[] = {
        {true, false, true, true, "", 5},    {true, true, true, true, "", 6},
        {false, false, false, false, "", 6}, {false, false, false, true, CxReportFormattingForm::kNoRiskLevelText, -1},
        {false, true, true, true, "", 4},
    };
    for (const Case& c : cases) {
        CxReportFormattingOptions record;
        record.SetDefaults();
        // Terminology option 2 is stored before Load; the form shows it as choice 0, and Store
        // writes 0 back.
        record.SetTerminologyOutputOption(2);
        CxReportFormattingForm form;
        form.Load(record);
        EXPECT_EQ(form.m_nTerminology, 0) << "MEDCIN text shows doctor text";
        form.m_bRiskHigh = c.h;
        form.m_bRiskAverage = c.a;
        form.m_bRiskLow = c.l;
        form.m_checks[CxReportFormattingForm::chkHealthRisk] = c.bHealthRisk;
        // The separator is stored with its spaces intact, while the debug settings text is trimmed
        // to "OutputIDs".
        form.m_strSeparator = "  ;  ";
        form.m_strDebug = "  OutputIDs ";
        EXPECT_EQ(form.Validate(), c.message);
        // A refused case stops before Store, so none of the record checks apply to it.
        if (!c.message.empty())
            continue;
        form.Store(record);
        EXPECT_EQ(record.GetRiskLevelOutputOption(), c.code);
        EXPECT_EQ(record.GetTerminologyOutputOption(), 0);
        EXPECT_EQ(record.GetOutputCodeSeparator(), "  ;  ") << "exactly as typed";
        EXPECT_EQ(record.GetOutputDebugSettings(), "OutputIDs");
    }
    // HCFA option 1 ticks the HCFA check. Scale value 2 loads as negative only, and ticking
    // positive as well stores 3, so positive counts 1 and negative counts 2.
    CxReportFormattingOptions record;
    record.SetDefaults();
    record.SetHCFAHPISymptomElementOutputOption(1);
    record.SetScaleQuestions(2);
    CxReportFormattingForm form;
    form.Load(record);
    EXPECT_TRUE(form.m_checks[CxReportFormattingForm::chkHCFA]);
    EXPECT_FALSE(form.m_bScalePositive);
    EXPECT_TRUE(form.m_bScaleNegative);
    form.m_bScalePositive = true;
    form.Store(record);
    EXPECT_EQ(record.GetScaleQuestions(), 3);
}

}  // namespace

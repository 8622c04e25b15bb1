// The wizard's next-page rule, row by row, and its Back history.
#include <gtest/gtest.h>

#include "../support/StationTestSupport.h"
#include "station/app/CxOptions.h"
#include "station/interview/CxWizardNavigator.h"

namespace {

// A recording IxWizardSheet: each setter appends a short readable entry to log, and each getter
// returns a public field that a case sets beforehand. A test can therefore steer what the
// navigator reads and then check what it pushed to the sheet, and in what order.
class RecordingSheet : public IxWizardSheet {
public:
    // Fills in the name "Bo" only when bCommandLinePatient is set. The cases then expect "patient
    // Bo" in the log once the navigator hands that patient back through SetPatient.
    bool GetCommandLinePatient(CxPatient& patient) override
    {
        if (bCommandLinePatient)
            patient.SetName("Bo", "", "");
        return bCommandLinePatient;
    }
    void SetPatient(const CxPatient& patient) override { log.push_back("patient " + patient.GetFullName()); }
    void SetProvider(const CxProviderEntry& p) override { log.push_back("provider " + p.m_strName); }
    void SetLocation(const std::string& l) override { log.push_back("location " + l); }
    std::string GetHL7ChiefComplaint() override { return hl7Complaint; }
    std::string GetDefaultComplaint() override { return defaultComplaint; }
    // Logs the lookup before deciding, so a failed lookup still leaves "lookup <text>". Only
    // "cough" is found, and it yields one complaint; any other text returns false and leaves the
    // list untouched.
    bool LookUpComplaints(const std::string& text, std::vector<CxComplaint>& complaints) override
    {
        log.push_back("lookup " + text);
        if (text != "cough")
            return false;
        complaints.resize(1);
        return true;
    }
    void SetHL7Accepted(bool b) override { log.push_back(b ? "hl7 accepted" : "hl7 refused"); }
    void SetTypedComplaints(const std::vector<CxComplaint>& c) override
    {
        log.push_back("typed " + std::to_string(c.size()));
    }
    bool HasTemplates() override { return bTemplates; }
    size_t GetScreeningEntryCount() override { return entries; }
    bool IsChiefComplaint() override { return bChief; }
    // Keeps only the first 22 characters of the message, so an expected log never needs the full
    // error text.
    void ShowError(const std::string& text) override { log.push_back("error " + text.substr(0, 22)); }

    bool bCommandLinePatient = false;
    std::string hl7Complaint, defaultComplaint;
    bool bTemplates = false;
    // These defaults are one screening entry and a chief complaint. Rows that leave them alone get
    // those values, as the "152, one entry" row does.
    size_t entries = 1;
    bool bChief = true;
    std::vector<std::string> log;
};

// Only the name is set; every other field keeps CxProviderEntry's defaults.
CxProviderEntry Provider(const char* name)
{
    CxProviderEntry p;
    p.m_strName = name;
    return p;
}

TEST(WizardNavigatorTest, RuleTable)
{
    // A row gives the page passed to GetNextPage, a setup applied to fresh options and a fresh
    // sheet, the page it must return, and the sheet log expected after each entry is cut to 27
    // characters.
    struct Case {
        const char* what;
        int32_t asking;
        void (*setup)(CxOptions&, RecordingSheet&);
        int32_t expected;
        std::vector<std::string> log;
    };
    using O = CxOptions;
    using S = RecordingSheet;
    // The first three rows show the welcome page branching on the login option: 2 goes to 203, 1
    // goes to 204, and an untouched option goes to 142. Results of -1 and 0 are checked as plain
    // values, like any other page.
    const Case cases[] = {
        {"welcome, password login", 141, [](O& o, S&) { o.SetLoginAuthorizeOption(2); }, 203, {}},
        {"welcome, HL7 login", 141, [](O& o, S&) { o.SetLoginAuthorizeOption(1); }, 204, {}},
        {"welcome", 141, [](O&, S&) {}, 142, {}},
        {"welcome, command-line patient",
         141,
         [](O& o, S& s) {
             // A patient from the command line, together with chief-complaint option 0, takes the
             // welcome page straight to 207 and passes that patient to the sheet.
             s.bCommandLinePatient = true;
             o.SetPatientEnterChiefComplaintOption(0);
         },
         207,
         {"patient Bo"}},
        {"password page", 203, [](O&, S&) {}, 142, {}},
        {"HL7 page",
         204,
         [](O& o, S&) {
             // Leaving the HL7 page with two providers gives 162, the same as leaving 142 with two
             // providers.
             o.SetProviders({Provider("A"), Provider("B")});
         },
         162,
         {}},
        {"two providers",
         142,
         [](O& o, S&) {
             o.SetProviders({Provider("A"), Provider("B")});
         },
         162,
         {}},
        {"one provider, two locations",
         142,
         [](O& o, S&) {
             // A single provider is handed to the sheet without stopping (the log shows "provider
             // A"), while two locations still lead to 163.
             o.SetProviders({Provider("A")});
             o.SetLocations({"x", "y"});
         },
         163,
         {"provider A"}},
        {"no provider, one location, chief complaint page",
         142,
         [](O& o, S&) {
             // With no provider, nothing is logged for one; the lone location is set on the sheet.
             o.SetLocations({"x"});
             o.SetPatientEnterChiefComplaintOption(0);
         },
         207,
         {"location x"}},
        {"location page skips 207", 163, [](O& o, S&) { o.SetSWInterviewTemplateOption(1); }, 201, {}},
        {"207, template option 2", 207, [](O& o, S&) { o.SetSWInterviewTemplateOption(2); }, 184, {}},
        {"207, template option 0", 207, [](O& o, S&) { o.SetSWInterviewTemplateOption(0); }, 201, {}},
        {"207, default complaint found",
         207,
         [](O&, S& s) { s.defaultComplaint = "cough"; },
         153,
         {"lookup cough", "typed 1"}},
        {"207, default complaint missing",
         207,
         [](O&, S& s) { s.defaultComplaint = "nothing"; },
         -1,
         {"lookup nothing", "error The software has enco"}},
        {"207, HL7 complaint found",
         207,
         [](O&, S& s) {
             // The HL7 complaint is tried first. Once it is found, the default "x" is never looked
             // up, so the log holds a single lookup.
             s.hl7Complaint = "cough";
             s.defaultComplaint = "x";
         },
         153,
         {"lookup cough", "hl7 accepted", "typed 1"}},
        {"207, HL7 complaint not found",
         207,
         [](O&, S& s) { s.hl7Complaint = "itch"; },
         184,
         {"lookup itch", "hl7 refused"}},
        {"201, option 0", 201, [](O& o, S&) { o.SetSWInterviewTemplateOption(0); }, 153, {}},
        {"201, no template", 201, [](O& o, S&) { o.SetSWInterviewTemplateOption(1); }, 184, {}},
        {"201, a template",
         201,
         [](O& o, S& s) {
             // Under option 1, leaving 201 depends on HasTemplates: true gives 153, and false (the
             // row above) gives 184.
             o.SetSWInterviewTemplateOption(1);
             s.bTemplates = true;
         },
         153,
         {}},
        {"184, two entries", 184, [](O&, S& s) { s.entries = 2; }, 144, {}},
        {"152, one entry", 152, [](O&, S&) {}, 153, {}},
        {"184, additional sheet",
         184,
         [](O&, S& s) {
             // Three entries with bChief cleared lead to 153, while two entries with the default
             // bChief lead to 144.
             s.entries = 3;
             s.bChief = false;
         },
         153,
         {}},
        {"153", 153, [](O&, S&) {}, 0, {}},
        {"146", 146, [](O&, S&) {}, 0, {}},
    };
    // Each row builds its own options and sheet, so no setting or log entry leaks from one row
    // into the next.
    for (const Case& c : cases) {
        CxOptions options;
        RecordingSheet sheet;
        c.setup(options, sheet);
        // The setup runs before the navigator is built, so the options and sheet it is given
        // already hold the row's values.
        CxWizardNavigator navigator(options, sheet);
        EXPECT_EQ(navigator.GetNextPage(c.asking), c.expected) << c.what;
        // Cuts each entry to 27 characters. For example, "error " (6 characters) plus the 22
        // characters kept by ShowError makes 28, which is cut to "error The software has enco".
        std::vector<std::string> log = sheet.log;
        for (std::string& s : log)
            s = s.substr(0, 27);
        EXPECT_EQ(log, c.log) << c.what;
        // Each GetNextPage call pushes the page it was asked about exactly once, even when it
        // returns -1 or 0. So the history is exactly that one page.
        EXPECT_EQ(navigator.History(), (std::vector<int32_t>{c.asking})) << c.what << ": one push per Next";
    }
}

TEST(WizardNavigatorTest, BackReturnsToThePagesReallyShown)
{
    CxOptions options;
    options.SetProviders({Provider("A")});
    options.SetLocations({"x"});
    options.SetSWInterviewTemplateOption(1);
    RecordingSheet sheet;
    sheet.bCommandLinePatient = true;
    CxWizardNavigator navigator(options, sheet);
    // Back on an empty history returns -1 and leaves the history empty.
    EXPECT_EQ(navigator.GetPreviousPage(), -1) << "an empty history stays";
    // A command-line patient, one provider, one location and template option 1 carry the welcome
    // page to 201 in a single step. Along the way the patient, provider and location go to the
    // sheet in that order.
    EXPECT_EQ(navigator.GetNextPage(141), 201);
    EXPECT_EQ(sheet.log, (std::vector<std::string>{"patient Bo", "provider A", "location x"}));
    // Back returns 141 rather than a page skipped on the way, because only the page asked about
    // was pushed.
    EXPECT_EQ(navigator.GetPreviousPage(), 141) << "Back from 201 returns to the welcome page";
    sheet.defaultComplaint = "nothing";
    // An unknown default complaint returns -1, but 207 is still pushed, so the following Back
    // finds it.
    EXPECT_EQ(navigator.GetNextPage(207), -1);
    EXPECT_EQ(navigator.GetPreviousPage(), 207) << "a page that stayed finds itself in the history";
}

}  // namespace

// The partner form reports: "PellmarkForm" (XML configuration) written
// directly and through QCreateReport on the sample screening, its form data
// filled into the partner's sample PDF form by pdftk; and the two reports
// created only by class name: the INI-configured PDF form and the Visio
// form with ads in its slots.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "PDFFormReaders.h"
#include "PartnerFormsSupport.h"
#include "SampleScreening.h"
#include "exports/pdfforms/CqPMXPDFForm.h"
#include "exports/pdfforms/CqPellmarkAdManager.h"
#include "exports/pdfforms/CqReportPellmarkForm.h"
#include "exports/pdfforms/CqReportPellmarkPDFForm.h"
#include "exports/ExportsRegistration.h"
#include "platform/Clock.h"

namespace {

using partner_test::AdItemXml;
using partner_test::PartnerFolder;
using partner_test::ProductXml;
using pdf_form_test::FdfRead;

// The General section the Write tests share: at most two report pages, three lines on page 1,
// fifty on page 2 and sixty characters per line; the form file names are keyed by DTC page count
// and report page count, so a two-page report with Duo's two DTC pages yields two-dtc2.pdf and,
// with DTC pages turned off, two-dtc0.pdf.
const char* const kPartnerGeneral =
    "<General><MaxPagesReport>2</MaxPagesReport><MaxLinesReportPage1>3</MaxLinesReportPage1>"
    "<MaxLinesReportPage2>50</MaxLinesReportPage2><MaxCharPerReportLine>60</MaxCharPerReportLine>"
    "<DTC2ReportFilename2Page>two-dtc2.pdf</DTC2ReportFilename2Page>"
    "<DTC0ReportFilename2Page>two-dtc0.pdf</DTC0ReportFilename2Page>"
    "<DTC2ReportFilename-1Page>none.pdf</DTC2ReportFilename-1Page></General>";

// Fixed form data (date, name, gender code and four findings of one long sentence each), so that a
// report's ad fields and form file depend only on the configuration and the session.
CqPDFFormData PartnerFormData()
{
    CqPDFFormData data;
    data.screeningDate = "04-02-2026";
    data.patientFullName = "Ada Norrgard";
    data.nGender = 2;
    for (int i = 0; i < 4; ++i) {
        CqPDFFormFinding finding;
        finding.heading = "Finding " + std::to_string(i);
        finding.positive = "Reports a dull ache over both temples, worse in the evening.";
        data.findings.push_back(finding);
    }
    return data;
}

// Walks the FDF text title by title: each "/T (" starts a field name that runs to the next ')',
// and only names starting with "DTC" or "Slug" are kept, in the order they appear. Setting at to
// end resumes the search past the name just read, so each title is counted once.
std::vector<std::string> AdFieldNames(const std::string& fdf)
{
    std::vector<std::string> names;
    size_t at = 0;
    while ((at = fdf.find("/T (", at)) != std::string::npos) {
        const size_t end = fdf.find(')', at);
        const std::string name = fdf.substr(at + 4, end - at - 4);
        // rfind with position 0 can only match at the start, so this is a starts-with test.
        if (name.rfind("DTC", 0) == 0 || name.rfind("Slug", 0) == 0)
            names.push_back(name);
        at = end;
    }
    return names;
}

// Each test gets its own partner folder and a fake clock, so rotation state and time stamps never
// leak between tests.
class PartnerFormReportTest : public ::testing::Test {
protected:
    // kPartnerGeneral always comes first, ahead of the test's Products and ad-item sections.
    void Configure(const std::string& body)
    {
        m_folder.Write("pellmark.config", std::string("<?xml version=\"1.0\"?><Configuration>") + kPartnerGeneral +
                                              body + "</Configuration>");
    }
    // A fresh form object per call writes the fixed data. The session is taken by reference
    // because the writer fills session.recorded with the products it showed, which the tests read
    // afterwards.
    std::string Write(CqPartnerSessionData& session)
    {
        CqPMXPDFForm form;
        return form.WriteForm(PartnerFormData(), session);
    }

    PartnerFolder m_folder{"form"};
    vexa::FakeClock m_clock{COleDateTime(2026, 4, 2, 15, 5, 7), 0};
    // Declared after m_clock so the clock exists before ScopedClock installs it, and is destroyed
    // after ScopedClock removes it.
    vexa::ScopedClock m_scoped{m_clock};
};

// Duo has two DTC pages and a slug, Other one DTC page. Because Duo is first in the item, the
// first report takes Duo for both DTC pages and the first slug, giving two DTC fields and three
// slug positions.
TEST_F(PartnerFormReportTest, FirstReportChoosesAndASecondReusesWithoutTurning)
{
    Configure("<Products>" + ProductXml("Duo", 2) + ProductXml("Other", 1) + "</Products><DefaultDTCAds>" +
              AdItemXml("DefaultDTC", {"Duo", "Other"}) + "</DefaultDTCAds>");
    CqPartnerSessionData session;
    const std::string first = Write(session);
    EXPECT_EQ(AdFieldNames(first), (std::vector<std::string>{"DTC.0", "DTC.1", "SlugAd.0", "SlugAd.1", "SlugAd.2"}));
    EXPECT_EQ(session.recorded,
              (std::map<std::string, std::string>{
                  {"InterviewStats-DTC1", "Duo"}, {"InterviewStats-DTC2", "Duo"}, {"InterviewStats-Slug1", "Duo"}}));
    EXPECT_NE(first.find("/F (" + (m_folder.Path() / "two-dtc2.pdf").string() + ")"), std::string::npos) << first;
    // Kept to prove below that a reused session leaves the rotation state untouched.
    const std::string state = m_folder.Read(CqPMXStatsConfig::kFileName);

    // The second report of the interview: the session holds the products.
    CqPartnerSessionData second;
    // Handing the recorded products back as session properties is how a later report of the same
    // interview reuses them instead of turning the rotation.
    second.properties = session.recorded;
    // With DTC pages off, the form file switches to the zero-DTC variant while the ad fields stay
    // as they were.
    second.properties["Pellmark-DTCPagesOff"] = "1";
    // A rewrite of the state file after this point would carry a new modification time, so the
    // equality check on the next lines shows that nothing was written.
    m_clock.AdvanceSeconds(60);
    const std::string again = Write(second);
    EXPECT_EQ(AdFieldNames(again), AdFieldNames(first));
    EXPECT_EQ(m_folder.Read(CqPMXStatsConfig::kFileName), state);
    EXPECT_NE(again.find("/F (" + (m_folder.Path() / "two-dtc0.pdf").string() + ")"), std::string::npos);

    // A session with only a DTC product recorded chooses anew.
    CqPartnerSessionData third;
    // Only the first DTC product is recorded, so the session is not reused. The rotation turns
    // past Duo to the item's next product, Other.
    third.properties["InterviewStats-DTC1"] = "Duo";
    Write(third);
    EXPECT_EQ(third.recorded.at("InterviewStats-DTC1"), "Other");
}

// A hand-edited page count far beyond any narrative does not repeat the slug
// ad without end: its positions stop where the INI-configured form stops.
TEST_F(PartnerFormReportTest, TheSlugAdRepeatsAtMostAHundredTimes)
{
    // Hand-edited configuration with an absurd page count and no line limits. The slug ad
    // positions must still stop at the cap.
    m_folder.Write("pellmark.config",
                   "<?xml version=\"1.0\"?><Configuration><General>"
                   "<MaxPagesReport>200000</MaxPagesReport></General><Products>" +
                       ProductXml("Duo", 2) + "</Products><DefaultDTCAds>" + AdItemXml("DefaultDTC", {"Duo"}) +
                       "</DefaultDTCAds></Configuration>");
    CqPartnerSessionData session;
    const std::string fdf = Write(session);
    int nSlugs = 0;
    for (const std::string& name : AdFieldNames(fdf))
        nSlugs += name.rfind("SlugAd.", 0) == 0 ? 1 : 0;
    // The XML form's cap is tied to the INI ad manager's cap, so the two forms stop at the same
    // count.
    EXPECT_EQ(nSlugs, CqPMXPDFForm::kMaxSlugRepeats);
    EXPECT_EQ(CqPMXPDFForm::kMaxSlugRepeats, CqPellmarkAdManager::kMaxSlugs);
    // A loose bound showing the output stays small despite the huge page count.
    EXPECT_LT(fdf.size(), 64u * 1024u);
}

TEST_F(PartnerFormReportTest, WithoutConfigurationNoAdsAndOneLogEntry)
{
    CqPartnerSessionData session;
    // A custom configuration name with directory parts is refused; the log checked below names it
    // as not a plain file name.
    session.properties["Pellmark-CustomUserConfig"] = "../../etc/passwd";
    const std::string fdf = Write(session);
    // With nothing loaded, no ad fields are written and no products are recorded.
    EXPECT_TRUE(AdFieldNames(fdf).empty());
    EXPECT_TRUE(session.recorded.empty());
    // P = -1: the key for -1 pages in the partner folder alone.
    EXPECT_NE(fdf.find("/F (" + (m_folder.Path() / "").string() + ")"), std::string::npos) << fdf;
    // A failed load leaves exactly this trace in the partner folder's log file.
    const std::string log = m_folder.Read(CqPMXPellmarkConfig::kLogFileName);
    EXPECT_NE(log.find("Unable to load file. "), std::string::npos) << log;
    EXPECT_NE(log.find("not a plain file name"), std::string::npos) << log;
}

TEST_F(PartnerFormReportTest, IniFormByClassName)
{
    // Registration must run before FromName, or the class name lookup returns null.
    RegisterExportsClasses();
    // One page at most, with forty lines on it. The chief complaint Headache maps to Duo, which
    // has two DTC pages and a slug file.
    m_folder.Write(
        CqPellmarkSettings::kConfigFileName,
        "[Forms-General]\r\nMaxPagesReport=1\r\nMaxLines1PageReport=40\r\n"
        "[PDFForm-DTC]\r\n1PageReport=dtc.pdf\r\n[MedWord-Headache]\r\nProduct1=Duo\r\n"
        "[Product-Duo]\r\nDTCFilename-Page-1=d1.pdf\r\nDTCFilename-Page-2=d2.pdf\r\nSlugAdFilename=s.pdf\r\n");
    const CRuntimeClass* pClass = CRuntimeClass::FromName("CqReportPellmarkPDFForm");
    ASSERT_NE(pClass, nullptr);
    // CreateObject hands back a new object that the unique_ptr owns; the dynamic_cast then checks
    // that the registered class is the expected one.
    std::unique_ptr<CObject> pObject(pClass->CreateObject());
    auto* pForm = dynamic_cast<CqReportPellmarkPDFForm*>(pObject.get());
    ASSERT_NE(pForm, nullptr);
    CqPartnerSessionData session;
    CqScreeningMedWord headache;
    headache.Set(2, "Headache");
    // Marking Headache as the chief complaint is what makes its product, Duo, the choice.
    headache.SetChiefComplaint(true);
    session.medWords = {headache};
    const std::string fdf = pForm->WriteForm(PartnerFormData(), session);
    // Both DTC pages come from Duo, and two slug positions follow; a third is never recorded (see
    // the Slug3 check).
    EXPECT_EQ(AdFieldNames(fdf), (std::vector<std::string>{"DTC.0", "DTC.1", "SlugAd.0", "SlugAd.1"}));
    EXPECT_NE(fdf.find("/APRef"), std::string::npos);
    // Duo's second DTC page file appears as a field value.
    EXPECT_NE(fdf.find("(d2.pdf)"), std::string::npos) << fdf;
    // With one DTC product on a one-page report, the form file is the DTC section's 1PageReport,
    // resolved inside the partner folder.
    EXPECT_NE(fdf.find("/F (" + (m_folder.Path() / "dtc.pdf").string() + ")"), std::string::npos) << fdf;
    EXPECT_EQ(session.recorded.at("InterviewStats-DTC2"), "Duo");
    EXPECT_EQ(session.recorded.at("InterviewStats-Slug2"), "Duo");
    EXPECT_EQ(session.recorded.count("InterviewStats-Slug3"), 0u);
    // Python's configparser has to be able to read the statistics file, and Duo's single DTC use
    // is counted there.
    EXPECT_EQ(
        partner_test::ConfigParserValue(m_folder.Path() / CqPellmarkSettings::kStatsFileName, "Product-Duo", "DTCHits"),
        "1");
}

TEST_F(PartnerFormReportTest, VisioFormByClassNamePlacesAdsInItsSlots)
{
    RegisterExportsClasses();
    const CRuntimeClass* pClass = CRuntimeClass::FromName("CqReportPellmarkForm");
    ASSERT_NE(pClass, nullptr);
    std::unique_ptr<CObject> pObject(pClass->CreateObject());
    ASSERT_NE(dynamic_cast<CqReportPellmarkForm*>(pObject.get()), nullptr);

    // A separate folder for the Visio ads. FORMS.INI maps conditions to brands and brands to ad
    // files; the "Condition-/" section supplies the default brand. Each brand's ad is one shape
    // pinned at the origin whose text is the brand name.
    PartnerFolder forms("visio-forms");
    forms.Write("FORMS.INI",
                "[Condition-Asthma]\r\nBrandName1=Aeris\r\n[Condition-Rash]\r\nBrandName1=Calm\r\n"
                "[Condition-/]\r\nBrandName1=House\r\n[BrandName-Aeris]\r\nAdFile=aeris.xml\r\n"
                "[BrandName-Calm]\r\nAdFile=calm.xml\r\n[BrandName-House]\r\nAdFile=house.xml\r\n");
    for (const char* brand : {"aeris", "calm", "house"})
        forms.Write(std::string(brand) + ".xml", std::string("<Shape ID='9") + brand[0] +
                                                     "'><XForm><PinX>0</PinX><PinY>0</PinY></XForm><Text>" + brand +
                                                     "</Text></Shape>");
    // The variable is saved here so that it can be put back right after the placement.
    const char* previous = std::getenv("VEXA_FORMS_DIR");
    const std::string saved = previous != nullptr ? previous : "";
    ::setenv("VEXA_FORMS_DIR", forms.Path().c_str(), 1);
    // Builds a slot shape marked with VEXAADSLOT, optionally naming a preferred condition, pinned
    // at x 1 and at a y equal to its id.
    auto slot = [](int id, const char* preferred) {
        return "<Shape ID='" + std::to_string(id) + "'><Prop NameU='VEXAADSLOT'><Value>1</Value></Prop>" +
               (preferred != nullptr
                    ? std::string("<Prop NameU='VEXAPREFERREDCONDITION'><Value>") + preferred + "</Value></Prop>"
                    : std::string()) +
               "<XForm><PinX>1</PinX><PinY>" + std::to_string(id) + "</PinY></XForm></Shape>";
    };
    const std::string drawing = "<VisioDocument><Pages><Page ID='1'><Shapes>" + slot(1, nullptr) + slot(2, "Asthma") +
                                slot(3, nullptr) + "</Shapes></Page></Pages></VisioDocument>";
    // Asthma gets five increments and rash one, so the two conditions differ in count.
    CqMedicalCondition asthma, rash;
    asthma.Set(1, "Asthma");
    rash.Set(2, "Rash");
    for (int i = 0; i < 5; ++i)
        asthma.IncrementCount();
    rash.IncrementCount();
    const std::string placed = CqReportPellmarkForm::PlaceAdsInDrawing(drawing, {asthma, rash});
    ::setenv("VEXA_FORMS_DIR", saved.c_str(), 1);
    if (saved.empty())
        ::unsetenv("VEXA_FORMS_DIR");
    // Slot 2 prefers asthma; rash takes the first free slot, the default
    // brand the last; each ad right behind its own slot.
    const size_t s1 = placed.find("<Shape ID='1'"), s2 = placed.find("<Shape ID='2'"),
                 s3 = placed.find("<Shape ID='3'");
    const size_t calm = placed.find(">calm<"), aeris = placed.find(">aeris<"), house = placed.find(">house<");
    ASSERT_NE(calm, std::string::npos) << placed;
    ASSERT_NE(aeris, std::string::npos) << placed;
    ASSERT_NE(house, std::string::npos) << placed;
    // Every ad sits after its own slot and before the next one: calm in slot 1, aeris in slot 2,
    // house in slot 3.
    EXPECT_TRUE(s1 < calm && calm < s2 && s2 < aeris && aeris < s3 && s3 < house) << placed;
    // Slot 1 is pinned at (1, 1), and calm's pin lands at 1 + 0.004 and 1 − 0.005. The ad is
    // therefore placed relative to its slot, not at its own origin.
    EXPECT_NE(placed.find("<PinX>1.004000</PinX><PinY>0.995000</PinY></XForm><Text>calm"), std::string::npos) << placed;
    // When xmllint is present, the placed drawing must still parse as well-formed XML.
    if (partner_test::HasXmlLint()) {
        forms.Write("placed.vdx", placed);
        EXPECT_EQ(partner_test::XmlLintErrors(forms.Path() / "placed.vdx"), "");
    }
}

// The sample screening through QCreateReport with the sample partner folder
// (copied, so the rotation state stays the test's own).
class PartnerFormSampleTest : public ::testing::Test {
protected:
    // The sample engine is initialized once for the whole suite; a non-zero result fails every
    // test in it.
    static void SetUpTestSuite() { ASSERT_EQ(report_test::InitializeSampleEngine(), 0); }
    void SetUp() override
    {
        // The fixture folder is new for each test, so copy_file never meets an existing file.
        for (const auto& entry : std::filesystem::directory_iterator(std::string(VEXA_BINARY_DIR) + "/PellmarkForms"))
            std::filesystem::copy_file(entry.path(), m_folder.Path() / entry.path().filename());
    }
    void TearDown() override
    {
        // m_h stays 0 unless a test ran the screening, so only a real session is logged off.
        if (m_h != 0)
            QLogoff(m_h, nullptr);
    }
    std::string Form()
    {
        // Starts at -1 so a call that never sets it fails the check.
        int32_t erc = -1;
        // The template selects the PellmarkForm output type, so the report text is the FDF itself.
        std::string text = report_test::CreateReport(m_h, "<%{VEXA_PARAM_OUTPUT_FILE_TYPE}=PellmarkForm%>", 3, erc);
        EXPECT_EQ(erc, 0);
        return text;
    }
    std::string Property(const char* name)
    {
        const char* pszValue = nullptr;
        int32_t erc = 0;
        // An empty string covers both a failed call and a null value.
        return QGetSessionProperty(m_h, name, &pszValue, &erc) && pszValue != nullptr ? pszValue : "";
    }

    PartnerFolder m_folder{"sample"};
    vexa::FakeClock m_clock{COleDateTime(2026, 3, 9, 14, 5, 0), 0};
    vexa::ScopedClock m_scoped{m_clock};
    QHSESSION m_h = 0;
};

TEST_F(PartnerFormSampleTest, PellmarkFormFillsThePartnerForm)
{
    // The check needs outside tools to read and fill the PDF form; without them the test is
    // skipped, not failed.
    if (!pdf_form_test::HasFdfReader() || !pdf_form_test::HasPdfTools())
        GTEST_SKIP() << "pdftk, qpdf, python3 or xmllint is not installed (scripts/install-deps)";
    m_h = report_test::RunSampleScreening();
    const std::string fdf = Form();
    const FdfRead read(fdf);
    ASSERT_TRUE(read.Ok()) << read.Error() << fdf;
    // The FDF points at the partner's own PDF form in the copied folder.
    EXPECT_EQ(read.Target(), (m_folder.Path() / "PartnerReport.pdf").string());
    const std::string dtc = Property("InterviewStats-DTC1");
    EXPECT_FALSE(dtc.empty());
    EXPECT_FALSE(Property("InterviewStats-Slug1").empty());
    // The woman of 44 gets the DTC item for adult women (one page, no slug)
    // and the default slug item's product with its link, twice: one
    // narrative page and one more.
    EXPECT_EQ(AdFieldNames(fdf),
              (std::vector<std::string>{"DTC.0", "SlugAd.0", "SlugAdLink.0", "SlugAd.1", "SlugAdLink.1"}));
    EXPECT_EQ(dtc, "Vitalane");
    EXPECT_EQ(Property("InterviewStats-Slug1"), "Sunmend");

    pdf_form_test::TempPath filled("partner.pdf");
    std::string error;
    // pdftk fills the target PDF with the FDF and the filled fields are dumped back. An empty map
    // means the fill failed, and error says why.
    const auto values = pdf_form_test::FillAndDump(read.Target(), fdf, filled.Path(), error);
    ASSERT_FALSE(values.empty()) << error;
    EXPECT_EQ(values.at("Patient.FullName"), "Maria Lindqvist");
    EXPECT_EQ(values.count("SlugAd.0"), 1u);
    int rc = -1;
    // qpdf must accept the filled file's structure (exit code 0).
    const std::string check = pdf_form_test::RunCommand("qpdf --check " + filled.Quoted() + " 2>&1", &rc);
    EXPECT_EQ(rc, 0) << check;

    // A second report of the interview shows the same products and turns
    // no rotation.
    const std::string state = m_folder.Read(CqPMXStatsConfig::kFileName);
    EXPECT_FALSE(state.empty());
    // Reading the same session's recorded products, the second report repeats the first report's
    // fields.
    EXPECT_EQ(AdFieldNames(Form()), AdFieldNames(fdf));
    EXPECT_EQ(Property("InterviewStats-DTC1"), dtc);
    EXPECT_EQ(m_folder.Read(CqPMXStatsConfig::kFileName), state);
    if (partner_test::HasXmlLint()) {
        EXPECT_EQ(partner_test::XmlLintErrors(m_folder.Path() / CqPMXStatsConfig::kFileName), "");
        EXPECT_EQ(partner_test::XmlLintErrors(m_folder.Path() / "pellmark.config"), "");
    }
}

}  // namespace

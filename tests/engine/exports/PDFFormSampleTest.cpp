// The PDF form reports of the sample screening through QCreateReport,
// filled into the sample's own PDF templates by pdftk (Debian's
// pdftk-java): the form data names a template that exists and carries every
// field it fills, pdftk reads the plain values back from the filled file,
// qpdf accepts that file, and every rich-text body is XML that xmllint
// accepts. The patient's typed complaint tries to add a dictionary entry.
//
// With VEXA_PDF_SAMPLE_DIR naming a folder, the form data files are written
// there (tools/pdf-form-preview.sh renders them).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "PDFFormReaders.h"
#include "SampleScreening.h"
#include "exports/pdfforms/CqReportPDFForm.h"

namespace {

using namespace report_test;
using pdf_form_test::FdfRead;
using pdf_form_test::TempPath;

const COleDateTime kPDFFormScreeningTime(2026, 3, 9, 14, 5, 0);
const std::string kComplaintAttack = "cough) /AA << /JS (app.alert\\(1\\)) >> (";
constexpr int32_t kAge40To45 = 7212, kAge50To59 = 7214, kAge60OrOver = 7215, kOneRelative = 7231, kNotApplicable = 4;

std::string SamplePDFForms()
{
    return std::string(VEXA_BINARY_DIR) + "/PDFForms";
}

enum class History { LateBreastCancerInMother, EarlyBreastAndOvarianCancer, KnownMutationOnly };

// The woman with her family-history screening.
Patient FamilyHistoryPatient(History history)
{
    Patient p;
    p.complaints = {{2001, "headache", "Headache"},
                    {2002, kComplaintAttack, "Cough"},
                    {7201, "family history of cancer", "Family history of cancer"},
                    {23075, "breast and ovarian cancer in the family", "Breast and ovarian cancer in the family"}};
    for (int32_t q : {72011, 72013, 72016, 72018, 72019, 90303, 90305, 90306, 90307, 90308, 90309, 90310, 90311, 90312})
        p.moreAnswers[q] = No;
    for (int32_t q : {72012, 72014, 72015, 72017, 90304})
        p.moreAnswers[q] = kNotApplicable;
    switch (history) {
    case History::LateBreastCancerInMother:
        p.moreAnswers[72011] = Yes;
        p.moreAnswers[72012] = kAge60OrOver;
        break;
    case History::EarlyBreastAndOvarianCancer:
        // Mother at 40 to 45 with ovarian cancer too, a sister at 50.
        p.moreAnswers[72011] = Yes;
        p.moreAnswers[72012] = kAge40To45;
        p.moreAnswers[72013] = Yes;
        p.moreAnswers[72014] = kAge50To59;
        p.moreAnswers[72015] = kOneRelative;
        p.moreAnswers[90307] = Yes;
        break;
    case History::KnownMutationOnly:
        p.moreAnswers[72018] = Yes;
        break;
    }
    return p;
}

class PDFFormSampleTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ASSERT_EQ(InitializeSampleEngine(), 0);
        SetPDFFormsIniPath(SamplePDFForms() + "/pdfforms.ini");
    }
    static void TearDownTestSuite() { SetPDFFormsIniPath({}); }
    void TearDown() override
    {
        int32_t erc = 0;
        if (m_h != 0)
            QLogoff(m_h, &erc);
    }

    std::string Form(const char* type, History history = History::EarlyBreastAndOvarianCancer)
    {
        m_h = RunSampleScreening(FamilyHistoryPatient(history));
        const std::string tmpl = std::string("<%{VEXA_PARAM_OUTPUT_FILE_TYPE}=") + type +
                                 "%><%{VEXA_PARAM_INCLUDE_CARE_PLAN}=1%><%{VEXA_PARAM_SCALE_CHART}=DEFAULT%>"
                                 "<%{VEXA_PARAM_INCLUDE_SKIPPED_QUESTIONS}=1%>";
        int32_t erc = -1;
        std::string text = CreateReport(m_h, tmpl.c_str(), 3, erc);
        EXPECT_EQ(erc, 0);
        if (const char* dir = std::getenv("VEXA_PDF_SAMPLE_DIR"))
            std::ofstream(std::string(dir) + "/" + type + "-" + std::to_string(static_cast<int>(history)) + ".fdf",
                          std::ios::binary)
                << text;
        return text;
    }

    // Fills the template, checks the filled file and returns pdftk's values.
    std::map<std::string, std::string> Fill(const std::string& form, const std::string& fdf, const FdfRead& read)
    {
        TempPath filled("filled.pdf");
        std::string error;
        auto values = pdf_form_test::FillAndDump(form, fdf, filled.Path(), error);
        EXPECT_FALSE(values.empty()) << error;
        int rc = -1;
        const std::string check = pdf_form_test::RunCommand("qpdf --check " + filled.Quoted() + " 2>&1", &rc);
        EXPECT_EQ(rc, 0) << check;
        // The template carries every field the data fills.
        for (const auto& field : read.Fields())
            EXPECT_TRUE(values.count(field["T"].get<std::string>()) == 1) << field["T"] << " is not in " << form;
        for (const auto& field : read.Fields()) {
            if (field.contains("RV")) {
                EXPECT_TRUE(field["rv_xml_ok"].get<bool>()) << field["T"] << field["rv_xml_error"];
            }
        }
        return values;
    }

    vexa::FakeClock m_clock{kPDFFormScreeningTime, 0};
    vexa::ScopedClock m_scopedClock{m_clock};
    QHSESSION m_h = 0;
};

}  // namespace

TEST_F(PDFFormSampleTest, TheFormDataFillsTheTemplateItNames)
{
    if (!pdf_form_test::HasFdfReader() || !pdf_form_test::HasPdfTools())
        GTEST_SKIP() << "pdftk, qpdf, python3 or xmllint is not installed (scripts/install-deps)";
    const std::string fdf = Form("PDFForm");
    const FdfRead read(fdf);
    ASSERT_TRUE(read.Ok()) << read.Error() << fdf;
    ASSERT_TRUE(std::filesystem::is_regular_file(read.Target())) << read.Target();
    EXPECT_EQ(std::filesystem::path(read.Target()).parent_path(), std::filesystem::path(SamplePDFForms()));

    const auto values = Fill(read.Target(), fdf, read);
    EXPECT_EQ(values.at("Patient.FullName"), "Maria Lindqvist");
    EXPECT_EQ(values.at("Patient.ID"), "MRN-0045");
    EXPECT_EQ(values.at("Patient.DOB"), "06-15-1981");
    EXPECT_EQ(values.at("Patient.Gender"), "F");
    EXPECT_EQ(values.at("Patient.Gender.Female.X"), "O");
    EXPECT_EQ(values.at("Screening.Date"), "03-09-2026");
    // The typed complaint is one value, exactly as typed.
    EXPECT_NE(values.at("Screening.ChiefComplaint").find(", " + kComplaintAttack + ", "), std::string::npos)
        << values.at("Screening.ChiefComplaint");
    for (const auto& field : read.Fields())
        EXPECT_EQ(field["keys"].size(), 4u) << field["T"];
    int nLines = 0;
    for (const auto& field : read.Fields())
        nLines += field["T"].get<std::string>().rfind("Screening.Report.", 0) == 0 ? 1 : 0;
    EXPECT_GT(nLines, 5);
}

TEST_F(PDFFormSampleTest, TheBRCAFormFillsItsCriteriaAndSummary)
{
    if (!pdf_form_test::HasFdfReader() || !pdf_form_test::HasPdfTools())
        GTEST_SKIP() << "pdftk, qpdf, python3 or xmllint is not installed (scripts/install-deps)";
    struct Case {
        History history;
        const char* summary;
        const char* nccn;
        const char* nys2b;  // a known mutation in the family
    };
    const Case cases[] = {
        {History::LateBreastCancerInMother, "NEGATIVE", "NEG", "no"},
        {History::EarlyBreastAndOvarianCancer, "POSITIVE", "POS", "no"},
        {History::KnownMutationOnly, "POSITIVE", nullptr, "YES"},
    };
    for (const Case& c : cases) {
        const std::string fdf = Form("BRCAForm", c.history);
        const FdfRead read(fdf);
        ASSERT_TRUE(read.Ok()) << read.Error() << fdf;
        // No engine configuration names the form: the default file name.
        EXPECT_EQ(read.Target(), "BRCAReport-Pages-1.pdf");
        const auto values = Fill(SamplePDFForms() + "/" + read.Target(), fdf, read);
        EXPECT_EQ(values.at("Screening.Summary.0"), c.summary) << static_cast<int>(c.history);
        EXPECT_EQ(values.at("Screening.Summary.9").empty(), false);
        EXPECT_EQ(values.at("Patient.FullName"), "Maria Lindqvist");
        if (c.nccn != nullptr) {
            EXPECT_EQ(values.at("NCCN.Summary"), c.nccn);
        }
        EXPECT_EQ(values.at("NYSACMG.2b"), c.nys2b);
        QLogoff(m_h, nullptr);
        m_h = 0;
    }
}

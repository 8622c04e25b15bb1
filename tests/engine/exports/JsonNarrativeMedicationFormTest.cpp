// The sample's medication question form answered in form mode through the C
// interface: typed values choose the answers by response variable, their
// placeholders are filled into the findings, and the JSON narrative's
// ReportData carries the medication as a prescription renewal. A "|" typed
// into the form stays the patient's text in the narratives of the text
// report, the JSON narrative (read by strict JSON) and the screening XML
// (read by xmllint and walked by tinyxml2).
#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <cstring>
#include <string>
#include <vector>

#include "CDAFixtures.h"
#include "JsonReader.h"
#include "SampleScreening.h"

namespace medication_form_test {

using namespace report_test;
using json_reader::JsonRead;

// The sample's medication review set and its form question.
constexpr int32_t kMedicationReviewQSet = 24076;
constexpr int32_t kMedicationFormQuestion = 91313;
constexpr int32_t kClientFormMode = 2;

// Logs on in form mode, adds the medication review as the only complaint
// and answers the medication form with the response; every other question
// is skipped.
QHSESSION RunMedicationReview(const std::string& response)
{
    QHSESSION h = 0;
    int32_t erc = -1;
    EXPECT_TRUE(QLogonEx("medication-form", &h, &erc)) << erc;
    EXPECT_TRUE(QSetClientParameters(h, kClientFormMode, &erc)) << erc;
    QUserInfo info = Record<QUserInfo>();
    info.nGender = 2;
    info.nUserType = 2;
    info.nYearOfBirth = 1958;
    info.nMonthOfBirth = 2;
    info.nDayOfBirth = 11;
    std::strncpy(info.szPatientName, "Edda Marsh", sizeof info.szPatientName - 1);
    std::strncpy(info.szPatientId, "MRN-0391", sizeof info.szPatientId - 1);
    EXPECT_TRUE(QSetUserInfo(h, &info, &erc)) << erc;
    QComplaintInfo complaint = Record<QComplaintInfo>();
    complaint.idQSet = kMedicationReviewQSet;
    std::strncpy(complaint.szText, "my tablets", sizeof complaint.szText - 1);
    std::strncpy(complaint.szName, "Medication review", sizeof complaint.szName - 1);
    EXPECT_TRUE(QAddComplaint(h, &complaint, &erc)) << erc;
    bool bAsked = false;
    for (int page = 0; page < 50; ++page) {
        const int32_t* pIds = nullptr;
        int32_t cIds = 0;
        if (!QGetNextQuestionIds(h, &pIds, &cIds, &erc)) {
            EXPECT_EQ(erc, VEXA_ERC_NO_MORE_QUESTIONS);
            break;
        }
        const std::vector<int32_t> ids(pIds, pIds + cIds);
        for (int32_t id : ids) {
            const bool bForm = id == kMedicationFormQuestion;
            bAsked = bAsked || bForm;
            const char* pszValidation = nullptr;
            const std::string text = bForm ? response : std::string(R"({"PatientAnswer":{"Skip":true}})");
            EXPECT_TRUE(QAnswerQuestionForm(h, id, text.c_str(), &pszValidation, &erc))
                << id << " " << erc << " " << (pszValidation ? pszValidation : "");
        }
        EXPECT_TRUE(QProcessAnswers(h, &erc)) << erc;
    }
    EXPECT_TRUE(bAsked) << "the medication form was never asked";
    return h;
}

struct Case {
    const char* name;
    const char* response;
    // The renewal's name, dose and directions; no renewal when the name is null.
    const char* medication;
    const char* dose;
    const char* directions;
    std::vector<std::string> findings;    // expanded texts the narrative holds
    std::vector<std::string> notWritten;  // texts it must not hold
};

const Case cases[] = {
    {"AllThreeTyped",
     R"({"PatientAnswer":{"Variables":{"CVL-Variable-1":"Metformin","CVL-Variable-2":"500 mg","CVL-Variable-3":"twice a day"}}})",
     "Metformin",
     "500 mg",
     "twice a day",
     {"Takes Metformin regularly", "Dose of the regular medicine: 500 mg", "Takes the regular medicine twice a day"},
     {"{1}", "{2}", "{3}", "(not entered)"}},
    {"DoseLeftOut",
     R"({"PatientAnswer":{"Variables":{"CVL-Variable-1":"Levothyroxine sodium","CVL-Variable-3":"every morning"}}})",
     "Levothyroxine sodium",
     "",
     "every morning",
     {"Takes Levothyroxine sodium regularly", "Takes the regular medicine every morning"},
     {"Dose of the regular medicine", "{1}", "{3}"}},
    // A typed quotation mark reads back as typed, in the renewal and the findings.
    {"QuotationMarksTyped",
     R"({"PatientAnswer":{"Variables":{"CVL-Variable-1":"Levothyroxine \"Euthyrox\"","CVL-Variable-3":"daily"}}})",
     "Levothyroxine \"Euthyrox\"",
     "",
     "daily",
     {"Takes Levothyroxine \"Euthyrox\" regularly", "Takes the regular medicine daily"},
     {"/\"", "{1}", "{3}"}},
    {"WholeFormSkipped", R"({"PatientAnswer":{"Skip":true}})", nullptr, "", "", {}, {"Takes ", "Dose of the regular"}},
};

// Every text value of the document, depth first.
void CollectTexts(const nlohmann::ordered_json& value, std::vector<std::string>& texts)
{
    if (value.is_string())
        texts.push_back(value.get<std::string>());
    else if (value.is_structured())
        for (const auto& child : value)
            CollectTexts(child, texts);
}

bool HoldsText(const std::vector<std::string>& texts, const std::string& part)
{
    for (const std::string& text : texts)
        if (text.find(part) != std::string::npos)
            return true;
    return false;
}

TEST(JsonNarrativeMedicationForm, ReportDataAndFindingsFromTheTypedValues)
{
    if (!json_reader::HasReaders())
        GTEST_SKIP() << "jq or python3 is not installed (scripts/install-deps)";
    ASSERT_EQ(InitializeSampleEngine(), 0);
    vexa::FakeClock clock{COleDateTime(2026, 3, 10, 9, 30, 0), 0};
    vexa::ScopedClock scoped{clock};
    const std::string tmpl = "<%{VEXA_PARAM_OUTPUT_FILE_TYPE}=JsonNarrative%><%{VEXA_DATA_SCREENING_ALL}=DEFAULT%>";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QHSESSION h = RunMedicationReview(c.response);
        int32_t erc = -1;
        const std::string text = CreateReport(h, tmpl.c_str(), 3, erc);
        ASSERT_EQ(erc, 0);
        const JsonRead read(text);
        ASSERT_TRUE(read.Ok()) << read.Error() << "\n" << text;
        const auto& doc = read.Json();
        if (c.medication == nullptr) {
            EXPECT_FALSE(doc.contains("ReportData")) << text;
        } else {
            ASSERT_TRUE(doc.contains("ReportData")) << text;
            const auto& renewals = doc["ReportData"]["PrescriptionRenewals"];
            ASSERT_EQ(renewals.size(), 1u) << text;
            EXPECT_EQ(renewals[0]["MedicationName"], c.medication);
            EXPECT_EQ(renewals[0]["Dose"], c.dose);
            EXPECT_EQ(renewals[0]["Directions"], c.directions);
            EXPECT_EQ(renewals[0]["Form"], "");
        }
        std::vector<std::string> texts;
        CollectTexts(doc["ReportSections"], texts);
        for (const std::string& finding : c.findings)
            EXPECT_TRUE(HoldsText(texts, finding)) << finding << "\n" << text;
        for (const std::string& absent : c.notWritten)
            EXPECT_FALSE(HoldsText(texts, absent)) << absent << "\n" << text;
        QLogoff(h, &erc);
    }
}

// Every text of the element and the elements below it, CDATA included.
void CollectXmlTexts(const tinyxml2::XMLNode* pNode, std::vector<std::string>& texts)
{
    for (const tinyxml2::XMLNode* p = pNode; p != nullptr; p = p->NextSibling()) {
        if (const tinyxml2::XMLText* pText = p->ToText())
            texts.push_back(pText->Value());
        CollectXmlTexts(p->FirstChild(), texts);
    }
}

// Only the code's own "|" splits a finding into a lead-in and a tail: a "|"
// the patient typed (a backslash reads as "/") is part of the finding, and
// never makes one finding a tail of another with the same words before it.
TEST(JsonNarrativeMedicationForm, TypedBarStaysThePatientsTextInEveryNarrative)
{
    if (!json_reader::HasReaders() || !cda_test::HasXmllint())
        GTEST_SKIP() << "jq, python3 or xmllint is not installed (scripts/install-deps)";
    ASSERT_EQ(InitializeSampleEngine(), 0);
    vexa::FakeClock clock{COleDateTime(2026, 3, 10, 9, 30, 0), 0};
    vexa::ScopedClock scoped{clock};
    struct Typed {
        const char* name;
        const char* response;
        std::vector<std::string> findings;    // as the narratives must read them
        std::vector<std::string> notWritten;  // what a typed "|" taken as the code's gives
    };
    const Typed cases[] = {
        {"BarInTheName",
         R"({"PatientAnswer":{"Variables":{"CVL-Variable-1":"Suma\\trip|tan X","CVL-Variable-3":"daily"}}})",
         {"Takes Suma/trip|tan X regularly", "Takes the regular medicine daily"},
         {"Suma/trip tan"}},
        // Both typed values would begin with the same words before their "|".
        {"BarsWithOneLeadIn",
         R"({"PatientAnswer":{"Variables":{"CVL-Variable-1":"the regular medicine|Aspirin",)"
         R"("CVL-Variable-3":"|at night"}}})",
         {"Takes the regular medicine|Aspirin regularly", "Takes the regular medicine |at night"},
         {"Aspirin regularly and", "medicine Aspirin"}},
        {"NoBar",
         R"({"PatientAnswer":{"Variables":{"CVL-Variable-1":"Sumatriptan","CVL-Variable-3":"daily"}}})",
         {"Takes Sumatriptan regularly", "Takes the regular medicine daily"},
         {}},
    };
    for (const Typed& c : cases) {
        SCOPED_TRACE(c.name);
        const QHSESSION h = RunMedicationReview(c.response);
        int32_t erc = -1;
        const std::string txt =
            CreateReport(h, "<%{VEXA_PARAM_OUTPUT_FILE_TYPE}=TXT%><%{VEXA_DATA_SCREENING_ALL}=DEFAULT%>", 3, erc);
        ASSERT_EQ(erc, 0);
        const std::string json = CreateReport(
            h, "<%{VEXA_PARAM_OUTPUT_FILE_TYPE}=JsonNarrative%><%{VEXA_DATA_SCREENING_ALL}=DEFAULT%>", 3, erc);
        ASSERT_EQ(erc, 0);
        const std::string xml = CreateReport(h, "<%{VEXA_PARAM_OUTPUT_FILE_TYPE}=XML%>", 3, erc);
        ASSERT_EQ(erc, 0);
        QLogoff(h, &erc);

        const JsonRead read(json);
        ASSERT_TRUE(read.Ok()) << read.Error() << "\n" << json;
        std::vector<std::string> jsonTexts;
        CollectTexts(read.Json()["ReportSections"], jsonTexts);
        int rc = -1;
        const std::string messages = cda_test::RunXmllint("--noout", xml, rc);
        ASSERT_EQ(rc, 0) << messages << "\n" << xml;
        tinyxml2::XMLDocument doc;
        ASSERT_EQ(doc.Parse(xml.c_str()), tinyxml2::XML_SUCCESS);
        std::vector<std::string> xmlTexts;
        CollectXmlTexts(doc.FirstChild(), xmlTexts);
        const std::vector<std::pair<const char*, std::vector<std::string>>> narratives = {
            {"TXT", {interview_test::OneBlank(txt)}}, {"JsonNarrative", jsonTexts}, {"XML", xmlTexts}};
        for (const auto& [type, texts] : narratives) {
            for (const std::string& finding : c.findings)
                EXPECT_TRUE(HoldsText(texts, finding)) << type << ": " << finding;
            for (const std::string& wrong : c.notWritten)
                EXPECT_FALSE(HoldsText(texts, wrong)) << type << ": " << wrong;
        }
    }
}

}  // namespace medication_form_test

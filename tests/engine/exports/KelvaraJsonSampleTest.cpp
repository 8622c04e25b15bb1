// The Kelvara export and the JSON findings report of the sample screening
// through QCreateReport: strict JSON, the project's JSON Schema and jq
// path checks; the embedded RTF document read back by unrtf; every letter
// case of the output types.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "KelvaraSampleFixture.h"

namespace {

using namespace report_test;
using nlohmann::ordered_json;

// Host context sent as custom data. Its Document1 output type of RTF is what makes the export
// embed a nested RTF document, and its MasterIm age of 45 shows up as master_im_.age; the tests
// compare against an empty context, which has neither.
const char* const kSampleContext =
    R"({"OriginalFilename":"sample.json","AppointmentId":"APT-1","AutoGenerateEncounter":true,)"
    R"("MasterIm":{"Age":45,"Dept":"Family medicine"},"FtsSoap":{"TxtBill":"99213"},)"
    R"("Document1":{"OutputFileType":"RTF"}})";

class KelvaraJsonSampleTest : public kelvara_sample::KelvaraSampleFixture {
protected:
    // Builds the template from tags: output type, optional custom data, enterprise id ENT-1 and
    // all screening data with DEFAULT. It then runs the template through the fixture's
    // CreateSampleReport. With an empty context the custom data tag is left out entirely, not
    // given an empty value.
    std::string Export(const std::string& type, const std::string& context)
    {
        std::string tmpl = "<%{VEXA_PARAM_OUTPUT_FILE_TYPE}=" + type + "%>";
        if (!context.empty())
            tmpl += "<%{VEXA_PARAM_CUSTOM_DATA}=" + context + "%>";
        tmpl += "<%{VEXA_PARAM_ENTERPRISE_ID}=ENT-1%><%{VEXA_DATA_SCREENING_ALL}=DEFAULT%>";
        return CreateSampleReport(tmpl);
    }
};

}  // namespace

TEST_F(KelvaraJsonSampleTest, TheSampleExportsAFullDocumentInEveryLetterCase)
{
    // Three letter cases, each with and without the context: six exports, all held to the same
    // checks.
    for (const char* type : {"KelvaraJson", "kelvarajson", "KELVARAJSON"}) {
        for (const std::string& context : {std::string(kSampleContext), std::string()}) {
            const std::string text = Export(type, context);
            const kelvara_readers::KelvaraFile file(text);
            // ASSERT so that a document failing the schema stops the test before any jq path is
            // evaluated on it.
            ASSERT_EQ(file.SchemaCheck(), "OK") << type << "\n" << text;
            EXPECT_TRUE(file.Jq(".Encounter.Kelvara.TemplateNames == [\"hpi_headache\",\"hpi_cough\"]")) << text;
            // The first audit entry is the parent template, so .[1:] drops it and only the
            // questionnaire templates are compared.
            EXPECT_TRUE(
                file.Jq(".Encounter.Kelvara.template_audit.Templates | map(.TemplateName) | .[1:] == "
                        "[\"hpi_headache\",\"hpi_cough\"]"))
                << text;
            EXPECT_TRUE(
                file.Jq(".Encounter.Kelvara.HOPI_ex_.Complaints | map(.txt_chief_complaint) == "
                        "[\"Headache\",\"Cough\"]"));
            EXPECT_TRUE(
                file.Jq(".Encounter.Kelvara.reason_for_visit_.txt_reason_for_visit_list == "
                        "\"Headache and Cough\""));
            EXPECT_TRUE(file.Jq(".Encounter.Kelvara.EnterpriseId == \"ENT-1\""));
            EXPECT_TRUE(file.Jq(".Patient.LastName == \"Lindqvist\" and .Patient.Gender == \"female\""));
            EXPECT_TRUE(file.Jq(".Encounter.Questionnaires | length == 2"));
            // The cough set's vendor data asks for the generic narrative;
            // the answers' own findings come before it.
            const std::string generic =
                ".Encounter.Kelvara.Findings | map(select(.DisplayText == \"CVL HPI Report\" or .DisplayText == "
                "\"Concern\"))";
            EXPECT_TRUE(file.Jq(generic + " | map(.DisplayText) == [\"CVL HPI Report\",\"Concern\"]")) << text;
            // Inside the Kelvara object the findings are renumbered in output order as strings
            // from "1" up. Three findings, for example, must give ["1","2","3"].
            EXPECT_TRUE(file.Jq(".Encounter.Kelvara.Findings | map(.SortOrder) == [range(1; length + 1) | tostring]"));
            // The second generic entry is the Concern, which carries the cough set's typed text
            // under the generic template's table and column.
            EXPECT_TRUE(file.Jq(generic + " | .[1].DbValues[0] == {\"TableName\":"
                                          "\"[KVProd].[dbo].[hpi_generic_free_3_]\",\"ColumnName\":\"cc\",\"Value\":"
                                          "\"Cough for more than a week\"}"));
            // Case-insensitive match, so the narrative may spell the complaint in any case.
            EXPECT_TRUE(file.Jq(generic + " | .[0].DbValues[0].Value | test(\"headache\"; \"i\")"));
            // Only the context supplies the age and the RTF document type; without it the age is
            // null and the document data is empty.
            if (!context.empty()) {
                EXPECT_TRUE(file.Jq(".Encounter.Kelvara.master_im_.age == 45"));
                EXPECT_TRUE(file.Jq(".Encounter.Kelvara.Document.FileFormat == \"RTF\""));
                // The C++ literal gives jq the string "{\\rtf", which matches the text "{\rtf"
                // that opens an RTF document.
                EXPECT_TRUE(file.Jq(".Encounter.Kelvara.Document.Data | startswith(\"{\\\\rtf\")"));
            } else {
                EXPECT_TRUE(file.Jq(".Encounter.Kelvara.master_im_.age == null"));
                EXPECT_TRUE(file.Jq(".Encounter.Kelvara.Document.Data == \"\""));
            }
        }
    }
}

// The embedded document is the RTF report of the same screening, byte for
// byte, and unrtf reads it.
TEST_F(KelvaraJsonSampleTest, TheEmbeddedRtfReadsBackByteForByte)
{
    // parse throws on malformed text, which fails the test before the comparison.
    const ordered_json doc = ordered_json::parse(Export("KelvaraJson", kSampleContext));
    const std::string embedded = doc["Encounter"]["Kelvara"]["Document"]["Data"];
    int32_t erc = -1;
    // The same tags as Export but with output type rtf, so the direct report comes from the same
    // screening and context as the embedded one.
    const std::string tmpl =
        "<%{VEXA_PARAM_OUTPUT_FILE_TYPE}=rtf%><%{VEXA_PARAM_CUSTOM_DATA}=" + std::string(kSampleContext) +
        "%><%{VEXA_PARAM_ENTERPRISE_ID}=ENT-1%><%{VEXA_DATA_SCREENING_ALL}=DEFAULT%>";
    // CreateReport reports its error code through erc. An empty result is treated as failure by
    // the assertion that follows.
    const std::string rtf = CreateReport(m_h, tmpl.c_str(), 3, erc);
    ASSERT_FALSE(rtf.empty());
    EXPECT_EQ(embedded, rtf);
    // The unrtf read-back runs only when the tool is installed. std::system returns 0 only if the
    // version command exits with 0.
    if (std::system("unrtf --version >/dev/null 2>&1") == 0) {
        int status = 0;
        // The process id in the file name keeps test processes that run at the same time from
        // sharing one file.
        const std::string path =
            (std::filesystem::temp_directory_path() / ("vexa-kelvara-" + std::to_string(::getpid()) + ".rtf")).string();
        // The temporary stream writes in binary mode and is closed at the end of this statement,
        // before unrtf opens the file.
        std::ofstream(path, std::ios::binary) << embedded;
        const std::string text = json_reader::RunCommand("unrtf --text '" + path + "' 2>/dev/null", status);
        // The file is removed before the expectations, so a failing check leaves no file behind.
        std::filesystem::remove(path);
        EXPECT_EQ(status, 0);
        EXPECT_NE(text.find("Lindqvist"), std::string::npos) << text;
    }
}

TEST_F(KelvaraJsonSampleTest, TheFindingsReportHasNoKelvaraKeyInAnyLetterCase)
{
    for (const char* type : {"JsonFindings", "jsonfindings"}) {
        const std::string text = Export(type, kSampleContext);
        const kelvara_readers::KelvaraFile file(text);
        ASSERT_EQ(file.SchemaCheck(), "OK") << text;
        // paths lists every path in the document, and .[] flattens their keys and indexes. The
        // check fails if any of them equals "Kelvara".
        EXPECT_TRUE(file.Jq("[paths | .[] | select(. == \"Kelvara\")] | length == 0")) << text;
        // In the findings report the fourth member of Encounter is "Data", the object that takes
        // the vendor object's place.
        EXPECT_TRUE(file.Jq(".Encounter | keys_unsorted | .[3] == \"Data\""));
        // The jq "or" chain is negated as a whole, so none of the five vendor-only sections may
        // appear in Data.
        EXPECT_TRUE(
            file.Jq(".Encounter.Data | has(\"master_im_\") or has(\"fts_soap_\") or has(\"template_audit\") "
                    "or has(\"HOPI_\") or has(\"HOPI_ex_\") | not"));
        // Outside the Kelvara object the entries keep the order numbers the
        // sections gave them.
        EXPECT_TRUE(
            file.Jq(".Encounter.Data.Findings | map(select(.DisplayText == \"CVL HPI Report\" or .DisplayText == "
                    "\"Concern\") | .SortOrder) == [\"9999\",\"1\"]"));
        // The findings report embeds the RTF document too, under Data rather than Kelvara.
        EXPECT_TRUE(file.Jq(".Encounter.Data.Document.Data | startswith(\"{\\\\rtf\")"));
    }
}

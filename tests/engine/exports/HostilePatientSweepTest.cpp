// Every output type the engine routes to a writer or wrapper (walked from
// the registered descriptors, so a new type joins by itself) and the
// template-path types, for a plain patient
// and a hostile one whose name, complaint, typed answers and comments hold
// report-tag syntax, HL7 delimiters, XML and RTF specials, control
// characters (TAB, CR LF and the bytes that frame an HL7 message among
// them), a byte that is not UTF-8 and letters beyond ASCII. Each document is
// read by its real reader: python3-hl7 (the same segments, fields and
// components as the plain patient's, and no byte below 0x20 but the segment
// terminators), xmllint (the CDA R2 schema for the clinical document),
// Python's strict json, unrtf, tidy and Python's strict UTF-8 for the pages,
// and pdftk filling a PDF form from the form data; the tab-separated types
// keep the plain patient's lines and columns. Where the plain document
// shows a value, the hostile one shows what the patient typed in its place,
// as the reader reads it.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "CDAFixtures.h"
#include "CommandOutput.h"
#include "Hl7Reader.h"
#include "PDFFormReaders.h"
#include "RtfReader.h"
#include "SampleProvider.h"
#include "SampleScreening.h"
#include "exports/pdfforms/CqReportPDFForm.h"
#include "exports/ExportsRegistration.h"
#include "formats/FormatsRegistration.h"
#include "formservices/FormServicesRegistration.h"
#include "platform/StringUtil.h"
#include "report/CqReportRouting.h"

namespace {

using namespace report_test;

const COleDateTime kSweepTime(2026, 3, 9, 14, 5, 0);

// Template-path types without a writer of their own that the sweep reads
// (the last with a data tag of its own).
const char* const kSweepTemplatePathTypes[] = {"TXT",         "RTF",
                                               "HTML",        "HTMLCSS",
                                               "HTMLCSSList", "HTMLBootstrap",
                                               "A4RTF",       "PracticePartner8xRTF",
                                               "SOAPWareRTF", "CernerClinicHTML"};

// The types that are tab-separated tables: the patient's text stays inside
// its column.
const char* const kSweepTabSeparatedTypes[] = {"log", "log2", "HVCodesDemographics", "HVCodesResults",
                                               "A4Healthmatics"};

// What the hostile patient typed; each marker is what a reader shows of it
// in place of the plain patient's value (control characters and the byte
// that is not UTF-8 follow the marker, so no format has to carry them).
const std::string kSweepFirstName = "\xC3\x85sa <%{Ash%>";
const std::string kSweepComplaint = "pain in my head <%{VEXA_DATA_PATIENT_NAME}=FULL%> |^~&\\ <i>&amp;\"'{}";
// A typed backslash reads as "/" (the answer's own rule), so the answer
// marker holds none; its words are short, as a form wrapping its narrative
// cuts a word longer than a line.
const std::string kSweepAnswer = "Suma|tr <%{DATE}=1%> ]]> ^~& {1} {b1}";
const std::string kSweepComment = "comment <%{Ash%> <script>x</script> |^~&\\ {\\par}";
const std::string kSweepTail =
    std::string(" \x01\x02\x08\x0B\x0C\x1B\x1C\x1F sudden\theadache\r\nsince monday \xC3\x28\xFF");

struct SweepNeedle {
    const char* plain;
    std::string hostile;
};

const std::vector<SweepNeedle>& SweepNeedles()
{
    static const std::vector<SweepNeedle> needles = {{"Maria", kSweepFirstName},
                                                     {"pain in my head", kSweepComplaint},
                                                     {"Sumatriptan", kSweepAnswer},
                                                     {"plain comment", kSweepComment}};
    return needles;
}

std::string SweepFormResponse(const std::string& medicine)
{
    nlohmann::json response;
    response["PatientAnswer"]["Variables"] = {
        {"CVL-Variable-1", medicine}, {"CVL-Variable-2", "50 mg"}, {"CVL-Variable-3", "at the start"}};
    return response.dump(-1, ' ', false, nlohmann::json::error_handler_t::ignore);
}

Patient SweepPatient(bool bHostile)
{
    Patient p;
    p.bFormClient = true;
    if (!bHostile) {
        p.complaints = {{2001, "pain in my head", "Headache"}, {2002, "cough", "Cough"}};
        p.formResponses = {{91313, SweepFormResponse("Sumatriptan")}};
        return p;
    }
    p.firstName = kSweepFirstName;
    // A value that is not UTF-8 as a whole is read as Windows-1252 by the
    // RTF and XML writers: the byte that is not UTF-8 stays out of the name.
    // The name opens a tag that a later value (the complaint) closes.
    p.lastName = "Berg|x^y~z&w\\v <%{ <b>]]>{\\b1} \x01\x1F end";
    p.patientName = p.firstName + " " + p.lastName;
    p.patientId = "ID<%{X}=1%>|^~&";
    p.complaints = {{2001, kSweepComplaint + kSweepTail, "Headache"}, {2002, "cough", "Cough"}};
    // The form response is JSON: the byte that is not UTF-8 stays out of it.
    p.formResponses = {{91313, SweepFormResponse(kSweepAnswer + " \x01\x1F sudden\theadache\r\nsince end")}};
    return p;
}

enum class SweepKind { Hl7, Xml, Html, Json, Rtf, Fdf, Text };

// The kind of a document, by its first bytes.
SweepKind SweepSniff(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t\r\n");
    const std::string head = vexa::MakeLower(text.substr(first == std::string::npos ? 0 : first, 2048));
    if (head.starts_with("msh|") || head.starts_with("bhs|") || head.starts_with("fhs|"))
        return SweepKind::Hl7;
    if (head.starts_with("%fdf"))
        return SweepKind::Fdf;
    if (head.starts_with("{\\rtf"))
        return SweepKind::Rtf;
    const size_t next = head.find_first_not_of(" \t\r\n", 1);
    if ((head.starts_with("{") && next != std::string::npos && (head[next] == '"' || head[next] == '}')) ||
        head.starts_with("["))
        return SweepKind::Json;
    if (head.find("<html") != std::string::npos)
        return SweepKind::Html;
    if (head.starts_with("<"))
        return SweepKind::Xml;
    return SweepKind::Text;
}

const char* SweepKindName(SweepKind kind)
{
    static const char* const names[] = {"HL7", "XML", "HTML", "JSON", "RTF", "FDF", "text"};
    return names[static_cast<int>(kind)];
}

std::string SweepTempName(const std::string& type, bool bHostile, const char* ext)
{
    static int counter = 0;
    return (std::filesystem::temp_directory_path() /
            ("vexa-sweep-" + std::to_string(::getpid()) + "-" + std::to_string(++counter) + "-" + type +
             (bHostile ? "-hostile" : "-plain") + ext))
        .string();
}

// The text Python's strict readers show (doc_text.py), with what unrtf
// shows of every RTF document held in a value; false with the refusal in
// error.
bool SweepPythonText(const char* kind, const std::string& document, const std::string& path, std::string& text,
                     std::string& error)
{
    std::ofstream(path, std::ios::binary) << document;
    nlohmann::json json;
    const bool bOk = export_test::ReadJsonOutput(
        "/usr/bin/python3 '" + std::string(VEXA_TEST_DATA_DIR) + "/doc_text.py' " + kind + " '" + path + "' 2>&1", json,
        error);
    std::filesystem::remove(path);
    if (!bOk)
        return false;
    text = json["text"].get<std::string>();
    int n = 0;
    for (const auto& rtf : json["rtf"])
        text += "\n" + rtf_reader::ReadWithUnrtf(rtf.get<std::string>(),
                                                 std::filesystem::path(path).stem().string() + std::to_string(++n));
    return true;
}

// A PDF form pdftk can fill from the data: the template the data names
// when it exists (under the sample forms when the name is relative), else
// the sample's form.
std::string SweepFormToFill(const std::string& target)
{
    const std::string forms = std::string(VEXA_BINARY_DIR) + "/PDFForms";
    for (const std::filesystem::path& p :
         {std::filesystem::path(target), std::filesystem::path(forms) / std::filesystem::path(target).filename()})
        if (!target.empty() && std::filesystem::is_regular_file(p))
            return p.string();
    for (const auto& entry : std::filesystem::directory_iterator(forms))
        if (entry.path().extension() == ".pdf")
            return entry.path().string();
    return {};
}

struct SweepRead {
    SweepKind kind = SweepKind::Text;
    bool bOk = true;
    std::string error;
    std::string text;                 // what the reader shows
    std::vector<std::string> shapes;  // HL7: the segments' shapes
    std::vector<std::string> values;  // HL7: every value
};

// Reads a document by its kind's reader.
SweepRead SweepReadDocument(const std::string& type, bool bHostile, const std::string& document)
{
    SweepRead r;
    r.kind = SweepSniff(document);
    const auto fail = [&r](const std::string& why) {
        r.bOk = false;
        r.error += why + "\n";
    };
    switch (r.kind) {
    case SweepKind::Hl7: {
        const hl7_reader::Hl7Read read(document, type);
        if (!read.Ok())
            fail("python3-hl7: " + read.Error());
        r.shapes = read.Shapes();
        for (const auto& value : read.Values())
            r.values.push_back(value.get<std::string>());
        // The values as the parser unescaped them, and the documents some
        // of them carry (RTF, HTML) as their readers show them.
        if (!SweepPythonText("strings", read.Values().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace),
                             SweepTempName(type, bHostile, ".json"), r.text, r.error))
            fail("the values of the message could not be read");
        break;
    }
    case SweepKind::Xml: {
        int rc = -1;
        const bool bCda = type == "HL7CDA";
        const std::string messages =
            cda_test::RunXmllint(bCda ? "--noout --schema '" + cda_test::SchemaPath() + "'" : "--noout", document, rc);
        if (rc != 0)
            fail("xmllint: " + messages);
        if (!SweepPythonText("xml", document, SweepTempName(type, bHostile, ".xml"), r.text, r.error))
            fail("ElementTree refused it");
        break;
    }
    case SweepKind::Html: {
        const std::string path = SweepTempName(type, bHostile, ".html");
        std::ofstream(path, std::ios::binary) << document;
        int rc = 0;
        const std::string messages = export_test::RunCommand("tidy -q -e -utf8 '" + path + "' 2>&1 >/dev/null", &rc);
        // 1: warnings only; 2: errors.
        if (!WIFEXITED(rc) || WEXITSTATUS(rc) > 1)
            fail("tidy: " + messages);
        // A page that declares itself XML is read as XML too.
        if (document.starts_with("<?xml")) {
            int xrc = -1;
            const std::string xmlMessages = cda_test::RunXmllint("--noout", document, xrc);
            if (xrc != 0)
                fail("xmllint: " + xmlMessages);
        }
        std::filesystem::remove(path);
        if (!SweepPythonText("html", document, SweepTempName(type, bHostile, ".html"), r.text, r.error))
            fail("html.parser refused it");
        break;
    }
    case SweepKind::Json:
        if (!SweepPythonText("json", document, SweepTempName(type, bHostile, ".json"), r.text, r.error))
            fail("strict json refused it");
        break;
    case SweepKind::Rtf:
        r.text = rtf_reader::ReadWithUnrtf(document, "sweep-" + type + (bHostile ? "-hostile" : "-plain"));
        if (r.text.empty())
            fail("unrtf showed nothing");
        break;
    case SweepKind::Fdf: {
        if (!document.ends_with("%%EOF"))
            fail("the form data does not end with %%EOF (" + std::to_string(document.size()) + " bytes)");
        const pdf_form_test::FdfRead read(document);
        if (!read.Ok()) {
            fail("FDF syntax: " + read.Error());
            break;
        }
        for (const auto& field : read.Fields())
            if (field.contains("RV") && !field["rv_xml_ok"].get<bool>())
                fail("rich text of " + field["T"].get<std::string>() + ": " + field["rv_xml_error"].get<std::string>());
        const std::string form = SweepFormToFill(read.Target());
        if (form.empty()) {
            fail("no PDF form to fill");
            break;
        }
        const pdf_form_test::TempPath filled("sweep-filled.pdf");
        std::string error;
        const auto values = pdf_form_test::FillAndDump(form, document, filled.Path(), error);
        if (values.empty())
            fail("pdftk: " + error);
        // The values pdftk filled in, and every value and rich-text body of
        // the data as the PDF syntax reads it (a field the form lacks is not
        // filled), the bodies read as XHTML.
        nlohmann::json texts = nlohmann::json::array();
        for (const auto& [name, value] : values)
            texts.push_back(value);
        for (const auto& field : read.Fields())
            for (const char* key : {"V", "RV"})
                if (field.contains(key))
                    texts.push_back(field[key]);
        if (!SweepPythonText("strings", texts.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace),
                             SweepTempName(type, bHostile, ".json"), r.text, r.error))
            fail("the values of the form data could not be read");
        break;
    }
    case SweepKind::Text:
        r.text = document;
        break;
    }
    return r;
}

// The columns of each line of a tab-separated document.
std::vector<size_t> SweepColumns(const std::string& text)
{
    std::vector<size_t> columns;
    for (const std::string& line : vexa::Split(text, '\n'))
        columns.push_back(vexa::Split(line, '\t').size());
    return columns;
}

// How often each byte below 0x20 stands in a document.
std::map<int, size_t> SweepControlBytes(const std::string& text)
{
    std::map<int, size_t> bytes;
    for (const char ch : text)
        if (static_cast<unsigned char>(ch) < 0x20)
            ++bytes[ch];
    return bytes;
}

std::vector<std::string> SweptTypes()
{
    // The layers register their types at start-up; the parameters are
    // walked before any test runs.
    RegisterFormatsClasses();
    RegisterFormServicesClasses();
    RegisterExportsClasses();
    std::vector<std::string> types;
    for (const CqOutputType* pType : GetOutputTypes())
        if (pType->route != CqReportRoute::TemplatePath)
            types.push_back(pType->name);
    types.insert(types.end(), std::begin(kSweepTemplatePathTypes), std::end(kSweepTemplatePathTypes));
    return types;
}

class HostilePatientSweepTest : public ::testing::TestWithParam<std::string> {
protected:
    static void SetUpTestSuite()
    {
        ASSERT_EQ(InitializeSampleEngine(), 0);
        SetPDFFormsIniPath(std::string(VEXA_BINARY_DIR) + "/PDFForms/pdfforms.ini");
        s_pClock = std::make_unique<vexa::FakeClock>(kSweepTime, 0);
        s_pScoped = std::make_unique<vexa::ScopedClock>(*s_pClock);
        for (const bool bHostile : {false, true}) {
            QHSESSION h = RunSampleScreening(SweepPatient(bHostile));
            SetSampleProvider(h);
            int32_t erc = -1;
            const std::string comment = bHostile ? kSweepComment + kSweepTail : std::string("plain comment");
            EXPECT_TRUE(QSetSessionProperty(h, "PatientAdditionalComments", comment.c_str(), &erc)) << erc;
            const std::string room = bHostile ? "Room|4^b~c&d\\e <%{Ash%>" : "Room 4";
            EXPECT_TRUE(QSetSessionProperty(h, "PV1.3", room.c_str(), &erc)) << erc;
            (bHostile ? s_hHostile : s_hPlain) = h;
        }
    }
    static void TearDownTestSuite()
    {
        int32_t erc = 0;
        QLogoff(s_hPlain, &erc);
        QLogoff(s_hHostile, &erc);
        s_pScoped.reset();
        s_pClock.reset();
        SetPDFFormsIniPath({});
    }

    static std::string Document(const std::string& type, bool bHostile)
    {
        const std::string tmpl = "<%{VEXA_PARAM_OUTPUT_FILE_TYPE}=" + type +
                                 "%><%{VEXA_PARAM_INCLUDE_ROS_NEGATIVES}=1%>"
                                 "<%{VEXA_PARAM_INCLUDE_SKIPPED_QUESTIONS}=1%>"
                                 "<%{VEXA_PARAM_INCLUDE_QUESTIONS_ASKED}=1%>"
                                 "<%{VEXA_DATA_SCREENING_ALL}=DEFAULT%>";
        int32_t erc = -1;
        std::string text = CreateReport(bHostile ? s_hHostile : s_hPlain, tmpl.c_str(), 3, erc);
        EXPECT_EQ(erc, 0) << type << (bHostile ? " hostile" : " plain");
        return text;
    }

    static inline std::unique_ptr<vexa::FakeClock> s_pClock;
    static inline std::unique_ptr<vexa::ScopedClock> s_pScoped;
    static inline QHSESSION s_hPlain = 0;
    static inline QHSESSION s_hHostile = 0;
};

bool SweepHasReaders()
{
    return hl7_reader::HasReader() && cda_test::HasXmllint() && rtf_reader::HasUnrtf() &&
           pdf_form_test::HasFdfReader() && pdf_form_test::HasPdfTools() &&
           std::system("command -v tidy >/dev/null 2>&1") == 0;
}

TEST_P(HostilePatientSweepTest, PatientTextIsDataInTheDocument)
{
    if (!SweepHasReaders())
        GTEST_SKIP() << "a reader is not installed (scripts/install-deps)";
    const std::string type = GetParam();
    const std::string plainText = Document(type, false);
    const std::string hostileText = Document(type, true);
    const SweepRead plain = SweepReadDocument(type, false, plainText);
    const SweepRead hostile = SweepReadDocument(type, true, hostileText);
    RecordProperty("reader", SweepKindName(plain.kind));
    ASSERT_TRUE(plain.bOk) << SweepKindName(plain.kind) << "\n" << plain.error << plainText.substr(0, 4000);
    EXPECT_EQ(hostile.kind, plain.kind) << hostileText.substr(0, 2000);
    EXPECT_TRUE(hostile.bOk) << SweepKindName(hostile.kind) << "\n" << hostile.error << hostileText.substr(0, 4000);
    EXPECT_EQ(hostileText.empty(), plainText.empty());
    // No tag typed by the patient was expanded or cut out, and no delimiter
    // made a segment, field or component of its own.
    if (plain.kind == SweepKind::Hl7) {
        EXPECT_EQ(hostile.shapes, plain.shapes);
        // Only the segment terminators are bytes below 0x20: a receiver
        // framing messages on the wire (0x0B ... 0x1C CR) meets none in a
        // value.
        const std::map<int, size_t> terminators = SweepControlBytes(plainText);
        for (const auto& [byte, count] : terminators)
            EXPECT_TRUE(byte == '\r' || byte == '\n') << "byte " << byte << " in the plain message";
        EXPECT_EQ(SweepControlBytes(hostileText), terminators) << hostileText;
        // The first name is a value of its own, exactly as typed.
        const auto has = [](const SweepRead& r, const std::string& v) {
            return std::find(r.values.begin(), r.values.end(), v) != r.values.end();
        };
        if (has(plain, "Maria")) {
            EXPECT_TRUE(has(hostile, kSweepFirstName)) << hostileText;
        }
    }
    if (std::any_of(std::begin(kSweepTabSeparatedTypes), std::end(kSweepTabSeparatedTypes),
                    [&type](const char* name) { return type == name; })) {
        EXPECT_EQ(SweepColumns(hostileText), SweepColumns(plainText)) << hostileText;
    }
    // Blanks and line breaks count as one blank: a form wraps its narrative
    // into lines of its own.
    const std::string shown = interview_test::OneBlank(hostile.text);
    for (const SweepNeedle& needle : SweepNeedles()) {
        if (plain.text.find(needle.plain) == std::string::npos)
            continue;
        EXPECT_NE(shown.find(interview_test::OneBlank(needle.hostile)), std::string::npos)
            << "the plain document shows \"" << needle.plain << "\"; the hostile one lacks \"" << needle.hostile
            << "\"; it shows\n"
            << shown.substr(std::min(shown.size(), shown.find(needle.hostile.substr(0, 4))), 400);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryOutputType, HostilePatientSweepTest, ::testing::ValuesIn(SweptTypes()),
                         [](const auto& info) { return info.param; });

}  // namespace

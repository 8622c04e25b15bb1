#pragma once
// Export records for the clinical document and the risk-assessment request,
// built on the HL7 fixtures, and the readers the tests use: xmllint against
// the CDA R2 schema copied under data/cda-r2 (with HL7's notices), and a
// tinyxml2 walk of a written document.
#include <gtest/gtest.h>
#include <tinyxml2.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "HL7Fixtures.h"
#include "exports/hl7/CqHL7MessageData.h"

namespace cda_test {

inline bool HasXmllint()
{
    return std::system("command -v xmllint >/dev/null 2>&1") == 0;
}

// A file of this test process's own, removed on destruction.
class TempFile {
public:
    TempFile(const std::string& stem, const std::string& text)
        : m_path("/tmp/" + stem + "-" + std::to_string(::getpid()) + ".xml")
    {
        std::ofstream(m_path, std::ios::binary) << text;
    }
    ~TempFile() { std::remove(m_path.c_str()); }
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};

// xmllint's verdict and messages.
inline std::string RunXmllint(const std::string& arguments, const std::string& text, int& rc)
{
    TempFile file("vexa-cda", text);
    const std::string out = file.Path() + ".out";
    rc = std::system(("xmllint " + arguments + " '" + file.Path() + "' >'" + out + "' 2>&1").c_str());
    std::ifstream in(out);
    std::string messages((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::remove(out.c_str());
    return messages;
}

inline std::string SchemaPath()
{
    return std::string(VEXA_TEST_DATA_DIR) + "/cda-r2/infrastructure/cda/CDA.xsd";
}

// Every element with the given name, in document order.
inline void FindAll(const tinyxml2::XMLElement* pElement, const char* name,
                    std::vector<const tinyxml2::XMLElement*>& out)
{
    for (const tinyxml2::XMLElement* p = pElement; p != nullptr; p = p->NextSiblingElement()) {
        if (std::string(p->Name()) == name)
            out.push_back(p);
        FindAll(p->FirstChildElement(), name, out);
    }
}

// The titles of the body's sections after the chief complaint.
inline std::vector<std::string> SectionTitles(const std::string& document)
{
    tinyxml2::XMLDocument doc;
    EXPECT_EQ(doc.Parse(document.c_str()), tinyxml2::XML_SUCCESS);
    std::vector<std::string> titles;
    const tinyxml2::XMLElement* pBody =
        doc.RootElement()->FirstChildElement("component")->FirstChildElement("structuredBody");
    for (const tinyxml2::XMLElement* p = pBody->FirstChildElement("component"); p != nullptr;
         p = p->NextSiblingElement("component")) {
        const tinyxml2::XMLElement* pTitle = p->FirstChildElement("section")->FirstChildElement("title");
        titles.push_back(pTitle->GetText() != nullptr ? pTitle->GetText() : "");
    }
    if (!titles.empty())
        titles.erase(titles.begin());
    return titles;
}

inline CqCDACategory Category(int32_t nLevel, const std::string& title, const std::string& oid,
                              const std::string& positive = "")
{
    CqCDACategory c;
    c.nLevel = nLevel;
    c.title = title;
    c.oid = CqOID(oid);
    c.positive = positive;
    return c;
}

// The full HL7 fixture with a document body of every kind of section and
// entry: a numbered complaint with a coded, translated finding, a review of
// systems with a denied and a reported finding, a scale, a skipped question
// and an additional comment.
inline CqHL7MessageData DocumentData()
{
    CqHL7MessageData d = hl7_test::FullData();
    d.patientGuid = "{6B29FC40-CA47-1067-B31D-00DD010662DA}";
    d.startStamp = "20240105093012-0500";
    d.body.chiefComplaintList = "headache, cough";
    d.body.categories.push_back(Category(0, "History of present illness", "1.1"));
    CqCDACategory complaint = Category(1, "#%d. \"headache\"", "1.1.999", "Headache for three days.");
    complaint.bHPI = true;
    CqCDAFinding headache;
    headache.qualifiers.push_back({true, "2.3.1.1", "Finding", true, "4.2.3101", "headache"});
    headache.nMedcinId = 5431;
    headache.icd9Code = "784.0";
    headache.icd9Text = "Headache";
    complaint.findings.push_back(headache);
    d.body.categories.push_back(complaint);
    d.body.categories.push_back(Category(0, "Review of systems", "1.2"));
    CqCDACategory ros = Category(1, "Respiratory", "1.2.2");
    ros.bROS = true;
    ros.denied = "She denied: shortness of breath.";
    ros.reported = "She reported: no fever.";
    CqCDAFinding denied;
    denied.bDenied = true;
    denied.qualifiers.push_back({true, "2.3.1.1", "Finding", true, "4.2.3301", "shortness of breath"});
    CqCDAFinding reported;
    reported.qualifiers.push_back({true, "2.3.1.1", "Finding", true, "4.2.3302", "fever"});
    ros.findings = {denied, reported};
    d.body.categories.push_back(ros);
    CqCDAScale scale;
    scale.oid = "1.5.3";
    scale.name = "Two-question mood check";
    scale.description = "Screens for low mood over the last two weeks.";
    scale.reference = "Our own wording.";
    scale.interpretation = "Mild";
    scale.scoreText = "3";
    scale.bands = {{0, 2, "Minimal"}, {3, 4, "Mild"}, {5, 6, "Marked"}};
    d.body.scales.push_back(scale);
    d.body.skippedQuestions = {"How often do you cough up mucus?"};
    d.body.additionalComments = "Prefers mornings <before 10>";
    return d;
}

}  // namespace cda_test

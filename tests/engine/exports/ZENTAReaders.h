#pragma once
// Readers of the customer risk-factor document: xmllint against the
// project's schema (data/zenta/zenta-risk-factors.xsd), the UTF-8 check,
// and tinyxml2 walks that give the texts of an element path.
#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "CDAFixtures.h"
#include "platform/StringUtil.h"

namespace zenta_test {

inline std::string SchemaPath()
{
    return std::string(VEXA_TEST_DATA_DIR) + "/zenta/zenta-risk-factors.xsd";
}

// Well-formed, valid against the schema, UTF-8, on one line.
inline void ExpectReadableDocument(const std::string& document, const std::string& what)
{
    EXPECT_TRUE(vexa::IsValidUtf8(document)) << what;
    EXPECT_EQ(document.find_first_of("\r\n"), std::string::npos) << what;
    if (!cda_test::HasXmllint()) {
        ADD_FAILURE() << "xmllint is not installed (scripts/install-deps)";
        return;
    }
    int rc = -1;
    std::string messages = cda_test::RunXmllint("--noout", document, rc);
    EXPECT_EQ(rc, 0) << what << "\n" << messages;
    messages = cda_test::RunXmllint("--noout --schema '" + SchemaPath() + "'", document, rc);
    EXPECT_EQ(rc, 0) << what << "\n" << messages << "\n" << document;
}

// Compares with the checked-in document data/golden/<name>;
// VEXA_UPDATE_GOLDEN=1 writes it anew (read it before checking it in).
inline void ExpectGoldenDocument(const std::string& document, const std::string& name)
{
    const std::string path = std::string(VEXA_TEST_DATA_DIR) + "/golden/" + name;
    if (std::getenv("VEXA_UPDATE_GOLDEN") != nullptr)
        std::ofstream(path, std::ios::binary) << document;
    std::ifstream in(path, std::ios::binary);
    std::ostringstream golden;
    golden << in.rdbuf();
    EXPECT_EQ(document, golden.str()) << path;
}

// The texts of every element reached by the path of child names below the
// root (an element without text gives "").
inline std::vector<std::string> Texts(const std::string& document, const std::vector<std::string>& path)
{
    tinyxml2::XMLDocument doc;
    std::vector<std::string> texts;
    if (doc.Parse(document.c_str()) != tinyxml2::XML_SUCCESS || doc.RootElement() == nullptr)
        return texts;
    std::vector<const tinyxml2::XMLElement*> level = {doc.RootElement()};
    for (const std::string& name : path) {
        std::vector<const tinyxml2::XMLElement*> next;
        for (const tinyxml2::XMLElement* p : level)
            for (const tinyxml2::XMLElement* c = p->FirstChildElement(name.c_str()); c != nullptr;
                 c = c->NextSiblingElement(name.c_str()))
                next.push_back(c);
        level = std::move(next);
    }
    for (const tinyxml2::XMLElement* p : level)
        texts.push_back(p->GetText() != nullptr ? p->GetText() : "");
    return texts;
}

inline std::string Text(const std::string& document, const std::vector<std::string>& path)
{
    const std::vector<std::string> texts = Texts(document, path);
    return texts.size() == 1 ? texts[0] : "<" + std::to_string(texts.size()) + " elements>";
}

// Category title to the titles and levels of its items, in order: "Overall
// Rating=low", "Sleep Hygiene=high", ...
inline std::vector<std::pair<std::string, std::vector<std::string>>> Categories(const std::string& document)
{
    tinyxml2::XMLDocument doc;
    std::vector<std::pair<std::string, std::vector<std::string>>> out;
    if (doc.Parse(document.c_str()) != tinyxml2::XML_SUCCESS)
        return out;
    const tinyxml2::XMLElement* pCategories =
        doc.RootElement()->FirstChildElement("ZENTAHealthRiskAssessment")->FirstChildElement("HealthRiskCategories");
    auto text = [](const tinyxml2::XMLElement* p, const char* name) {
        const tinyxml2::XMLElement* c = p->FirstChildElement(name);
        return std::string(c != nullptr && c->GetText() != nullptr ? c->GetText() : "");
    };
    for (const tinyxml2::XMLElement* c = pCategories->FirstChildElement("HealthRiskCategory"); c != nullptr;
         c = c->NextSiblingElement("HealthRiskCategory")) {
        std::vector<std::string> items;
        for (const tinyxml2::XMLElement* i = c->FirstChildElement("HealthRiskItems")->FirstChildElement(); i != nullptr;
             i = i->NextSiblingElement())
            items.push_back(text(i, "Title") + "=" + text(i, "RiskLevel"));
        out.emplace_back(text(c, "Title"), std::move(items));
    }
    return out;
}

}  // namespace zenta_test

// The RTF buffer and form: loading and merging form files, finding
// "[VEXA|...]" placeholders with nested brackets, and filling them from a
// query; the filled document is read by an RTF reader.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "RtfReader.h"
#include "formservices/CqRTFForm.h"
#include "interview/CqScreeningData.h"
#include "services/CqPosition.h"

namespace {

class RtfFormFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_dir = std::filesystem::temp_directory_path() /
                ("vexa-rtfform-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(m_dir);
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }
    std::string Write(const std::string& name, const std::string& bytes)
    {
        const std::filesystem::path path = m_dir / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }
    std::filesystem::path m_dir;
};

const std::string kHeader = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\info{\\title Form}}";

TEST_F(RtfFormFiles, FirstFileIsTheDocumentFurtherFilesAddTheirBodies)
{
    CqRTFFile file;
    const std::string form = Write("a.rtf", kHeader + "AB}");
    file.LoadFile(form);
    EXPECT_EQ(file.GetText(), kHeader + "AB}");
    file.LoadFile(form);
    EXPECT_EQ(file.GetText(), kHeader + "ABAB}");
    // Without an information group, or with an unbalanced one: nothing.
    file.LoadFile(Write("b.rtf", "{\\rtf1 CD}"));
    file.LoadFile(Write("c.rtf", "{\\rtf1{\\info{\\title x} EF}"));
    EXPECT_EQ(file.GetText(), kHeader + "ABAB}");
    // A missing file changes nothing.
    file.LoadFile((m_dir / "missing.rtf").string());
    EXPECT_EQ(file.GetText(), kHeader + "ABAB}");
    // Forms ending in a line feed: the merged body still goes inside the
    // document's closing brace and takes none of the other file's.
    CqRTFFile lf;
    lf.LoadFile(Write("e.rtf", kHeader + "AB}\n"));
    lf.LoadFile(Write("f.rtf", kHeader + "CD}\n"));
    lf.LoadFile(Write("g.rtf", kHeader + "EF}"));
    EXPECT_EQ(lf.GetText(), kHeader + "ABCDEF}\n");
    // CR LF pairs go; lone CR and LF stay; the text ends at a zero byte.
    CqRTFFile lines;
    lines.LoadFile(Write("d.rtf", std::string("{\\rtf1 a\r\nb\nc\rd}\0tail", 22)));
    EXPECT_EQ(lines.GetText(), "{\\rtf1 ab\nc\rd}");
    EXPECT_EQ(lines.Find("b", 0), 8);
    EXPECT_EQ(lines.Find("b", -1), -1);
    EXPECT_EQ(lines.Find("zz", 0), -1);
    EXPECT_EQ(lines.GetAt(lines.GetLength()), '\0');
    EXPECT_THROW(lines.GetAt(lines.GetLength() + 1), std::invalid_argument);
    EXPECT_THROW(lines.GetAt(-1), std::invalid_argument);
}

// Answers by query text; "circle" queries are circle-if-true and true.
class MapQuery : public CqRTFFieldQuery {
public:
    explicit MapQuery(std::map<std::string, std::string> answers) : m_answers(std::move(answers)) {}
    void SetQuery(const std::string& text) override { m_query = text; }
    void Execute(const CqScreeningData&) override { ++m_nExecuted; }
    bool IsCircleIfTrue() const override { return m_query.find("circle") != std::string::npos; }
    std::string GetOutputText() const override
    {
        const auto it = m_answers.find(m_query);
        return it == m_answers.end() ? std::string() : it->second;
    }
    int m_nExecuted = 0;

private:
    std::map<std::string, std::string> m_answers;
    std::string m_query;
};

TEST_F(RtfFormFiles, PlaceholdersAreFilledFromTheQuery)
{
    const std::string nested = "[VEXA|VEXAQUERY([A][B])VEXAOUTPUT(x)]";
    struct Case {
        std::string body;
        std::map<std::string, std::string> answers;
        std::string expected;
    } cases[] = {
        {"Name: [VEXA|name] Age: [VEXA|age].", {{"[VEXA|name]", "Eva"}, {"[VEXA|age]", "52"}}, "Name: Eva Age: 52."},
        {"X" + nested + "Y", {{nested, "ok"}}, "XokY"},
        // An empty answer and a true circle-if-true query delete the
        // placeholder; the next one right behind is still filled.
        {"[VEXA|none][VEXA|circle][VEXA|name]!", {{"[VEXA|name]", "Eva"}, {"[VEXA|circle]", "no"}}, "Eva!"},
        // An answer that looks like a placeholder is not filled again.
        {"[VEXA|self] end", {{"[VEXA|self]", "[VEXA|self]"}}, "[VEXA|self] end"},
        // Unbalanced: the filling ends there.
        {"[VEXA|name] [VEXA|open [VEXA|name]", {{"[VEXA|name]", "Eva"}}, "Eva [VEXA|open [VEXA|name]"},
        {"no fields", {}, "no fields"},
    };
    for (const Case& c : cases) {
        CqRTFForm form;
        form.LoadFile(Write("form.rtf", kHeader + c.body + "}"));
        MapQuery query(c.answers);
        form.FillFields(CqScreeningData(), query);
        EXPECT_EQ(form.GetText(), kHeader + c.expected + "}") << c.body;
    }
}

TEST_F(RtfFormFiles, FilledFormIsReadByAnRtfReader)
{
    if (!rtf_reader::HasUnrtf())
        GTEST_SKIP() << "unrtf is not installed";
    CqRTFForm form;
    form.LoadFile(Write("form.rtf", kHeader + "\\pard Patient: [VEXA|name]\\par}"));
    form.LoadFile(Write("more.rtf", kHeader + "\\pard Provider: [VEXA|provider]\\par}"));
    MapQuery query({{"[VEXA|name]", "Eva Holm"}, {"[VEXA|provider]", "Dr Lind"}});
    form.FillFields(CqScreeningData(), query);
    EXPECT_EQ(query.m_nExecuted, 2);
    const std::string text = rtf_reader::ReadWithUnrtf(form.GetText(), "form");
    EXPECT_NE(text.find("Patient: Eva Holm"), std::string::npos) << text;
    EXPECT_NE(text.find("Provider: Dr Lind"), std::string::npos) << text;
}

}  // namespace

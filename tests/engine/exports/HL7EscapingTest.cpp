// Values holding HL7 delimiters, the escape character, line breaks or other
// control bytes: the parser gives back the original text in the field it
// belongs to, no field shifts, no segment is added, and no byte below 0x20
// but a segment terminator stands in the message.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "HL7Fixtures.h"
#include "Hl7Reader.h"

namespace {

using namespace hl7_test;
using hl7_reader::Hl7Read;

const std::string kHostile =
    "O'Brien|x^y~z&w\\v\r\nnext\tto\x0B\x1C"
    "end";

TEST(HL7EscapingTest, EscapesEveryDelimiterAndLineBreak)
{
    struct Case {
        const char* value;
        const char* escaped;
    };
    const Case cases[] = {
        {"a|b", "a\\F\\b"},           {"a^b", "a\\S\\b"},  {"a~b", "a\\R\\b"},
        {"a&b", "a\\T\\b"},           {"a\\b", "a\\E\\b"}, {"a\rb\nc", "a\\X0D\\b\\X0A\\c"},
        {"plain text", "plain text"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CqHL7Segment::Escape(c.value), c.escaped) << c.value;
}

// Where each writer puts the patient's last name, the first complaint and
// the visit location.
struct FieldCase {
    const char* type;
    const char* segment;
    int nField;
    int nComponent;
    const char* prefix;  // what the writer puts before the value
};

const FieldCase kFieldCases[] = {
    {"CernerHL7", "PID", 5, 0, ""},         {"CernerHL7", "TXA", 2, 1, "Annual visit - "},
    {"CernerHL7Custom1", "NTE", 3, 0, ""},  {"CernerHL7ZIB", "PID", 9, 0, ""},
    {"KelvaraHL7", "PID", 5, 0, ""},        {"KelvaraHL7", "TXA", 2, 1, "Annual visit - "},
    {"KelvaraHL7", "PV1", 3, 0, ""},        {"EpicCareLocal", "PID", 5, 0, ""},
    {"LogicianNarrative", "PID", 5, 0, ""}, {"LogicianObservations", "OBX", 5, 0, ""},
};

TEST(HL7EscapingTest, HostileValuesComeBackAsTypedInTheirOwnField)
{
    if (!hl7_reader::HasReader())
        GTEST_SKIP() << "python3-hl7 is not installed (scripts/install-deps)";
    CqHL7MessageData hostile = InvalidBirthDateWithSettings();
    hostile.lastName = kHostile;
    hostile.complaints.front().text = kHostile;
    hostile.chiefComplaintList = kHostile;
    hostile.properties["PV1.3"] = kHostile;
    hostile.observations.clear();
    CqHL7MessageData plain = InvalidBirthDateWithSettings();
    plain.observations.clear();
    for (const FieldCase& c : kFieldCases) {
        const std::string where = std::string(c.type) + " " + c.segment;
        const Hl7Read read(Write(c.type, WithNarrativeOfType(c.type, hostile)), c.type);
        const Hl7Read reference(Write(c.type, WithNarrativeOfType(c.type, plain)), c.type);
        ASSERT_TRUE(read.Ok()) << where << "\n" << read.Error();
        ASSERT_TRUE(reference.Ok()) << where << "\n" << reference.Error();
        const std::vector<std::string> parts = read.Components(c.segment, c.nField);
        ASSERT_GT(parts.size(), static_cast<size_t>(c.nComponent)) << where;
        EXPECT_EQ(parts[static_cast<size_t>(c.nComponent)], c.prefix + kHostile) << where;
        EXPECT_EQ(parts.size(), reference.Components(c.segment, c.nField).size()) << where;
        EXPECT_EQ(read.SegmentIds(), reference.SegmentIds()) << where;
        for (const std::string& id : read.SegmentIds())
            EXPECT_EQ(read.FieldCount(id), reference.FieldCount(id)) << where << " " << id;
    }
}

// The raw text: only the writer's terminators end segments, and no other
// byte below 0x20 (a TAB, the 0x0B and 0x1C that frame a message on the
// wire) stands in it.
TEST(HL7EscapingTest, ALineBreakInAValueNeverEndsASegment)
{
    CqHL7MessageData data = FullData();
    data.lastName = "A\rB\x0B";
    data.firstName = "C\nD\x1C";
    data.providerLocation = "E\r\nF\tG";
    for (const auto& [type, write] : Writers()) {
        const std::string plain = Write(type, FullData());
        const std::string text = Write(type, data);
        const char terminator = type.starts_with("Logician") || type.starts_with("GECentricity") ? '\n' : '\r';
        EXPECT_EQ(std::count(text.begin(), text.end(), terminator), std::count(plain.begin(), plain.end(), terminator))
            << type;
        EXPECT_EQ(std::count(text.begin(), text.end(), terminator == '\r' ? '\n' : '\r'), 0) << type;
        EXPECT_EQ(
            std::count_if(text.begin(), text.end(),
                          [terminator](char ch) { return static_cast<unsigned char>(ch) < 0x20 && ch != terminator; }),
            0)
            << type;
    }
}

}  // namespace

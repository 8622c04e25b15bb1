/*
 * Tests the text listing of CqSpecialtyInterviewPtrArray, line escaping and archive round trips.
 * The helpers build interviews and the exact tab-separated line each one should produce. The
 * fixture installs a FakeClock, so ages computed from birth dates are fixed. GetListText filters
 * by speciality abbreviation, patient gender and age, and returns "1\n" followed by one line per
 * match, or an empty string when nothing matches.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/Clock.h"
#include "model/CqSpecialtyInterview.h"
#include "platform/Exceptions.h"
#include "ModelArchiveTestUtil.h"

namespace {

// Speciality with id 1 whose name and group are derived from the abbreviation, matching the fields
// Line expects.
CqMedicalSpeciality Speciality(const std::string& abbr)
{
    CqMedicalSpeciality s;
    s.Set(1, abbr, abbr + " name", abbr + " group");
    return s;
}

// The number 100 + id reappears in the last field of Line. An empty source yields a
// default-constructed speciality.
CqSpecialtyInterview* Interview(int32_t id, const std::string& abbr, int32_t nGender, int32_t minDays, int32_t maxDays,
                                const std::string& source = "")
{
    CqAgeRange range;
    range.Set(1, minDays, maxDays, "r");
    auto* p = new CqSpecialtyInterview;
    p->Set(id, "Interview " + std::to_string(id), Speciality(abbr), 100 + id, "complaint", "All_Categories=5", nGender,
           range, source.empty() ? CqMedicalSpeciality() : Speciality(source));
    return p;
}

// Expected line: id, title, abbreviation, name, group, complaint, categories and the
// SPI.<id>.I.<100+id>.QS.0 field, which makes seven tabs and a trailing newline.
std::string Line(int32_t id, const std::string& abbr)
{
    return std::to_string(id) + "\tInterview " + std::to_string(id) + "\t" + abbr + "\t" + abbr + " name\t" + abbr +
           " group\tcomplaint\tAll_Categories=5\tSPI." + std::to_string(id) + ".I." + std::to_string(100 + id) +
           ".QS.0\n";
}

class SpecialtyInterviews : public ::testing::Test {
protected:
    // m_clock is declared before m_scoped, so it is constructed before m_scoped installs it for
    // the fixture's lifetime.
    SpecialtyInterviews() : m_clock(COleDateTime(2026, 1, 11, 12, 0, 0)), m_scoped(m_clock) {}
    vexa::FakeClock m_clock;
    vexa::ScopedClock m_scoped;
};

TEST_F(SpecialtyInterviews, Listing)
{
    CqSpecialtyInterviewPtrArray list;
    list.Add(Interview(1, "CARD", 3, 0, 65534));
    list.Add(Interview(2, "none", 1, 0, 65534));
    list.Add(Interview(3, "CARD", 2, 0, 65534));
    list.Add(Interview(4, "PED", 3, 0, 10));

    struct Case {
        std::string abbr;
        int32_t gender;
        int32_t y, m, d;
        std::string expected;
    };
    // " card " matches after trimming and ignoring case. Patient code 1 lists only interview 1,
    // whose gender code is 3. "getAll" lists interviews 1 to 3 but not the PED one, whose range
    // ends at ten days. An unknown abbreviation gives an empty string, without even the header.
    const Case cases[] = {
        {" card ", 9, 1980, 5, 5, "1\n" + Line(1, "CARD") + Line(3, "CARD")},
        {"CARD", 1, 1980, 5, 5, "1\n" + Line(1, "CARD")},
        {"", 0, 0, 0, 0, "1\n" + Line(2, "none")},
        {"getAll", 3, 1980, 5, 5, "1\n" + Line(1, "CARD") + Line(2, "CARD") + Line(3, "CARD")},
        // Born 2026-01-01: 10 days old at the clock's time; the range ends at 10.
        {"PED", 3, 2026, 1, 1, "1\n" + Line(4, "PED")},
        {"PED", 3, 2025, 12, 31, ""},
        {"XX", 3, 1980, 5, 5, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(list.GetListText(c.abbr, c.gender, c.y, c.m, c.d), c.expected) << c.abbr << c.y;
}

// An interview whose source is CARD makes a query for "fp" list the CARD interviews under the FP
// speciality's fields. The FP interview itself is not listed.
TEST_F(SpecialtyInterviews, SourceSpecialityListsItsInterviewsUnderTheFirstMatch)
{
    CqSpecialtyInterviewPtrArray list;
    list.Add(Interview(1, "FP", 3, 0, 65534, "CARD"));
    list.Add(Interview(2, "CARD", 3, 0, 65534));
    list.Add(Interview(3, "CARD", 3, 0, 65534));
    // Both CARD interviews, each reported with the FP speciality.
    std::string want = "1\n";
    for (int32_t id : {2, 3}) {
        std::string line = Line(id, "CARD");
        const std::string from = "CARD\tCARD name\tCARD group";
        line.replace(line.find(from), from.size(), "FP\tFP name\tFP group");
        want += line;
    }
    EXPECT_EQ(list.GetListText("fp", 3, 1980, 1, 1), want);
}

// Tabs and line breaks inside fields become spaces ("a\tb" becomes "a b"), and carriage returns
// are dropped. The line therefore keeps exactly seven tabs and one newline.
TEST_F(SpecialtyInterviews, FieldsNeverBreakTheLine)
{
    CqAgeRange range;
    CqSpecialtyInterview si;
    si.Set(7, "a\tb", Speciality("X\nY"), 1, "c\r\nd", "", 3, range, CqMedicalSpeciality());
    const std::string line = si.GetLine(si.GetSpeciality());
    EXPECT_EQ(std::count(line.begin(), line.end(), '\t'), 7);
    EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1);
    EXPECT_EQ(line.find('\r'), std::string::npos);
    EXPECT_NE(line.find("a b\tX Y\t"), std::string::npos);

    CqSpecialtyInterviewPtrArray list;
    list.Add(new CqSpecialtyInterview(si));
    std::string text;
    // GetInterviewText looks up by interview id, adds the same "1\n" header, and returns false for
    // an id it lacks.
    EXPECT_TRUE(list.GetInterviewText(7, text));
    EXPECT_EQ(text, "1\n" + line);
    EXPECT_FALSE(list.GetInterviewText(8, text));
}

TEST_F(SpecialtyInterviews, ArchiveRoundTripAndUnknownSchema)
{
    CqSpecialtyInterviewPtrArray list;
    list.Add(Interview(1, "CARD", 2, 5, 500, "PED"));
    const auto bytes = modeltest::Store([&](CArchive& ar) { list.Serialize(ar); });
    CqSpecialtyInterviewPtrArray read;
    modeltest::Load(bytes, [&](CArchive& ar) { read.Serialize(ar); });
    ASSERT_EQ(read.GetSize(), 1);
    const CqSpecialtyInterview& r = *read.GetAt(0);
    EXPECT_EQ(r.GetLine(r.GetSpeciality()), list.GetAt(0)->GetLine(list.GetAt(0)->GetSpeciality()));
    EXPECT_EQ(r.GetGender(), 2);
    EXPECT_EQ(r.GetAgeRange().GetMaxDays(), 500);
    EXPECT_EQ(r.GetSourceSpeciality().GetAbbreviation(), "PED");

    modeltest::Bytes b;
    // A version-2 header followed only by an id is refused, and the id stays at its default of -1.
    b.U32(2).I32(1);
    CqSpecialtyInterview si;
    EXPECT_THROW(modeltest::Load(b.Get(), [&](CArchive& ar) { si.Serialize(ar); }), CArchiveException);
    EXPECT_EQ(si.GetId(), -1);
}

}  // namespace

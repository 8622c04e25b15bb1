/*
 * Tests the terminology record classes: UMLS, SNOMED, ICD-9, A4, MEDCIN, MediNotes and Logician
 * codes and their pointer arrays. Records are loaded from hand-built byte streams made with
 * termtest::Bytes and termtest::Load, so older stored versions can be fed in directly. Arrays are
 * checked for lookup by id, key, code or text, and for how they handle ownership, duplicates and
 * removal. Other tests check how QCodeInfo and QNarrativeInfo arguments are validated and which
 * error code is left in the status.
 */
#include <gtest/gtest.h>

#include <memory>

#include "terminology/CqICD9A4Codes.h"
#include "terminology/CqLogicianCodes.h"
#include "terminology/CqMediNotesCode.h"
#include "terminology/CqMedcinFindings.h"
#include "terminology/CqMedicalCode.h"
#include "terminology/CqMedicalTerm.h"
#include "terminology/CqSnomed.h"
#include "services/CqStatus.h"
#include "terminology/CqUmls.h"
#include "TermTestUtil.h"
#include "vexa/vexaapi.h"

namespace {

using termtest::Bytes;

TEST(UmlsTest, ConceptsAndIndex)
{
    CqUmlsConceptIdentifier c;
    c.Set(1, "C1", "Headache");
    EXPECT_EQ(c.GetText(), "C1|Headache");
    c.Clear();
    // Clearing empties both texts and leaves only the separator.
    EXPECT_EQ(c.GetText(), "|");

    CqUmlsConceptIdentifierPtrArray arr;
    auto* a = new CqUmlsConceptIdentifier;
    a->Set(7, "C1", "one");
    auto* b = new CqUmlsConceptIdentifier;
    b->Set(7, "", "two");
    arr.Add(a);
    arr.Add(b);
    // Concept id lookup ignores case. An empty id is never found, even though b holds one.
    EXPECT_EQ(arr.FindByConceptId("c1"), 0);
    EXPECT_EQ(arr.FindByConceptId(""), -1);
    CqUmlsConceptIdentifier* p = nullptr;
    ASSERT_TRUE(arr.LookupById(7, &p));
    // Both entries have id 7, and the index lookup returns the later one, b.
    EXPECT_EQ(p, b);
    arr.RemoveAt(1);
    // RemoveAt takes b out of the array and id 7 out of the index, even though a still has that
    // id, and b stays alive. a is found again only after RebuildIndex, which returns 1.
    EXPECT_FALSE(arr.LookupById(7, &p));
    EXPECT_EQ(p, nullptr);
    EXPECT_EQ(arr.RebuildIndex(), 1);
    EXPECT_TRUE(arr.LookupById(7, &p));
    delete b;
    // An index out of range throws std::invalid_argument.
    EXPECT_THROW(arr.RemoveAt(5), std::invalid_argument);

    CqUmlsFindingPtrArray findings;
    auto* f = new CqUmlsFinding;
    f->Set(-1, 0, "");
    findings.Add(f);
    // Id -1 is not found even though an entry holds it.
    EXPECT_EQ(findings.IndexOfId(-1), -1);
}

TEST(SnomedTest, IndexAndVersions)
{
    CqSnomedTermPtrArray terms;
    auto* a = new CqSnomedTerm;
    a->Set(7, 1, "a");
    auto* b = new CqSnomedTerm;
    b->Set(7, 2, "b");
    terms.Add(a);
    terms.Add(b);
    CqSnomedTerm* p = nullptr;
    EXPECT_TRUE(terms.Lookup(7, &p));
    // As with the UMLS array, Lookup returns the later duplicate while IndexOfId gives the first
    // position.
    EXPECT_EQ(p, b);
    EXPECT_EQ(terms.IndexOfId(7), 0);
    // A null output pointer makes Lookup fail even for an id that is present.
    EXPECT_FALSE(terms.Lookup(7, nullptr));
    EXPECT_FALSE(terms.Lookup(99, &p));
    // A failed lookup sets the output pointer to null.
    EXPECT_EQ(p, nullptr);
    terms.SetSize(0);
    EXPECT_FALSE(terms.Lookup(7, &p));
    delete a;
    delete b;

    CqSnomedFinding f;
    f.SetValueJson("kept?");
    // The version 1 stream holds id 3, term id 4 and text 't'.
    termtest::Load(Bytes().u32(1).i32(3).i32(4).str("t").v, [&](CArchive& ar) { f.Serialize(ar); });
    EXPECT_EQ(f.GetId(), 3);
    EXPECT_EQ(f.GetTermId(), 4);
    EXPECT_EQ(f.GetText(), "t");
    EXPECT_EQ(f.GetValueJson(), "kept?");  // version 1 carries no value JSON
}

TEST(IcdA4Test, OlderVersionsAndSearches)
{
    CqICD9CMCode icd;
    // Version 1, 32 zero bytes, then record version 1 with code and text but no id. This leaves id
    // -1 and marks the record as a placeholder. Record version 2, loaded next, adds the id 44.
    termtest::Load(Bytes().u32(1).zeros(32).u32(1).str("E849.0").str("home").v,
                   [&](CArchive& ar) { icd.Serialize(ar); });
    EXPECT_EQ(icd.GetCode(), "E849.0");
    EXPECT_EQ(icd.GetId(), -1);
    EXPECT_TRUE(icd.IsPlaceholder());
    termtest::Load(Bytes().u32(1).zeros(32).u32(2).str("X").str("x").i32(44).v,
                   [&](CArchive& ar) { icd.Serialize(ar); });
    EXPECT_EQ(icd.GetId(), 44);

    CqICD9CMCodePtrArray list;
    list.Add(new CqICD9CMCode(icd));
    auto* e = new CqICD9CMCode;
    e->Set(5, "E849.0", "home");
    list.Add(e);
    CqICD9CMCode out;
    // Code lookup ignores case and copies the match out. The first entry has code X, so the match
    // is e, with id 5.
    EXPECT_TRUE(list.FindByCode("e849.0", &out));
    EXPECT_EQ(out.GetId(), 5);

    CqA4ComplaintCode a4;
    termtest::Load(Bytes().u32(1).i32(9).str("A").v, [&](CArchive& ar) { a4.Serialize(ar); });
    EXPECT_EQ(a4.GetComplaintId(), 9);
    EXPECT_FALSE(a4.HasSecondAndThirdNumbers());
    struct Case {
        int32_t second, third;
        bool both;
    };
    // Of these pairs, only 5 and 7 count as having both numbers. A -1 or a 1 in either place does
    // not.
    const Case cases[] = {{5, 1, false}, {5, 7, true}, {-1, 7, false}, {1, 7, false}};
    for (const Case& c : cases) {
        a4.Set(2, "x", c.second, c.third);
        EXPECT_EQ(a4.HasSecondAndThirdNumbers(), c.both);
    }
}

TEST(MedicalCodeTest, RecordChecks)
{
    CqStatus status;
    CqMedicalCode code;
    QCodeInfo info{};
    // A cbSize of 32 is accepted. A default code copies out type 1 and code 0.
    info.cbSize = 32;
    ASSERT_TRUE(code.CopyToInfo(&info, status));
    EXPECT_EQ(info.nCodeType, 1);
    EXPECT_EQ(info.lCode, 0);

    QCodeInfo bad{};
    bad.lCode = 77;
    // A zero cbSize is rejected before anything is written, so lCode keeps 77.
    EXPECT_FALSE(code.CopyToInfo(&bad, status));
    EXPECT_EQ(status.GetErc(), VEXA_ERC_CODE_INFO_SIZE);
    EXPECT_EQ(bad.lCode, 77);
    // A null pointer gets its own error code.
    EXPECT_FALSE(code.CopyToInfo(nullptr, status));
    EXPECT_EQ(status.GetErc(), VEXA_ERC_CODE_INFO_NULL);

    // Types 0 and 5 are refused and the code number stays 0. Type 4 is accepted even with a zero
    // cbSize.
    for (int32_t type : {0, 5}) {
        QCodeInfo in{};
        in.nCodeType = type;
        in.lCode = 3;
        EXPECT_FALSE(code.FromInfo(&in, status));
        EXPECT_EQ(status.GetErc(), VEXA_ERC_CODE_TYPE);
        EXPECT_EQ(code.GetCodeNumber(), 0);
    }
    QCodeInfo four{};
    four.cbSize = 0;
    four.nCodeType = 4;
    four.lCode = 8;
    EXPECT_TRUE(code.FromInfo(&four, status));
    EXPECT_EQ(code.GetCodeNumber(), 8);

    code.SetCodeText("ABCDEFGHIJKLMNOPQRST");
    // The code text is cut to 15 characters.
    EXPECT_EQ(code.GetCodeText(), "ABCDEFGHIJKLMNO");

    // The output pointer is preset to a marker value to show that the failing call leaves it
    // untouched.
    CqMedicalCode* made = reinterpret_cast<CqMedicalCode*>(1);
    EXPECT_EQ(CreateMedicalCodeFromInfo(&info, &made, status), nullptr);
    EXPECT_EQ(status.GetErc(), VEXA_ERC_NOT_IMPLEMENTED);
    EXPECT_EQ(made, reinterpret_cast<CqMedicalCode*>(1));
    // Null arguments also give null.
    EXPECT_EQ(CreateMedicalCodeFromInfo(nullptr, nullptr, status), nullptr);

    QNarrativeInfo n{};
    const int32_t value = 12;
    // A zero cbSize fails, and 8 is accepted.
    EXPECT_FALSE(CqMedicalCode::CopyToNarrativeInfo(&value, &n, status));
    EXPECT_EQ(status.GetErc(), VEXA_ERC_NARRATIVE_INFO_SIZE);
    n.cbSize = 8;
    EXPECT_TRUE(CqMedicalCode::CopyToNarrativeInfo(&value, &n, status));
    EXPECT_EQ(n.lValue, 12);
    EXPECT_FALSE(CqMedicalCode::CopyToNarrativeInfo(&value, nullptr, status));
    EXPECT_EQ(status.GetErc(), VEXA_ERC_NARRATIVE_INFO_NULL);
}

TEST(MedcinCodeTest, EmptinessAndVersionOne)
{
    CqMedcinCode c;
    // A new code has id -1 and is not empty. Id 0 is what counts as empty here.
    EXPECT_EQ(c.GetId(), -1);
    EXPECT_FALSE(c.IsEmpty());
    c.SetId(0);
    EXPECT_TRUE(c.IsEmpty());
    // Version 1, 32 zero bytes, then record version 2 holding the id.
    termtest::Load(Bytes().u32(1).zeros(32).u32(2).i32(4242).v, [&](CArchive& ar) { c.Serialize(ar); });
    EXPECT_EQ(c.GetId(), 4242);

    CqMedcinCodePtrArray arr;
    CqMedcinCode* p = reinterpret_cast<CqMedcinCode*>(1);
    // A failed lookup leaves the output pointer as it was, unlike the SNOMED array.
    EXPECT_FALSE(arr.Lookup(5, &p));
    EXPECT_EQ(p, reinterpret_cast<CqMedcinCode*>(1));

    // Stored "not owning": the array keeps the flag.
    auto* e = new CqMedcinCode;
    e->SetId(5);
    arr.Add(e);
    // Ownership is off only while storing and is turned back on afterwards, so arr still owns e.
    // The loaded array takes the stored flag.
    arr.SetOwnsElements(false);
    const auto bytes = termtest::Store([&](CArchive& ar) { arr.Serialize(ar); });
    arr.SetOwnsElements(true);
    CqMedcinCodePtrArray back;
    termtest::Load(bytes, [&](CArchive& ar) { back.Serialize(ar); });
    EXPECT_FALSE(back.GetOwnsElements());
    EXPECT_TRUE(back.Lookup(5, &p));
}

TEST(MedcinTermTest, EqualityAndBuiltIns)
{
    CqMedcinTerm a;
    a.InitRosFreeText();
    EXPECT_FALSE(a.IsEmpty());
    EXPECT_EQ(a.GetNote(), "");
    // The built-in free-text term has a fixed first date, checked here by its raw value.
    EXPECT_DOUBLE_EQ(a.GetFirstDate().m_dt, 36526.375);
    CqMedcinTerm b(a);
    b.SetKey(99);
    b.SetCategory("SYMPTOMS");
    EXPECT_TRUE(a.IsEqual(&b));  // key ignored, texts without regard to case
    b.SetStatusWord(2);
    EXPECT_FALSE(a.IsEqual(&b));
    EXPECT_FALSE(a.IsEqual(nullptr));

    CqMedcinTermPtrArray terms;
    auto* t1 = new CqMedcinTerm(a);
    t1->SetMedcinId(112344);
    t1->SetKey(4);
    terms.Add(t1);
    auto* t2 = new CqMedcinTerm(a);
    t2->SetKey(4);
    terms.Add(t2);
    // With ids 112344 and the default, the next id is 1100000001. Once one term has 1100000005,
    // the next is 1100000006.
    EXPECT_EQ(terms.GetNextMedcinId(), 1100000001);
    // Both terms have key 4, and the first position is returned.
    EXPECT_EQ(terms.IndexOfKey(4), 0);
    t2->SetMedcinId(1100000005);
    EXPECT_EQ(terms.GetNextMedcinId(), 1100000006);

    CqMedicalTermPtrArray mixed;
    mixed.Add(new CqSnomedTerm);
    // A SNOMED term is not counted as a MEDCIN term, so nothing is found.
    EXPECT_EQ(mixed.FindFirstMedcinTerm(), nullptr);
}

TEST(MedcinFindingTest, DefaultsAndMedicalFindingVersions)
{
    CqMedcinFinding f;
    EXPECT_EQ(f.GetMedcinId(), -1);
    EXPECT_EQ(f.GetOccurTo(), -1.0);
    EXPECT_EQ(f.GetPrefix(), nullptr);

    CqMedcinPrefixPtrArray table;
    auto* none = new CqMedcinPrefix;
    none->Set(1, "none", "");
    table.Add(none);
    CqMedcinPrefixPtrArray copy(table);
    // Copying the prefix table gives an empty table instead of a copy of its entries.
    EXPECT_EQ(copy.GetSize(), 0);
    EXPECT_TRUE(none->IsNone());

    // Version 1 holds the MEDCIN finding only (here a null reference).
    CqMedicalFinding m;
    termtest::Load(Bytes().u32(1).u16(0).v, [&](CArchive& ar) { m.Serialize(ar); });
    EXPECT_EQ(m.GetMedcinFinding(), nullptr);
    // A version 2 stream with the same content is refused with a CArchiveException.
    EXPECT_THROW(termtest::Load(Bytes().u32(2).u16(0).v, [&](CArchive& ar) { m.Serialize(ar); }), CArchiveException);
}

TEST(MediNotesTest, TextsAndMedWords)
{
    CqMediNotesCode c;
    // A new code is not None. Its text is id -1 followed by four empty fields.
    EXPECT_FALSE(c.IsNone());
    EXPECT_EQ(c.GetText(), "-1||||");
    c.Set(1, "a", "b", "c", "d");
    // Id 1 makes the code None, and its text is then just 'None', whatever the other fields hold.
    EXPECT_EQ(c.GetText(), "None");
    CqMediNotesCode d;
    d.Set(5, "A", "B", "C", "D");
    // Texts are compared without regard to case, and the ids, 1 and 5, are ignored.
    EXPECT_TRUE(c.HasSameTexts(d));
    d.Set(5, "A", "B", "C", "E");
    EXPECT_FALSE(c.HasSameTexts(d));

    CqMediNotesCodePtrArray arr;
    arr.Add(new CqMediNotesCode(d));
    // Text lookup ignores case on the id and the texts joined by bars.
    EXPECT_NE(arr.FindByText("5|a|b|c|e"), nullptr);
    EXPECT_EQ(arr.FindById(6), nullptr);

    struct Case {
        const char* text;
        int32_t id;
        const char* word;
    };
    // The outputs start at -5 and 'old', and every case checks that both are overwritten.
    const Case cases[] = {{"42^ cough ", 42, "cough"}, {"^abc", 0, ""}, {"17", 17, ""}, {"^^3^^x^", 3, "x"}};
    for (const Case& cs : cases) {
        int32_t id = -5;
        std::string text = "old";
        CqMedWord::Parse(cs.text, &id, &text);
        EXPECT_EQ(id, cs.id) << cs.text;
        EXPECT_EQ(text, cs.word) << cs.text;
    }
    CqMedWord w;
    EXPECT_FALSE(w.IsNone());
    w.SetNone();
    EXPECT_TRUE(w.IsNone());
    // A None med word formats as id 1 followed by the word None.
    EXPECT_EQ(w.Format(), "1^None");
}

TEST(LogicianTest, CodesAndObservations)
{
    CqLogicianCode empty1, empty2;
    // Two empty codes are equal, and an observation made from one of them has term id -1 and
    // matches it.
    EXPECT_TRUE(empty1.IsEqual(empty2));
    CqLogicianObservation obs;
    obs.SetFromCode(empty1);
    EXPECT_EQ(obs.GetTerm().GetId(), -1);
    EXPECT_TRUE(obs.Matches(empty1));

    CqLogicianTerm term;
    term.Set(3, "WT", "", "kg", "weight");
    CqLogicianCode noValue;
    noValue.Set(&term, nullptr);
    // The text is the code, the name, an empty value and the unit, joined by bars.
    EXPECT_EQ(noValue.GetText(), "WT|weight||kg");

    CqLogicianValue v;
    v.Set(4, "80");
    CqLogicianCode code;
    code.Set(&term, &v);
    obs.SetFromCode(code);
    term.Set(3, "CHANGED", "", "kg", "weight");
    // The observation keeps 'WT' after the term is changed, so it holds its own copy of the code
    // text, with code and name joined by a caret.
    EXPECT_EQ(obs.GetCodeText(), "WT^weight");

    CqLogicianCode old;
    // Version 1, 32 zero bytes, then record version 1 and two null references. It loads with no
    // term reference.
    termtest::Load(Bytes().u32(1).zeros(32).u32(1).u16(0).u16(0).v, [&](CArchive& ar) { old.Serialize(ar); });
    EXPECT_EQ(old.GetTermRef(), nullptr);

    CqLogicianCodePtrArray codes;
    codes.SetOwnsElements(true);
    codes.Add(new CqLogicianCode(code));
    // The code follows the changed term, unlike the observation, so 'changed' matches 'CHANGED'
    // without regard to case, together with value 80.
    EXPECT_NE(codes.FindByTexts("changed", "80"), nullptr);
    EXPECT_NE(codes.FindEqual(code), nullptr);
}

}  // namespace

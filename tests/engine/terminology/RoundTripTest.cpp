/*
 * Writes terminology records to an in-memory archive and reads them back. It checks three things:
 * each record class survives the polymorphic object path; records referred to from several
 * collections in one archive come back as the same loaded objects; and truncated, corrupted or
 * unknown-version input fails with CArchiveException. ExpectRoundTrip goes through WriteObject,
 * ReadObject and a dynamic_cast. PEDCollections fixes the order in which its five arrays are
 * stored and loaded, and every test that stores several sections reads them back in the same
 * order, since the archive is read in sequence.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>

#include "terminology/CqHVCode.h"
#include "terminology/CqICD9A4Codes.h"
#include "terminology/CqLogicianCodes.h"
#include "terminology/CqMediNotesCode.h"
#include "terminology/CqMedcinFindings.h"
#include "terminology/CqMedicalCode.h"
#include "terminology/CqMedicalTerm.h"
#include "terminology/CqPEDCode.h"
#include "terminology/CqPEDCodeProperty.h"
#include "terminology/CqPEDCodeValueTemporalConceptDuration.h"
#include "terminology/CqSnomed.h"
#include "terminology/CqUmls.h"
#include "TermTestUtil.h"

namespace {

// One object of every record class, written as a polymorphic object and
// read back, compares equal.
template <class T>
void ExpectRoundTrip(const T& original, const std::function<bool(const T&, const T&)>& equal)
{
    // Writing through the object pointer lets ReadObject rebuild the object from the class named
    // in the stream. The unique_ptr takes ownership of what it returns.
    const auto bytes = termtest::Store([&](CArchive& ar) { ar.WriteObject(&original); });
    std::unique_ptr<CObject> back;
    termtest::Load(bytes, [&](CArchive& ar) { back.reset(ar.ReadObject(nullptr)); });
    ASSERT_NE(back, nullptr);
    // The cast proves the object read back has class T or a class derived from it, not just some
    // CObject.
    const T* p = dynamic_cast<const T*>(back.get());
    ASSERT_NE(p, nullptr) << original.GetRuntimeClass()->m_lpszClassName;
    EXPECT_TRUE(equal(original, *p)) << original.GetRuntimeClass()->m_lpszClassName;
}

// For classes compared whole with operator==. The other overload takes a comparison for classes
// checked through chosen getters instead.
template <class T>
void ExpectRoundTrip(const T& original)
{
    ExpectRoundTrip<T>(original, [](const T& a, const T& b) { return a == b; });
}

TEST(RoundTripTest, EveryRecordClass)
{
    CqPEDCodeName name;
    name.Set(3, CqOID("2.3.2147483648"), "name", 2);
    ExpectRoundTrip<CqPEDCodeName>(name, [](const auto& a, const auto& b) {
        return a.GetId() == b.GetId() && a.GetOID() == b.GetOID() && a.GetName() == b.GetName() &&
               a.GetKind() == b.GetKind();
    });
    CqPEDCodeValue value;
    value.Set(4, CqOID("4.2.8"), "family");
    // sameValue also serves the duration, which converts to a CqPEDCodeValue reference, so only
    // the fields they share are compared.
    auto sameValue = [](const CqPEDCodeValue& a, const CqPEDCodeValue& b) {
        return a.GetId() == b.GetId() && a.GetOID() == b.GetOID() && a.GetText() == b.GetText();
    };
    ExpectRoundTrip<CqPEDCodeValue>(value, sameValue);
    CqPEDCodeValueTemporalConceptDuration duration;
    duration.Set(5, CqOID("4.2.9"), "duration 5 days");
    ExpectRoundTrip<CqPEDCodeValueTemporalConceptDuration>(duration, sameValue);
    ExpectRoundTrip(CqPEDCodeKey("2.3|4.2.8"));
    ExpectRoundTrip(CqPEDCodeFinding(31427, 7));
    ExpectRoundTrip(CqOID("1.5.264.4"));

    CqHVCode hv;
    hv.Set(12, "doc | x", "", "~DT");
    hv.AddCategory("Pain", "Chest");
    hv.SetFormVariableState(true, true, "value");
    ExpectRoundTrip(hv);
    CqHVCodePropertyName hvName;
    hvName.Set(2, "n");
    ExpectRoundTrip<CqHVCodePropertyName>(
        hvName, [](const auto& a, const auto& b) { return a.GetId() == b.GetId() && a.GetText() == b.GetText(); });

    CqUmlsConceptIdentifier cui;
    cui.Set(7, "C1", "Headache");
    ExpectRoundTrip(cui);
    CqUmlsFinding umls;
    umls.Set(8, 9, "t");
    ExpectRoundTrip(umls);
    CqICD9CMCode icd;
    icd.Set(10, "E849.0", "home");
    ExpectRoundTrip(icd);
    CqA4ComplaintCode a4;
    a4.Set(11, "A4", 5, 7);
    a4.SetSecondText("s");
    a4.SetThirdText("t");
    ExpectRoundTrip(a4);
    CqA4DetailCode detail;
    detail.Set(12, 13, "detail");
    ExpectRoundTrip(detail);

    CqMedicalCode code;
    code.SetCodeNumber(42);
    code.SetCodeText("ABC");
    // CqMedicalCode is compared by the raw bytes of its QCodeInfo.
    ExpectRoundTrip<CqMedicalCode>(code, [](const auto& a, const auto& b) {
        return std::memcmp(&a.GetInfo(), &b.GetInfo(), sizeof(QCodeInfo)) == 0;
    });
    CqMedcinCode medcin;
    medcin.SetId(112344);
    ExpectRoundTrip(medcin);
    CqMedcinTerm term;
    term.InitPastMedicalHistoryFreeText();
    term.SetKey(3);
    term.SetFurtherText(2, "further");
    term.SetFreeText("note");
    ExpectRoundTrip<CqMedcinTerm>(term, [](const auto& a, const auto& b) { return a.IsIdentical(b); });
    CqSnomedTerm snomed;
    snomed.Set(4, 900000000000207008LL, "fully specified");
    ExpectRoundTrip(snomed);
    CqSnomedFinding snomedFinding;
    snomedFinding.Set(5, 4, R"({"Value":{}})", "text");
    ExpectRoundTrip(snomedFinding);
    CqMediNotesCode mn;
    mn.Set(6, "id", "type", "text", "choice");
    ExpectRoundTrip(mn);
    CqMedWord word;
    word.Set(7, "cough");
    ExpectRoundTrip(word);
    CqLogicianTerm lt;
    lt.Set(8, "code", "second", "mg", "description");
    ExpectRoundTrip(lt);
    CqLogicianValue lv;
    lv.Set(9, "high");
    ExpectRoundTrip(lv);
    CqLogicianCode lc;
    // lc refers to the stack objects lt and lv; only the observation built from it is
    // round-tripped.
    lc.Set(&lt, &lv);
    CqLogicianObservation obs;
    obs.SetFromCode(lc);
    ExpectRoundTrip(obs);
    CqMedcinPrefix prefix;
    prefix.Set(1, "P", "d");
    ExpectRoundTrip<CqMedcinPrefix>(prefix, [](const auto& a, const auto& b) { return a.IsSameEntry(b); });
}

// The knowledge-base order of the PED collections: names, values, then
// properties and codes that refer to them, all in one archive.
struct PEDCollections {
    CqPEDCodeNamePtrArray names;
    CqPEDCodeValuePtrArray values;
    CqPEDCodePropertyPtrArray properties;
    CqPEDCodePtrArray codes;
    CqPEDCodePtrArray mapValueCodes;  // a map's array over the same codes

    // Names and values go first, so the properties and codes written after them refer to objects
    // already in the archive. Store and Load both use this one method, which keeps the order the
    // same.
    void Serialize(CArchive& ar)
    {
        names.Serialize(ar);
        values.Serialize(ar);
        properties.Serialize(ar);
        codes.Serialize(ar);
        mapValueCodes.Serialize(ar);
    }

    // Builds three names (ids 10 to 12, kind i) and three values (ids 20 to 22), then a duration
    // value at index 3. Property i pairs name i with value 3-i. Each code pairs name i with value
    // i, plus name 2 with value 3, so name 2 and value 3 are shared by several records.
    void Fill()
    {
        for (int32_t i = 0; i < 3; ++i) {
            auto* n = new CqPEDCodeName;
            n->Set(10 + i, CqOID("2.3." + std::to_string(i)), "n" + std::to_string(i), i);
            names.Add(n);
            auto* v = new CqPEDCodeValue;
            v->Set(20 + i, CqOID("4.2." + std::to_string(i)), "v" + std::to_string(i));
            values.Add(v);
        }
        auto* d = new CqPEDCodeValueTemporalConceptDuration;
        d->Set(30, CqOID("4.2.30"), "duration 2 weeks");
        values.Add(d);
        for (int32_t i = 0; i < 3; ++i) {
            auto* p = new CqPEDCodeProperty;
            p->Set(names.GetAt(i), values.GetAt(3 - i));
            properties.Add(p);
            auto* c = new CqPEDCode;
            c->SetId(100 + i);
            c->Add(names.GetAt(i), values.GetAt(i));
            c->Add(names.GetAt(2), values.GetAt(3));
            codes.Add(c);
        }
        // Without this, both the map's array and codes would delete codes 2 and 0.
        mapValueCodes.SetOwnsElements(false);
        mapValueCodes.Add(codes.GetAt(2));
        mapValueCodes.Add(codes.GetAt(0));
    }
};

// After the load, every reference must point into out's own arrays rather than at a copy: property
// i to name i and value 3-i, and each code to its name and to value 3. Lookups by OID and by id
// return those same pointers.
TEST(RoundTripTest, SharedRecordsStayShared)
{
    termtest::EnsureRegistered();
    PEDCollections in;
    in.Fill();
    const auto bytes = termtest::Store([&](CArchive& ar) { in.Serialize(ar); });
    PEDCollections out;
    termtest::Load(bytes, [&](CArchive& ar) { out.Serialize(ar); });

    ASSERT_EQ(out.names.GetSize(), 3);
    ASSERT_EQ(out.values.GetSize(), 4);
    // The duration keeps its derived class after being read through the value array.
    EXPECT_NE(dynamic_cast<CqPEDCodeValueTemporalConceptDuration*>(out.values.GetAt(3)), nullptr);
    CqPEDCodeName* found = nullptr;
    ASSERT_TRUE(out.names.LookupOid("2.3.1", found));
    EXPECT_EQ(found, out.names.GetAt(1));
    for (int32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(out.names.GetAt(i)->GetName(), in.names.GetAt(i)->GetName());
        EXPECT_EQ(out.names.GetAt(i)->GetKind(), i);
        EXPECT_EQ(out.properties.GetAt(i)->GetName(), out.names.GetAt(i));
        EXPECT_EQ(out.properties.GetAt(i)->GetValue(), out.values.GetAt(3 - i));
        const CqPEDCode* c = out.codes.GetAt(i);
        EXPECT_EQ(c->GetName(0), out.names.GetAt(i));
        EXPECT_EQ(c->GetValue(1), out.values.GetAt(3));
        EXPECT_TRUE(c->IsSame(in.codes.GetAt(i)));
    }
    CqPEDCode* byId = nullptr;
    ASSERT_TRUE(out.codes.LookupById(101, byId));
    EXPECT_EQ(byId, out.codes.GetAt(1));
    EXPECT_EQ(out.mapValueCodes.GetAt(0), out.codes.GetAt(2));
    EXPECT_FALSE(out.mapValueCodes.GetOwnsElements());
    EXPECT_EQ(out.properties.GetText(), in.properties.GetText());
}

TEST(RoundTripTest, OwnsFlagsInTheFileNeverMakeSharedRecordsOwned)
{
    termtest::EnsureRegistered();
    PEDCollections in;
    in.Fill();
    // A file that claims the properties, the codes and the map's array own
    // the shared names, values and codes: reading it must not lead to a
    // second delete.
    for (int32_t i = 0; i < in.properties.GetSize(); ++i)
        in.properties.GetAt(i)->SetFlag(1);
    for (int32_t i = 0; i < in.codes.GetSize(); ++i)
        in.codes.GetAt(i)->SetOwnsElements(true);
    in.mapValueCodes.SetOwnsElements(true);
    const auto bytes = termtest::Store([&](CArchive& ar) { in.Serialize(ar); });
    // Give the parts back to their lists before `in` goes.
    for (int32_t i = 0; i < in.properties.GetSize(); ++i)
        in.properties.GetAt(i)->SetFlag(0);
    for (int32_t i = 0; i < in.codes.GetSize(); ++i)
        in.codes.GetAt(i)->SetOwnsElements(false);
    in.mapValueCodes.SetOwnsElements(false);

    auto out = std::make_unique<PEDCollections>();
    termtest::Load(bytes, [&](CArchive& ar) { out->Serialize(ar); });
    // The loaded flags stay as written: the property reports owning its parts, and the map's array
    // marks code 2 as borrowed. Destroying out must still delete each shared record only once.
    EXPECT_TRUE(out->properties.GetAt(0)->GetOwnsParts());
    EXPECT_TRUE(out->mapValueCodes.IsBorrowed(out->codes.GetAt(2)));
    out.reset();  // under the sanitizers a double delete shows here
}

TEST(RoundTripTest, OtherSharedReferences)
{
    termtest::EnsureRegistered();
    // MEDCIN findings refer to type entries; a medical finding refers to the
    // MEDCIN, UMLS and SNOMED findings; Logician codes to terms and values.
    CqMedcinPrefixPtrArray prefixes;
    auto* prefix = new CqMedcinPrefix;
    prefix->Set(2, "P", "");
    prefixes.Add(prefix);
    CqMedcinEpisodeTypePtrArray episodes;
    auto* episode = new CqMedcinEpisodeType;
    episode->Set(3, "E", "");
    CqMedcinFindingPtrArray findings;
    auto* finding = new CqMedcinFinding;
    // The {4, nullptr} argument is read back as an occur-from of 4.0, checked below.
    finding->Set(1, 555, nullptr, prefix, nullptr, 2.5, nullptr, "t", -1.0, nullptr, episode, {4, nullptr}, {}, {}, {},
                 "ros", "note", nullptr);
    findings.Add(finding);
    episodes.Add(episode);  // listed after the finding that first holds it
    CqUmlsFindingPtrArray umls;
    auto* u = new CqUmlsFinding;
    u->Set(6, 1, "u");
    umls.Add(u);
    CqSnomedFindingPtrArray snomed;
    auto* s = new CqSnomedFinding;
    s->Set(7, 1, "{}", "s");
    snomed.Add(s);
    CqMedicalFinding medical;
    medical.Set(finding, nullptr, u, s);
    CqLogicianTermPtrArray terms;
    auto* term = new CqLogicianTerm;
    term->Set(1, "c", "", "", "d");
    terms.Add(term);
    CqLogicianValuePtrArray values;
    auto* value = new CqLogicianValue;
    value->Set(2, "v");
    values.Add(value);
    CqLogicianCodePtrArray codes;
    auto* code = new CqLogicianCode;
    code->Set(term, value);
    codes.Add(code);
    CqMedicalTermPtrArray mixed;
    auto* snomedTerm = new CqSnomedTerm;
    snomedTerm->Set(1, 22, "x");
    mixed.Add(snomedTerm);
    auto* medcinTerm = new CqMedcinTerm;
    medcinTerm->InitRosFreeText();
    mixed.Add(medcinTerm);

    // Findings are written before episodes, so the episode first enters the archive inside the
    // finding, and the episodes list refers back to it.
    const auto bytes = termtest::Store([&](CArchive& ar) {
        prefixes.Serialize(ar);
        findings.Serialize(ar);
        episodes.Serialize(ar);
        umls.Serialize(ar);
        snomed.Serialize(ar);
        ar.WriteObject(&medical);
        terms.Serialize(ar);
        values.Serialize(ar);
        codes.Serialize(ar);
        mixed.Serialize(ar);
    });
    CqMedcinPrefixPtrArray prefixes2;
    CqMedcinEpisodeTypePtrArray episodes2;
    CqMedcinFindingPtrArray findings2;
    CqUmlsFindingPtrArray umls2;
    CqSnomedFindingPtrArray snomed2;
    std::unique_ptr<CqMedicalFinding> medical2;
    CqLogicianTermPtrArray terms2;
    CqLogicianValuePtrArray values2;
    CqLogicianCodePtrArray codes2;
    CqMedicalTermPtrArray mixed2;
    termtest::Load(bytes, [&](CArchive& ar) {
        prefixes2.Serialize(ar);
        findings2.Serialize(ar);
        episodes2.Serialize(ar);
        umls2.Serialize(ar);
        snomed2.Serialize(ar);
        // medical was written with WriteObject, so it is read with the pointer extraction
        // operator; medical2 takes ownership of the result.
        CqMedicalFinding* p = nullptr;
        ar >> p;
        medical2.reset(p);
        terms2.Serialize(ar);
        values2.Serialize(ar);
        codes2.Serialize(ar);
        mixed2.Serialize(ar);
    });
    const CqMedcinFinding* f2 = findings2.GetAt(0);
    EXPECT_EQ(f2->GetPrefix(), prefixes2.GetAt(0));
    EXPECT_EQ(f2->GetEpisode(), episodes2.GetAt(0));
    EXPECT_EQ(f2->GetOccurFrom(), 4.0);
    EXPECT_EQ(f2->GetNote(), "note");
    EXPECT_EQ(medical2->GetMedcinFinding(), f2);
    EXPECT_EQ(medical2->GetUmlsFinding(), umls2.GetAt(0));
    EXPECT_EQ(medical2->GetSnomedFinding(), snomed2.GetAt(0));
    // The second Set argument was null, so the Kelvara finding loads as null.
    EXPECT_EQ(medical2->GetKelvaraFinding(), nullptr);
    EXPECT_EQ(codes2.GetAt(0)->GetTermRef(), terms2.GetAt(0));
    // The text joins the term code, the term description and the value text with bars, plus a
    // trailing bar.
    EXPECT_EQ(codes2.GetAt(0)->GetText(), "c|d|v|");
    // FindFirstMedcinTerm skips the SNOMED term at index 0.
    EXPECT_EQ(mixed2.FindFirstMedcinTerm(), mixed2.GetAt(1));
    CqSnomedFinding* byId = nullptr;
    EXPECT_TRUE(snomed2.Lookup(7, &byId));
}

// Every prefix of a stored knowledge-base section fails with the archive
// exception, leaving the targets as they were and leaking nothing.
TEST(RoundTripTest, TruncatedStreamsFailCleanly)
{
    // The archive holds the PED section followed by an HV array. hvOut must stay empty for every
    // prefix, including those that cut inside the HV array after the PED part has loaded.
    termtest::EnsureRegistered();
    PEDCollections in;
    in.Fill();
    CqHVCodePtrArray hv;
    auto* h = new CqHVCode;
    h->Set(1, "d", "p", "~DT");
    h->AddCategory("a", "b");
    hv.Add(h);
    const auto bytes = termtest::Store([&](CArchive& ar) {
        in.Serialize(ar);
        hv.Serialize(ar);
    });
    for (size_t n = 0; n < bytes.size(); ++n) {
        const std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
        PEDCollections out;
        CqHVCodePtrArray hvOut;
        EXPECT_THROW(termtest::Load(cut,
                                    [&](CArchive& ar) {
                                        out.Serialize(ar);
                                        hvOut.Serialize(ar);
                                    }),
                     CArchiveException)
            << "prefix of " << n << " bytes";
        EXPECT_EQ(hvOut.GetSize(), 0);
    }
}

// Flipping any one byte either still loads or fails with the archive
// exception: never a crash, a double delete or a leak.
TEST(RoundTripTest, CorruptedBytesFailCleanly)
{
    termtest::EnsureRegistered();
    PEDCollections in;
    in.Fill();
    const auto bytes = termtest::Store([&](CArchive& ar) { in.Serialize(ar); });
    // Three masks are applied to each byte: all bits, the lowest bit and the highest bit. Only
    // CArchiveException is caught, so any other exception fails the test, and a crash or double
    // delete ends the run.
    for (size_t i = 0; i < bytes.size(); ++i) {
        for (uint8_t flip : {0xFFu, 0x01u, 0x80u}) {
            std::vector<uint8_t> bad = bytes;
            bad[i] ^= flip;
            PEDCollections out;
            try {
                termtest::Load(bad, [&](CArchive& ar) { out.Serialize(ar); });
            } catch (const CArchiveException&) {
            }
        }
    }
}

// Each stream starts with a version its reader rejects, in the "second version" cases after a
// first header, and every load must fail with badSchema. Afterwards, medcin keeps its default id
// of -1, and the UMLS array stays empty and owning.
TEST(RoundTripTest, UnknownVersionsFailTheLoad)
{
    using termtest::Bytes;
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        std::function<void(CArchive&)> load;
    };
    CqPEDCodeNamePtrArray names;
    CqPEDCodeValue value;
    CqPEDCode code;
    CqPEDCodeProperty property;
    CqUmlsConceptIdentifierPtrArray concepts;
    CqICD9CMCode icd;
    CqA4ComplaintCode a4;
    CqMedcinCode medcin;
    CqMedcinTerm term;
    CqSnomedFinding snomedFinding;
    CqLogicianCode logician;
    CqMedicalFinding medical;
    CqMediNotesCode mn;
    // The lambdas capture the targets declared above by reference, so those targets must outlive
    // the loop.
    const Case cases[] = {
        {"name array", Bytes().u32(2).u32(1).u32(0).v, [&](CArchive& ar) { names.Serialize(ar); }},
        {"value", Bytes().u32(2).i32(1).v, [&](CArchive& ar) { value.Serialize(ar); }},
        {"code", Bytes().u32(0).i32(1).v, [&](CArchive& ar) { code.Serialize(ar); }},
        {"property", Bytes().u32(3).u8(0).v, [&](CArchive& ar) { property.Serialize(ar); }},
        {"UMLS array", Bytes().u32(2).u32(1).u32(0).v, [&](CArchive& ar) { concepts.Serialize(ar); }},
        {"ICD-9 second version", Bytes().u32(1).zeros(32).u32(4).v, [&](CArchive& ar) { icd.Serialize(ar); }},
        {"A4", Bytes().u32(3).i32(1).v, [&](CArchive& ar) { a4.Serialize(ar); }},
        {"MEDCIN code second version", Bytes().u32(1).zeros(32).u32(3).i32(5).v,
         [&](CArchive& ar) { medcin.Serialize(ar); }},
        {"MEDCIN term", Bytes().u32(1).u32(2).i32(5).v, [&](CArchive& ar) { term.Serialize(ar); }},
        {"SNOMED finding", Bytes().u32(0).v, [&](CArchive& ar) { snomedFinding.Serialize(ar); }},
        {"Logician code", Bytes().u32(1).zeros(32).u32(3).v, [&](CArchive& ar) { logician.Serialize(ar); }},
        {"medical finding", Bytes().u32(0).v, [&](CArchive& ar) { medical.Serialize(ar); }},
        {"MediNotes code", Bytes().u32(2).i32(1).v, [&](CArchive& ar) { mn.Serialize(ar); }},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(archtest::ArchiveFailureCause([&] { termtest::Load(c.bytes, c.load); }), CArchiveException::badSchema)
            << c.what;
    }
    EXPECT_EQ(medcin.GetId(), -1);
    EXPECT_EQ(concepts.GetSize(), 0);
    EXPECT_TRUE(concepts.GetOwnsElements());
}

}  // namespace

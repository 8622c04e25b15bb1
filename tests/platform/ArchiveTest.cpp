// The archive against bytes written by hand from the format rules.
#include "ArchiveTestUtil.h"
#include "platform/CArchive.h"
#include "platform/CFile.h"
#include "platform/CObject.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// ------------------------------------------------------------ test classes

int g_nLive = 0;  // live test objects, to see that failed reads free everything

// Raises g_nLive on every construction, copies included, and lowers it on destruction; as a member
// of each test class it makes every object a load creates show up in the count the fixture checks.
struct LiveCounter {
    LiveCounter() { ++g_nLive; }
    LiveCounter(const LiveCounter&) { ++g_nLive; }
    ~LiveCounter() { --g_nLive; }
};

// Stored as a class entry with schema 3 followed by one 4-byte value, so the first leaf carries
// the class name and later leaves of the class carry only a 2-byte class tag before their value.
class CTestLeaf : public CObject {
    DECLARE_SERIAL(CTestLeaf)
public:
    CTestLeaf() = default;
    explicit CTestLeaf(int32_t n) : m_n(n) {}
    void Serialize(CArchive& ar) override
    {
        // One method serves both directions; the branch keeps the field order the same on write
        // and read, which the byte layout depends on.
        if (ar.IsStoring())
            ar << m_n;
        else
            ar >> m_n;
    }
    int32_t m_n = 0;
    LiveCounter m_live;
};
// Schema 3 is compared against the stored schema on load; a stored 2 for this non-versionable
// class is refused with badSchema in the bad-input cases.
IMPLEMENT_SERIAL(CTestLeaf, CObject, 3)

class CTestDerivedLeaf : public CTestLeaf {
    DECLARE_SERIAL(CTestDerivedLeaf)
public:
    void Serialize(CArchive& ar) override
    {
        // Base fields first, then the extra one, in both directions; changing the order on one
        // side only would read the base value into m_nExtra.
        CTestLeaf::Serialize(ar);
        if (ar.IsStoring())
            ar << m_nExtra;
        else
            ar >> m_nExtra;
    }
    int32_t m_nExtra = 0;
};
IMPLEMENT_SERIAL(CTestDerivedLeaf, CTestLeaf, 1)

// Two references that may be shared; owns what it read first.
class CTestNode : public CObject {
    DECLARE_SERIAL(CTestNode)
public:
    // Deletes only what this node read as a new object; a back-reference is owned by whoever read
    // it first, so deleting it here would free it twice. Nodes built by hand keep both flags false
    // and delete nothing.
    ~CTestNode() override
    {
        if (m_bOwnsA)
            delete m_pA;
        if (m_bOwnsB)
            delete m_pB;
    }
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring()) {
            ar << m_strName;
            ar.WriteObject(m_pA);
            ar.WriteObject(m_pB);
        } else {
            ar >> m_strName;
            m_pA = ar.ReadObject(nullptr);
            // The back-reference flag describes only the latest ReadObject, so it is taken right
            // after each call, before the next read replaces it; null gives no ownership.
            m_bOwnsA = m_pA != nullptr && !ar.LastReadWasBackReference();
            m_pB = ar.ReadObject(nullptr);
            m_bOwnsB = m_pB != nullptr && !ar.LastReadWasBackReference();
        }
    }
    std::string m_strName;
    CObject* m_pA = nullptr;
    CObject* m_pB = nullptr;
    // Set only while loading.
    bool m_bOwnsA = false;
    bool m_bOwnsB = false;
    LiveCounter m_live;
};
IMPLEMENT_SERIAL(CTestNode, CObject, 1)

// Schema 2 adds a child reference in front of the value.
class CTestVersioned : public CObject {
    DECLARE_SERIAL(CTestVersioned)
public:
    ~CTestVersioned() override
    {
        if (m_bOwnsChild)
            delete m_pChild;
    }
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring()) {
            // The stored layout is always child then value; the reader decides from the stored
            // schema whether the child is there.
            ar.WriteObject(m_pChild);
            ar << m_n;
            return;
        }
        // Taken before any nested read; a stored schema of 1 means the data holds only the value,
        // so the child read is skipped and m_pChild stays null.
        m_nSchemaBefore = ar.GetObjectSchema();
        if (m_nSchemaBefore >= 2) {
            m_pChild = ar.ReadObject(nullptr);
            m_bOwnsChild = m_pChild != nullptr && !ar.LastReadWasBackReference();
        }
        // Taken again after the nested child load, whose class has schema 3; the test expects 2
        // here, so the archive must give back the outer object's schema once the nested read
        // returns.
        m_nSchemaAfter = ar.GetObjectSchema();
        ar >> m_n;
    }
    int32_t m_n = 0;
    CObject* m_pChild = nullptr;
    bool m_bOwnsChild = false;
    uint32_t m_nSchemaBefore = 0;
    uint32_t m_nSchemaAfter = 0;
    LiveCounter m_live;
};
// VERSIONABLE_SCHEMA lets data stored with another schema load and reach Serialize; without it a
// differing schema is refused with badSchema, as for CTestLeaf.
IMPLEMENT_SERIAL(CTestVersioned, CObject, 2 | VERSIONABLE_SCHEMA)

// Two references, owned both or neither as the stored flag says, whether
// they came new or as back-references.
class CTestHolder : public CObject {
    // Ownership follows the stored m_nOwns rather than whether each reference arrived new or as a
    // back-reference, so a holder can own an object another object read first.
    DECLARE_SERIAL(CTestHolder)
public:
    ~CTestHolder() override
    {
        // Only the value 1 makes the holder own; 0 or any other value frees nothing.
        if (m_nOwns == 1) {
            delete m_pA;
            delete m_pB;
        }
    }
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring()) {
            // The flag goes first in both directions so the reader has it before the references.
            ar << m_nOwns;
            ar.WriteObject(m_pA);
            ar.WriteObject(m_pB);
        } else {
            ar >> m_nOwns;
            m_pA = ar.ReadObject(nullptr);
            m_pB = ar.ReadObject(nullptr);
        }
    }
    uint32_t m_nOwns = 0;
    CObject* m_pA = nullptr;
    CObject* m_pB = nullptr;
    LiveCounter m_live;
};
IMPLEMENT_SERIAL(CTestHolder, CObject, 1)

// Creatable but not serialisable.
class CTestDynOnly : public CObject {
    // Has a runtime class for creation but no serial support, so writing one raises badClass, and
    // so does a stored class entry naming it.
    DECLARE_DYNCREATE(CTestDynOnly)
};
IMPLEMENT_DYNCREATE(CTestDynOnly, CObject)

void RegisterArchiveTestClasses()
{
    // SetUp calls this before every test, so the classes are registered again for each test.
    CRuntimeClass::Register(RUNTIME_CLASS(CTestLeaf));
    CRuntimeClass::Register(RUNTIME_CLASS(CTestDerivedLeaf));
    CRuntimeClass::Register(RUNTIME_CLASS(CTestNode));
    CRuntimeClass::Register(RUNTIME_CLASS(CTestVersioned));
    CRuntimeClass::Register(RUNTIME_CLASS(CTestDynOnly));
    CRuntimeClass::Register(RUNTIME_CLASS(CTestHolder));
}

// ------------------------------------------------------------ byte helpers

// Hex text: "HH", "HH*N", "[HH HH]*N", "#" comments.
Bytes ParseHex(const std::string& text)
{
    Bytes out;
    std::istringstream in(text);
    std::string line;
    // Each text line is parsed on its own, and anything after '#' is dropped before splitting into
    // words.
    while (std::getline(in, line)) {
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        std::string w;
        // Declared per line, so a group not closed on its own line adds no bytes.
        std::vector<std::string> group;
        bool bInGroup = false;
        while (words >> w) {
            // A word starting with '[' opens a group; words are gathered until one holds ']', and
            // that closing word's "*N" repeats the whole group, e.g. "[01 02]*2" gives 01 02 01
            // 02. A "*N" on an earlier word of the group is not applied.
            if (w.front() == '[') {
                bInGroup = true;
                w.erase(0, 1);
            }
            size_t star = w.find('*');
            size_t close = w.find(']');
            // Cuts the digits at whichever of '*' or ']' comes first; with neither, npos keeps the
            // whole word.
            std::string hex = w.substr(0, std::min(star, close));
            // No '*' means one copy; "00*4" gives four zero bytes.
            long nRepeat = star == std::string::npos ? 1 : std::stol(w.substr(star + 1));
            if (bInGroup) {
                group.push_back(hex);
                if (close != std::string::npos) {
                    for (long r = 0; r < nRepeat; ++r)
                        for (const auto& h : group)
                            out.push_back(static_cast<uint8_t>(std::stoul(h, nullptr, 16)));
                    group.clear();
                    bInGroup = false;
                }
                continue;
            }
            // Parsed as base 16 and narrowed to one byte, so only the low eight bits of a longer
            // word survive.
            for (long r = 0; r < nRepeat; ++r)
                out.push_back(static_cast<uint8_t>(std::stoul(hex, nullptr, 16)));
        }
    }
    return out;
}

Bytes LoadHex(const std::string& name)
{
    std::ifstream in(std::string(VEXA_TEST_DATA_DIR) + "/" + name);
    // EXPECT rather than ASSERT: a missing file is reported and the test goes on with no bytes, so
    // its later comparisons fail too.
    EXPECT_TRUE(in.good()) << name;
    std::stringstream ss;
    ss << in.rdbuf();
    return ParseHex(ss.str());
}

using archtest::Store;

// Expected bytes, built by hand.
struct Builder {
    Bytes b;
    Builder& u8(uint8_t v)
    {
        b.push_back(v);
        return *this;
    }
    // Little-endian: u16(0x1234) appends 34 12, and u32 appends the low word first, so
    // u32(0x11223344) gives 44 33 22 11.
    Builder& u16(uint16_t v) { return u8(v & 0xFF).u8(v >> 8); }
    Builder& u32(uint32_t v) { return u16(v & 0xFFFF).u16(v >> 16); }
    // Appends characters with no length prefix; callers add any prefix through hex.
    Builder& raw(const std::string& s)
    {
        b.insert(b.end(), s.begin(), s.end());
        return *this;
    }
    Builder& hex(const std::string& s)
    {
        Bytes x = ParseHex(s);
        b.insert(b.end(), x.begin(), x.end());
        return *this;
    }
};

class ArchiveTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterArchiveTestClasses();
        // Taken after registration and per test; an object left alive or freed twice shows as a
        // difference at TearDown, which runs after the test body's locals are gone.
        m_nLiveBefore = g_nLive;
    }
    void TearDown() override { EXPECT_EQ(g_nLive, m_nLiveBefore) << "test objects leaked or freed twice"; }
    int m_nLiveBefore = 0;
};

// ------------------------------------------------------------ primitives

TEST_F(ArchiveTest, PrimitivesAreLittleEndian)
{
    const Bytes expected = LoadHex("archive_primitives.hex");
    Bytes got = Store([](CArchive& ar) {
        // Each integer width, signed and unsigned, then floats and doubles; in two's complement
        // little-endian, -2 is FE followed by FF bytes.
        ar << int8_t(-2) << uint8_t(0xAB) << int16_t(-2) << uint16_t(0x1234) << int32_t(-2) << uint32_t(0xCFDEEDFCu)
           << int64_t(-2) << uint64_t(0x0102030405060708ull) << 1.0f << -2.5f << 1.0 << 0.1;
    });
    EXPECT_EQ(got, expected);

    CMemFile file(expected);
    CArchive ar(&file, CArchive::load);
    int8_t i8;
    uint8_t u8;
    int16_t i16;
    uint16_t u16;
    int32_t i32;
    uint32_t u32;
    int64_t i64;
    uint64_t u64;
    float f1, f2;
    double d1, d2;
    ar >> i8 >> u8 >> i16 >> u16 >> i32 >> u32 >> i64 >> u64 >> f1 >> f2 >> d1 >> d2;
    EXPECT_EQ(i8, -2);
    EXPECT_EQ(u8, 0xAB);
    EXPECT_EQ(i16, -2);
    EXPECT_EQ(u16, 0x1234);
    EXPECT_EQ(i32, -2);
    EXPECT_EQ(u32, 0xCFDEEDFCu);
    EXPECT_EQ(i64, -2);
    EXPECT_EQ(u64, 0x0102030405060708ull);
    EXPECT_EQ(f1, 1.0f);
    EXPECT_EQ(f2, -2.5f);
    EXPECT_EQ(d1, 1.0);
    // Exact equality on 0.1 holds only if the eight stored bytes are the double's bits unchanged.
    EXPECT_EQ(d2, 0.1);
    // The twelve reads use up the data exactly; one more must fail with endOfFile.
    EXPECT_EQ(ar.BytesRemaining(), 0u);
    EXPECT_EQ(archtest::ArchiveFailureCause([&] { ar >> i8; }), CArchiveException::endOfFile);
}

// ------------------------------------------------------------ strings and counts

std::string Pattern(size_t n)
{
    // Letters a..z repeating with period 26, so content of any length is known, e.g. Pattern(28)
    // ends "ab".
    std::string s(n, '\0');
    for (size_t i = 0; i < n; ++i)
        s[i] = static_cast<char>('a' + i % 26);
    return s;
}

TEST_F(ArchiveTest, StringLengthPrefixesAtEveryBoundary)
{
    struct Case {
        size_t n;
        bool bWide;
        const char* prefix;
    };
    // Narrow: a length under 0xFF is one byte, FF escapes to a 16-bit word, and word FFFF escapes
    // to 32 bits. Wide strings start FF FE FF and then use the same length form counted in 16-bit
    // units. E.g. 256 narrow is FF then 00 01; 65536 narrow is FF, FF FF, then 00 00 01 00.
    const Case cases[] = {
        {0, false, "00"},
        {1, false, "01"},
        {254, false, "FE"},
        {255, false, "FF FF 00"},
        {256, false, "FF 00 01"},
        {65533, false, "FF FD FF"},
        // 0xFFFE in the word is the 16-bit marker, so from here the 32-bit form
        {65534, false, "FF FF FF FE FF 00 00"},
        {65535, false, "FF FF FF FF FF 00 00"},
        {65536, false, "FF FF FF 00 00 01 00"},
        {0, true, "FF FE FF 00"},
        {3, true, "FF FE FF 03"},
        {254, true, "FF FE FF FE"},
        {255, true, "FF FE FF FF FF 00"},
        {65533, true, "FF FE FF FF FD FF"},
        {65534, true, "FF FE FF FF FF FF FE FF 00 00"},
        {65535, true, "FF FE FF FF FF FF FF FF 00 00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.n) + (c.bWide ? " wide" : " narrow"));
        const std::string text = Pattern(c.n);
        // Every pattern character is ASCII, so widening each to one UTF-16 unit gives the same
        // text in both forms, and either reader must return it unchanged.
        const std::u16string wide(text.begin(), text.end());
        Builder expected;
        expected.hex(c.prefix);
        if (c.bWide) {
            for (char ch : text)
                expected.u16(static_cast<uint16_t>(ch));
        } else {
            expected.raw(text);
        }
        Bytes got = Store([&](CArchive& ar) {
            if (c.bWide)
                ar << wide;
            else
                ar << text;
        });
        // Size first so a wrong prefix stops here; EXPECT_TRUE on == prints only the expression on
        // failure, not tens of thousands of bytes.
        ASSERT_EQ(got.size(), expected.b.size());
        EXPECT_TRUE(got == expected.b);

        // Both readers take both forms.
        CMemFile f1(expected.b);
        CArchive a1(&f1, CArchive::load);
        std::string s;
        a1 >> s;
        EXPECT_TRUE(s == text);
        EXPECT_EQ(a1.BytesRemaining(), 0u);
        CMemFile f2(expected.b);
        CArchive a2(&f2, CArchive::load);
        std::u16string w;
        a2 >> w;
        EXPECT_TRUE(w == wide);
    }
}

TEST_F(ArchiveTest, WideStringsConvertWhenReadAsEightBit)
{
    // Three wide strings read into std::string, which come out as UTF-8, then one wide string read
    // as wide.
    CMemFile file(LoadHex("archive_wide_strings.hex"));
    CArchive ar(&file, CArchive::load);
    std::string s;
    ar >> s;
    EXPECT_EQ(s, "A\xC3\xB1\xE2\x82\xAC");
    ar >> s;
    EXPECT_EQ(s, "\xF0\x9F\x98\x80");
    ar >> s;
    EXPECT_EQ(s, "\xEF\xBF\xBDx");  // unpaired surrogate -> U+FFFD
    std::u16string w;
    ar >> w;
    // 65534 units needs the 32-bit length after the wide marker, the same boundary as in the
    // prefix cases.
    EXPECT_EQ(w, std::u16string(65534, u'A'));
    EXPECT_EQ(ar.BytesRemaining(), 0u);

    Bytes got = Store([](CArchive& a) { a << std::u16string(u"A\u00F1\u20AC"); });
    // Marker, length 3, then three little-endian units, e.g. U+20AC as AC 20.
    EXPECT_EQ(got, ParseHex("FF FE FF 03 41 00 F1 00 AC 20"));
}

TEST_F(ArchiveTest, EightBitStringsAreUtf8WhenReadAsWide)
{
    struct Case {
        const char* bytes;
        const char16_t* expected;
    };
    // Each case is a one-byte length and bytes read as UTF-8 into a wide string; bad bytes become
    // U+FFFD, one per byte for an overlong or encoded-surrogate form, but a single one for a
    // sequence cut short by the end.
    const Case cases[] = {
        {"02 C3 B1", u"\u00F1"},
        {"04 F0 9F 98 80", u"\U0001F600"},
        {"02 80 41", u"\uFFFDA"},                // stray continuation byte
        {"02 C0 80", u"\uFFFD\uFFFD"},           // overlong NUL
        {"03 ED A0 80", u"\uFFFD\uFFFD\uFFFD"},  // encoded surrogate
        {"02 E2 82", u"\uFFFD"},                 // cut sequence: one maximal subpart
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        CMemFile file(ParseHex(c.bytes));
        CArchive ar(&file, CArchive::load);
        std::u16string w;
        ar >> w;
        EXPECT_EQ(w, std::u16string(c.expected));
    }
}

TEST_F(ArchiveTest, CountsEscapeTo32Bits)
{
    struct Case {
        uint32_t n;
        const char* hex;
    };
    // A count is a 16-bit word; FFFF escapes to 32 bits, and 32-bit FFFFFFFF escapes again to 64
    // bits. 0xFFFE still fits, so 0xFFFF itself must escape: FF FF then FF FF 00 00.
    const Case cases[] = {
        {0, "00 00"},
        {1, "01 00"},
        {0xFFFE, "FE FF"},
        {0xFFFF, "FF FF FF FF 00 00"},
        {0x10000, "FF FF 00 00 01 00"},
        {0x12345678, "FF FF 78 56 34 12"},
        {0xFFFFFFFF, "FF FF FF FF FF FF FF FF FF FF 00 00 00 00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        EXPECT_EQ(Store([&](CArchive& ar) { ar.WriteCount(c.n); }), ParseHex(c.hex));
        if (c.n > 0x10000)
            continue;  // reading needs that many bytes behind the count
        Bytes data = ParseHex(c.hex);
        // ReadCount fails with endOfFile when fewer bytes follow than the count, as the "count
        // past the end" case shows, so n zero bytes are appended.
        data.resize(data.size() + c.n, 0);
        CMemFile file(data);
        CArchive ar(&file, CArchive::load);
        EXPECT_EQ(ar.ReadCount(), c.n);
    }
}

// ------------------------------------------------------------ object references

TEST_F(ArchiveTest, GraphMatchesGoldenBytesAndKeepsIdentity)
{
    // root refers to leaf through A and B, so the stored order is root, leaf new, leaf as
    // back-reference; then leaf2 new, root as back-reference, and a null tag.
    CTestLeaf leaf(7), leaf2(9);
    CTestNode root;
    root.m_strName = "r";
    root.m_pA = &leaf;
    root.m_pB = &leaf;
    Bytes got = Store([&](CArchive& ar) {
        ar << &root << &leaf2 << &root;
        ar.WriteObject(nullptr);
    });
    const Bytes golden = LoadHex("archive_graph.hex");
    EXPECT_EQ(got, golden);

    CMemFile file(golden);
    CArchive ar(&file, CArchive::load);
    CTestNode* pRoot = nullptr;
    ar >> pRoot;
    ASSERT_NE(pRoot, nullptr);
    // Root came new, so the caller owns it; deleting it also frees the leaf it owns through A.
    std::unique_ptr<CTestNode> ownRoot(pRoot);
    EXPECT_FALSE(ar.LastReadWasBackReference());
    EXPECT_EQ(pRoot->m_strName, "r");
    ASSERT_NE(pRoot->m_pA, nullptr);
    EXPECT_EQ(pRoot->m_pA, pRoot->m_pB);  // read once, referenced twice
    EXPECT_TRUE(pRoot->m_bOwnsA);
    // B is the same leaf as a back-reference, so it is not owned and the leaf is freed once.
    EXPECT_FALSE(pRoot->m_bOwnsB);
    EXPECT_EQ(dynamic_cast<CTestLeaf*>(pRoot->m_pA)->m_n, 7);

    CTestLeaf* pLeaf2 = nullptr;
    ar >> pLeaf2;
    std::unique_ptr<CTestLeaf> ownLeaf2(pLeaf2);
    ASSERT_NE(pLeaf2, nullptr);
    EXPECT_EQ(pLeaf2->m_n, 9);

    // A back-reference is accepted when the requested class matches the stored object; the same
    // pointer returns and the flag is set.
    CObject* pAgain = ar.ReadObject(RUNTIME_CLASS(CTestNode));
    EXPECT_EQ(pAgain, pRoot);
    EXPECT_TRUE(ar.LastReadWasBackReference());
    // A null tag returns nullptr and clears the flag.
    EXPECT_EQ(ar.ReadObject(nullptr), nullptr);
    EXPECT_FALSE(ar.LastReadWasBackReference());
    EXPECT_EQ(ar.BytesRemaining(), 0u);
}

TEST_F(ArchiveTest, CyclesRoundTrip)
{
    // root -> (root itself, child); child -> (root, derived leaf)
    CTestNode root, child;
    CTestDerivedLeaf leaf;
    leaf.m_n = 3;
    leaf.m_nExtra = 4;
    // root refers to itself and child refers back to root; on load these are back-references to an
    // object whose Serialize has not finished, so the test relies on root being listed before its
    // members are read.
    root.m_pA = &root;
    root.m_pB = &child;
    child.m_pA = &root;
    child.m_pB = &leaf;
    Bytes data = Store([&](CArchive& ar) { ar << &root; });

    CMemFile file(data);
    CArchive ar(&file, CArchive::load);
    CTestNode* pRoot = nullptr;
    ar >> pRoot;
    // Owning root frees child through B, and child frees the derived leaf through its B;
    // back-references to root are not owned, so each object is deleted once.
    std::unique_ptr<CTestNode> own(pRoot);
    ASSERT_NE(pRoot, nullptr);
    EXPECT_EQ(pRoot->m_pA, pRoot);
    EXPECT_FALSE(pRoot->m_bOwnsA);
    auto* pChild = dynamic_cast<CTestNode*>(pRoot->m_pB);
    ASSERT_NE(pChild, nullptr);
    EXPECT_EQ(pChild->m_pA, pRoot);
    auto* pLeaf = dynamic_cast<CTestDerivedLeaf*>(pChild->m_pB);
    ASSERT_NE(pLeaf, nullptr);
    EXPECT_EQ(pLeaf->m_n, 3);
    EXPECT_EQ(pLeaf->m_nExtra, 4);
}

// Leaves, then nodes, with back-references around the switch to the big tag.
struct BigGraph {
    // Only the leaves are on the heap; n1 and n2 keep null references and an empty name, stored as
    // five zero bytes after their class tag.
    std::vector<std::unique_ptr<CTestLeaf>> leaves;
    CTestNode n1, n2;
    explicit BigGraph(size_t nLeaves)
    {
        for (size_t i = 0; i < nLeaves; ++i)
            leaves.push_back(std::make_unique<CTestLeaf>(static_cast<int32_t>(i)));
    }
};

Builder LeafRun(size_t nLeaves)
{
    Builder b;
    // First leaf: new-class tag FF FF, schema 03 00, name length 09 00, the name, then value 0;
    // the class takes index 1 and this leaf index 2.
    b.hex("FF FF 03 00 09 00").raw("CTestLeaf").u32(0);
    for (size_t i = 1; i < nLeaves; ++i)
        b.hex("01 80").u32(static_cast<uint32_t>(i));
    return b;
}

TEST_F(ArchiveTest, ClassIndex7FFEIsTheLastShortClassTag)
{
    // Class 1, leaves at 2..0x7FFD, node class 0x7FFE, nodes 0x7FFF and 0x8000.
    const size_t nLeaves = 0x7FFC;
    // 0x7FFC leaves fill indexes 2..0x7FFD, putting CTestNode's class at 0x7FFE, the largest index
    // a short class tag 0x8000 | index can carry.
    BigGraph g(nLeaves);
    Bytes got = Store([&](CArchive& ar) {
        for (auto& p : g.leaves)
            ar << p.get();
        ar << &g.n1 << &g.n2 << &g.n1 << &g.n2 << g.leaves.back().get();
    });
    Builder expected = LeafRun(nLeaves);
    expected.hex("FF FF 01 00 09 00").raw("CTestNode").hex("00 00 00 00 00");
    expected.hex("FE FF       00 00 00 00 00");  // class 0x7FFE: 0x8000 | 0x7FFE
    // Index 0x7FFF cannot be a short tag since FF 7F is the escape to the big tag, so the index
    // follows as 32 bits.
    expected.hex("FF 7F  FF 7F 00 00");          // object 0x7FFF: big tag
    expected.hex("FF 7F  00 80 00 00");          // object 0x8000
    expected.hex("FD 7F");                       // object 0x7FFD: short
    ASSERT_EQ(got.size(), expected.b.size());
    EXPECT_TRUE(got == expected.b);
    // 2*7 + 6 + 6 + 2 = 28 bytes: the end of n1's entry, n2 with its class tag, and the three
    // references after it, compared on their own so a failure prints just this span.
    const size_t tail = 2 * 7 + 6 + 6 + 2;
    EXPECT_EQ(Bytes(got.end() - tail, got.end()), Bytes(expected.b.end() - tail, expected.b.end()));

    CMemFile file(got);
    CArchive ar(&file, CArchive::load);
    std::vector<std::unique_ptr<CObject>> owned;
    for (size_t i = 0; i < nLeaves; ++i) {
        CTestLeaf* p = nullptr;
        ar >> p;
        // Each leaf's value equals its position, so a misplaced index shows as a wrong value.
        ASSERT_EQ(p->m_n, static_cast<int32_t>(i));
        owned.emplace_back(p);
    }
    CTestNode *p1 = nullptr, *p2 = nullptr, *q1 = nullptr, *q2 = nullptr;
    CTestLeaf* pLast = nullptr;
    ar >> p1;
    owned.emplace_back(p1);
    ar >> p2;
    owned.emplace_back(p2);
    ar >> q1;
    // n1 through the big tag must come back as a back-reference, so it is not added to owned.
    EXPECT_TRUE(ar.LastReadWasBackReference());
    ar >> q2 >> pLast;
    EXPECT_EQ(q1, p1);
    EXPECT_EQ(q2, p2);
    EXPECT_NE(p1, p2);
    EXPECT_EQ(pLast, owned[nLeaves - 1].get());
    // The highest index used is 0x8000; the expected count is one more.
    EXPECT_EQ(ar.GetMapCount(), 0x8001u);
    EXPECT_EQ(ar.BytesRemaining(), 0u);
}

TEST_F(ArchiveTest, MoreThan32767ObjectsUseTheBigTag)
{
    // Class 1, leaves at 2..0x8000, node class 0x8001, nodes 0x8002 and 0x8003.
    const size_t nLeaves = 0x7FFF;
    BigGraph g(nLeaves);
    // n1's B refers to leaf 0 at index 2, which stays a short back-reference, 02 00, inside the
    // node entry.
    g.n1.m_pB = g.leaves[0].get();
    Bytes got = Store([&](CArchive& ar) {
        for (auto& p : g.leaves)
            ar << p.get();
        ar << g.leaves[0x7FFC].get() << g.leaves[0x7FFD].get() << g.leaves[0x7FFE].get();
        ar << &g.n1 << &g.n2 << &g.n2;
    });
    Builder expected = LeafRun(nLeaves);
    // Leaf 0x7FFC has index 0x7FFE, the last short back-reference; leaves 0x7FFD and 0x7FFE sit at
    // 0x7FFF and 0x8000 and need the big tag.
    expected.hex("FE 7F");                                                       // object 0x7FFE: still short
    expected.hex("FF 7F  FF 7F 00 00");                                          // object 0x7FFF: big tag
    expected.hex("FF 7F  00 80 00 00");                                          // object 0x8000
    // The trailing 00, 00 00, 02 00 are n1's empty name, null A and back-reference B.
    expected.hex("FF FF 01 00 09 00").raw("CTestNode").hex("00  00 00  02 00");  // new class tag unchanged
    expected.hex("FF 7F  01 80 00 80  00 00 00 00 00");                          // class 0x8001: 0x80000000 | index
    expected.hex("FF 7F  03 80 00 00");                                          // object 0x8003
    ASSERT_EQ(got.size(), expected.b.size());
    EXPECT_TRUE(got == expected.b);
    // 51 bytes: three references, n1's entry of 6 + 9 + 5, n2's 2 + 4 + 5 with its data, and the
    // final back-reference.
    const size_t tail = 2 + 6 + 6 + 20 + 11 + 6;
    EXPECT_EQ(Bytes(got.end() - tail, got.end()), Bytes(expected.b.end() - tail, expected.b.end()));

    CMemFile file(got);
    CArchive ar(&file, CArchive::load);
    std::vector<std::unique_ptr<CObject>> owned;
    std::vector<CTestLeaf*> leaves;
    for (size_t i = 0; i < nLeaves; ++i) {
        CTestLeaf* p = nullptr;
        ar >> p;
        ASSERT_EQ(p->m_n, static_cast<int32_t>(i));
        owned.emplace_back(p);
        leaves.push_back(p);
    }
    for (size_t i : {0x7FFCu, 0x7FFDu, 0x7FFEu}) {
        CTestLeaf* p = nullptr;
        ar >> p;
        EXPECT_TRUE(ar.LastReadWasBackReference());
        EXPECT_EQ(p, leaves[i]);
    }
    CTestNode *p1 = nullptr, *p2 = nullptr, *q2 = nullptr;
    ar >> p1;
    owned.emplace_back(p1);
    ar >> p2;
    owned.emplace_back(p2);
    ar >> q2;
    EXPECT_EQ(p1->m_pB, leaves[0]);
    EXPECT_EQ(q2, p2);
    EXPECT_EQ(ar.BytesRemaining(), 0u);
}

// ------------------------------------------------------------ schemas and classes

TEST_F(ArchiveTest, VersionableClassSeesTheStoredSchema)
{
    {
        CMemFile file(LoadHex("archive_versioned_schema1.hex"));
        CArchive ar(&file, CArchive::load);
        // Before any object is read the schema reads as 0xFFFFFFFF.
        EXPECT_EQ(ar.GetObjectSchema(), 0xFFFFFFFFu);
        std::unique_ptr<CObject> p1(ar.ReadObject(RUNTIME_CLASS(CTestVersioned)));
        // The second object names its class by back-reference with no schema of its own, so it
        // sees the schema stored with the class.
        std::unique_ptr<CObject> p2(ar.ReadObject(RUNTIME_CLASS(CTestVersioned)));
        auto* v1 = dynamic_cast<CTestVersioned*>(p1.get());
        auto* v2 = dynamic_cast<CTestVersioned*>(p2.get());
        ASSERT_TRUE(v1 && v2);
        EXPECT_EQ(v1->m_nSchemaBefore, 1u);
        EXPECT_EQ(v1->m_n, 42);
        EXPECT_EQ(v2->m_nSchemaBefore, 1u);  // the class entry keeps its stored schema
        EXPECT_EQ(v2->m_n, 43);
        EXPECT_EQ(ar.GetObjectSchema(), 0xFFFFFFFFu);
    }
    {
        CMemFile file(LoadHex("archive_versioned_schema2.hex"));
        CArchive ar(&file, CArchive::load);
        CTestVersioned* v = nullptr;
        ar >> v;
        std::unique_ptr<CTestVersioned> own(v);
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->m_nSchemaBefore, 2u);
        EXPECT_EQ(v->m_nSchemaAfter, 2u);  // not the nested leaf's 3
        ASSERT_NE(dynamic_cast<CTestLeaf*>(v->m_pChild), nullptr);
        EXPECT_EQ(dynamic_cast<CTestLeaf*>(v->m_pChild)->m_n, 5);
        EXPECT_EQ(v->m_n, 42);
    }
    // The writer stores the class's own schema without the versionable flag.
    CTestVersioned v;
    Bytes got = Store([&](CArchive& ar) { ar << &v; });
    // New-class tag FF FF then schema 02 00.
    EXPECT_EQ(Bytes(got.begin(), got.begin() + 4), ParseHex("FF FF 02 00"));
}

TEST_F(ArchiveTest, RequestedClassMustBeABase)
{
    CTestDerivedLeaf derived;
    Bytes data = Store([&](CArchive& ar) { ar << &derived << &derived; });
    CMemFile file(data);
    CArchive ar(&file, CArchive::load);
    CTestLeaf* p = nullptr;
    ar >> p;  // a derived object through its base
    std::unique_ptr<CTestLeaf> own(p);
    EXPECT_NE(dynamic_cast<CTestDerivedLeaf*>(p), nullptr);
    CTestNode* pNode = nullptr;
    // The second stored reference points back at the derived leaf; asking for CTestNode, which it
    // does not derive from, raises badClass and leaves the target untouched.
    EXPECT_EQ(archtest::ArchiveFailureCause([&] { ar >> pNode; }),
              CArchiveException::badClass);  // back-reference of another class
    EXPECT_EQ(pNode, nullptr);
}

TEST_F(ArchiveTest, BackReferenceCheckNeverTouchesTheObject)
{
    CTestLeaf leaf(1);
    Bytes data = Store([&](CArchive& ar) { ar << &leaf << &leaf << &leaf; });
    CMemFile file(data);
    CArchive ar(&file, CArchive::load);
    // Not a back-reference, so the caller owns p.
    CObject* p = ar.ReadObject(nullptr);
    delete p;  // the caller owned it and let it go
    // Under the address sanitiser this would flag any look into the freed object.
    EXPECT_EQ(archtest::ArchiveFailureCause([&] { ar.ReadObject(RUNTIME_CLASS(CTestNode)); }),
              CArchiveException::badClass);
}

TEST_F(ArchiveTest, BackReferenceToADeletedObjectIsRefused)
{
    CTestLeaf leaf(1);
    Bytes data = Store([&](CArchive& ar) { ar << &leaf << &leaf; });
    CMemFile file(data);
    CArchive ar(&file, CArchive::load);
    delete ar.ReadObject(nullptr);
    // The same data as the test above but with a matching requested class; the deleted object's
    // back-reference is refused as badIndex, so the class check above runs on the archive's own
    // record before the object's presence.
    EXPECT_EQ(archtest::ArchiveFailureCause([&] { ar.ReadObject(RUNTIME_CLASS(CTestLeaf)); }),
              CArchiveException::badIndex);
}

// A failed load leaves objects held by a kept owner that does not own them,
// by a later owner that took one by back-reference, and by nothing at all;
// freeing the record deletes each exactly once.
TEST_F(ArchiveTest, FreeingAFailedLoadDeletesEveryCreatedObjectOnce)
{
    // Three hand-built owners: notOwning refers to leaf1 and leaf2 without owning them,
    // owningLater owns leaf1 by back-reference plus leaf3, and cut refers to leaf4 twice.
    CTestLeaf leaf1(1), leaf2(2), leaf3(3), leaf4(4);
    CTestHolder notOwning;  // leaf1, leaf2
    notOwning.m_pA = &leaf1;
    notOwning.m_pB = &leaf2;
    CTestHolder owningLater;  // leaf1 again, leaf3
    owningLater.m_nOwns = 1;
    owningLater.m_pA = &leaf1;
    owningLater.m_pB = &leaf3;
    CTestNode cut;  // leaf4, then the end of the data
    cut.m_pA = &leaf4;
    cut.m_pB = &leaf4;
    Bytes data = Store([&](CArchive& ar) { ar << &notOwning << &owningLater << &cut; });
    // Reset after storing so the stack holders free nothing at scope end; owningLater's flag of 1
    // would otherwise delete stack leaves.
    notOwning.m_pA = notOwning.m_pB = nullptr;
    owningLater.m_nOwns = 0;
    // Drops the final short back-reference, so reading cut fails at its B.
    data.resize(data.size() - 2);  // the back-reference to leaf4

    const int nLive = g_nLive;
    // Taken before any read and kept past the archive's scope.
    std::shared_ptr<CLoadedObjects> pCreated;
    std::unique_ptr<CTestHolder> pKept;
    CObject* pUnheld = nullptr;
    {
        CMemFile file(data);
        CArchive ar(&file, CArchive::load);
        pCreated = ar.GetCreatedObjects();
        CTestHolder* p = nullptr;
        ar >> p;
        pKept.reset(p);
        // The copy of owningLater, which owns leaf1 and leaf3 by its flag yet is held by nothing.
        pUnheld = ar.ReadObject(nullptr);  // a parent would have taken it
        ASSERT_NE(pUnheld, nullptr);
        EXPECT_EQ(archtest::ArchiveFailureCause([&] { ar.ReadObject(nullptr); }), CArchiveException::endOfFile);
    }
    // The failed read freed cut and leaf4, leaving both holders and leaf1, leaf2 and leaf3.
    EXPECT_EQ(g_nLive, nLive + 5);  // two holders, three leaves
    // Given a callback that releases the kept holder; afterwards the count must be back to the
    // start with nothing freed twice, though the unheld holder's destructor deletes two of the
    // leaves.
    pCreated->FreeAll([&] { pKept.reset(); });
    EXPECT_EQ(g_nLive, nLive);

    // Deletes are plain deletes again.
    delete new CTestHolder;
    EXPECT_EQ(g_nLive, nLive);
}

TEST_F(ArchiveTest, UnserialisableObjectsAreRefusedOnWrite)
{
    CTestDynOnly dyn;
    EXPECT_EQ(archtest::ArchiveFailureCause([&] { Store([&](CArchive& ar) { ar << &dyn; }); }),
              CArchiveException::badClass);
}

// ------------------------------------------------------------ bad input

TEST_F(ArchiveTest, BadInputRaisesArchiveExceptions)
{
    // Objects reads with no class asked, Objects_AsNode asks for CTestNode; the others read one
    // narrow string, one wide string or one count.
    enum Op { Objects, Objects_AsNode, String8, String16, Count };
    struct Case {
        const char* name;
        Op op;
        std::string hex;
        int cause;
    };
    // A complete leaf entry with value 7; it gives index 1 to the class and 2 to the object, which
    // the later index cases aim at.
    const std::string leaf = "FF FF 03 00 09 00 43 54 65 73 74 4C 65 61 66 07 00 00 00";
    // A CTestNode class entry with no object data after it.
    const std::string node = "FF FF 01 00 09 00 43 54 65 73 74 4E 6F 64 65";
    // Absurd lengths and counts must fail with endOfFile because too few bytes follow, e.g. "dword
    // length absurd" claims 0x7FFFFFFF bytes with one present.
    const Case cases[] = {
        {"empty", Objects, "", CArchiveException::endOfFile},
        {"half a tag", Objects, "FF", CArchiveException::endOfFile},
        {"new class without schema", Objects, "FF FF 03", CArchiveException::endOfFile},
        {"class name cut", Objects, "FF FF 03 00 09 00 43 54 65", CArchiveException::endOfFile},
        {"class name length past the end", Objects, "FF FF 03 00 FF FF 43", CArchiveException::endOfFile},
        {"unknown class", Objects, "FF FF 01 00 04 00 43 42 61 64", CArchiveException::badClass},
        {"empty class name", Objects, "FF FF 01 00 00 00", CArchiveException::badClass},
        {"class name differs in case", Objects, "FF FF 03 00 09 00 63 54 65 73 74 4C 65 61 66 07 00 00 00",
         CArchiveException::badClass},
        {"class not serialisable", Objects, "FF FF FF FF 0C 00 43 54 65 73 74 44 79 6E 4F 6E 6C 79",
         CArchiveException::badClass},
        {"leaf where a node is asked", Objects_AsNode, leaf, CArchiveException::badClass},
        {"schema differs, not versionable", Objects, "FF FF 02 00 09 00 43 54 65 73 74 4C 65 61 66 07 00 00 00",
         CArchiveException::badSchema},
        {"object data cut", Objects, "FF FF 03 00 09 00 43 54 65 73 74 4C 65 61 66 07 00",
         CArchiveException::endOfFile},
        {"back-reference past the table", Objects, "05 00", CArchiveException::badIndex},
        {"short back-reference 0x7FFE with no objects", Objects, "FE 7F", CArchiveException::badIndex},
        {"back-reference to a class entry", Objects, leaf + " 01 00", CArchiveException::badIndex},
        {"class index of an object entry", Objects, leaf + " 02 80 07 00 00 00", CArchiveException::badIndex},
        {"class index 0", Objects, "00 80", CArchiveException::badIndex},
        {"class index past the table", Objects, leaf + " 05 80", CArchiveException::badIndex},
        {"big class tag with index 0", Objects, "FF 7F 00 00 00 80", CArchiveException::badIndex},
        {"big class tag past the table", Objects, leaf + " FF 7F 09 00 00 80", CArchiveException::badIndex},
        {"big object tag past the table", Objects, leaf + " FF 7F 00 01 00 00", CArchiveException::badIndex},
        {"big object tag to a class", Objects, leaf + " FF 7F 01 00 00 00", CArchiveException::badIndex},
        {"big tag cut", Objects, "FF 7F 01 00", CArchiveException::endOfFile},
        {"node whose child is cut", Objects, node + " 01 72 " + leaf + " 04", CArchiveException::endOfFile},
        {"string past the end", String8, "05 41 42", CArchiveException::endOfFile},
        {"word length past the end", String8, "FF 00 10 41", CArchiveException::endOfFile},
        {"dword length absurd", String8, "FF FF FF FF FF FF 7F 41", CArchiveException::endOfFile},
        {"qword length absurd", String8, "FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF 7F",
         CArchiveException::endOfFile},
        {"qword length cut", String8, "FF FF FF FF FF FF FF", CArchiveException::endOfFile},
        {"16-bit marker only", String8, "FF FE FF", CArchiveException::endOfFile},
        {"16-bit length past the end", String8, "FF FE FF 04 41 00", CArchiveException::endOfFile},
        {"16-bit odd byte count", String8, "FF FE FF 01 41", CArchiveException::endOfFile},
        {"16-bit dword length absurd", String16, "FF FE FF FF FF FF 00 00 00 40", CArchiveException::endOfFile},
        {"8-bit length past the end, wide reader", String16, "09 41", CArchiveException::endOfFile},
        {"count past the end", Count, "05 00 01", CArchiveException::endOfFile},
        {"count escape absurd", Count, "FF FF 00 00 00 40 00", CArchiveException::endOfFile},
        {"count qword absurd", Count, "FF FF FF FF FF FF FF FF FF FF FF FF FF FF", CArchiveException::endOfFile},
        {"count cut", Count, "FF", CArchiveException::endOfFile},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CMemFile file(ParseHex(c.hex));
        CArchive ar(&file, CArchive::load);
        std::vector<std::unique_ptr<CObject>> owned;
        int cause = archtest::ArchiveFailureCause([&] {
            switch (c.op) {
            case Objects:
            case Objects_AsNode:
                // Up to 100 reads, each case going bad sooner; new objects go into owned so they
                // are freed, while back-references are already owned and left out.
                for (int i = 0; i < 100; ++i) {  // until the bad part
                    CObject* p = ar.ReadObject(c.op == Objects_AsNode ? RUNTIME_CLASS(CTestNode) : nullptr);
                    if (p != nullptr && !ar.LastReadWasBackReference())
                        owned.emplace_back(p);
                }
                break;
            case String8: {
                std::string s;
                ar >> s;
                break;
            }
            case String16: {
                std::u16string s;
                ar >> s;
                break;
            }
            case Count:
                ar.ReadCount();
                break;
            }
        });
        EXPECT_EQ(cause, c.cause);
    }
}

TEST_F(ArchiveTest, FailedReadFreesWhatItCreatedAndStopsObjectReads)
{
    CTestNode root;
    CTestLeaf a(1), b(2);
    root.m_pA = &a;
    root.m_pB = &b;
    Bytes data = Store([&](CArchive& ar) { ar << &root; });
    ASSERT_FALSE(data.empty());
    // The last byte belongs to the second leaf's value.
    data.pop_back();  // cut inside the second leaf

    CMemFile file(data);
    CArchive ar(&file, CArchive::load);
    const int nLive = g_nLive;
    EXPECT_EQ(archtest::ArchiveFailureCause([&] { ar.ReadObject(nullptr); }), CArchiveException::endOfFile);
    // Node and first leaf were complete, yet the failed read freed them with the cut leaf.
    EXPECT_EQ(g_nLive, nLive);  // node and both leaves are gone again
    // After a failed object read, further object reads are refused with genericException.
    EXPECT_EQ(archtest::ArchiveFailureCause([&] { ar.ReadObject(nullptr); }), CArchiveException::genericException);
}

TEST_F(ArchiveTest, NestingDepthIsBounded)
{
    // nDepth nodes linked through m_pA, stored from the first, so loading nests one ReadObject per
    // node; these heap nodes own nothing, so the vector frees each once.
    auto chain = [](int nDepth) {
        std::vector<std::unique_ptr<CTestNode>> nodes;
        for (int i = 0; i < nDepth; ++i)
            nodes.push_back(std::make_unique<CTestNode>());
        for (int i = 0; i + 1 < nDepth; ++i)
            nodes[i]->m_pA = nodes[i + 1].get();
        return Store([&](CArchive& ar) { ar << nodes[0].get(); });
    };
    {
        // Exactly nMaxLoadDepth levels load; the root owns its A, so releasing p frees the chain.
        Bytes data = chain(CArchive::nMaxLoadDepth);
        CMemFile file(data);
        CArchive ar(&file, CArchive::load);
        std::unique_ptr<CObject> p(ar.ReadObject(nullptr));
        EXPECT_NE(p, nullptr);
    }
    // One level more fails; what it created must be freed again, which TearDown checks.
    Bytes data = chain(CArchive::nMaxLoadDepth + 1);
    CMemFile file(data);
    CArchive ar(&file, CArchive::load);
    EXPECT_EQ(archtest::ArchiveFailureCause([&] { ar.ReadObject(nullptr); }), CArchiveException::genericException);
}

// ------------------------------------------------------------ modes and buffering

TEST_F(ArchiveTest, WrongDirectionIsRefused)
{
    CMemFile file(ParseHex("01 00 00 00"));
    CArchive load(&file, CArchive::load);
    // A loading archive refuses writes, values and objects alike, with readOnly; a storing one
    // refuses reads with writeOnly.
    EXPECT_EQ(archtest::ArchiveFailureCause([&] { load << int32_t(1); }), CArchiveException::readOnly);
    EXPECT_EQ(archtest::ArchiveFailureCause([&] { load.WriteObject(nullptr); }), CArchiveException::readOnly);
    CMemFile out;
    CArchive store(&out, CArchive::store);
    int32_t n;
    EXPECT_EQ(archtest::ArchiveFailureCause([&] { store >> n; }), CArchiveException::writeOnly);
    EXPECT_EQ(archtest::ArchiveFailureCause([&] { store.ReadObject(nullptr); }), CArchiveException::writeOnly);
    // After Close any further use raises genericException.
    store.Close();
    EXPECT_EQ(archtest::ArchiveFailureCause([&] { store << n; }), CArchiveException::genericException);
}

TEST_F(ArchiveTest, DestructorWritesWhatCloseWouldHave)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar << uint32_t(0x11223344u);
        // Writes sit in the archive's buffer until it is closed or destroyed.
        EXPECT_TRUE(file.GetData().empty());  // still buffered
    }
    EXPECT_EQ(file.GetData(), ParseHex("44 33 22 11"));
}

TEST_F(ArchiveTest, DiskFileRoundTripAcrossBufferBoundaries)
{
    const std::string path = std::string(VEXA_BINARY_DIR) + "/archive_test_roundtrip.bin";
    const std::string big = Pattern(10000);
    {
        CFile file(path, CFile::modeCreate | CFile::modeWrite);
        CArchive ar(&file, CArchive::store);
        for (int i = 0; i < 3; ++i)
            ar << big << int32_t(i);
        // Archive before file, so its buffered bytes reach the file before the file shuts.
        ar.Close();
        file.Close();
    }
    CFile file(path, CFile::modeRead);
    CArchive ar(&file, CArchive::load);
    // Each round is a three-byte prefix (FF then word 10000), 10000 characters and a 4-byte int:
    // 10007 bytes, 30021 in all.
    EXPECT_EQ(ar.BytesRemaining(), 3u * (3 + 10000 + 4));
    for (int i = 0; i < 3; ++i) {
        std::string s;
        int32_t n = -1;
        ar >> s >> n;
        EXPECT_TRUE(s == big);
        EXPECT_EQ(n, i);
    }
    EXPECT_EQ(ar.BytesRemaining(), 0u);
    file.Close();
    std::remove(path.c_str());
}

TEST_F(ArchiveTest, FlushWhileLoadingGivesBackTheReadAhead)
{
    CMemFile file(ParseHex("01 00 00 00 02 00 00 00 03 00 00 00"));
    CArchive ar(&file, CArchive::load);
    int32_t n = 0;
    ar >> n;
    // One 4-byte read pulled all 12 bytes into the archive's buffer.
    EXPECT_EQ(file.GetPosition(), 12u);  // read ahead into the buffer
    // Flush while loading moves the file back to the logical position, 4, leaving 8 bytes for this
    // archive to read.
    ar.Flush();
    EXPECT_EQ(file.GetPosition(), 4u);
    EXPECT_EQ(ar.BytesRemaining(), 8u);
    ar >> n;
    EXPECT_EQ(n, 2);
}

}  // namespace

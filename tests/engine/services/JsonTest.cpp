/*
 * Tests for the JSON reader, writer and value model. Parse reads leniently into a document whose
 * root is always an object, keeping string escapes as raw text and holding numbers as 32-bit
 * integers, and ToString writes the compact form back. CqJsonString takes raw escaped text, while
 * the adding and setting operations of objects take plain text; two tests check written documents
 * with jq or python3 when one is installed. The strict check CqJsonIsWellFormedObject allows 256
 * levels of containers, and the last tests cover lookups, typed getters, moving values, deep
 * copies and stored version words.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/CArchive.h"
#include "platform/CFile.h"
#include "services/CqJsonDocument.h"
#include "services/CqJsonParser.h"
#include "services/CqJsonSyntax.h"
#include "services/CqJsonValue.h"

namespace {

// Parses into a new document and hands it back. Whatever Parse reports is not looked at, so the
// tests judge only the document, whose root stays an object even for an empty text.
std::unique_ptr<CqJsonDocument> Read(const std::string& text)
{
    auto doc = std::make_unique<CqJsonDocument>();
    CqJsonParser parser;
    parser.Parse(text, doc.get());
    return doc;
}

std::string RoundTrip(const std::string& text)
{
    return Read(text)->ToString();
}

// ---- reading and writing back ------------------------------------------

TEST(JsonReaderTest, LenientReadingWritesTheseTexts)
{
    struct Case {
        const char* input;
        const char* written;
    };
    // Fractions and exponents keep only the leading integer: 2.75 gives 2 and 1e3 gives 1. A value
    // too large for 32 bits becomes 2147483647, and the pair or element right after a missing
    // comma is dropped. Trailing commas are skipped, and single-quoted keys give an empty object.
    // A root other than an object gives {}, text after the root is ignored, and a cut-off string
    // or key is closed.
    const Case cases[] = {
        {R"({ "v":1 })", R"({"v":1})"},
        {R"({ "a" : true })", R"({"a":true})"},
        {R"({"v":2.75})", R"({"v":2})"},
        {R"({"v":1e3})", R"({"v":1})"},
        {R"({"v":12345123456789})", R"({"v":2147483647})"},
        {R"({"a":1 "b":2})", R"({"a":1})"},
        {R"({"a":["a" "b" "c"]})", R"({"a":["a","c"]})"},
        {R"({"a":[1,]})", R"({"a":[1]})"},
        {R"({"a":1,})", R"({"a":1})"},
        {R"({'X':'s'})", R"({})"},
        {R"({"v":abc})", R"({"v":null})"},
        {R"({"v":str})", R"({"v":true})"},
        {R"({"a":null})", R"({"a":null})"},
        {R"({"a":true})", R"({"a":true})"},
        {R"({"a":False})", R"({"a":false})"},
        {R"([1,2])", R"({})"},
        {"", "{}"},
        {R"("text")", "{}"},
        {R"({"a":"foo.bar"}#toto)", R"({"a":"foo.bar"})"},
        {R"({"o":{"p":[[1],{"q":"r"}]}})", R"({"o":{"p":[[1],{"q":"r"}]}})"},
        {R"({"a":"unterminated)", R"({"a":"unterminated"})"},
        {R"({"a)", R"({"a":null})"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RoundTrip(c.input), c.written) << c.input;
}

TEST(JsonReaderTest, NegativeNumbersKeepTheirSign)
{
    struct Case {
        const char* input;
        int32_t value;
    };
    // A space between the sign and the digits loses the sign, and values below -2147483648 stop at
    // INT32_MIN. The 0 given for the array case is not used, because the loop checks that case on
    // its own.
    const Case cases[] = {{R"({"v":-5})", -5},
                          {R"({"v":-0})", 0},
                          {R"({"v":-2147483648})", INT32_MIN},
                          {R"({"v":-99999999999})", INT32_MIN},
                          {R"({"v":- 5})", 5},
                          {R"({"v":[-1]})", 0}};
    for (const Case& c : cases) {
        auto doc = Read(c.input);
        // For the array case, the element itself must hold -1.
        if (CqJsonArray* a = doc->GetRoot()->GetArray("v")) {
            ASSERT_NE(a->GetAt(0), nullptr);
            EXPECT_EQ(static_cast<CqJsonNumber*>(a->GetAt(0))->GetValue(), -1) << c.input;
            continue;
        }
        EXPECT_EQ(doc->GetRoot()->GetInt("v", 77), c.value) << c.input;
    }
    EXPECT_EQ(RoundTrip(R"({"v":-5})"), R"({"v":-5})");
}

TEST(JsonReaderTest, EscapesStayRawAndAnEscapedBackslashEndsTheString)
{
    struct Case {
        const char* input;
        const char* key;
        const char* raw;
    };
    const Case cases[] = {
        {R"({"s":"a\"b"})", "s", R"(a\"b)"},       {R"({"s":"a\nb"})", "s", R"(a\nb)"},
        {R"({"s":"x\\","t":"y"})", "s", R"(x\\)"}, {R"({"s":"x\\","t":"y"})", "t", "y"},
        {R"({"s":"x\\\"y"})", "s", R"(x\\\"y)"},   {R"({"s":"\u00e9"})", "s", R"(\u00e9)"},
    };
    for (const Case& c : cases) {
        auto doc = Read(c.input);
        EXPECT_EQ(doc->GetRoot()->GetString(c.key), c.raw) << c.input;
    }
}

TEST(JsonReaderTest, DeepNestingStopsReadingWithoutFailing)
{
    // The 100000 open brackets reach far past the nesting limit. Reading stops inside them without
    // failing, and the key read before them is kept.
    const int depth = 100000;
    std::string text = "{\"a\":1,\"deep\":";
    text += std::string(depth, '[');
    text += std::string(depth, ']');
    text += ",\"b\":2}";
    auto doc = Read(text);
    EXPECT_EQ(doc->GetRoot()->GetInt("a", 0), 1);

    // Nesting within the limit is read in full.
    std::string ok = "{\"d\":" + std::string(200, '[') + "7" + std::string(200, ']') + "}";
    // Two hundred levels are within the limit, so the text comes back unchanged.
    EXPECT_EQ(RoundTrip(ok), ok);
    std::string objects;
    for (int i = 0; i < depth; ++i)
        objects += "{\"k\":";
    // Unclosed nested objects still leave a root to read.
    auto deepObjects = Read(objects);
    EXPECT_NE(deepObjects->GetRoot(), nullptr);
}

TEST(JsonReaderTest, ParseReplacesThePreviousContents)
{
    CqJsonDocument doc;
    CqJsonParser parser;
    parser.Parse(R"({"a":1})", &doc);
    // A root array leaves the document with an empty object, not with the earlier pair a:1.
    parser.Parse(R"([1])", &doc);
    EXPECT_EQ(doc.ToString(), "{}");
    parser.Parse(R"({"b":2})", &doc);
    EXPECT_EQ(doc.ToString(), R"({"b":2})");
}

// ---- writing -----------------------------------------------------------

TEST(JsonWriterTest, EscapesWhatWouldBreakTheTextAndKeepsValidEscapes)
{
    struct Case {
        std::string raw;
        std::string written;
    };
    const Case cases[] = {
        {"plain", R"("plain")"},
        {"say \"hi\"", R"("say \"hi\"")"},
        {R"(a\"b)", R"("a\"b")"},
        {R"(a\nb)", R"("a\nb")"},
        {R"(a\\b)", R"("a\\b")"},
        {R"(C:\dir)", R"("C:\\dir")"},
        {R"(end\)", R"("end\\")"},
        {R"(\u00e9 \u12)", R"("\u00e9 \\u12")"},
        {"line\nfeed\ttab", R"("line\nfeed\ttab")"},
        {std::string("nul\x01", 4), R"("nul\u0001")"},
        {"\xC3\xA5", "\"\xC3\xA5\""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CqJsonString(c.raw).ToString(), c.written) << c.raw;
}

TEST(JsonWriterTest, KeysAreEscapedLikeValues)
{
    CqJsonObject object;
    // Keys are escaped like plain text, so the quote and the backslash in these keys are each
    // escaped once.
    object.AddString("a\"b", "v");
    object.AddInt("c\\d", 1);
    EXPECT_EQ(object.ToString(), R"({"a\"b":"v","c\\d":1})");
}

TEST(JsonWriterTest, RoundTripsOfWrittenTextAreStable)
{
    const std::string texts[] = {
        R"({"Q":"He said \"no\"\nthen left","Path":"C:\\Temp\\x","Odd":"a\qb"})",
        R"({"A":[1,-2,{"B":null}],"C":false,"D":"\u00e5\t"})",
    };
    for (const std::string& text : texts) {
        // Writing, reading and writing again must give the same text. The second text, whose
        // escapes are all valid, already comes back unchanged on the first pass.
        const std::string once = RoundTrip(text);
        EXPECT_EQ(RoundTrip(once), once) << text;
    }
    EXPECT_EQ(RoundTrip(texts[1]), texts[1]);
}

TEST(JsonWriterTest, CompactFormOfBuiltDocuments)
{
    CqJsonDocument doc;
    CqJsonObject* root = doc.GetRoot();
    root->AddBool("Flag", true);
    root->AddInt("Count", -3);
    // A null C string is written as an empty string.
    root->AddString("Name", static_cast<const char*>(nullptr));
    CqJsonArray* items = root->AddArray("Items");
    items->Add(new CqJsonNumber(1));
    // The null element is left out of the written array.
    items->Add(nullptr);
    items->Add(new CqJsonString("x"));
    root->AddNull("Nothing");
    // AddKey opens an entry that the next AddValue fills. An entry that is never filled, like
    // NoValue, is written as null, and an empty key is kept.
    root->AddKey("Nested");
    auto* nested = new CqJsonObject();
    nested->AddString("K", "V");
    root->AddValue(nested);
    root->AddKey("");
    root->AddValue(new CqJsonNumber(9));
    root->AddKey("NoValue");
    EXPECT_EQ(doc.ToString(), R"({"Flag":true,"Count":-3,"Name":"","Items":[1,"x"],"Nothing":null,)"
                              R"("Nested":{"K":"V"},"":9,"NoValue":null})");
    EXPECT_EQ(CqJsonValue().ToString(), "SUBCLASS SHOULD DO THIS");
    CqJsonDocument empty;
    // After the root is detached and deleted, the document still writes {}.
    delete empty.DetachRoot();
    EXPECT_EQ(empty.ToString(), "{}");
}

// An outside reader accepts what the engine writes, including texts it read
// with raw escapes and texts given with quotes, backslashes and controls.
TEST(JsonWriterTest, OutsideReaderAcceptsEngineJson)
{
    std::string tool;
    // jq is tried first and then python3's json module; with neither installed, the test is
    // skipped.
    if (std::system("jq --version >/dev/null 2>&1") == 0) {
        tool = "jq -e . ";
    } else if (std::system("python3 -c 'import json' >/dev/null 2>&1") == 0) {
        tool = "python3 -c 'import json,sys; json.load(open(sys.argv[1]))' ";
    } else {
        GTEST_SKIP() << "neither jq nor python3 is installed";
    }
    CqJsonDocument doc;
    CqJsonObject* root = doc.GetRoot();
    root->AddString("Quote", "say \"hi\" \\ back\\slash");
    root->AddString("Controls", std::string("a\nb\rc\td\x01\x1f", 9));
    root->AddString("Trailing\\", "end\\");
    root->AddString("Unicode", "\xC3\xA5\xC4\x8D");
    root->AddInt("Negative", INT32_MIN);
    CqJsonArray* array = root->AddArray("Array");
    array->Add(new CqJsonBool(false));
    array->Add(new CqJsonNull());
    // This parsed root carries raw escapes, one of them the invalid \x. It is moved in through
    // DetachRoot and AddValue, so its text must come out valid too.
    auto read = Read(R"({"Raw":"a\nb \"q\" \\ \u00e5 \x"})");
    root->AddKey("FromFile");
    root->AddValue(read->DetachRoot());

    const auto path = std::filesystem::temp_directory_path() / ("vexa_json_" + std::to_string(::getpid()) + ".json");
    {
        std::ofstream out(path, std::ios::binary);
        out << doc.ToString();
    }
    // The file name is quoted for the shell, and a nonzero status means the outside reader
    // rejected the text.
    const int rc = std::system((tool + "'" + path.string() + "' >/dev/null").c_str());
    std::filesystem::remove(path);
    EXPECT_EQ(rc, 0) << doc.ToString();
}

// Plain text given to the adding operations comes back unchanged through
// an outside reader, whatever it holds; built documents are always valid.
TEST(JsonWriterTest, PlainTextComesBackUnchangedThroughAnOutsideReader)
{
    if (std::system("jq --version >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "jq is not installed";
    // The texts hold backslashes that look like escapes, quotes, control bytes and UTF-8, and jq
    // must give each one back byte for byte.
    const std::string texts[] = {
        R"(C:\temp\new)", R"(a\"b)",
        R"(ends with \)", R"(\u00e9 is no escape here)",
        "say \"hi\"",     std::string("tab\tline\nnul\x01", 13),
        "\xC3\xA5ngest",
    };
    const auto path =
        std::filesystem::temp_directory_path() / ("vexa_json_plain_" + std::to_string(::getpid()) + ".json");
    for (const std::string& text : texts) {
        // Way 0 adds the key. Way 1 replaces an existing string with SetString. Way 2 adds the key
        // through SetOrAddString with an empty parent, which names the root.
        for (int way = 0; way < 3; ++way) {
            CqJsonDocument doc;
            CqJsonObject* root = doc.GetRoot();
            if (way == 0) {
                root->AddString("k", text);
            } else if (way == 1) {
                root->AddString("k", "old");
                root->SetString("k", text);
            } else {
                root->SetOrAddString("", "k", text);
            }
            // An entry left without a value and an empty key holding 1 must not break the text
            // either.
            root->AddKey("no value");
            root->AddKey("");
            root->AddValue(new CqJsonNumber(1));
            {
                std::ofstream out(path, std::ios::binary);
                out << doc.ToString();
            }
            EXPECT_TRUE(CqJsonIsWellFormedObject(doc.ToString())) << doc.ToString();
            // jq -j writes the raw string with no quotes and no newline, so its output can be
            // compared byte for byte.
            FILE* pipe = ::popen(("jq -j .k '" + path.string() + "'").c_str(), "r");
            ASSERT_NE(pipe, nullptr);
            std::string back;
            char buffer[256];
            for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
                back.append(buffer, n);
            EXPECT_EQ(::pclose(pipe), 0) << doc.ToString();
            EXPECT_EQ(back, text) << "way " << way << ": " << doc.ToString();
        }
    }
    std::filesystem::remove(path);
}

// The strict check allows 256 levels of containers, whatever the innermost
// one holds.
TEST(JsonSyntaxTest, NestingLimitCountsEveryContainer)
{
    // Builds an object holding levels - 1 nested arrays, so the count includes the object. For 256
    // levels, the loops add 254 brackets and the middle adds one more, giving 255 arrays.
    auto nested = [](int levels, const std::string& inner) {
        std::string text = "{\"a\":";
        for (int i = 1; i < levels - 1; ++i)
            text += '[';
        text += levels > 1 ? "[" + inner + "]" : inner;
        for (int i = 1; i < levels - 1; ++i)
            text += ']';
        return text + "}";
    };
    const struct {
        int levels;
        const char* inner;
        bool bWellFormed;
    } cases[] = {
        {256, "", true}, {256, "1", true}, {256, "\"x\"", true}, {257, "", false}, {257, "1", false}, {300, "", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CqJsonIsWellFormedObject(nested(c.levels, c.inner)), c.bWellFormed)
            << c.levels << " levels holding '" << c.inner << "'";
    EXPECT_TRUE(CqJsonIsWellFormedObject("{}"));
}

// ---- the model -----------------------------------------------------------

TEST(JsonModelTest, LookupTakesTheFirstEqualKeyCaseSensitive)
{
    // With the key a given twice, lookup finds the first value. RemoveKey removes only that first
    // entry, so the later 2 becomes visible.
    auto doc = Read(R"({"a":1,"a":2,"text":"t"})");
    CqJsonObject* root = doc->GetRoot();
    EXPECT_EQ(root->GetInt("a", 0), 1);
    EXPECT_EQ(root->GetValue("Text"), nullptr);
    root->RemoveKey("a");
    EXPECT_EQ(root->GetInt("a", 0), 2);
    EXPECT_EQ(root->ToString(), R"({"a":2,"text":"t"})");
}

TEST(JsonModelTest, TypedGettersGiveDefaultsForOtherKinds)
{
    auto doc = Read(R"({"n":"5","i":4,"b":true,"s":"  x  ","arr":[" y ",3],"o":{},"z":null})");
    CqJsonObject* root = doc->GetRoot();
    struct Case {
        const char* key;
        int32_t intValue;
        bool boolValue;
        const char* stringValue;
        bool isObject;
        bool isArray;
    };
    // GetInt and GetLong read only numbers, GetBool reads only bools, and GetString reads only
    // strings, which it keeps untrimmed. Any other kind, or a missing key, gives the default: 7,
    // false or empty.
    const Case cases[] = {
        {"n", 7, false, "5", false, false}, {"i", 4, false, "", false, false},
        {"b", 7, true, "", false, false},   {"s", 7, false, "  x  ", false, false},
        {"arr", 7, false, "", false, true}, {"o", 7, false, "", true, false},
        {"z", 7, false, "", false, false},  {"missing", 7, false, "", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(root->GetInt(c.key, 7), c.intValue) << c.key;
        EXPECT_EQ(root->GetLong(c.key, 7), c.intValue) << c.key;
        EXPECT_EQ(root->GetBool(c.key), c.boolValue) << c.key;
        EXPECT_EQ(root->GetString(c.key), c.stringValue) << c.key;
        EXPECT_EQ(root->GetObject(c.key) != nullptr, c.isObject) << c.key;
        EXPECT_EQ(root->GetArray(c.key) != nullptr, c.isArray) << c.key;
    }
    std::vector<std::string> strings{"old"};
    // The vector is replaced, not appended to. Strings come back trimmed and other elements come
    // back empty, and a key that is not an array leaves the vector empty.
    root->GetStringArray("arr", strings);
    EXPECT_EQ(strings, (std::vector<std::string>{"y", ""}));
    root->GetStringArray("s", strings);
    EXPECT_TRUE(strings.empty());
    CqJsonArray* arr = root->GetArray("arr");
    EXPECT_EQ(arr->GetStringAt(0), "y");
    EXPECT_EQ(arr->GetStringAt(5), "");
    EXPECT_EQ(arr->GetAt(-1), nullptr);
    // The last element is the number 3, so there is no last object.
    EXPECT_EQ(arr->GetLastObject(), nullptr);
}

TEST(JsonModelTest, GetAsIntConvertsNumbersAndWholeIntegerStrings)
{
    struct Case {
        const char* raw;
        bool ok;
        int32_t value;
        const char* text;
    };
    // Strings lose their leading and trailing spaces. A 0x prefix is read as hex and a leading 0
    // as octal. Trailing letters, empty text and values past 32 bits fail; on failure n is set to
    // 0, and text always receives the trimmed string.
    const Case cases[] = {{"5", true, 5, "5"},
                          {" 0x1F ", true, 31, "0x1F"},
                          {"010", true, 8, "010"},
                          {"-5", true, -5, "-5"},
                          {"5a", false, 0, "5a"},
                          {"", false, 0, ""},
                          {"4294967296", false, 0, "4294967296"}};
    for (const Case& c : cases) {
        CqJsonString value(c.raw);
        int32_t n = 99;
        std::string text = "old";
        EXPECT_EQ(value.GetAsInt(&n, &text), c.ok) << c.raw;
        EXPECT_EQ(n, c.value) << c.raw;
        EXPECT_EQ(text, c.text) << c.raw;
    }
    int32_t n = 1;
    std::string text;
    EXPECT_TRUE(CqJsonNumber(-12).GetAsInt(&n, &text));
    EXPECT_EQ(n, -12);
    // A bool is not converted, and a null integer pointer makes even a number fail.
    EXPECT_FALSE(CqJsonBool(true).GetAsInt(&n, &text));
    EXPECT_FALSE(CqJsonNumber(1).GetAsInt(nullptr, &text));
}

TEST(JsonModelTest, StringComparisons)
{
    CqJsonString a("x");
    CqJsonString b("x");
    CqJsonNumber n(1);
    // The comparison is case-sensitive and is false for any value that is not a string.
    // IsEqualString is also false for null.
    EXPECT_TRUE(a.IsStringEqual("x"));
    EXPECT_FALSE(a.IsStringEqual("X"));
    EXPECT_FALSE(n.IsStringEqual("1"));
    EXPECT_TRUE(a.IsEqualString(&b));
    EXPECT_FALSE(a.IsEqualString(nullptr));
    EXPECT_FALSE(a.IsEqualString(&n));
}

TEST(JsonModelTest, SetStringAndSetOrAddString)
{
    auto doc = Read(R"({"k":null,"m":1,"s":"a","o":{}})");
    CqJsonObject* root = doc->GetRoot();
    root->SetString("k", "v");
    root->SetString("s", "b");
    root->SetString("m", "ignored");
    root->SetString("missing", "ignored");
    // SetString replaces only a string or a null. The string s keeps its place, while the null k
    // is removed and added again at the end. The number m and the missing key stay as they were.
    EXPECT_EQ(root->ToString(), R"({"m":1,"s":"b","o":{},"k":"v"})");
    // An empty parent name stands for the root. A named parent must be an existing object, so the
    // call naming nowhere adds nothing.
    root->SetOrAddString("", "missing", "added");
    root->SetOrAddString("o", "p", "q");
    root->SetOrAddString("nowhere", "p", "q");
    EXPECT_EQ(root->ToString(), R"({"m":1,"s":"b","o":{"p":"q"},"k":"v","missing":"added"})");
}

TEST(JsonModelTest, CopyValueCopiesLeavesOnly)
{
    auto source = Read(R"({"s":"t","b":true,"n":3,"z":null,"a":[1],"o":{}})");
    CqJsonObject target;
    for (const char* key : {"s", "b", "n", "z", "a", "o"}) {
        target.CopyValue(source->GetRoot(), key, std::string("T") + key, true);
    }
    target.CopyValue(source->GetRoot(), "missing", "Tm", true);
    target.CopyValue(source->GetRoot(), "missing", "Tq", false);
    target.CopyValue(nullptr, "s", "Tnull", false);
    target.CopyValue(source->GetRoot(), "s", "", true);
    // Strings, bools, numbers and null are copied, while the array and the object are not. A
    // missing key gives null only when the last argument is true, and a null source or an empty
    // target key adds nothing.
    EXPECT_EQ(target.ToString(), R"({"Ts":"t","Tb":true,"Tn":3,"Tz":null,"Tm":null})");
}

// A copied text is the same text: its escapes are not escaped again.
TEST(JsonModelTest, CopyValueKeepsEscapedTexts)
{
    auto source = Read(R"({"s":"a\"b\\c\n\u00c5"})");
    CqJsonObject target;
    target.CopyValue(source->GetRoot(), "s", "t", true);
    EXPECT_EQ(target.ToString(), R"({"t":"a\"b\\c\n\u00c5"})");
}

TEST(JsonModelTest, DetachMoveReorderAndSplice)
{
    auto doc = Read(R"({"a":[1,2,3],"o":{"x":1},"s":"v"})");
    CqJsonObject* root = doc->GetRoot();
    // DetachArray hands ownership of the array to the caller, kept here by the unique_ptr, and
    // gives null for a key that is not an array.
    std::unique_ptr<CqJsonArray> detached(root->DetachArray("a"));
    ASSERT_TRUE(detached);
    EXPECT_EQ(root->DetachArray("s"), nullptr);
    CqJsonObject other;
    root->MoveObject("o", &other);
    EXPECT_EQ(root->ToString(), R"({"s":"v"})");
    EXPECT_EQ(other.ToString(), R"({"o":{"x":1}})");

    CqJsonArray target;
    // MoveTo moves the element at the index to the end of the target. Index 9 does not exist, so
    // the second call does nothing.
    detached->MoveTo(0, &target);
    detached->MoveTo(9, &target);
    EXPECT_EQ(detached->ToString(), "[2,3]");
    EXPECT_EQ(target.ToString(), "[1]");
    auto* first = new CqJsonObject();
    first->AddInt("p", 1);
    auto* second = new CqJsonObject();
    // SpliceAt inserts the objects at index 1 and takes ownership of them. An index past the count
    // fails.
    EXPECT_TRUE(detached->SpliceAt(1, {first, second}));
    EXPECT_EQ(detached->ToString(), R"([2,{"p":1},{}])");
    EXPECT_FALSE(detached->SpliceAt(7, {}));
    detached->RemoveAt(0);
    // The negative index is ignored, leaving two elements, the last of them an object.
    detached->RemoveAt(-1);
    EXPECT_EQ(detached->GetCount(), 2);
    EXPECT_NE(detached->GetLastObject(), nullptr);

    auto reorder = Read(R"({"a":1,"b":2,"c":3})");
    // The named keys are placed in the order given.
    reorder->GetRoot()->ReorderKeys({"c", "a", "b"});
    EXPECT_EQ(reorder->ToString(), R"({"c":3,"a":1,"b":2})");
    // A repeated or unknown name gets an entry without a value; nothing leaks.
    reorder->GetRoot()->ReorderKeys({"c", "c", "x"});
    EXPECT_EQ(reorder->ToString(), R"({"c":3,"c":null,"x":null})");
}

TEST(JsonModelTest, CopiesAreDeepAndIndependent)
{
    auto doc = Read(R"({"a":[1,{"b":"c"}],"d":true})");
    CqJsonDocument copy;
    copy = *doc;
    // The assigned copy owns its own values, so emptying the source leaves the copy whole.
    doc->GetRoot()->RemoveAll();
    EXPECT_EQ(copy.ToString(), R"({"a":[1,{"b":"c"}],"d":true})");
    CqJsonString s("x");
    CqJsonValue& base = s;
    CqJsonString other("y");
    base = other;  // through the base: no effect
    EXPECT_EQ(s.GetValue(), "x");
    // Assigning as the derived type does copy the string.
    s = other;
    EXPECT_EQ(s.GetValue(), "y");
}

TEST(JsonModelTest, ValuesStoreOnlyVersionWords)
{
    struct Case {
        std::unique_ptr<CqJsonValue> value;
        size_t words;
    };
    // Each derived value stores two version words and the base value stores one. No contents are
    // stored, so the string's text is not among the bytes.
    std::vector<Case> cases;
    cases.push_back({std::make_unique<CqJsonString>("content"), 2});
    cases.push_back({std::make_unique<CqJsonNumber>(42), 2});
    cases.push_back({std::make_unique<CqJsonBool>(true), 2});
    cases.push_back({std::make_unique<CqJsonNull>(), 2});
    cases.push_back({std::make_unique<CqJsonArray>(), 2});
    cases.push_back({std::make_unique<CqJsonObject>(), 2});
    cases.push_back({std::make_unique<CqJsonValue>(), 1});
    for (Case& c : cases) {
        CMemFile file;
        {
            CArchive ar(&file, CArchive::store);
            c.value->Serialize(ar);
            ar.Close();
        }
        std::vector<uint8_t> expected;
        for (size_t i = 0; i < c.words; ++i)
            expected.insert(expected.end(), {1, 0, 0, 0});
        EXPECT_EQ(file.GetData(), expected) << c.value->GetRuntimeClass()->m_lpszClassName;
    }
    CMemFile file(std::vector<uint8_t>{1, 0, 0, 0, 1, 0, 0, 0});
    CArchive ar(&file, CArchive::load);
    CqJsonString read("before");
    CqJsonString fresh;
    // Loading the two version words of a string gives no text back.
    fresh.Serialize(ar);
    EXPECT_EQ(fresh.GetValue(), "");
}

}  // namespace

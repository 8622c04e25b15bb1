/*
 * Checks the hereditary breast and ovarian cancer criteria end to end. BRCACodes turns each
 * positive answer into the coded property array that CqBRCAPedigree::AddResultItem reads, and the
 * pedigree merges those answers into relative entries. EvaluateAllBRCAScales then fills a map from
 * criterion key to result. ExpectedBRCAMap builds the whole map a case should give, so each golden
 * case is compared as one map and any extra, missing or changed key fails it. A second test reads
 * the merged pedigree entries directly instead of the scale results.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "risk/CqBRCAPedigree.h"
#include "risk/CqBRCAScale.h"
#include "terminology/CqPEDCodeNames.h"
#include "terminology/CqPEDCodeProperty.h"

namespace {

// Coded answers of the hereditary-cancer questions, as the knowledge base
// attaches them to answers: property names and values by identifier.
class BRCACodes {
public:
    // One positive answer's properties; empty texts are left out.
    struct Answer {
        // Any subject other than "patient" or "family", such as "someone", is still added, with a
        // third value identifier; only the empty text leaves the subject property out.
        const char* subject;  // "patient", "family" or ""
        const char* relation;
        const char* cancer;
        const char* age;
        const char* count;
        const char* laterality;
        const char* geneticTest;
        const char* ethnicity;
    };

    // Builds a fresh array for one answer: the subject property first, then the seven roles in the
    // fixed order of roles, skipping each empty text. An all-empty Answer gives an empty array.
    // The names and values behind the properties stay owned by this BRCACodes, so it must outlive
    // any use of them.
    std::unique_ptr<CqPEDCodePropertyPtrArray> Properties(const Answer& a)
    {
        auto p = std::make_unique<CqPEDCodePropertyPtrArray>();
        // Only the first character is tested, so every field must be a non-null string; "" is the
        // way to leave a field out.
        if (*a.subject != '\0')
            Add(*p, "2.2.2.9.3", SubjectOid(a.subject), a.subject);
        const std::pair<const char*, const char*> roles[] = {
            {"2.2", a.relation},   {"2.3.1.3.1.2", a.cancer},    {"2.2.2.2.2", a.age},           {"2.2.2.1.2", a.count},
            {"3.2", a.laterality}, {"2.2.2.1.4", a.geneticTest}, {"2.2.1.4.1.1.1", a.ethnicity},
        };
        for (const auto& [oid, text] : roles)
            if (*text != '\0')
                Add(*p, oid, "4.2.9999", text);
        return p;
    }

private:
    static const char* SubjectOid(const std::string& subject)
    {
        if (subject == "patient")
            return "4.2.50";
        return subject == "family" ? "4.2.52" : "4.2.51";
    }

    void Add(CqPEDCodePropertyPtrArray& arr, const char* nameOid, const char* valueOid, const char* text)
    {
        auto* pName = new CqPEDCodeName;
        // Identifiers count up with m_parts, which grows once per property. Within one BRCACodes
        // each name therefore gets a distinct number from 1000 up and each value one from 5000 up:
        // the first property gets 1000 and 5000, the second 1001 and 5001.
        pName->Set(static_cast<int32_t>(m_parts.size()) + 1000, CqOID(nameOid), nameOid, 0);
        auto* pValue = new CqPEDCodeValue;
        pValue->Set(static_cast<int32_t>(m_parts.size()) + 5000, CqOID(valueOid), text);
        // These vectors keep every name and value for the lifetime of this object, longer than the
        // property array that refers to them.
        m_names.emplace_back(pName);
        m_values.emplace_back(pValue);
        // m_parts acts as the property counter for the identifiers above and keeps a copy of each
        // text.
        m_parts.push_back(text);
        auto* pProperty = new CqPEDCodeProperty;
        pProperty->Set(pName, pValue);
        // The property goes to the array; BRCACodes keeps no pointer to it.
        arr.Add(pProperty);
    }

    std::vector<std::unique_ptr<CqPEDCodeName>> m_names;
    std::vector<std::unique_ptr<CqPEDCodeValue>> m_values;
    std::vector<std::string> m_parts;
};

// Every per-criterion key the scales report, grouped by the six criteria sets; ExpectedBRCAMap
// sets all of them to "no".
const char* const kAllBRCAKeys[] = {
    "NYSACMG.1",  "NYSACMG.2", "NYSACMG.2a", "NYSACMG.2b", "NYSACMG.2c", "NYSACMG.2d", "NYSACMG.2e", "NYSACMG.2f",
    "NBCC.1",     "NBCC.1a",   "NBCC.1b",    "NBCC.1c",    "NBCC.1d",    "NBCC.1e",    "NBCC.1f",    "NBCC.1g",
    "NBCC.2",     "NBCC.3",    "WCGS.1a",    "WCGS.1b",    "WCGS.1c",    "WCGS.1d",    "WCGS.1e",    "WCGS.2a",
    "WCGS.2b",    "WCGS.3a",   "NICE.1a",    "NICE.1b",    "NICE.1c",    "NICE.2a",    "NICE.2ai",   "NICE.2aii",
    "NICE.2aiii", "NICE.3a",   "NICE.3b",    "NICE.4a",    "NICE.4ai",   "NICE.4aii",  "NCCN.1",     "NCCN.2",
    "NCCN.2a",    "NCCN.2b",   "NCCN.2c",    "NCCN.2d",    "NCCN.2e",    "NCCN.2f",    "NCCN.2g",    "NCCN.3",
    "NCCN.3a",    "NCCN.3b",   "NCCN.3c",    "NCCN.3d",    "NCCN.3e",    "NCCN.4",     "NCCN.4a",    "NCCN.4b",
    "NCCN.4c",    "USPSTF.1",  "USPSTF.1a",  "USPSTF.1b",  "USPSTF.1c",  "USPSTF.1d",  "USPSTF.1e",  "USPSTF.1f",
    "USPSTF.1g",  "USPSTF.2",  "USPSTF.2a",  "USPSTF.2b",  "USPSTF.3",
};

// Each set also gets one ".Summary" key in the expected map.
const char* const kBRCASets[] = {"NYSACMG", "NBCC", "WCGS", "NICE", "NCCN", "USPSTF"};

// Every key "no" and every summary "NEG", then the listed keys "YES" (a
// summary "POS"); "NCCN.5" is there only when the family pass ran.
std::map<std::string, std::string> ExpectedBRCAMap(const std::vector<std::string>& yes, bool bFamilyPass)
{
    std::map<std::string, std::string> map;
    for (const char* key : kAllBRCAKeys)
        map[key] = "no";
    for (const char* set : kBRCASets)
        map[std::string(set) + ".Summary"] = "NEG";
    if (bFamilyPass)
        map["NCCN.5"] = "no";
    for (const std::string& key : yes) {
        // A listed key must already be in the baseline map. A misspelt key in a case therefore
        // fails here, instead of quietly adding an entry the engine never reports.
        EXPECT_TRUE(map.count(key)) << key;
        // For example, "NBCC.Summary" becomes "POS" and "NBCC.1a" becomes "YES".
        map[key] = key.ends_with(".Summary") ? "POS" : "YES";
    }
    return map;
}

}  // namespace

TEST(BRCACriteria, GoldenPedigrees)
{
    using A = BRCACodes::Answer;
    struct Case {
        const char* name;
        int32_t nPatientGender;
        std::vector<A> answers;
        // Whether the expected map carries "NCCN.5". The two cases that set this false expect that
        // key to be absent, not "no".
        bool bFamilyPass;
        std::vector<std::string> yes;
    };
    // Each case lists only the keys expected as "YES" or "POS"; every other key is expected as
    // "no" or "NEG". Several cases expect some keys of a set to be YES while its summary stays
    // NEG. In "empty", for example, NYSACMG.2 and USPSTF.1 are YES, so a summary is not simply any
    // of its keys.
    const Case cases[] = {
        {"empty", 2, {}, true, {"NYSACMG.2", "USPSTF.1"}},
        {"mutation only, without a subject",
         2,
         {{"", "", "", "", "", "", "BRCA1/BRCA2 mutation", ""}},
         false,
         {"NYSACMG.2", "NYSACMG.2b", "NYSACMG.Summary", "NBCC.3", "NBCC.Summary", "NCCN.1", "NCCN.Summary", "USPSTF.1",
          "USPSTF.3", "USPSTF.Summary"}},
        {"Ashkenazi", 2, {{"patient", "", "", "", "", "", "", "Ashkenazi Jewish"}}, true, {"NYSACMG.2", "USPSTF.2"}},
        {"mother 40 to 45, sister 50",
         2,
         {{"family", "mother", "breast cancer", "40 to 45 years old", "", "", "", ""},
          {"family", "sister", "breast cancer", "50 years old", "", "", "", ""}},
         true,
         {"NYSACMG.2", "NBCC.1", "WCGS.1a", "WCGS.1b", "WCGS.Summary", "NICE.1a", "NICE.Summary", "NCCN.2", "NCCN.2a",
          "NCCN.2b", "NCCN.5", "NCCN.Summary", "USPSTF.1", "USPSTF.1a", "USPSTF.Summary"}},
        {"male patient with breast cancer",
         1,
         {{"patient", "", "breast cancer", "50 to 59 years old", "", "", "", ""}},
         true,
         {"NYSACMG.2", "WCGS.1d", "WCGS.Summary", "NICE.4a", "NCCN.2", "NCCN.4", "USPSTF.1"}},
        // The father's own gender makes his breast cancer a male one.
        {"father with breast cancer",
         2,
         {{"family", "father", "breast cancer", "61 years old or over", "", "", "", ""}},
         true,
         {"NYSACMG.2", "NYSACMG.2e", "NYSACMG.Summary", "WCGS.1d", "WCGS.Summary", "NICE.4a", "NCCN.4", "NCCN.4a",
          "NCCN.4b", "NCCN.5", "NCCN.Summary", "USPSTF.1", "USPSTF.1g", "USPSTF.Summary"}},
        {"5 or more sisters",
         2,
         {{"family", "sister", "breast cancer", "46 to 49 years old", "5 or more", "", "", ""}},
         true,
         {"NYSACMG.1", "NYSACMG.Summary", "NBCC.1", "NBCC.1a", "NBCC.Summary", "WCGS.1b", "WCGS.1c", "WCGS.Summary",
          "NICE.1c", "NICE.Summary", "NCCN.2", "NCCN.2b", "NCCN.2d", "NCCN.5", "NCCN.Summary", "USPSTF.1", "USPSTF.1a",
          "USPSTF.1b", "USPSTF.Summary"}},
        {"sister with breast and ovarian cancer",
         2,
         {{"family", "sister", "breast cancer", "", "", "", "", ""},
          {"family", "sister", "ovarian cancer", "", "", "", "", ""}},
         true,
         {"NYSACMG.2", "NYSACMG.2c", "NYSACMG.Summary", "NBCC.1",   "NBCC.1b",   "NBCC.1c",       "NBCC.Summary",
          "WCGS.1a",   "WCGS.2a",    "WCGS.Summary",    "NICE.2a",  "NICE.2ai",  "NICE.Summary",  "NCCN.2",
          "NCCN.2a",   "NCCN.5",     "NCCN.Summary",    "USPSTF.1", "USPSTF.1c", "USPSTF.Summary"}},
        {"mother with breast and ovarian cancer",
         2,
         {{"family", "mother", "breast cancer", "", "", "", "", ""},
          {"family", "mother", "ovarian cancer", "", "", "", "", ""}},
         true,
         {"NYSACMG.2", "WCGS.1a", "WCGS.2b", "WCGS.Summary", "NICE.2a", "NICE.2ai", "NICE.Summary", "NCCN.2", "NCCN.2a",
          "NCCN.2f", "NCCN.5", "NCCN.Summary", "USPSTF.1", "USPSTF.1c", "USPSTF.1f", "USPSTF.Summary"}},
        {"Ashkenazi with a mother's breast cancer",
         2,
         {{"patient", "", "", "", "", "", "", "Ashkenazi Jewish"},
          {"family", "mother", "breast cancer", "60 years old", "", "", "", ""}},
         true,
         {"NYSACMG.2", "NYSACMG.2f", "NYSACMG.Summary", "NCCN.2", "NCCN.2g", "NCCN.5", "NCCN.Summary", "USPSTF.2",
          "USPSTF.2a", "USPSTF.Summary"}},
        {"patient with bilateral breast cancer under 40",
         2,
         {{"patient", "", "breast cancer", "under 40 years old", "", "bilateral", "", ""}},
         false,
         {"NYSACMG.2", "NYSACMG.2a", "NYSACMG.2d", "NYSACMG.Summary", "WCGS.1a", "WCGS.Summary", "NICE.3a",
          "NICE.Summary", "NCCN.2", "NCCN.2a", "NCCN.Summary", "USPSTF.1", "USPSTF.1d", "USPSTF.Summary"}},
        {"two ovarian cancers on the father's side",
         2,
         {{"family", "paternal aunt", "ovarian cancer", "under 40 years old", "", "", "", ""},
          {"family", "paternal grandmother", "ovarian cancer", "", "", "", "", ""}},
         true,
         {"NYSACMG.2", "NBCC.1", "NBCC.1c", "NBCC.Summary", "NICE.2a", "NICE.2aii", "NICE.Summary", "NCCN.3", "NCCN.3a",
          "NCCN.5", "NCCN.Summary", "USPSTF.1", "USPSTF.1e", "USPSTF.Summary"}},
        {"aunt's early breast cancer and a sarcoma on the mother's side",
         2,
         {{"family", "maternal aunt", "breast cancer", "41 to 45 years old", "", "", "", ""},
          {"family", "maternal male", "sarcoma", "", "", "", "", ""}},
         true,
         {"NYSACMG.2", "NBCC.2", "NBCC.Summary", "USPSTF.1"}},
    };
    for (const Case& c : cases) {
        BRCACodes codes;
        // The same patient gender is passed with every answer of the case.
        CqGender gender;
        gender.SetGender(c.nPatientGender);
        CqBRCAPedigree pedigree;
        for (const A& a : c.answers)
            pedigree.AddResultItem(*codes.Properties(a), gender);
        CqBRCAScale::ResultMap all;
        // all starts empty, so the comparison sees exactly the keys EvaluateAllBRCAScales writes.
        EvaluateAllBRCAScales(pedigree, all);
        EXPECT_EQ(all, ExpectedBRCAMap(c.yes, c.bFamilyPass)) << c.name;
    }
}

TEST(BRCAPedigree, EntriesFromAnswers)
{
    using A = BRCACodes::Answer;
    BRCACodes codes;
    CqGender unknown;
    // Gender 0 goes with every answer, so no answer supplies a male or female patient.
    unknown.SetGender(0);
    CqBRCAPedigree pedigree;
    // The six answers leave two entries. The three sister answers merge into one and the cousin's
    // becomes the second. The answer without a relation and the one with another subject add none.
    const A answers[] = {
        {"family", "sister", "breast cancer", "40 years old", "3", "", "", ""},
        {"family", "sister", "ovarian cancer", "", "", "", "", ""},
        {"family", "cousin", "breast cancer", "", "", "", "", ""},       // not classified
        {"family", "", "breast cancer", "", "", "", "", ""},             // no relation: no entry
        {"someone", "mother", "breast cancer", "", "", "", "", ""},      // another subject: no entry
        {"family", "sister", "breast cancer", "", "seven", "", "", ""},  // an unknown number gives 0
    };
    for (const A& a : answers)
        pedigree.AddResultItem(*codes.Properties(a), unknown);
    ASSERT_EQ(pedigree.GetRelativeCount(), 2);
    const CqBRCARelative* pSister = pedigree.FindRelative("sister");
    ASSERT_NE(pSister, nullptr);
    EXPECT_TRUE(pSister->HasBreastCancer() && pSister->HasOvarianCancer());
    // Breast and ovarian cancer given in two separate answers set both single flags but not the
    // combined one.
    EXPECT_FALSE(pSister->HasBreastAndOvarianCancer());
    // The first sister answer gave a count of 3, yet the merged count ends at 0. The age of 40
    // from that answer survives the later answers that leave age empty.
    EXPECT_EQ(pSister->GetBreastCancerCount(), 0);
    EXPECT_EQ(pSister->GetBreastCancerAge(), 40);
    // The sister entry counts on both the maternal and the paternal side.
    EXPECT_TRUE(pSister->IsMaternal() && pSister->IsPaternal());
    EXPECT_EQ(pedigree.CountBreastCancer(CqBRCARelative::kAnyAge), 1);  // the cousin
    // No patient entry: neither male nor female.
    EXPECT_NE(pedigree.GetPatientGender().GetGender(), 1);
    EXPECT_NE(pedigree.GetPatientGender().GetGender(), 2);
}

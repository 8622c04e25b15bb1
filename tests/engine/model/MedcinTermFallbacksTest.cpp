// MEDCIN terms of history codes: a code stating past and family history at
// once gives one term per history, the category term of an item's report
// category, and the built-in free-text terms of each history kind.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/CqMapPEDCodeToMedicalTermPtrArray.h"
#include "terminology/CqGlobalPEDCodes.h"
#include "terminology/CqMedicalTerm.h"
#include "terminology/CqOID.h"
#include "terminology/CqPEDCodeNames.h"
#include "terminology/CqPEDCodeProperty.h"
#include "terminology/CqWellKnownPEDCodes.h"

namespace medcin_fallbacks {

// The built-in free-text term of a kind with its note.
CqMedcinTerm FreeText(void (CqMedcinTerm::*init)(), const std::string& note)
{
    CqMedcinTerm term;
    (term.*init)();
    term.SetFreeText(note);
    return term;
}

class MedcinTermFallbacksTest : public ::testing::Test {
protected:
    // A knowledge base holding every well-known name and value, the
    // history kinds and the condition under their own words.
    void SetUp() override
    {
        int32_t id = 5000;
        for (const CqWellKnownPEDName& e : g_rgWellKnownPEDNames) {
            auto* p = new CqPEDCodeName;
            p->Set(id++, CqOID(e.pszOid), std::string("name ") + e.pszOid, 1);
            m_names.Add(p);
        }
        for (const CqWellKnownPEDValue& e : g_rgWellKnownPEDValues) {
            const std::string oid = e.pszOid;
            const std::string text = oid == "4.2.3"      ? "past history"
                                     : oid == "4.2.8"    ? "family history"
                                     : oid == "4.2.1594" ? "social history"
                                                         : "value " + oid;
            auto* p = new CqPEDCodeValue;
            p->Set(id++, CqOID(e.pszOid), text);
            m_values.Add(p);
        }
        CqGlobalPEDCodes::Initialize(&m_names, &m_values, nullptr);
        m_condition.Set(9001, CqOID("4.9.9001"), "asthma");
        m_drinks.Set(9002, CqOID("4.9.9002"), "drinks wine");
    }
    void TearDown() override { CqGlobalPEDCodes::Reset(); }

    CqPEDCodeName* Name(const char* oid)
    {
        CqPEDCodeName* p = nullptr;
        m_names.LookupOid(oid, p);
        return p;
    }
    CqPEDCodeValue* Value(const char* oid)
    {
        CqPEDCodeValue* p = nullptr;
        m_values.FindSortedOid(CqOID(oid), &p);
        return p;
    }

    // A code of (name, value) pairs that owns its properties, not their parts.
    std::unique_ptr<CqPEDCodePropertyPtrArray> Code(
        const std::vector<std::pair<CqPEDCodeName*, CqPEDCodeValue*>>& pairs)
    {
        auto code = std::make_unique<CqPEDCodePropertyPtrArray>();
        code->SetOwnsElements(true);
        for (const auto& [pName, pValue] : pairs) {
            auto* p = new CqPEDCodeProperty;
            p->Set(pName, pValue);
            code->Add(p);
        }
        return code;
    }

    // Enters a term under the key of a one-property code.
    void EnterCategoryTerm(CqPEDCodeName* pName, CqPEDCodeValue* pValue, int32_t idMedcin)
    {
        const auto code = Code({{pName, pValue}});
        CqPEDCodeKey key;
        ASSERT_TRUE(code->BuildKey(0, key));
        auto* pTerms = new CqMedicalTermPtrArray;
        pTerms->SetOwnsElements(true);
        auto* pTerm = new CqMedcinTerm;
        pTerm->SetMedcinId(idMedcin);
        pTerm->SetFreeText("stored");
        pTerms->Add(pTerm);
        m_map[key] = pTerms;
    }

    CqPEDCodeNamePtrArray m_names;
    CqPEDCodeValuePtrArray m_values;
    CqPEDCodeValue m_condition;
    CqPEDCodeValue m_drinks;
    CqMapPEDCodeToMedicalTermPtrArray m_map;
};

TEST_F(MedcinTermFallbacksTest, CombinedHistoryGivesOneTermPerHistory)
{
    const auto combined = Code(
        {{Name("2.2.2.2"), Value("4.2.3")}, {Name("2.2.2.2"), Value("4.2.8")}, {Name("2.3.2.2.1.2.1"), &m_condition}});
    struct Case {
        bool bDenied;
        std::string note;
    };
    const Case cases[] = {{false, "asthma"}, {true, "denied asthma"}};
    for (const Case& c : cases) {
        CqMedcinTermItem item;
        item.bNegativeDenied = c.bDenied;
        CqMedcinTermPtrArray terms;
        ASSERT_TRUE(m_map.GetMedcinTerms(combined.get(), &item, terms));
        ASSERT_EQ(terms.GetSize(), 2);
        const CqMedcinTerm pmh = FreeText(&CqMedcinTerm::InitPastMedicalHistoryFreeText, c.note);
        const CqMedcinTerm fh = FreeText(&CqMedcinTerm::InitFamilyHistoryFreeText, c.note);
        EXPECT_TRUE(terms.GetAt(0)->IsIdentical(pmh)) << terms.GetAt(0)->GetNote();
        EXPECT_TRUE(terms.GetAt(1)->IsIdentical(fh)) << terms.GetAt(1)->GetNote();
    }
    // The given code keeps its three properties.
    EXPECT_EQ(combined->GetSize(), 3);

    // In another order it is one statement of past history.
    const auto reversed = Code(
        {{Name("2.2.2.2"), Value("4.2.8")}, {Name("2.2.2.2"), Value("4.2.3")}, {Name("2.3.2.2.1.2.1"), &m_condition}});
    CqMedcinTermPtrArray terms;
    ASSERT_TRUE(m_map.GetMedcinTerms(reversed.get(), nullptr, terms));
    ASSERT_EQ(terms.GetSize(), 1);
    EXPECT_TRUE(terms.GetAt(0)->IsIdentical(FreeText(&CqMedcinTerm::InitFamilyHistoryFreeText, "past history asthma")));
}

TEST_F(MedcinTermFallbacksTest, HistoryKindsFallBackToTheirFreeTextTerms)
{
    struct Case {
        const char* kindOid;  // value of the first property; null: not a history statement
        void (CqMedcinTerm::*init)();
        bool bDenied;
        std::string note;
    };
    const Case cases[] = {
        {"4.2.1594", &CqMedcinTerm::InitSocialHistoryFreeText, false, "drinks wine"},
        {"4.2.1594", &CqMedcinTerm::InitSocialHistoryFreeText, true, "denied drinks wine"},
        {"4.2.8", &CqMedcinTerm::InitFamilyHistoryFreeText, false, "drinks wine"},
        {"4.2.3", &CqMedcinTerm::InitPastMedicalHistoryFreeText, false, "drinks wine"},
        // Any other first property: review of systems, with its whole text.
        {"4.2.9162", &CqMedcinTerm::InitRosFreeText, false, "value 4.2.9162 drinks wine"},
        {"4.2.9162", &CqMedcinTerm::InitRosFreeText, true, "denied value 4.2.9162 drinks wine"},
    };
    for (const Case& c : cases) {
        const auto code = Code({{Name("2.2.2.2"), Value(c.kindOid)}, {Name("2.3.2.2.1.2.1"), &m_drinks}});
        CqMedcinTermItem item;
        item.bNegativeDenied = c.bDenied;
        std::unique_ptr<CqMedcinTerm> pTerm(m_map.GetMedcinTerm(code.get(), &item));
        ASSERT_NE(pTerm, nullptr) << c.kindOid;
        EXPECT_TRUE(pTerm->IsIdentical(FreeText(c.init, c.note))) << c.kindOid << ": " << pTerm->GetNote();
    }
}

TEST_F(MedcinTermFallbacksTest, ReportCategoryTermTakesTheCodesOrTheItemsText)
{
    // The report category 1.2.9 stands for the property 2.2 = 4.2.9162.
    EnterCategoryTerm(Name("2.2"), Value("4.2.9162"), 4711);
    const auto code = Code({{Name("2.3.2.2.1.2.1"), &m_drinks}});
    struct Case {
        const char* categoryOid;
        bool bCode;
        bool bDenied;
        int32_t idMedcin;  // 0: no term
        std::string note;
    };
    const Case cases[] = {
        {"1.2.9", true, false, 4711, "drinks wine"},
        {"1.2.9", true, true, 4711, "denied drinks wine"},
        {"1.2.9", false, false, 4711, "Wine with dinner"},
        {"1.2.9", false, true, 4711, "denied Wine with dinner"},
        // A category the table does not hold: the code's own fallback, or nothing.
        {"1.2.99", true, false, 112344, "drinks wine"},
        {"1.2.99", false, false, 0, ""},
        {"", false, false, 0, ""},
    };
    for (const Case& c : cases) {
        CqMedcinTermItem item;
        item.strCategoryOid = c.categoryOid;
        item.strHVDoctorText = "Wine with dinner";
        item.bNegativeDenied = c.bDenied;
        std::unique_ptr<CqMedcinTerm> pTerm(m_map.GetMedcinTerm(c.bCode ? code.get() : nullptr, &item));
        if (c.idMedcin == 0) {
            EXPECT_EQ(pTerm, nullptr) << c.categoryOid;
            continue;
        }
        ASSERT_NE(pTerm, nullptr) << c.categoryOid;
        EXPECT_EQ(pTerm->GetMedcinId(), c.idMedcin) << c.categoryOid;
        EXPECT_EQ(pTerm->GetNote(), c.note) << c.categoryOid;
    }
    // The stored term is copied, never changed.
    CqPEDCodeKey key;
    ASSERT_TRUE(Code({{Name("2.2"), Value("4.2.9162")}})->BuildKey(0, key));
    CqMedicalTermPtrArray* pStored = nullptr;
    ASSERT_TRUE(m_map.Lookup(key, pStored));
    EXPECT_EQ(static_cast<CqMedcinTerm*>(pStored->GetAt(0))->GetNote(), "stored");
}

}  // namespace medcin_fallbacks

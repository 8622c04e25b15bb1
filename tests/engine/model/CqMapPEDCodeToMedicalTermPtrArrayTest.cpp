// MEDCIN terms of a PED code: most specific key first, copies only.
#include <gtest/gtest.h>

#include "model/CqMapPEDCodeToMedicalTermPtrArray.h"
#include "terminology/CqMedicalTerm.h"
#include "terminology/CqOID.h"
#include "terminology/CqPEDCodeNames.h"
#include "terminology/CqPEDCodeProperty.h"

namespace {

class MedcinTermLookupTest : public ::testing::Test {
protected:
    // The code has two properties, each a name and value pair, and the code array owns them; each
    // test fills the terms map itself.
    void SetUp() override
    {
        m_name1.Set(901, CqOID("2.3.1.9"), "first", 1);
        m_value1.Set(902, CqOID("4.2.901"), "pain");
        m_name2.Set(903, CqOID("2.3.1.8"), "second", 1);
        m_value2.Set(904, CqOID("4.2.902"), "knee");
        m_code.SetOwnsElements(true);
        auto* p1 = new CqPEDCodeProperty;
        p1->Set(&m_name1, &m_value1);
        auto* p2 = new CqPEDCodeProperty;
        p2->Set(&m_name2, &m_value2);
        m_code.Add(p1);
        m_code.Add(p2);
    }

    // Enters a term under the key of the code without its last n properties.
    CqMedcinTerm* Enter(int32_t n, const std::string& note)
    {
        CqPEDCodeKey key;
        // BuildKey must succeed for n of 0 and 1 with this two-property code. The map takes the
        // array, the array owns the term, and the pointer returned stays the map's.
        EXPECT_TRUE(m_code.BuildKey(n, key));
        auto* pTerms = new CqMedicalTermPtrArray;
        pTerms->SetOwnsElements(true);
        auto* pTerm = new CqMedcinTerm;
        pTerm->SetFreeText(note);
        pTerms->Add(pTerm);
        m_map[key] = pTerms;
        return pTerm;
    }

    CqPEDCodeName m_name1;
    CqPEDCodeName m_name2;
    CqPEDCodeValue m_value1;
    CqPEDCodeValue m_value2;
    CqPEDCodePropertyPtrArray m_code;
    CqMapPEDCodeToMedicalTermPtrArray m_map;
};

TEST_F(MedcinTermLookupTest, FullKeyGivesACopyWithItsOwnText)
{
    CqMedcinTerm* pStored = Enter(0, "own text");
    CqMedcinTermItem item;
    item.bNegativeDenied = true;
    // The caller owns the returned term: it is a different object from the stored one, and the
    // stored note is left as it was.
    std::unique_ptr<CqMedcinTerm> pTerm(m_map.GetMedcinTerm(&m_code, &item));
    ASSERT_NE(pTerm, nullptr);
    EXPECT_NE(pTerm.get(), pStored);
    EXPECT_EQ(pTerm->GetNote(), "own text");
    EXPECT_EQ(pStored->GetNote(), "own text");
}

TEST_F(MedcinTermLookupTest, ShorterKeyTakesTheLeftOutPropertiesAsText)
{
    Enter(1, "stored");
    CqMedcinTermItem item;
    std::unique_ptr<CqMedcinTerm> pWithItem(m_map.GetMedcinTerm(&m_code, &item));
    ASSERT_NE(pWithItem, nullptr);
    // Under the one-property key, an item makes the left-out last property the note, as narrative
    // text; without an item the stored note is kept.
    EXPECT_EQ(pWithItem->GetNote(), m_code.GetNarrativeText(1, true));
    std::unique_ptr<CqMedcinTerm> pWithoutItem(m_map.GetMedcinTerm(&m_code, nullptr));
    ASSERT_NE(pWithoutItem, nullptr);
    EXPECT_EQ(pWithoutItem->GetNote(), "stored");
}

TEST_F(MedcinTermLookupTest, NothingFoundGivesAFreeTextTermOrNone)
{
    CqMedcinTermItem item;
    item.bNegativeDenied = true;
    std::unique_ptr<CqMedcinTerm> pTerm(m_map.GetMedcinTerm(&m_code, &item));
    ASSERT_NE(pTerm, nullptr);
    const std::string text = m_code.GetNarrativeText(0, true);
    // No key matches, so the term is built from free text: a denied item gets the code's narrative
    // text with a "denied " prefix.
    EXPECT_EQ(pTerm->GetNote(), text.empty() ? std::string() : "denied " + text);

    // Without a code there is no term, and GetMedcinTerms returns false and leaves the array
    // empty; given the code, it adds the one free-text term.
    EXPECT_EQ(m_map.GetMedcinTerm(nullptr, nullptr), nullptr);
    CqMedcinTermPtrArray terms;
    EXPECT_FALSE(m_map.GetMedcinTerms(nullptr, &item, terms));
    EXPECT_TRUE(terms.IsEmpty());
    EXPECT_TRUE(m_map.GetMedcinTerms(&m_code, &item, terms));
    EXPECT_EQ(terms.GetSize(), 1);
}

}  // namespace

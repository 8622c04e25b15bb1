// The built-in registry: the table of 171 registrations under 170 ids,
// each id creating the class of its (last) row with that id as its OID.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "scales/CqScale.h"
#include "scales/CqScaleScorer.h"
#include "scales/ScalesRegistration.h"

namespace {

TEST(ScaleRegistry, BuiltInTableHas171RowsUnder170Ids)
{
    const auto& rows = GetBuiltInScaleRegistrations();
    EXPECT_EQ(rows.size(), 171u);
    std::set<std::string> ids;
    std::set<std::string> classes;
    for (const CqScaleRegistration& row : rows) {
        ids.insert(row.pszScaleId);
        classes.insert(row.pClass->m_lpszClassName);
    }
    EXPECT_EQ(ids.size(), 170u);
    EXPECT_EQ(classes.size(), 171u) << "each class is registered once";
    // Other tests here register classes of their own under "Test." ids.
    size_t nBuiltIn = 0;
    for (const auto& entry : CqScaleScorer::GetRegistry())
        if (entry.first.rfind("Test.", 0) != 0)
            ++nBuiltIn;
    EXPECT_EQ(nBuiltIn, 170u);
}

// The later of two rows with one id is in force: the ADVS base is
// registered first and the overall score after it.
TEST(ScaleRegistry, EveryIdCreatesTheClassOfItsLastRowCarryingThatId)
{
    std::map<std::string, std::string> expected;
    for (const CqScaleRegistration& row : GetBuiltInScaleRegistrations())
        expected[row.pszScaleId] = row.pClass->m_lpszClassName;
    EXPECT_EQ(expected["1.5.281.1"], "CqScaleADVSOverall");
    for (const auto& [id, className] : expected) {
        std::unique_ptr<CqScale> p = CqScaleScorer::CreateScale(id);
        ASSERT_NE(p, nullptr) << id;
        EXPECT_STREQ(p->GetRuntimeClass()->m_lpszClassName, className.c_str()) << id;
        EXPECT_EQ(p->GetOID().GetText(), id) << className;
        EXPECT_EQ(p->GetScoreText(), "") << className << ": no score before the first answer";
    }
}

// No id is registered without a class that scores: one answer publishes a
// score text.
TEST(ScaleRegistry, EveryRegisteredIdScores)
{
    for (const CqScaleRegistration& row : GetBuiltInScaleRegistrations()) {
        std::unique_ptr<CqScale> p = CqScaleScorer::CreateScale(row.pszScaleId);
        ASSERT_NE(p, nullptr) << row.pszScaleId;
        p->SetItemAnswer("1", "1");
        EXPECT_FALSE(p->GetScoreText().empty()) << row.pszScaleId << " " << p->GetRuntimeClass()->m_lpszClassName;
    }
}

TEST(ScaleRegistry, FloatScalesAreTheFourOfTheTable)
{
    std::set<std::string> floats;
    for (const CqScaleRegistration& row : GetBuiltInScaleRegistrations())
        if (std::unique_ptr<CqScale>(static_cast<CqScale*>(row.pClass->CreateObject()))->GetValueKind() ==
            CqScale::valueFloat)
            floats.insert(row.pClass->m_lpszClassName);
    EXPECT_EQ(floats, (std::set<std::string>{"CqScaleFatigueSeverityScale", "CqScaleIqcodeShort", "CqScaleSaq",
                                             "CqScaleSNOT20"}));
}

TEST(ScaleRegistry, UnknownAndNearIdsCreateNothing)
{
    const char* ids[] = {"",           "1.5.999.1", "1.5.255.2.1", "xxx1.5.255.2.1", "1.5.281.1.6", " 1.5.366.1",
                         "1.5.366.1 ", "1.5.366",   "1.5.366.1.0", "01.5.366.1",     "Scale",       "1.5.366.1;"};
    for (const char* id : ids)
        EXPECT_EQ(CqScaleScorer::CreateScale(id), nullptr) << "[" << id << "]";
}

class NotAScale : public CObject {
    DECLARE_DYNCREATE(NotAScale)
};
IMPLEMENT_DYNCREATE(NotAScale, CObject)

CRuntimeClass g_scaleWithoutFactory = {"ScaleWithoutFactory", 1u, nullptr, RUNTIME_CLASS(CqScale)};

// Ids compare exactly: a registration under a lettered id is not found by
// the same text in another case; later registrations replace earlier ones.
TEST(ScaleRegistry, RegistrationsCompareExactlyAndReplace)
{
    ASSERT_TRUE(CqScaleScorer::RegisterScale("Test.Scale.A", RUNTIME_CLASS(CqScale)));
    EXPECT_NE(CqScaleScorer::CreateScale("Test.Scale.A"), nullptr);
    EXPECT_EQ(CqScaleScorer::CreateScale("test.scale.a"), nullptr);
    EXPECT_EQ(CqScaleScorer::CreateScale("TEST.SCALE.A"), nullptr);

    CqScaleScorer::RegisterScale("Test.Scale.A", RUNTIME_CLASS(NotAScale));
    EXPECT_EQ(CqScaleScorer::CreateScale("Test.Scale.A"), nullptr) << "not a scale";
    CqScaleScorer::RegisterScale("Test.Scale.A", &g_scaleWithoutFactory);
    EXPECT_EQ(CqScaleScorer::CreateScale("Test.Scale.A"), nullptr) << "no factory";
    CqScaleScorer::RegisterScale("Test.Scale.A", nullptr);
    EXPECT_EQ(CqScaleScorer::CreateScale("Test.Scale.A"), nullptr) << "no class";
}

// An archive names a computed scale by its class name.
TEST(ScaleRegistry, EveryRegisteredClassIsKnownByName)
{
    RegisterScalesClasses();
    for (const CqScaleRegistration& row : GetBuiltInScaleRegistrations()) {
        const CRuntimeClass* p = CRuntimeClass::FromName(row.pClass->m_lpszClassName);
        EXPECT_EQ(p, row.pClass) << row.pClass->m_lpszClassName;
        EXPECT_EQ(row.pClass->GetSchemaNumber(), 1u) << row.pClass->m_lpszClassName;
        EXPECT_TRUE(row.pClass->IsDerivedFrom(RUNTIME_CLASS(CqScale))) << row.pClass->m_lpszClassName;
    }
}

}  // namespace

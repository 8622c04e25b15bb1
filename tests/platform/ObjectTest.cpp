// Run-time class records: derivation, creation and registration by name.
#include "platform/CObject.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A class with only a run-time record: its CreateObject yields null and it is not serializable, as
// the creation test checks.
class CObjBase : public CObject {
    DECLARE_DYNAMIC(CObjBase)
};
IMPLEMENT_DYNAMIC(CObjBase, CObject)

class CObjCreatable : public CObjBase {
    DECLARE_DYNCREATE(CObjCreatable)
};
IMPLEMENT_DYNCREATE(CObjCreatable, CObjBase)

class CObjSerial : public CObjCreatable {
    DECLARE_SERIAL(CObjSerial)
};
// The schema ORs a version number with VERSIONABLE_SCHEMA; GetSchemaNumber reports 4 with the flag
// stripped, while IsVersionable reports the flag.
IMPLEMENT_SERIAL(CObjSerial, CObjCreatable, 4 | VERSIONABLE_SCHEMA)

class CObjOther : public CObject {
    DECLARE_SERIAL(CObjOther)
public:
    // Kept apart from the record's declared schema of 1; the last test copies it into the record
    // before registering.
    static constexpr uint32_t kVersion = 7;
};
IMPLEMENT_SERIAL(CObjOther, CObject, 1)

TEST(RuntimeClass, DerivationFollowsTheBaseChain)
{
    struct Case {
        const CRuntimeClass* cls;
        const CRuntimeClass* base;
        bool expected;
    };
    // Rows cover a class against itself (true), each ancestor up to CObject, the reverse
    // direction, an unrelated branch and a null base, which yields false.
    const Case cases[] = {
        {RUNTIME_CLASS(CObjSerial), RUNTIME_CLASS(CObjSerial), true},
        {RUNTIME_CLASS(CObjSerial), RUNTIME_CLASS(CObjCreatable), true},
        {RUNTIME_CLASS(CObjSerial), RUNTIME_CLASS(CObjBase), true},
        {RUNTIME_CLASS(CObjSerial), RUNTIME_CLASS(CObject), true},
        {RUNTIME_CLASS(CObjBase), RUNTIME_CLASS(CObjSerial), false},
        {RUNTIME_CLASS(CObjOther), RUNTIME_CLASS(CObjBase), false},
        {RUNTIME_CLASS(CObjOther), nullptr, false},
    };
    // The class name is streamed so a failing row can be told apart from the others.
    for (const Case& c : cases)
        EXPECT_EQ(c.cls->IsDerivedFrom(c.base), c.expected) << c.cls->m_lpszClassName;

    CObjSerial s;
    // Even through a CObject reference, GetRuntimeClass gives the most derived record, so IsKindOf
    // starts its walk from CObjSerial.
    const CObject& asObject = s;
    EXPECT_EQ(asObject.GetRuntimeClass(), RUNTIME_CLASS(CObjSerial));
    EXPECT_TRUE(asObject.IsKindOf(RUNTIME_CLASS(CObjBase)));
    EXPECT_FALSE(asObject.IsKindOf(RUNTIME_CLASS(CObjOther)));
}

TEST(RuntimeClass, CreationAndSchemaFlags)
{
    // A class declared only dynamic has no way to be created, so CreateObject yields null instead
    // of an object.
    EXPECT_EQ(RUNTIME_CLASS(CObjBase)->CreateObject(), nullptr);
    EXPECT_FALSE(RUNTIME_CLASS(CObjBase)->IsSerializable());

    // The caller owns the created object; unique_ptr deletes it when the test ends.
    std::unique_ptr<CObject> p(RUNTIME_CLASS(CObjCreatable)->CreateObject());
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->GetRuntimeClass(), RUNTIME_CLASS(CObjCreatable));
    EXPECT_FALSE(p->IsSerializable());  // creatable but without a schema

    const CRuntimeClass* serial = RUNTIME_CLASS(CObjSerial);
    EXPECT_TRUE(serial->IsSerializable());
    EXPECT_TRUE(serial->IsVersionable());
    EXPECT_EQ(serial->GetSchemaNumber(), 4u);
    EXPECT_FALSE(RUNTIME_CLASS(CObjOther)->IsVersionable());
    EXPECT_FALSE(RUNTIME_CLASS(CObject)->IsSerializable());
}

TEST(RuntimeClass, OnlyRegisteredClassesAreFoundByName)
{
    // Being declared serial does not put a class in the name table; only Register does, and no
    // test here registers CObjSerial.
    EXPECT_EQ(CRuntimeClass::FromName("CObjSerial"), nullptr);  // never registered
    // After this, lookup must match the whole name including case, so a lower-case name, a
    // truncated name and the empty string all return null.
    CRuntimeClass::Register(RUNTIME_CLASS(CObjOther));
    EXPECT_EQ(CRuntimeClass::FromName("CObjOther"), RUNTIME_CLASS(CObjOther));
    EXPECT_EQ(CRuntimeClass::FromName("cobjother"), nullptr);  // names are exact
    EXPECT_EQ(CRuntimeClass::FromName("CObjOthe"), nullptr);
    EXPECT_EQ(CRuntimeClass::FromName(""), nullptr);
}

TEST(RuntimeClass, LaterRegistrationReplacesTheEarlier)
{
    // Static because the registry hands back the record's own address, as FromName returning
    // &first shows; both records share one name so the second Register must replace the first.
    static CRuntimeClass first = {"CObjReplaced", 1, nullptr, RUNTIME_CLASS(CObject)};
    static CRuntimeClass second = {"CObjReplaced", 2, nullptr, RUNTIME_CLASS(CObject)};
    CRuntimeClass::Register(&first);
    EXPECT_EQ(CRuntimeClass::FromName("CObjReplaced"), &first);
    CRuntimeClass::Register(&second);
    EXPECT_EQ(CRuntimeClass::FromName("CObjReplaced"), &second);
}

TEST(RuntimeClass, VersionConstantCopiedAtRegistration)
{
    // The record is writable so a class can publish its version constant.
    const uint32_t saved = CObjOther::classCObjOther.m_wSchema;
    // The record is changed before Register, so the schema read back by name is 7, not the
    // declared 1.
    CObjOther::classCObjOther.m_wSchema = CObjOther::kVersion;
    CRuntimeClass::Register(RUNTIME_CLASS(CObjOther));
    EXPECT_EQ(CRuntimeClass::FromName("CObjOther")->GetSchemaNumber(), 7u);
    // Restored because other tests read this same record and expect its declared schema.
    CObjOther::classCObjOther.m_wSchema = saved;
}

}  // namespace

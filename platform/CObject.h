#pragma once
// Serialisable object base with run-time class records. Creation by name
// finds only classes registered explicitly (one registration function per
// subsystem), since static initialisers in a static library may be dropped.
#include <cstdint>
#include <string_view>

class CArchive;
class CLoadedObjects;
class CObject;

// Marks a schema as versionable: the archive then hands an object stored
// under any schema to Serialize, which asks CArchive::GetObjectSchema().
constexpr uint32_t VERSIONABLE_SCHEMA = 0x80000000u;
// Schema of classes that cannot be stored through an object reference.
constexpr uint32_t NOT_SERIALIZABLE_SCHEMA = 0xFFFFu;

struct CRuntimeClass {
    const char* m_lpszClassName;
    uint32_t m_wSchema;  // NOT_SERIALIZABLE_SCHEMA or a schema, possibly | VERSIONABLE_SCHEMA
    CObject* (*m_pfnCreateObject)();
    const CRuntimeClass* m_pBaseClass;

    // A new object, or nullptr for classes without a factory.
    CObject* CreateObject() const;
    bool IsDerivedFrom(const CRuntimeClass* pBase) const;
    bool IsSerializable() const;
    bool IsVersionable() const { return (m_wSchema & VERSIONABLE_SCHEMA) != 0; }
    // The schema without the versionable flag, as stored in the archive.
    uint32_t GetSchemaNumber() const { return m_wSchema & ~VERSIONABLE_SCHEMA; }

    // A later registration under the same name replaces the earlier one.
    static void Register(CRuntimeClass* pClass);
    // nullptr when no class of that exact name is registered.
    static const CRuntimeClass* FromName(std::string_view name);
};

class CObject {
public:
    virtual ~CObject();
    virtual const CRuntimeClass* GetRuntimeClass() const;
    // Default: nothing to store.
    virtual void Serialize(CArchive& ar);

    bool IsKindOf(const CRuntimeClass* p) const;
    bool IsSerializable() const { return GetRuntimeClass()->IsSerializable(); }

    static const CRuntimeClass* GetThisClass() { return &classCObject; }
    static CRuntimeClass classCObject;

protected:
    CObject() = default;
    // A copy is a new object: it is not one a loading archive recorded.
    CObject(const CObject&) noexcept {}
    CObject& operator=(const CObject&) noexcept { return *this; }

private:
    friend class CLoadedObjects;
    // Set while a loading archive's record of created objects tracks this
    // object: its flag there, cleared when the object goes.
    uint8_t* m_pLoadedFlag = nullptr;
};

#define RUNTIME_CLASS(cls) (&cls::class##cls)

#define DECLARE_DYNAMIC(cls)                   \
public:                                        \
    static CRuntimeClass class##cls;           \
    static const CRuntimeClass* GetThisClass() \
    {                                          \
        return &class##cls;                    \
    }                                          \
    const CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(cls) \
    DECLARE_DYNAMIC(cls)       \
    static CObject* CreateObject();

#define DECLARE_SERIAL(cls) DECLARE_DYNCREATE(cls)

#define VEXA_IMPLEMENT_RUNTIMECLASS(cls, base, schema, pfnNew)                                          \
    CRuntimeClass cls::class##cls = {#cls, static_cast<uint32_t>(schema), pfnNew, RUNTIME_CLASS(base)}; \
    const CRuntimeClass* cls::GetRuntimeClass() const                                                   \
    {                                                                                                   \
        return &cls::class##cls;                                                                        \
    }

#define IMPLEMENT_DYNAMIC(cls, base) VEXA_IMPLEMENT_RUNTIMECLASS(cls, base, NOT_SERIALIZABLE_SCHEMA, nullptr)

#define IMPLEMENT_DYNCREATE(cls, base) \
    CObject* cls::CreateObject()       \
    {                                  \
        return new cls;                \
    }                                  \
    VEXA_IMPLEMENT_RUNTIMECLASS(cls, base, NOT_SERIALIZABLE_SCHEMA, &cls::CreateObject)

#define IMPLEMENT_SERIAL(cls, base, schema) \
    CObject* cls::CreateObject()            \
    {                                       \
        return new cls;                     \
    }                                       \
    VEXA_IMPLEMENT_RUNTIMECLASS(cls, base, schema, &cls::CreateObject)

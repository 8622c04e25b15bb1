/*
 * Keeps a mutex-guarded, process-wide registry from exact class names to runtime class records,
 * shared by Register and FromName, and implements derivation checks and CObject's base behaviour.
 */
#include "platform/CObject.h"

#include <map>
#include <mutex>
#include <string>

namespace {

// Registered classes by exact name.
struct ClassRegistry {
    std::mutex mutex;
    // std::less<> lets FromName look up a string_view without building a std::string.
    std::map<std::string, const CRuntimeClass*, std::less<>> byName;
};

ClassRegistry& Registry()
{
    // A function-local static is constructed on first use, so registration during static
    // initialisation still finds it ready.
    static ClassRegistry registry;
    return registry;
}

}  // namespace

CRuntimeClass CObject::classCObject = {"CObject", NOT_SERIALIZABLE_SCHEMA, nullptr, nullptr};

CObject* CRuntimeClass::CreateObject() const
{
    return m_pfnCreateObject != nullptr ? m_pfnCreateObject() : nullptr;
}

bool CRuntimeClass::IsDerivedFrom(const CRuntimeClass* pBase) const
{
    if (pBase == nullptr)
        return false;
    for (const CRuntimeClass* p = this; p != nullptr; p = p->m_pBaseClass) {
        if (p == pBase)
            return true;
    }
    return false;
}

bool CRuntimeClass::IsSerializable() const
{
    // Needs both a real schema and a factory: IMPLEMENT_DYNCREATE classes have a factory but the
    // not-serializable schema, so they return false.
    return GetSchemaNumber() != NOT_SERIALIZABLE_SCHEMA && m_pfnCreateObject != nullptr;
}

void CRuntimeClass::Register(CRuntimeClass* pClass)
{
    if (pClass == nullptr || pClass->m_lpszClassName == nullptr)
        return;
    ClassRegistry& reg = Registry();
    std::lock_guard lock(reg.mutex);
    reg.byName[pClass->m_lpszClassName] = pClass;
}

const CRuntimeClass* CRuntimeClass::FromName(std::string_view name)
{
    ClassRegistry& reg = Registry();
    std::lock_guard lock(reg.mutex);
    auto it = reg.byName.find(name);
    return it != reg.byName.end() ? it->second : nullptr;
}

CObject::~CObject()
{
    // Clears this object's flag in the loading archive's record when the object is destroyed.
    if (m_pLoadedFlag != nullptr)
        *m_pLoadedFlag = 0;
}

const CRuntimeClass* CObject::GetRuntimeClass() const
{
    return &classCObject;
}

void CObject::Serialize(CArchive&) {}

bool CObject::IsKindOf(const CRuntimeClass* p) const
{
    return GetRuntimeClass()->IsDerivedFrom(p);
}

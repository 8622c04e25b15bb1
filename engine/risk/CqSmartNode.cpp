/*
 * Keeps a process-wide, mutex-guarded map from node names to factories. The map is seeded once
 * with the built-in nodes before the first registration or creation. Nodes get helpers that read
 * interview variables through their provider and prune the output list they were handed.
 */
#include "risk/CqSmartNode.h"

#include <map>
#include <mutex>

#include "platform/StringUtil.h"
#include "risk/CqSmartNodeClasses.h"
#include "services/CqVariableName.h"

namespace {

// A function-local static, so the map exists on first use whatever the order of static
// initialization.
std::map<std::string, CqSmartNode::Factory>& SmartNodeRegistry()
{
    static std::map<std::string, CqSmartNode::Factory> registry;
    return registry;
}

std::mutex& SmartNodeRegistryMutex()
{
    static std::mutex m;
    return m;
}

// The built-in nodes, entered once before the first look-up; a host's own
// registration made earlier under one of these names is kept.
void EnsureBuiltInSmartNodes()
{
    static std::once_flag once;
    std::call_once(once, [] {
        for (const auto& [name, factory] : CqSmartNodeClasses::BuiltInFactories())
            SmartNodeRegistry().emplace(name, factory);
    });
}

}  // namespace

bool CqSmartNode::RegisterSmartNode(const std::string& name, Factory factory)
{
    EnsureBuiltInSmartNodes();
    std::lock_guard<std::mutex> lock(SmartNodeRegistryMutex());
    // operator[] overwrites, so this replaces a built-in or earlier factory; nothing here can
    // fail, hence the constant true.
    SmartNodeRegistry()[name] = std::move(factory);
    return true;
}

std::unique_ptr<CqSmartNode> CqSmartNode::CreateSmartNode(const std::string& name)
{
    EnsureBuiltInSmartNodes();
    Factory factory;
    {
        std::lock_guard<std::mutex> lock(SmartNodeRegistryMutex());
        const auto it = SmartNodeRegistry().find(name);
        if (it == SmartNodeRegistry().end() || !it->second)
            return nullptr;
        // The factory is copied out so it runs after the lock is released; a factory that itself
        // registered or created nodes would otherwise lock the non-recursive mutex a second time.
        factory = it->second;
    }
    std::unique_ptr<CqSmartNode> p = factory();
    if (p)
        p->m_strName = name;
    return p;
}

void CqSmartNode::LoadVariables(const std::vector<std::string>& names)
{
    // Cleared first, so without a provider the node sees no variables rather than stale ones.
    m_mapVariables.RemoveAll();
    if (m_pProvider == nullptr)
        return;
    CStringArray arr;
    for (const std::string& s : names)
        arr.Add(s);
    m_pProvider->CollectVariables(arr, m_mapVariables);
}

int32_t CqSmartNode::GetVariableInt(const std::string& name, int32_t nDefault) const
{
    return CqVariableName::GetInt(m_mapVariables, name, nDefault);
}

int32_t CqSmartNode::GetVariableBool(const std::string& name) const
{
    std::string text;
    if (!m_mapVariables.Lookup(name, text))
        return -1;
    if (vexa::EqualsNoCase(text, "true"))
        return 1;
    if (vexa::EqualsNoCase(text, "false"))
        return 0;
    return -1;
}

void CqSmartNode::RemoveOutput(int32_t nIndex)
{
    if (m_pOutputs == nullptr || nIndex < 0 || static_cast<size_t>(nIndex) >= m_pOutputs->size())
        return;
    m_pOutputs->erase(m_pOutputs->begin() + nIndex);
}

void CqSmartNode::KeepOnlyOutput(int32_t nIndex)
{
    if (m_pOutputs == nullptr || nIndex < 0 || static_cast<size_t>(nIndex) >= m_pOutputs->size())
        return;
    const int32_t id = (*m_pOutputs)[static_cast<size_t>(nIndex)];
    m_pOutputs->assign(1, id);
}

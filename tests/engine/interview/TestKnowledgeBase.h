/*
 * Test doubles for the knowledge-base reader. TestKnowledgeBase answers property and language
 * queries from two public in-memory containers. TestKnowledgeBaseLoader hands out one
 * TestKnowledgeBase per load call, or fills in a failure status when bFail is set. Each later
 * start-up step only bumps its own atomic counter. ScopedKnowledgeBaseLoader swaps a loader into
 * CqEngine for a scope.
 */
#pragma once
// A stand-in for the knowledge-base reader: it loads nothing from disk and
// counts how often the engine runs each start-up step.
#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "interview/CqKnowledgeBaseLoader.h"
#include "services/CqStatus.h"

class TestKnowledgeBase : public CqKnowledgeBase {
public:
    std::map<std::string, int32_t> properties{{"DBVersion", 7}, {"DBBuild", 1234}};
    std::vector<uint16_t> languages{1033, 1053};

    // A name missing from the map gives nDefault. For example, "DBVersion" gives 7, while an
    // unknown name with a default of -1 gives -1.
    int32_t GetPropertyLong(const std::string& name, int32_t nDefault) const override
    {
        auto it = properties.find(name);
        return it == properties.end() ? nDefault : it->second;
    }
    std::vector<uint16_t> GetLanguageIds() const override { return languages; }
};

class TestKnowledgeBaseLoader : public CqKnowledgeBaseLoader {
public:
    std::atomic<int> cLoads{0};
    std::atomic<int> cLibraries{0};
    std::atomic<int> cPED{0};
    std::atomic<int> cDelegates{0};
    std::atomic<bool> bFail{false};
    std::vector<uint16_t> languages{1033, 1053};
    std::string lastPath;

    std::unique_ptr<CqKnowledgeBase> LoadKnowledgeBase(const std::string& path, CqStatus& status) override
    {
        ++cLoads;
        lastPath = path;
        // On failure the status carries fixed codes and the path as its text, and no knowledge
        // base is returned, though the call is still counted and its path recorded.
        if (bFail) {
            status.SetErc(178);
            status.SetCause(2);
            status.SetErcSys(2);
            status.SetText(path);
            return nullptr;
        }
        auto pKnowledgeBase = std::make_unique<TestKnowledgeBase>();
        // The loader's languages list is copied into each new knowledge base, so a test can change
        // it before the engine loads.
        pKnowledgeBase->languages = languages;
        return pKnowledgeBase;
    }
    bool LoadLibrariesAndQuestionnaires(CqKnowledgeBase&, CqStatus&) override
    {
        ++cLibraries;
        return true;
    }
    void BuildPEDTables(CqKnowledgeBase&) override { ++cPED; }
    void LinkDelegates(CqKnowledgeBase&) override { ++cDelegates; }
};

// Installs a loader for the life of the scope.
class ScopedKnowledgeBaseLoader {
public:
    // The loader that SetKnowledgeBaseLoader returns here is kept and passed back in the
    // destructor, so nested scopes undo their swaps in reverse order.
    explicit ScopedKnowledgeBaseLoader(std::shared_ptr<CqKnowledgeBaseLoader> pLoader)
        : m_pPrevious(CqEngine::SetKnowledgeBaseLoader(std::move(pLoader)))
    {
    }
    ~ScopedKnowledgeBaseLoader() { CqEngine::SetKnowledgeBaseLoader(m_pPrevious); }

private:
    std::shared_ptr<CqKnowledgeBaseLoader> m_pPrevious;
};

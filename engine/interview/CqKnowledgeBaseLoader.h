#pragma once
// The engine's view of its knowledge base, and the extension point through
// which the knowledge-base file reader is plugged in. The engine does not
// know the file format: the reader (the data file of the knowledge-base
// layer) implements both interfaces and is installed once at start-up with
// CqEngine::SetKnowledgeBaseLoader. Without a reader every load fails with
// code 178, as for a file that cannot be opened.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CqStatus;

// What the engine and its exports read of a loaded knowledge base. After the
// load it is only read, from any thread, without a lock.
class CqKnowledgeBase {
public:
    virtual ~CqKnowledgeBase() = default;
    // A property of the knowledge base read as a decimal integer
    // ("DBVersion", "DBBuild"); nDefault when it is missing.
    virtual int32_t GetPropertyLong(const std::string& name, int32_t nDefault) const = 0;
    // The Windows language ids of the knowledge base, in its own order.
    virtual std::vector<uint16_t> GetLanguageIds() const = 0;
};

// The start-up steps that need the knowledge base's own classes. The engine
// runs them in this order, once, under its initialisation lock.
class CqKnowledgeBaseLoader {
public:
    virtual ~CqKnowledgeBaseLoader() = default;
    // Reads and indexes the knowledge-base file. On failure returns null and
    // sets the status (178 with the file name, cause and system error when
    // the file cannot be opened); nothing of the attempt may survive.
    virtual std::unique_ptr<CqKnowledgeBase> LoadKnowledgeBase(const std::string& path, CqStatus& status) = 0;
    // Folds the XML question libraries and then the questionnaire files of
    // the Libraries folder into the knowledge base. Failing single files are
    // logged and skipped; the result becomes the result of the start-up.
    [[nodiscard]] virtual bool LoadLibrariesAndQuestionnaires(CqKnowledgeBase& kb, CqStatus& status) = 0;
    // Builds the built-in PED tables from the knowledge base.
    virtual void BuildPEDTables(CqKnowledgeBase& kb) = 0;
    // Links the question sets' delegate declarations with their
    // implementations; the outcome is not used.
    virtual void LinkDelegates(CqKnowledgeBase& kb) = 0;
};

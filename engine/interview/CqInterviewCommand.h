#pragma once
// Interview commands: small JSON scripts that question sets, group
// placeholders and answers of the knowledge base carry, run while the
// interview goes on. A script is an object whose "InterviewCommands" array
// lists command objects, each naming its command in "Command"; the other
// members are the command's parameters (a missing number reads -1, a
// missing text the empty text).
//
// Commands are made by name from one process-wide registry (names compare
// exactly). A script that fails to parse, an element that is not an
// object and an unknown name are skipped; nothing is ever thrown to the
// caller of a script.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class CqJsonObject;
class CqResultItem;
class CqScreeningData;
class CqSession;

// What a command acts on; nothing here is owned.
struct CqInterviewCommandParameters {
    CqSession* m_pSession = nullptr;
    CqScreeningData* m_pScreeningData = nullptr;
    // Only an answer's script fills a result item.
    CqResultItem* m_pResultItem = nullptr;
    // The command object being run; set by the processor.
    const CqJsonObject* m_pCommand = nullptr;
    std::string m_strCommands;
};

class CqInterviewCommand {
public:
    using Factory = std::function<std::unique_ptr<CqInterviewCommand>()>;

    virtual ~CqInterviewCommand() = default;
    // Does nothing when the parameters lack what the command needs.
    virtual void Execute() {}

    const std::string& GetName() const { return m_strName; }
    void SetParameters(const CqInterviewCommandParameters* p) { m_pParameters = p; }

    // Registering a name again replaces the earlier factory.
    static bool Register(const std::string& name, Factory factory);
    // Null for a name nobody registered.
    static std::unique_ptr<CqInterviewCommand> CreateByName(const std::string& name);

protected:
    // The command object's number member; -1 when missing or not a number.
    int32_t GetNumber(const char* key) const;
    // Its text member, unescaped; empty when missing or not a text.
    std::string GetText(const char* key) const;

    std::string m_strName;
    const CqInterviewCommandParameters* m_pParameters = nullptr;
};

// Runs the script of a parameter record, command by command in order.
class CqInterviewCommandProcessor {
public:
    explicit CqInterviewCommandProcessor(CqInterviewCommandParameters& parameters) : m_parameters(parameters) {}
    // Whether the script parsed (an empty script counts as parsed); the
    // commands report nothing back.
    bool Run();

private:
    CqInterviewCommandParameters& m_parameters;
};

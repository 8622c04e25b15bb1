// The registry of interview commands and the processor that runs a script.
#include "interview/CqInterviewCommand.h"

#include <exception>
#include <map>
#include <mutex>

#include "interview/CqIcCommands.h"
#include "services/CqJsonDocument.h"
#include "services/CqJsonParser.h"
#include "services/CqJsonText.h"
#include "services/CqJsonValue.h"
#include "services/CxTrace.h"

namespace {

// The mutex guards factories. The map is keyed by the exact command name, so the lookup is
// case-sensitive.
struct CqInterviewCommandRegistry {
    std::mutex mutex;
    std::map<std::string, CqInterviewCommand::Factory> factories;
};

CqInterviewCommandRegistry& RawInterviewCommandRegistry()
{
    // Allocated on the heap and never deleted, so it outlives the static destructors that run at
    // exit; its initialization is thread-safe because it is a function-local static.
    static CqInterviewCommandRegistry* pRegistry = new CqInterviewCommandRegistry;
    return *pRegistry;
}

void RegisterInterviewCommandRaw(const std::string& name, CqInterviewCommand::Factory factory)
{
    CqInterviewCommandRegistry& registry = RawInterviewCommandRegistry();
    std::lock_guard<std::mutex> lock(registry.mutex);
    // Uses operator[], so registering a name that is already there replaces its factory.
    registry.factories[name] = std::move(factory);
}

// The built-in commands are there before any name is registered or looked
// up, whatever the order in which the library's objects were linked.
CqInterviewCommandRegistry& InterviewCommandRegistry()
{
    static std::once_flag builtIns;
    // call_once runs the built-in registrations exactly once, even when several threads reach the
    // registry for the first time together.
    std::call_once(builtIns, [] {
        RegisterInterviewCommandRaw("AddComplaint", [] { return std::make_unique<CqIcAddComplaint>(); });
        RegisterInterviewCommandRaw("AddReportCategory", [] { return std::make_unique<CqIcAddReportCategory>(); });
        RegisterInterviewCommandRaw("OutputToReportCategory",
                                    [] { return std::make_unique<CqIcOutputToReportCategory>(); });
        RegisterInterviewCommandRaw("SetBranchingVersion", [] { return std::make_unique<CqIcSetBranchingVersion>(); });
    });
    return RawInterviewCommandRegistry();
}

}  // namespace

bool CqInterviewCommand::Register(const std::string& name, Factory factory)
{
    // Called for its side effect: the built-ins go in first, so a later Register under a
    // built-in's name replaces that built-in instead of being overwritten by it.
    InterviewCommandRegistry();
    RegisterInterviewCommandRaw(name, std::move(factory));
    return true;
}

std::unique_ptr<CqInterviewCommand> CqInterviewCommand::CreateByName(const std::string& name)
{
    CqInterviewCommandRegistry& registry = InterviewCommandRegistry();
    Factory factory;
    {
        std::lock_guard<std::mutex> lock(registry.mutex);
        auto it = registry.factories.find(name);
        if (it == registry.factories.end())
            return nullptr;
        // The factory is copied out so it runs after the lock is released; a factory that
        // registers a command would otherwise deadlock on the non-recursive mutex.
        factory = it->second;
    }
    // A name registered with an empty factory gives null, just like an unknown name.
    std::unique_ptr<CqInterviewCommand> pCommand = factory ? factory() : nullptr;
    if (pCommand)
        pCommand->m_strName = name;
    return pCommand;
}

int32_t CqInterviewCommand::GetNumber(const char* key) const
{
    // Missing parameters give the same -1 as a missing key.
    if (m_pParameters == nullptr || m_pParameters->m_pCommand == nullptr)
        return -1;
    return m_pParameters->m_pCommand->GetInt(key, -1);
}

std::string CqInterviewCommand::GetText(const char* key) const
{
    if (m_pParameters == nullptr || m_pParameters->m_pCommand == nullptr)
        return {};
    return vexa::JsonUnescapeText(m_pParameters->m_pCommand->GetString(key));
}

bool CqInterviewCommandProcessor::Run()
{
    // An empty script counts as success and runs nothing.
    if (m_parameters.m_strCommands.empty())
        return true;
    CqJsonDocument document;
    try {
        CqJsonParser parser;
        parser.Parse(m_parameters.m_strCommands, &document);
    } catch (const std::exception& e) {
        // Logged and skipped: a faulty script never reaches the host.
        WriteTrace("Interview commands not run: %s\n", e.what());
        return false;
    }
    const CqJsonObject* pRoot = document.GetRoot();
    const CqJsonArray* pCommands = pRoot != nullptr ? pRoot->GetArray("InterviewCommands") : nullptr;
    if (pCommands == nullptr) {
        WriteTrace("Interview commands not run: no \"InterviewCommands\" array\n");
        return false;
    }
    // Entries that are not objects, or that name no registered command, are skipped and the
    // remaining entries still run.
    for (int32_t i = 0; i < pCommands->GetCount(); ++i) {
        const CqJsonObject* pCommand = pCommands->GetObjectAt(i);
        if (pCommand == nullptr)
            continue;
        std::unique_ptr<CqInterviewCommand> pRun =
            CqInterviewCommand::CreateByName(vexa::JsonUnescapeText(pCommand->GetString("Command")));
        if (!pRun)
            continue;
        // Points into document, which lives only until Run returns; the reset after the loop keeps
        // a dangling pointer out of m_parameters.
        m_parameters.m_pCommand = pCommand;
        pRun->SetParameters(&m_parameters);
        // Only std::exception is caught; it is traced and the loop moves on to the next command.
        try {
            pRun->Execute();
        } catch (const std::exception& e) {
            WriteTrace("Interview command %s failed: %s\n", pRun->GetName().c_str(), e.what());
        }
    }
    m_parameters.m_pCommand = nullptr;
    // Returns true even when some commands were skipped or threw; false comes only from a parse
    // failure or a missing command array.
    return true;
}

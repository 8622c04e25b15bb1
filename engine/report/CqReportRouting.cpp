/*
 * Keeps one process-wide registry of output types behind a single mutex. Registering either
 * replaces a descriptor of the same name or appends a new one, and lookups match names with case
 * ignored. A default format class stands in for unknown types and for types without a format of
 * their own. A generation counter rises with each registration and each change of the default, and
 * it can be read without the lock.
 */
#include "report/CqReportRouting.h"

#include <atomic>
#include <deque>
#include <mutex>

#include "platform/CObject.h"
#include "platform/StringUtil.h"

namespace {

struct OutputTypeTable {
    std::mutex mutex;
    // A deque keeps every descriptor where it is: lookups hand out pointers.
    std::deque<CqOutputType> types;
    const CRuntimeClass* pDefaultFormat = nullptr;
    std::atomic<uint32_t> nGeneration{0};
};

// The function-local static is built on first use, and C++11 makes that first construction
// thread-safe.
OutputTypeTable& OutputTypes()
{
    static OutputTypeTable table;
    return table;
}

// The caller must hold table.mutex. This is a linear scan in which the first name match wins.
CqOutputType* FindLocked(OutputTypeTable& table, std::string_view name)
{
    for (CqOutputType& t : table.types)
        if (vexa::EqualsNoCase(t.name, name))
            return &t;
    return nullptr;
}

}  // namespace

void RegisterOutputType(CqOutputType type)
{
    OutputTypeTable& table = OutputTypes();
    std::lock_guard<std::mutex> lock(table.mutex);
    // Assigning into the existing element keeps pointers to it valid. Holders of such a pointer
    // see the new descriptor.
    if (CqOutputType* pSame = FindLocked(table, type.name))
        *pSame = std::move(type);
    else
        table.types.push_back(std::move(type));
    ++table.nGeneration;
}

const CqOutputType* FindOutputType(std::string_view name)
{
    OutputTypeTable& table = OutputTypes();
    std::lock_guard<std::mutex> lock(table.mutex);
    // The returned pointer outlives the lock. Nothing here erases from the deque, so the element
    // stays where it is.
    return FindLocked(table, name);
}

std::vector<const CqOutputType*> GetOutputTypes()
{
    OutputTypeTable& table = OutputTypes();
    std::lock_guard<std::mutex> lock(table.mutex);
    std::vector<const CqOutputType*> all;
    for (const CqOutputType& t : table.types)
        all.push_back(&t);
    return all;
}

uint32_t GetOutputTypesGeneration()
{
    return OutputTypes().nGeneration.load();
}

void SetDefaultOutputFormat(const CRuntimeClass* pFormat)
{
    OutputTypeTable& table = OutputTypes();
    std::lock_guard<std::mutex> lock(table.mutex);
    table.pDefaultFormat = pFormat;
    ++table.nGeneration;
}

const CRuntimeClass* GetDefaultOutputFormat()
{
    OutputTypeTable& table = OutputTypes();
    std::lock_guard<std::mutex> lock(table.mutex);
    return table.pDefaultFormat;
}

const CRuntimeClass* FindOutputFormatClass(std::string_view name)
{
    OutputTypeTable& table = OutputTypes();
    std::lock_guard<std::mutex> lock(table.mutex);
    const CqOutputType* pType = FindLocked(table, name);
    // A known type with a null format falls back to the default, and so does an unknown name. The
    // default itself may be null.
    return pType != nullptr && pType->pFormat != nullptr ? pType->pFormat : table.pDefaultFormat;
}

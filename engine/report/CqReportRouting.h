#pragma once
// Where the dispatcher sends each output type: the special writers that
// replace the template path, that take the report before or after the
// built-in layout is expanded, and the HL7 wrappers that turn a finished
// narrative into a message. The writers belong to the layers above; they
// register under their names at start-up. An output type whose writer is
// not registered gets an empty report.
#include <functional>
#include <span>
#include <string_view>

class CqReport;

enum class CqReportRoute {
    TemplatePath,     // the tag language path, possibly with an HL7 wrapper
    Log,              // a log writer instead of the dispatcher
    ReplaceTemplate,  // a writer before anything of the template path
    BeforeLayout,     // a writer of the template text before the layout
    AfterLayout,      // a writer of the expanded template
};

struct CqReportRouteEntry {
    std::string_view outputType;
    CqReportRoute route;
    std::string_view writer;   // empty for the plain template path
    std::string_view wrapper;  // HL7 wrapper after the template path
    bool bNormalizeSeparator;  // the code separator loses "|", "/" and "\"
    bool bHiddenTextPrefix;    // the hidden lead-in goes in front
};

// The entry of an output type (case ignored); null for the plain template
// path, which every unnamed type takes.
const CqReportRouteEntry* FindReportRoute(std::string_view outputType);
// Every named output type, in table order.
std::span<const CqReportRouteEntry> GetReportRoutes();

using CqReportWriter = std::function<void(CqReport&)>;
// A later registration under the same name replaces the earlier one.
void RegisterReportWriter(std::string_view name, CqReportWriter writer);
// Null when no writer of that name is registered.
CqReportWriter FindReportWriter(std::string_view name);

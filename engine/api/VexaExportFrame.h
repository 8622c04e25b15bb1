#pragma once
// The frame every export runs: an entry trace line, a local status, the
// engine operation, the code handed back through pErc (only when the
// pointer is not null), a leaving line and the ERROR marker for real
// failures. Nothing escapes it: any exception becomes a failure with a code.
//
//   QBOOL QLogoff(QHSESSION h, int32_t* pErc) {
//       return VexaExport(pErc, [&] { return VexaEntryLine("QLogoff", h); },
//                         [&](CqEngine& e, CqStatus& s) { return e.Logoff(h, s); });
//   }
//
// The trace lines are built only while the trace is on. Texts that a line
// prints from a caller's record must be read with VexaFieldText (bounded by
// the field), never with strlen; credentials never go into a line.
#include <cstdint>
#include <functional>
#include <string>

#include "interview/VexaRecordText.h"
#include "services/CqStatus.h"
#include "vexa/vexaapi.h"

class CqEngine;
class CqSession;

using VexaTraceLine = std::function<std::string()>;
using VexaOperation = std::function<bool(CqEngine&, CqStatus&)>;
// The leaving line; gets the result and the code. Empty = the standard line.
using VexaLeaveLine = std::function<std::string(QBOOL bSuccess, int32_t erc)>;

QBOOL VexaExport(int32_t* pErc, const VexaTraceLine& entry, const VexaOperation& op,
                 const VexaLeaveLine& leave = nullptr);
// The same frame without any trace line of its own, for exports a host
// calls so often that they stay out of the trace.
QBOOL VexaExportUntraced(int32_t* pErc, const VexaOperation& op);

// The frame around an operation on the handle's session (code 101 when the
// handle is unknown). The interview's calls count as activity of the
// session for the idle purge; record and property calls do not.
// precheck, when given, runs before the handle is looked up; false ends the
// call with the code it set.
enum class VexaActivity { Counts, DoesNotCount };
using VexaSessionOperation = std::function<bool(CqSession&, CqStatus&)>;
using VexaPrecheck = std::function<bool(CqStatus&)>;
QBOOL VexaSessionExport(int32_t* pErc, QHSESSION hSession, VexaActivity activity, const VexaTraceLine& entry,
                        const VexaSessionOperation& op, const VexaLeaveLine& leave = nullptr,
                        const VexaPrecheck& precheck = nullptr);

// An export's own check of an out pointer or a number's range, made inside
// the session frame (so an unknown handle still answers 101 first): false
// with erc set when bOk is false.
inline bool VexaCheck(bool bOk, int32_t erc, CqStatus& status)
{
    if (!bOk)
        status.SetErc(erc);
    return bOk;
}

// "Name <hQSession=x%x>\n".
std::string VexaEntryLine(const char* name, QHSESSION hSession);
// "Name\n".
std::string VexaEntryLine(const char* name);
// The entry line of a session's call, built only while the trace is on.
inline VexaTraceLine VexaSessionLine(const char* name, QHSESSION hSession)
{
    return [name, hSession] { return VexaEntryLine(name, hSession); };
}
// "       *Done <bSuccess=%d> <erc=%d>" followed by extra and "\n".
std::string VexaLeaveText(QBOOL bSuccess, int32_t erc, const std::string& extra = std::string());

#include "api/ApiRegistration.h"

#include <atomic>
#include <mutex>

#include "exports/ExportsRegistration.h"
#include "formats/FormatsRegistration.h"
#include "formservices/FormServicesRegistration.h"

void RegisterApiLayers()
{
    // Checked first on every exported call: past the start-up the once-flag's
    // own bookkeeping is not needed.
    static std::atomic<bool> bDone{false};
    if (bDone.load(std::memory_order_acquire))
        return;
    static std::once_flag once;
    std::call_once(once, [] {
        // Each layer's registration runs the ones below it (formats runs the
        // report's, which runs the interview's and the knowledge base's).
        // A new layer under this one adds its registration call here.
        RegisterFormatsClasses();
        RegisterFormServicesClasses();
        RegisterExportsClasses();
    });
    bDone.store(true, std::memory_order_release);
}

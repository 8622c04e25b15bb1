#include "api/ApiRegistration.h"

#include <mutex>

#include "exports/ExportsRegistration.h"
#include "formats/FormatsRegistration.h"
#include "forms/FormsRegistration.h"

void RegisterApiLayers()
{
    static std::once_flag once;
    std::call_once(once, [] {
        // Each layer's registration runs the ones below it (formats runs the
        // report's, which runs the interview's and the knowledge base's).
        // A new layer under this one adds its registration call here.
        RegisterFormatsClasses();
        RegisterFormsClasses();
        RegisterExportsClasses();
    });
}

// Entry of the shared library: the application object starts when the
// library is loaded and logs every session off when it is unloaded.
#include "CVexaEngApp.h"

namespace {

__attribute__((constructor)) void VexaEng20Load() { CVexaEngApp::GetApp().InitInstance(); }

__attribute__((destructor)) void VexaEng20Unload() { CVexaEngApp::GetApp().ExitInstance(); }

}  // namespace

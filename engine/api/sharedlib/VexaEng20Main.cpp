// Entry of the shared library. The application starts on the first call
// into the library; loading only tells it that it lives in a library that
// can be unloaded, so it cleans up after itself then.
#include "interview/CVexaEngApp.h"

namespace {

__attribute__((constructor)) void VexaEng20Load()
{
    CVexaEngApp::SetUnloadedWithLibrary();
}

}  // namespace

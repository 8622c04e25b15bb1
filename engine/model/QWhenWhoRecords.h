#pragma once
// The exported when and who records (QWhenInfo, QWhoInfo, 72 bytes each) are
// defined with the rest of the C interface.
#include "vexa/vexaapi.h"

#pragma once
#include "common/CxLanguage.h"

// Registers the serialisable classes shared by both deliverables and sets
// the archive form of CxLanguage: the engine's (schema 2, versionable) or the
// station's (schema 1). Called once at start-up by each deliverable.
void RegisterCommonClasses(CxLanguage::Form form = CxLanguage::Form::Engine);

#pragma once

// Registers every serialisable class of the risk assessment with the
// run-time class registry, copying each class's version into its schema
// number. Called once at start-up; calling it again is harmless.
void RegisterRiskClasses();

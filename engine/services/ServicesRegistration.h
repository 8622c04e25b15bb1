#pragma once

// Registers every serialisable class of the engine services with the
// run-time class registry, so they can be created by name. Called once at
// start-up; calling it again is harmless.
void RegisterServicesClasses();

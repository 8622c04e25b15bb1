#pragma once

// Registers every serialisable class of the knowledge model with the
// run-time class registry, copying each class's version into its schema
// number, so the archive can create them by name. Called once at start-up;
// calling it again is harmless.
void RegisterModelClasses();

#pragma once
// Enters every terminology class into the run-time class registry so that
// archives can create them by name. Call once at start-up.
void RegisterTerminologyClasses();

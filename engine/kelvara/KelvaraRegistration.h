#pragma once
// Registers the Kelvara knowledge-base records for creation by class name;
// call once at start-up, after the terminology registration.
void RegisterKelvaraClasses();

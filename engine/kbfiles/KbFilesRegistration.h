#pragma once

// Registers the serialisable classes of the knowledge-base file layer
// (revision records, table-of-contents entries and trees) with the run-time
// class registry. Called once at start-up; calling it again is harmless.
void RegisterKbFilesClasses();

// Registers every class that a knowledge-base file may hold: the platform's
// collections and each engine subsystem's classes, then this layer's.
void RegisterKnowledgeBaseClasses();

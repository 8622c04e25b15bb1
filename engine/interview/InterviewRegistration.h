#pragma once

// Registers every class that the engine's archives may hold by name: the
// knowledge base's (RegisterKnowledgeBaseClasses) and the interview layer's
// own (screening data, result items, the interview cursor, the screening
// MedWords). Runs once per process; later calls return at once.
void RegisterInterviewClasses();

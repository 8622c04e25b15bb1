#pragma once
// Registers the output-format classes, so that a report template finds the
// format of its output type by class name, and the report engine's classes
// below them; safe to call more than once.
void RegisterFormatsClasses();

#pragma once
// Registers the report engine's classes (and those of the layers below) for
// creation by class name; safe to call more than once.
void RegisterReportClasses();

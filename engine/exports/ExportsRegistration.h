#pragma once
// Registers the export writers with the report dispatcher under the writer
// names of its route table, and the report engine's classes below them;
// safe to call more than once.
void RegisterExportsClasses();

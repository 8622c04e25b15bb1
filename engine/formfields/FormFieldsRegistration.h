#pragma once
// Registers the form-field records for creation by class name; call once at
// start-up.
void RegisterFormFieldsClasses();

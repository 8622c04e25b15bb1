#pragma once
// What delegation needs to know of an encounter. The session's encounter
// settings implement it, so the model does not depend on the interview layer.
#include <string>

#include "model/CqQSetNamespace.h"

class CqEncounterAttributes {
public:
    virtual ~CqEncounterAttributes() = default;
    // The client shows question forms.
    virtual bool GetClientSupportsFormQuestions() const = 0;
    // The culture name such as "en-US"; empty when the host gave none.
    virtual std::string GetCulture() const = 0;
    // A copy of the encounter's namespace.
    virtual CqQSetNamespace GetNamespace() const = 0;
};

#pragma once
// What a session reads of the knowledge base beyond the engine's own view:
// the languages with their culture codes and the medical specialities. The
// knowledge-base reader's object implements it next to CqKnowledgeBase; a
// knowledge base that does not is treated as one without these lists.
#include <vector>

#include "common/CxLanguage.h"

class CqMedicalSpecialityPtrArray;

class CqSessionKnowledge {
public:
    virtual ~CqSessionKnowledge() = default;
    // The languages in the knowledge base's order; empty when it has none.
    virtual std::vector<CxLanguage> GetSessionLanguages() const = 0;
    // Null when the knowledge base has no speciality list.
    virtual const CqMedicalSpecialityPtrArray* GetSessionMedicalSpecialities() const = 0;
};

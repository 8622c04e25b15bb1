#pragma once
// What the scale scorer reads of the knowledge base: its scale list and the
// PED codes and PED code properties attached to an answered (question set,
// question, answer). The knowledge-base file implements it through the
// interview; tests give a table of their own.
#include "model/CqQSetQAIdKey.h"

class CqPEDCodePropertyPtrArray;
class CqPEDCodePtrArray;
class CqScalePtrArray;

class CqScaleKnowledge {
public:
    virtual ~CqScaleKnowledge() = default;
    // The main scale list; null when the knowledge base has none.
    virtual const CqScalePtrArray* GetScaleList() const = 0;
    // Whether both maps that carry scale codes exist (from a key to PED
    // codes and to PED code properties); without them no answer has one.
    virtual bool HasScaleCodeMaps() const = 0;
    // Null when the key has none.
    virtual const CqPEDCodePtrArray* LookupPEDCodes(const CqQSetQAIdKey& key) const = 0;
    virtual const CqPEDCodePropertyPtrArray* LookupPEDCodeProperties(const CqQSetQAIdKey& key) const = 0;
};

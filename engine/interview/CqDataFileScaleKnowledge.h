#pragma once
// The scale scorer's view of a loaded knowledge-base file: its main scale
// list and its two maps from an answered key to PED codes and to PED code
// properties.
#include "scales/CqScaleKnowledge.h"

class CqDataFile;

class CqDataFileScaleKnowledge : public CqScaleKnowledge {
public:
    // The data file may be null: a knowledge base without scales.
    explicit CqDataFileScaleKnowledge(const CqDataFile* pDataFile) : m_pDataFile(pDataFile) {}

    const CqScalePtrArray* GetScaleList() const override;
    bool HasScaleCodeMaps() const override;
    const CqPEDCodePtrArray* LookupPEDCodes(const CqQSetQAIdKey& key) const override;
    const CqPEDCodePropertyPtrArray* LookupPEDCodeProperties(const CqQSetQAIdKey& key) const override;

private:
    const CqDataFile* m_pDataFile;
};

/*
 * Presents a loaded knowledge-base file, which may be null, to the scale scorer. Each query first
 * checks the file pointer and then asks the file for its scale list or for one of its two maps,
 * keyed by question set, question and answer, to PED codes or PED code properties. A missing file,
 * a missing map or an absent key all give null.
 */
#include "interview/CqDataFileScaleKnowledge.h"

#include "kbfiles/CqDataFile.h"
#include "model/CqKnowledgeMaps.h"
#include "terminology/CqPEDCodeProperty.h"

const CqScalePtrArray* CqDataFileScaleKnowledge::GetScaleList() const
{
    return m_pDataFile != nullptr ? m_pDataFile->GetScales() : nullptr;
}

bool CqDataFileScaleKnowledge::HasScaleCodeMaps() const
{
    return m_pDataFile != nullptr && m_pDataFile->GetQQAToPEDCodeMap() != nullptr &&
           m_pDataFile->GetQQAToPEDCodePropertyMap() != nullptr;
}

const CqPEDCodePtrArray* CqDataFileScaleKnowledge::LookupPEDCodes(const CqQSetQAIdKey& key) const
{
    const CqMapQQAToPEDCodePtrArray* pMap = m_pDataFile != nullptr ? m_pDataFile->GetQQAToPEDCodeMap() : nullptr;
    CqPEDCodePtrArray* pCodes = nullptr;
    // Lookup fills pCodes only on a hit, so a miss gives null and never an empty array.
    return pMap != nullptr && pMap->Lookup(key, pCodes) ? pCodes : nullptr;
}

const CqPEDCodePropertyPtrArray* CqDataFileScaleKnowledge::LookupPEDCodeProperties(const CqQSetQAIdKey& key) const
{
    const CqMapQQAToPEDCodePropertyPtrArray* pMap =
        m_pDataFile != nullptr ? m_pDataFile->GetQQAToPEDCodePropertyMap() : nullptr;
    CqPEDCodePropertyPtrArray* pProperties = nullptr;
    return pMap != nullptr && pMap->Lookup(key, pProperties) ? pProperties : nullptr;
}

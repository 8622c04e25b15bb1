#pragma once
// Builds the BRCA pedigree from a screening: the positive result items that
// carry coded properties, in report order.
class CqBRCAPedigree;
class CqScreeningData;

void BuildBRCAPedigree(const CqScreeningData& screening, CqBRCAPedigree& pedigree);

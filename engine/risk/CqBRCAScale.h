#pragma once
// The BRCA referral criteria sets: each reads one pedigree and writes its
// verdict per criterion ("YES" or "no") and a summary ("POS" or "NEG").
#include <map>
#include <string>

#include "risk/CqBRCAPedigree.h"

class CqBRCAScale {
public:
    using ResultMap = std::map<std::string, std::string>;

    explicit CqBRCAScale(std::string prefix = std::string()) : m_strPrefix(std::move(prefix)) {}
    virtual ~CqBRCAScale() = default;

    void SetPedigree(const CqBRCAPedigree* p) { m_pPedigree = p; }
    const std::string& GetPrefix() const { return m_strPrefix; }
    // Empties the map, writes every criterion and the summary; true when
    // the summary is "POS". Without a pedigree an empty one is read.
    virtual bool Evaluate(ResultMap& map) const;

    static void SetResult(ResultMap& map, const std::string& key, bool b) { map[key] = b ? "YES" : "no"; }

protected:
    const CqBRCAPedigree& Pedigree() const;
    // Writes the prefix's ".Summary" and returns the verdict.
    bool WriteSummary(ResultMap& map, bool bPositive) const;

    const CqBRCAPedigree* m_pPedigree = nullptr;  // not owned
    std::string m_strPrefix;
};

class CqBRCANBCCScale : public CqBRCAScale {
public:
    CqBRCANBCCScale() : CqBRCAScale("NBCC") {}
    bool Evaluate(ResultMap& map) const override;
};

class CqBRCANICEScale : public CqBRCAScale {
public:
    CqBRCANICEScale() : CqBRCAScale("NICE") {}
    bool Evaluate(ResultMap& map) const override;
};

// Its keys are written in full ("NYSACMG.1").
class CqBRCANYSScale : public CqBRCAScale {
public:
    bool Evaluate(ResultMap& map) const override;
};

class CqBRCAUSPSTFScale : public CqBRCAScale {
public:
    CqBRCAUSPSTFScale() : CqBRCAScale("USPSTF") {}
    bool Evaluate(ResultMap& map) const override;
};

class CqBRCAWCGSScale : public CqBRCAScale {
public:
    CqBRCAWCGSScale() : CqBRCAScale("WCGS") {}
    bool Evaluate(ResultMap& map) const override;
};

// Judged per person: the patient, then close relatives in a fixed order.
class CqBRCANCCNScale : public CqBRCAScale {
public:
    CqBRCANCCNScale() : CqBRCAScale("NCCN") {}
    bool Evaluate(ResultMap& map) const override;
};

// The six sets in the order the BRCA form evaluates them, each into its own
// map, merged: every key of every set.
bool EvaluateAllBRCAScales(const CqBRCAPedigree& pedigree, CqBRCAScale::ResultMap& all);

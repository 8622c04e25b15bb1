#pragma once
// The product choice of the partner's INI-configured PDF form: up to two
// DTC entries (a two-page product takes both) and a given number of slug
// entries, from the screening's med-words (the "None" med-word last) and
// medical speciality. Every use is recorded in the statistics file, which
// moves the rotations on; the whole choice holds the statistics lock.
//
// Free slug positions are filled by a draw weighted by how often each
// answer med-word occurred; the random source is injectable (0..32767).
#include <cstdint>
#include <functional>
#include <vector>

#include "exports/pdfforms/CqPellmarkSettings.h"

class CqPellmarkAdManager : public CObject {
    DECLARE_SERIAL(CqPellmarkAdManager)
public:
    static constexpr uint32_t kVersion = 1;
    using RandomSource = std::function<int32_t()>;
    // Slug positions beyond this are not filled (a hand-edited page count
    // must not make the choice run on for ever).
    static constexpr int32_t kMaxSlugs = 100;

    CqPellmarkAdManager() { Clear(); }
    CqPellmarkAdManager(const CqPellmarkAdManager& other) : CObject() { Copy(other); }
    virtual CqPellmarkAdManager& operator=(const CqPellmarkAdManager& other);
    ~CqPellmarkAdManager() override = default;

    void Clear();
    void Copy(const CqPellmarkAdManager& other);
    // A copy of the words followed by the "None" med-word.
    void SetMedWords(const std::vector<CqScreeningMedWord>& words);
    void SetSpeciality(const CqMedicalSpeciality& speciality) { m_speciality = speciality; }
    // The engine's generator unless set.
    void SetRandomSource(RandomSource source) { m_random = std::move(source); }

    void ChooseProducts(int32_t nSlugs, std::vector<CqPellmarkProduct>& products) const;
    void ChooseDTCProducts(std::vector<CqPellmarkProduct>& products) const;
    void ChooseSlugProducts(int32_t nSlugs, const std::vector<CqPellmarkProduct>& dtc,
                            std::vector<CqPellmarkProduct>& products) const;
    void FillSlugProducts(int32_t nSlugs, std::vector<CqPellmarkProduct>& products) const;
    // The index in the pool picked by t (a draw weighted by count); -1 for
    // an empty pool.
    static int32_t PickWeighted(const std::vector<CqScreeningMedWord>& pool, int64_t t);

    CqScreeningMedWord GetChiefComplaintMedWord() const;
    void GetAdditionalComplaintMedWords(std::vector<CqScreeningMedWord>& words) const;
    void GetOtherMedWords(std::vector<CqScreeningMedWord>& words) const;
    static CqScreeningMedWord NoneMedWord();

    // Only the version word.
    void Serialize(CArchive& ar) override;

private:
    std::vector<CqScreeningMedWord> m_arrMedWords;
    CqMedicalSpeciality m_speciality;
    RandomSource m_random;
};

/*
 * Chooses the partner products an interview shows: up to two DTC pages first, then slug products.
 * Each product comes from CqPellmarkSettings::ChooseProduct for a med word and the provider's
 * speciality, and each use is recorded. SetMedWords appends a "None" med word, which is tried last
 * and is also the fallback lookup key. Every chooser takes the settings' recursive lock, so the
 * nested calls from ChooseProducts can take it again on the same thread. Random draws come from
 * m_random when set, otherwise from the engine random source.
 */
#include "exports/pdfforms/CqPellmarkAdManager.h"

#include <algorithm>

#include "formservices/CqFormsFolder.h"
#include "platform/Random.h"

IMPLEMENT_SERIAL(CqPellmarkAdManager, CObject, CqPellmarkAdManager::kVersion)

namespace {

// Takes a copy and marks it as shown as a slug and not as a DTC page.
CqPellmarkProduct AsSlug(CqPellmarkProduct product)
{
    // Each slug added to the list passes through here.
    product.SetShownAsSlug(true);
    product.SetShownAsDTC(false);
    return product;
}

// Two products count as the same when CompareName returns 0.
bool HasProductNamed(const std::vector<CqPellmarkProduct>& list, const CqPellmarkProduct& product)
{
    for (const CqPellmarkProduct& p : list)
        if (p.CompareName(product) == 0)
            return true;
    return false;
}

}  // namespace

CqPellmarkAdManager& CqPellmarkAdManager::operator=(const CqPellmarkAdManager& other)
{
    if (this != &other)
        Copy(other);
    return *this;
}

// m_random is kept, so a random source set for tests survives Clear.
void CqPellmarkAdManager::Clear()
{
    m_arrMedWords.clear();
    m_speciality = CqMedicalSpeciality();
}

void CqPellmarkAdManager::Copy(const CqPellmarkAdManager& other)
{
    m_arrMedWords = other.m_arrMedWords;
    m_speciality = other.m_speciality;
    m_random = other.m_random;
}

// A product chosen for this word is one that no complaint asked for. Its count of 1 gives it a
// single slot in the weighted draw.
CqScreeningMedWord CqPellmarkAdManager::NoneMedWord()
{
    CqScreeningMedWord none;
    none.Set(1, "None");
    none.SetCount(1);
    return none;
}

void CqPellmarkAdManager::SetMedWords(const std::vector<CqScreeningMedWord>& words)
{
    m_arrMedWords = words;
    // Because it is appended last, the DTC loop tries every real med word before it.
    m_arrMedWords.push_back(NoneMedWord());
}

// DTC pages are chosen first because the slug choice may reuse the first DTC product. The result
// lists the DTC products followed by the slugs.
void CqPellmarkAdManager::ChooseProducts(int32_t nSlugs, std::vector<CqPellmarkProduct>& products) const
{
    std::lock_guard<std::recursive_mutex> lock(CqPellmarkSettings::GetLock());
    products.clear();
    std::vector<CqPellmarkProduct> dtc, slugs;
    ChooseDTCProducts(dtc);
    ChooseSlugProducts(nSlugs, dtc, slugs);
    products = dtc;
    products.insert(products.end(), slugs.begin(), slugs.end());
}

// Fills at most two DTC slots. A product with a second DTC page is pushed twice when there is
// room, so it can take both slots by itself.
void CqPellmarkAdManager::ChooseDTCProducts(std::vector<CqPellmarkProduct>& products) const
{
    std::lock_guard<std::recursive_mutex> lock(CqPellmarkSettings::GetLock());
    const CqPellmarkSettings settings;
    products.clear();
    auto add = [&](CqPellmarkProduct product) {
        product.SetShownAsDTC(true);
        products.push_back(product);
        settings.RecordProductUse(product, true, true);
        if (product.HasDTCPage2() && products.size() < 2)
            products.push_back(product);
    };
    for (const CqScreeningMedWord& word : m_arrMedWords) {
        if (products.size() >= 2)
            break;
        const CqPellmarkProduct product = settings.ChooseProduct(word, m_speciality);
        if (product.HasDTCPage1())
            add(product);
    }
    if (products.size() >= 2)
        return;
    // Fallback products must differ in name from the first DTC product, or from an empty product
    // when none was chosen. A product that matches only a second chosen DTC product is not
    // excluded.
    const CqPellmarkProduct first = products.empty() ? CqPellmarkProduct() : products.front();
    std::vector<CqPellmarkProduct> none;
    settings.ReadProductsForMedWord(NoneMedWord(), m_speciality, none);
    for (const CqPellmarkProduct& product : none) {
        if (products.size() >= 2)
            break;
        if (product.CompareName(first) == 0 || !product.HasDTCPage1())
            continue;
        add(product);
    }
}

// Slugs are chosen in this order, and the first source that yields a product wins: the first DTC
// product if its med word is the chief complaint, then the chief-complaint word's product, then
// the first additional-complaint word that has a product. The winner is pushed twice. Random fill
// follows, and the list is finally trimmed to nSlugs, capped at kMaxSlugs.
void CqPellmarkAdManager::ChooseSlugProducts(int32_t nSlugs, const std::vector<CqPellmarkProduct>& dtc,
                                             std::vector<CqPellmarkProduct>& products) const
{
    std::lock_guard<std::recursive_mutex> lock(CqPellmarkSettings::GetLock());
    const CqPellmarkSettings settings;
    nSlugs = std::min(nSlugs, kMaxSlugs);
    products.clear();
    // A reused DTC product passes false here. Any newly chosen product gets a second
    // RecordProductUse with its last argument set to false.
    auto addTwice = [&](const CqPellmarkProduct& chosen, bool bStatsAgain) {
        const CqPellmarkProduct slug = AsSlug(chosen);
        products.push_back(slug);
        products.push_back(slug);
        settings.RecordProductUse(slug, true, true);
        if (bStatsAgain)
            settings.RecordProductUse(slug, true, false);
    };
    if (!dtc.empty() && dtc.front().GetMedWord().IsChiefComplaint())
        addTwice(dtc.front(), false);
    if (products.empty()) {
        const CqScreeningMedWord chief = GetChiefComplaintMedWord();
        if (!chief.GetText().empty()) {
            const CqPellmarkProduct product = settings.ChooseProduct(chief, m_speciality);
            if (!product.IsEmpty())
                addTwice(product, true);
        }
    }
    if (products.empty()) {
        std::vector<CqScreeningMedWord> words;
        GetAdditionalComplaintMedWords(words);
        for (const CqScreeningMedWord& word : words) {
            const CqPellmarkProduct product = settings.ChooseProduct(word, m_speciality);
            if (!product.IsEmpty()) {
                addTwice(product, true);
                break;
            }
        }
    }
    if (static_cast<int32_t>(products.size()) < nSlugs)
        FillSlugProducts(nSlugs, products);
    if (settings.IsSameBrandForAllSlugs())
        for (size_t i = 1; i < products.size(); ++i)
            products[i] = products.front();
    // For example, with nSlugs 1 the two copies are cut to one. A negative nSlugs leaves the list
    // empty.
    if (static_cast<int64_t>(products.size()) > std::max(nSlugs, 0))
        products.resize(static_cast<size_t>(std::max(nSlugs, 0)));
}

// Gives each word a range of draw values sized by its count. With counts 3 and 2, t from 0 to 2
// picks index 0 and t from 3 to 4 picks index 1. A larger t returns -1.
int32_t CqPellmarkAdManager::PickWeighted(const std::vector<CqScreeningMedWord>& pool, int64_t t)
{
    int64_t c = 0;
    for (size_t i = 0; i < pool.size(); ++i) {
        c = i == 0 ? pool[i].GetCount() - 1 : c + pool[i].GetCount();
        if (c < 0)
            c = 0;
        if (t <= c)
            return static_cast<int32_t>(i);
    }
    return -1;
}

void CqPellmarkAdManager::FillSlugProducts(int32_t nSlugs, std::vector<CqPellmarkProduct>& products) const
{
    if (static_cast<int32_t>(products.size()) >= nSlugs)
        return;
    std::lock_guard<std::recursive_mutex> lock(CqPellmarkSettings::GetLock());
    const CqPellmarkSettings settings;
    std::vector<CqScreeningMedWord> pool;
    GetOtherMedWords(pool);
    int64_t total = 0;
    for (const CqScreeningMedWord& word : pool)
        total += word.GetCount();
    while (!pool.empty() && static_cast<int32_t>(products.size()) < nSlugs) {
        const int64_t r = m_random ? m_random() : vexa::EngineRandom().Next();
        // For r from 0 to 32767, t lands between 0 and total-1. For example, total 5 and r 20000
        // give t 3.
        const int64_t t = r * total / 32768;
        const int32_t nPicked = PickWeighted(pool, t);
        if (nPicked < 0)
            break;
        const CqScreeningMedWord word = pool[static_cast<size_t>(nPicked)];
        // Removing the drawn word and its count means each word is drawn at most once, and later
        // draws keep the same scale. A drawn word whose product is empty or already listed adds
        // nothing.
        pool.erase(pool.begin() + nPicked);
        total -= word.GetCount();
        const CqPellmarkProduct product = settings.ChooseProduct(word, m_speciality);
        if (!product.IsEmpty() && !HasProductNamed(products, product)) {
            products.push_back(AsSlug(product));
            settings.RecordProductUse(products.back(), true, true);
        }
    }
    // Products for the "None" word may repeat here. The loop stops as soon as none is available.
    while (static_cast<int32_t>(products.size()) < nSlugs) {
        const CqPellmarkProduct product = settings.ChooseProduct(NoneMedWord(), m_speciality);
        if (product.IsEmpty())
            break;
        products.push_back(AsSlug(product));
        settings.RecordProductUse(products.back(), true, true);
    }
}

CqScreeningMedWord CqPellmarkAdManager::GetChiefComplaintMedWord() const
{
    for (const CqScreeningMedWord& word : m_arrMedWords)
        if (word.IsChiefComplaint())
            return word;
    // A cleared word is returned when there is no chief complaint. Callers test for empty text.
    CqScreeningMedWord empty;
    empty.Clear();
    return empty;
}

void CqPellmarkAdManager::GetAdditionalComplaintMedWords(std::vector<CqScreeningMedWord>& words) const
{
    words.clear();
    for (const CqScreeningMedWord& word : m_arrMedWords)
        if (word.IsOtherComplaint())
            words.push_back(word);
}

void CqPellmarkAdManager::GetOtherMedWords(std::vector<CqScreeningMedWord>& words) const
{
    words.clear();
    for (const CqScreeningMedWord& word : m_arrMedWords)
        if (word.IsAnswerWord())
            words.push_back(word);
}

void CqPellmarkAdManager::Serialize(CArchive& ar)
{
    vexa_formservices::SerializeVersionOnly(ar, kVersion);
}

/*
 * Turns the "scaleCategories" and "scales" sources into scale records for the knowledge base.
 * BuildScales makes the categories, then for each scale its texts, its scoring through SetScoring,
 * the points its items give each answer, a Swedish copy, and the map entries that tie it to its
 * question set and to the question–answer pairs it scores. Points are found by walking the scale's
 * question set with ScaleItemsOf and ItemValues, so qsets, questions and the US English answers
 * must be built before it runs.
 */
#include "KbBuilder.h"

#include "kbfiles/CqDataFile.h"
#include "model/CqAnswer.h"
#include "model/CqAnswerSet.h"
#include "model/CqKnowledgeMaps.h"
#include "model/CqQAPair.h"
#include "model/CqQSet.h"
#include "model/CqQSetPtrArray.h"
#include "model/CqQuestion.h"
#include "scales/CqScale.h"
#include "scales/CqScaleCategory.h"
#include "scales/CqScaleDefinition.h"
#include "scales/CqScaleMaps.h"
#include "scales/CqScalePtrArray.h"
#include "terminology/CqOID.h"

namespace kbbuild {

// Score type and bands. A percent-of-maximum scale gives its bands in
// percent, the top band (up to 100) first: that band's stored upper
// bound is the scale's maximum, the divisor of the percentage.
void KbBuilder::SetScoring(CqScale& scale, const json& sc)
{
    const std::string type = sc.value("scoreType", std::string("sum"));
    const json& bands = sc["bands"];
    // The band count is checked before any band is stored; bands keep their source order, the
    // first at index 0.
    if (bands.size() > CqScale::kBandCount)
        throw std::runtime_error("scale " + sc["name"].get<std::string>() + " has more than five bands");
    scale.SetBandCount(static_cast<int32_t>(bands.size()));
    int32_t nBand = 0;
    for (const auto& b : bands)
        scale.SetBand(nBand++, b["lower"], b["upper"], b["text"].get<std::string>());
    if (type == "sum") {
        scale.SetScoreType(CqScale::scoreSum);
    } else if (type == "percentOfMaximum") {
        // Worked case: a top band {"lower": 80, "upper": 100} with "maximum": 40 is stored again
        // as 80 to 40, so only its upper bound changes and its lower bound stays in percent.
        const int32_t lMaximum = sc.value("maximum", 0);
        if (lMaximum <= 0 || bands.empty() || bands[0]["upper"].get<int32_t>() != 100)
            throw std::runtime_error("percent-of-maximum scale " + sc["name"].get<std::string>() +
                                     " needs a maximum above 0 and its top band (to 100) first");
        scale.SetScoreType(CqScale::scorePercentOfMaximum);
        scale.SetBand(0, bands[0]["lower"], lMaximum, bands[0]["text"].get<std::string>());
    } else {
        throw std::runtime_error("unknown score type " + type);
    }
}

// The scale records with their bands and the points of every item answer
// (none for scales that only the scale codes score), the US English main
// list, Swedish copies, and the maps between question sets, answers and
// scales.
void KbBuilder::BuildScales()
{
    // Every category starts enabled, with its selected scale set to its default scale.
    auto* pCategories = new CqScaleCategoryPtrArray;
    for (const auto& c : src["scaleCategories"]) {
        auto* p = new CqScaleCategory;
        p->m_lId = c["id"];
        p->m_bEnabled = true;
        p->m_strName = c["name"].get<std::string>();
        p->m_lQSetId = c["qset"];
        p->m_lDefaultScaleId = c["defaultScale"];
        p->m_lSelectedScaleId = c["defaultScale"];
        pCategories->Add(p);
    }
    kb.SetScaleCategories(pCategories);

    auto* pScales = new CqScalePtrArray;
    auto* pScalesSv = new CqScalePtrArray;
    auto* pQAToScale = new CqMapQAToScalePtr;
    auto* pScaleToQSet = new CqMapScalePtrToQSetPtr;
    auto* pQSetToScale = new CqMapQSetPtrToScalePtr;
    auto* pQSetToScales = new CqMapQSetPtrToScalePtrArray;
    kb.SetScales(pScales);
    kb.SetScales(svSE, pScalesSv);
    kb.SetQAToScaleMap(pQAToScale);
    kb.SetScaleToQSetMap(pScaleToQSet);
    kb.SetQSetToScaleMap(pQSetToScale);
    kb.SetQSetToScalesMap(pQSetToScales);

    for (const auto& sc : src["scales"]) {
        auto* p = new CqScale;
        p->SetId(sc["id"]);
        p->SetOID(CqOID(sc["oid"].get<std::string>()));
        std::string description = sc["description"];
        // Items are numbered into the description: "items": ["Mood", "Sleep"] appends " Items: 1.
        // Mood. 2. Sleep.".
        if (!sc["items"].empty()) {
            description += " Items:";
            int nItem = 1;
            for (const auto& item : sc["items"])
                description += " " + std::to_string(nItem++) + ". " + item.get<std::string>() + ".";
        }
        p->SetTexts(sc["name"].get<std::string>(), sc["reference"].get<std::string>(), description);
        p->SetListingKey(sc.value("listingKey", std::string()));
        // A scale without "category" gets -1.
        p->SetCategoryId(sc.value("category", -1));
        p->SetQSetId(sc["qset"]);
        SetScoring(*p, sc);

        CqQSet* pQSet = Require(qsets, sc["qset"].get<int32_t>(), "question set");
        // With "points": false nothing is scored here; otherwise only questions of the scale's own
        // set are walked, so a question of another set that names this scale adds no points to it.
        if (sc.value("points", true))
            for (const auto& s : src["qsets"]) {
                if (s["id"].get<int32_t>() != pQSet->GetId())
                    continue;
                for (const auto& q : s["questions"])
                    for (const auto& [pSource, nItem] : ScaleItemsOf(s, q)) {
                        if (pSource != &sc)
                            continue;
                        CqQuestion* pQuestion = Require(questions, q["q"].get<int32_t>(), "question");
                        for (const auto& [idAnswer, lPoints] : ItemValues(sc, q, pQuestion)) {
                            p->SetPoints(pQuestion->GetId(), idAnswer, lPoints);
                            // Keyed by the question and its US English answer; a later scale
                            // scoring the same pair takes over the entry.
                            CqQAPair key(pQuestion, Require(answers[0], idAnswer, "answer"));
                            (*pQAToScale)[key] = p;
                        }
                    }
            }
        pScales->Add(p);

        // The copy is made after the points and bands are set and then gets only a new name: "sv",
        // or the English name when there is none.
        auto* pSv = new CqScale(*p);
        pSv->SetTexts(sc.value("sv", sc["name"].get<std::string>()), p->GetReference(), p->GetDescription());
        pScalesSv->Add(pSv);

        (*pScaleToQSet)[p] = pQSet;
        // The first scale listed for a set is the set's single scale here; every scale of the set
        // also joins the set's list, which is set not to own the scales.
        if (pQSetToScale->PLookup(pQSet) == nullptr)
            (*pQSetToScale)[pQSet] = p;
        CqScalePtrArray*& pList = (*pQSetToScales)[pQSet];
        if (pList == nullptr) {
            pList = new CqScalePtrArray;
            pList->SetOwnsElements(false);
        }
        pList->Add(p);
    }
    // The indexes are rebuilt once, after every scale has been added.
    pScales->RebuildIndex();
    pScalesSv->RebuildIndex();
}

}  // namespace kbbuild

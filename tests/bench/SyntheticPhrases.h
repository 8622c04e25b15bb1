/*
 * Combines three word lists into a vocabulary of complaint phrases, turns that vocabulary into a
 * sorted, normalised phrase list, and builds a synonym engine from a fixed table. MakePhraseList
 * calls MakeComplaintPhrases for its input, and both builders return newly allocated objects to
 * the caller.
 */
#pragma once
// A large synthetic complaint vocabulary for benchmarks: body sites,
// sides and complaints combined into more than 5,000 distinct phrases of
// the lengths patients type, and a synonym engine with five variant sets.
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "terminology/CqNLQItemV2.h"
#include "terminology/CqNLQSynonym.h"

namespace synthetic {

// Each phrase is side + site + " " + complaint, such as "left knee pain". Complaint is the outer
// loop and side the inner one, giving 22 × 40 × 6 = 5,280 combinations.
inline std::vector<std::string> MakeComplaintPhrases()
{
    const char* sites[] = {"head",    "neck",    "shoulder", "arm",     "elbow",   "wrist",  "hand",   "finger",
                           "chest",   "back",    "hip",      "thigh",   "knee",    "ankle",  "foot",   "toe",
                           "eye",     "ear",     "nose",     "throat",  "jaw",     "tooth",  "tongue", "lip",
                           "stomach", "abdomen", "groin",    "bladder", "kidney",  "skin",   "scalp",  "heel",
                           "calf",    "shin",    "rib",      "spine",   "buttock", "pelvis", "breast", "armpit"};
    // Every non-empty side ends in a space, so concatenation needs no separator; the empty side
    // yields the bare "knee pain".
    const char* sides[] = {"", "left ", "right ", "upper ", "lower ", "both "};
    const char* complaints[] = {"pain",     "swelling",   "stiffness", "numbness", "itching",  "rash",
                                "bruising", "weakness",   "cramps",    "burning",  "tingling", "redness",
                                "lump",     "tenderness", "bleeding",  "injury",   "soreness", "spasm",
                                "ache",     "discharge",  "infection", "wound"};
    std::set<std::string> unique;
    std::vector<std::string> phrases;
    for (const char* complaint : complaints)
        for (const char* site : sites)
            for (const char* side : sides) {
                std::string phrase = std::string(side) + site + " " + complaint;
                // insert().second is false for a repeat, so the vector keeps only first
                // occurrences, in generation order.
                if (unique.insert(phrase).second)
                    phrases.push_back(phrase);
            }
    return phrases;
}

// The phrase list as the knowledge base holds it: normalised and sorted.
inline CqNLQItemV2PtrArray* MakePhraseList()
{
    auto* pList = new CqNLQItemV2PtrArray;
    int32_t id = 1;
    for (const std::string& phrase : MakeComplaintPhrases()) {
        auto* p = new CqNLQItemV2;
        // Ids run from 1 in generation order. The last argument cycles through 1 + id % 50: id 1
        // gives 2, id 49 gives 50, id 50 gives 1.
        p->Set(id, -1, phrase, "", CqNLQItemV2::Normalize(phrase), -1, false, 1 + id % 50);
        pList->Add(p);
        ++id;
    }
    // Sorting comes after every add, so ids follow generation order, not sorted position.
    pList->Sort();
    return pList;
}

inline CqNLQSynonymEngine* MakeSynonymEngine()
{
    struct Entry {
        const char* word;
        const char* replacement;
        int32_t variant;
    };
    // The variant numbers 0 to 4 form the five variant sets. Variant 4 maps words to the empty
    // string, and some entries span two words.
    const Entry entries[] = {
        {"tummy", "stomach", 0},
        {"belly", "abdomen", 0},
        {"tummy ache", "stomach pain", 0},
        {"sore", "pain", 1},
        {"hurts", "pain", 1},
        {"aching", "ache", 1},
        {"swollen", "swelling", 2},
        {"itchy", "itching", 2},
        {"numb", "numbness", 2},
        {"bumped", "injury", 3},
        {"cut", "wound", 3},
        {"hurt my", "injury", 3},
        {"my", "", 4},
        {"really", "", 4},
        {"very", "", 4},
        {"lft", "left", 0},
        {"rght", "right", 0},
        {"shoulda", "shoulder", 0},
    };
    auto* pEngine = new CqNLQSynonymEngine;
    int32_t id = 1;
    for (const Entry& e : entries) {
        auto* p = new CqNLQSynonym;
        p->Set(id++, e.word, e.replacement, e.variant);
        pEngine->AddSynonym(p);
    }
    // SortAll runs once, after every synonym has been added.
    pEngine->SortAll();
    return pEngine;
}

}  // namespace synthetic

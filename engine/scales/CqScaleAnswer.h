#pragma once
// One answered item of a screening as the scale scorer sees it: the
// (question set, question, answer) key and the item's question-form value
// text (empty for items that are not form answers).
#include <string>
#include <vector>

#include "model/CqQSetQAIdKey.h"

struct CqScaleAnswer {
    CqQSetQAIdKey key;
    std::string strFormValue;
};

// The screening's answered items in the order of answering.
using CqScaleAnswers = std::vector<CqScaleAnswer>;

#pragma once
// Question forms ("questionForms"): a question shown as one form of typed
// variables. They are turned into the answers, answer sets and question
// texts the other sections build, before any of them runs.
#include "KbBuilder.h"

namespace kbbuild {

// Adds each form's answers and answer set to the sources and gives every
// question entry naming a form ("form": id) its definition and answer set;
// throws std::runtime_error on a bad form.
void ExpandQuestionForms(json& src);

}  // namespace kbbuild

#pragma once
// The knowledge-base builder's entry, apart from the JSON library its
// sections use.
#include <string>

class CqDataFile;

namespace kbbuild {

// Fills the knowledge base from the JSON sources of the folder; throws
// std::runtime_error (or the JSON library's errors) on a bad source.
void BuildKnowledgeBase(CqDataFile& kb, const std::string& folder);

}  // namespace kbbuild

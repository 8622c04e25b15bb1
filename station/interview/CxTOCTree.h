#pragma once
// The table of contents as a tree: the engine hands it out flattened, each
// item with its depth. Every item goes under the nearest item before it
// that lies shallower, so any depth works and a depth that jumps ahead
// attaches to the deepest open heading instead of a stale one.
#include <cstdint>
#include <string>
#include <vector>

class CxTOCItem;

struct CxTOCNode {
    int32_t parent = -1;  // index of the parent node; -1 at the top
    int32_t idQSet = -1;
    std::string strText;
    enum State : int32_t { stateCheckable = 1, stateChecked = 2, stateUnavailable = 3, stateHeading = 4 };
    int32_t state = stateCheckable;
};

// bGrayUnavailable: items the engine reports as unavailable (-1) cannot be
// checked (the wizard page); the dialog lets them be checked. The first
// item's text is the product title.
std::vector<CxTOCNode> BuildTOCTree(const std::vector<CxTOCItem>& items, bool bGrayUnavailable);

// The root name and list type of a view: 0 provider, 1 patient, 2 provider
// index, 3 patient index.
struct CxTOCView {
    const char* pszRoot;
    int32_t nListType;
};
CxTOCView TOCViewFor(int32_t nView);

inline constexpr char kProductTitle[] = "Corvalis";

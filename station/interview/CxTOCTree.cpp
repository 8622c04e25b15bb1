/*
 * Builds the table-of-contents tree from the engine's flat list of items with depths, and maps a
 * view number to its root name and list type.
 */
#include "station/interview/CxTOCTree.h"

#include <utility>

#include "station/app/CxInterviewRecords.h"

std::vector<CxTOCNode> BuildTOCTree(const std::vector<CxTOCItem>& items, bool bGrayUnavailable)
{
    std::vector<CxTOCNode> nodes;
    nodes.reserve(items.size());
    // The open branch, from the top down to the last node: index and depth.
    std::vector<std::pair<size_t, int32_t>> open;
    for (const CxTOCItem& item : items) {
        // A negative depth counts as the top level.
        const int32_t depth = item.GetDepth() < 0 ? 0 : item.GetDepth();
        // Pops every open node at this depth or deeper; for example, depths 0, 1, 2, 1 give
        // parents -1, 0, 1, 0.
        while (!open.empty() && open.back().second >= depth)
            open.pop_back();
        CxTOCNode node;
        node.parent = open.empty() ? -1 : static_cast<int32_t>(open.back().first);
        node.idQSet = item.GetQSetID();
        node.strText = nodes.empty() ? std::string(kProductTitle) : item.GetName();
        // Headings take the heading state whatever bGrayUnavailable says.
        if (node.idQSet == CxTOCItem::kHeadingQSet)
            node.state = CxTOCNode::stateHeading;
        else if (node.idQSet == -1 && bGrayUnavailable)
            node.state = CxTOCNode::stateUnavailable;
        open.emplace_back(nodes.size(), depth);
        nodes.push_back(node);
    }
    return nodes;
}

CxTOCView TOCViewFor(int32_t nView)
{
    switch (nView) {
    case 1:
        return {"TOCPatientTop", 3};
    case 2:
        return {"TOCNurseTop", 5};
    case 3:
        return {"TOCPatientTop", 6};
    default:
        return {"TOCNurseTop", 2};
    }
}

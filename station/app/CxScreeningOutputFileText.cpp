/*
 * Builds a station's plain-text report from a screening file's patient, complaints, result items
 * and scales, and stores it with CR LF line ends. BuildReport writes identification, complaints
 * and the history of present illness from the file's own data. It then calls AppendHistory and
 * AppendSection for each section root. Each of those builds a throwaway tree through
 * BuildSectionTree, which opens its own engine session to walk category parents and groups the
 * items under one node per category. Write passes the finished text to WriteTextFile, which
 * replaces the file whole.
 */
#include "station/app/CxScreeningOutputFileText.h"

#include <memory>

#include "platform/CArchive.h"
#include "platform/StringUtil.h"
#include "platform/TextFile.h"
#include "platform/Utf8Case.h"
#include "station/app/CxArchiveHelpers.h"
#include "station/app/CxCVLError.h"
#include "station/app/CxOptions.h"
#include "station/app/CxResultNodes.h"
#include "station/app/CxTree.h"
#include "station/app/CxVexaSession.h"

IMPLEMENT_SERIAL(CxScreeningOutputFileText, CxScreeningOutputFile, 1)

namespace {

// A category chain deeper than this is taken as a loop in the engine's data.
constexpr int kTextReportMaxCategoryDepth = 64;

// Returns null when the node's data is not a result node; callers dereference it at once, so every
// node in a section tree must carry one, as TextReportMakeNode and BuildSectionTree ensure.
CxResultNodeBase* TextReportNode(CxTreeNode* pNode)
{
    return dynamic_cast<CxResultNodeBase*>(pNode->GetData());
}

// History nodes are headed by their title, all others by their category name, upper-cased as
// UTF-8.
std::string TextReportHeading(CxTreeNode* pNode)
{
    if (auto* pHistory = dynamic_cast<CxHistoryResultNode*>(pNode->GetData()))
        return vexa::MakeUpperUtf8(pHistory->GetTitle());
    return vexa::MakeUpperUtf8(TextReportNode(pNode)->GetQCategory().GetName());
}

// The node class follows the section root, not the category itself: every node of the history tree
// (root 7) is a history node, even for a subcategory.
CxResultNodeBase* TextReportMakeNode(int32_t idRoot, const CxQCategory& category)
{
    CxResultNodeBase* pNode = nullptr;
    if (idRoot == CxScreeningOutputFileText::kHistoryCategory)
        pNode = new CxHistoryResultNode;
    else if (idRoot == CxScreeningOutputFileText::kOrganSystemCategory)
        pNode = new CxOrganSystemResultNode;
    else
        pNode = new CxOtherResultNode;
    pNode->SetQCategory(category);
    return pNode;
}

// Owns a tree's nodes for one section.
struct TextReportTreeScope {
    CxTree tree;
    // Deleting in the destructor frees the nodes' data on every return path of the Append methods,
    // the failure paths included.
    ~TextReportTreeScope() { tree.DeleteAll(); }
};

}  // namespace

void CxScreeningOutputFileText::Serialize(CArchive& ar)
{
    CxScreeningOutputFile::Serialize(ar);
    station::SerializeVersion(ar, 1);
}

bool CxScreeningOutputFileText::Read(CxCVLError& err)
{
    return CxScreeningOutputFile::Read(err);
}

std::string CxScreeningOutputFileText::GetResultItemText(const CxResultItem& item) const
{
    // Option value 0 selects doctor terminology; any other value selects the patient's.
    if (GetOptions().GetReportPreviewFormatting().GetTerminologyOutputOption() == 0)
        return item.GetDoctorCodeText();
    return item.GetPatientCodeText();
}

bool CxScreeningOutputFileText::IncludesPositiveScaleResponses() const
{
    // Scale option 1 admits positive scale answers, 2 negative ones, 3 both; any other value, for
    // example 0, admits neither.
    const int32_t n = GetOptions().GetReportPreviewFormatting().GetScaleQuestions();
    return n == 1 || n == 3;
}

bool CxScreeningOutputFileText::IncludesNegativeScaleResponses() const
{
    const int32_t n = GetOptions().GetReportPreviewFormatting().GetScaleQuestions();
    return n == 2 || n == 3;
}

// An item is taken when its polarity is asked for and, if it is a scale item (flag set), the scale
// option admits that polarity. It is then filtered by category id against pInclude and pExclude.
// Taken texts are joined with ", ": positive A and negative B with only bPositives give "A".
std::string CxScreeningOutputFileText::BuildResponseList(const std::vector<CxResultItem>& items, bool bPositives,
                                                         bool bNegatives, const CxComplaint* pInclude,
                                                         const CxComplaint* pExclude) const
{
    std::string list;
    for (const CxResultItem& item : items) {
        const bool bScale = item.GetFlag();
        const bool bTake = (bPositives && item.IsPositive() && (!bScale || IncludesPositiveScaleResponses())) ||
                           (bNegatives && item.IsNegative() && (!bScale || IncludesNegativeScaleResponses()));
        if (!bTake)
            continue;
        const int32_t idCategory = item.GetQCategory().GetID();
        if (pInclude != nullptr && idCategory != pInclude->GetQCategory().GetID())
            continue;
        if (pExclude != nullptr && idCategory == pExclude->GetQCategory().GetID())
            continue;
        if (!list.empty())
            list += ", ";
        list += GetResultItemText(item);
    }
    return list;
}

// Walks up from category one parent lookup at a time. Example: category 12 with parent 9 whose
// parent is 7, ancestor 7, gives bWithin true after two lookups. Reaching parent 0 gives false,
// and hitting the depth limit also gives false with a true return. Only a failed lookup returns
// false, with err set.
bool CxScreeningOutputFileText::IsWithinCategory(CxVexaSession& session, const CxQCategory& ancestor,
                                                 const CxQCategory& category, bool& bWithin, CxCVLError& err)
{
    CxQCategory current = category;
    for (int depth = 0; depth < kTextReportMaxCategoryDepth; ++depth) {
        if (current.GetID() == ancestor.GetID()) {
            bWithin = true;
            return true;
        }
        if (current.GetParentID() == 0) {
            bWithin = false;
            return true;
        }
        CxQCategory parent;
        if (!session.GetQCategoryInfo(current.GetParentID(), parent, err)) {
            bWithin = false;
            return false;
        }
        current = parent;
    }
    bWithin = false;
    return true;
}

// Items are grouped in a flat tree: one child of the root per category id met. In the history
// section, family-history items get one further level per person, matched with MatchesWho. Control
// questions are left out.
bool CxScreeningOutputFileText::BuildSectionTree(int32_t idRoot, CxTree& tree, CxCVLError& err) const
{
    CxVexaSession session;
    if (!session.Logon(err))
        return false;
    bool bOk = true;
    CxQCategory root;
    if (session.GetQCategoryInfo(idRoot, root, err)) {
        tree.GetRoot()->SetData(TextReportMakeNode(idRoot, root));
        CxQCategory family;
        // IsWithinCategory compares only the ancestor's id, so only the id given here matters.
        family.Set(kFamilyHistoryCategory, -1, "", 0, 10, false, 0);
        for (const CxResultItem& item : GetResultItems()) {
            if (item.IsControlQuestion())
                continue;
            bool bWithin = false;
            if (!IsWithinCategory(session, root, item.GetQCategory(), bWithin, err)) {
                bOk = false;
                break;
            }
            if (!bWithin)
                continue;
            CxTreeNode* pNode = nullptr;
            // The search includes the root, whose id is idRoot, so items of the root category
            // itself attach to the root node.
            for (CxTreeNode* p = tree.GetRoot(); p != nullptr; p = tree.GetNextNode(p)) {
                if (TextReportNode(p)->GetQCategory().GetID() == item.GetQCategory().GetID()) {
                    pNode = p;
                    break;
                }
            }
            if (pNode == nullptr)
                pNode = tree.AddNode(TextReportMakeNode(idRoot, item.GetQCategory()), tree.GetRoot());
            // Any failed parent lookup stops the whole build with false; nodes added so far stay
            // in the tree for the caller's scope to delete.
            if (idRoot == kHistoryCategory) {
                bool bFamily = false;
                if (!IsWithinCategory(session, family, item.GetQCategory(), bFamily, err)) {
                    bOk = false;
                    break;
                }
                if (bFamily) {
                    CxTreeNode* pWho = nullptr;
                    for (int32_t i = 0; i < pNode->GetChildCount(); ++i) {
                        auto* pChild = dynamic_cast<CxHistoryResultNode*>(pNode->GetChild(i)->GetData());
                        if (pChild != nullptr && pChild->MatchesWho(item)) {
                            pWho = pNode->GetChild(i);
                            break;
                        }
                    }
                    if (pWho == nullptr) {
                        auto* pData = new CxHistoryResultNode;
                        pData->SetQCategory(item.GetQCategory());
                        pData->SetWho(item.GetWho());
                        pWho = tree.AddNode(pData, pNode);
                    }
                    pNode = pWho;
                }
            }
            TextReportNode(pNode)->AddResultItem(item);
        }
    } else {
        bOk = false;
    }
    // A separate error object keeps a logoff failure from replacing the reason already stored in
    // err.
    CxCVLError logoff;
    session.Logoff(logoff);
    return bOk;
}

// Every node, root included, gets a heading line, followed by its positive items only; scale
// options are not applied here. An empty node gets ": None", except the root and the
// family-history category node. When no node got a list or ": None", ": Not obtained" ends the
// last heading.
void CxScreeningOutputFileText::AppendHistory(std::string& out)
{
    TextReportTreeScope scope;
    CxCVLError err;
    if (!BuildSectionTree(kHistoryCategory, scope.tree, err)) {
        out += vexa::Format("\n\nUnable to access history results (%ld)\n\n", static_cast<long>(err.GetEngineError()));
        return;
    }
    bool bAnyList = false;
    for (CxTreeNode* p = scope.tree.GetRoot(); p != nullptr; p = scope.tree.GetNextNode(p)) {
        out += "\n" + TextReportHeading(p);
        std::vector<CxResultItem> items;
        TextReportNode(p)->GetResultItems(items);
        std::string list;
        for (const CxResultItem& item : items) {
            if (!item.IsPositive())
                continue;
            if (!list.empty())
                list += ", ";
            list += GetResultItemText(item);
        }
        const int32_t id = TextReportNode(p)->GetQCategory().GetID();
        if (!list.empty()) {
            out += ": " + list;
            bAnyList = true;
        } else if (id != kHistoryCategory && id != kFamilyHistoryCategory) {
            out += ": None";
            bAnyList = true;
        }
    }
    if (!bAnyList)
        out += ": Not obtained";
}

// The root heading is written once, before the first child with any response; children without one
// are skipped. Items in the chief complaint's category are left out, since the history of present
// illness already lists them.
void CxScreeningOutputFileText::AppendSection(std::string& out, int32_t idRoot, const char* failure)
{
    TextReportTreeScope scope;
    CxCVLError err;
    if (!BuildSectionTree(idRoot, scope.tree, err)) {
        // failure is a format string that takes the engine error as one long.
        out += vexa::Format(failure, static_cast<long>(err.GetEngineError()));
        return;
    }
    const CxComplaint* pChief = GetComplaints().empty() ? nullptr : &GetComplaints().front();
    out += "\n";
    bool bAny = false;
    CxTreeNode* pRoot = scope.tree.GetRoot();
    for (CxTreeNode* p = scope.tree.GetNextNode(pRoot); p != nullptr; p = scope.tree.GetNextNode(p)) {
        std::vector<CxResultItem> items;
        TextReportNode(p)->GetResultItems(items);
        const std::string affirms = BuildResponseList(items, true, false, nullptr, pChief);
        const std::string denies = BuildResponseList(items, false, true, nullptr, pChief);
        if (affirms.empty() && denies.empty())
            continue;
        if (!bAny)
            out += "\n" + TextReportHeading(pRoot) + "\n";
        bAny = true;
        out += "\n" + TextReportHeading(p) + "\n";
        if (!affirms.empty())
            out += "PATIENT AFFIRMS: " + affirms + "\n";
        if (!denies.empty())
            out += "PATIENT DENIES: " + denies + "\n";
    }
    if (!bAny)
        out += "\n" + TextReportHeading(pRoot) + ": Not obtained\n";
}

std::string CxScreeningOutputFileText::BuildReport()
{
    const CxPatient patient = GetPatient();
    std::string out = "PATIENT NAME: " + patient.GetFullName() + "\n";
    // "%#m" and "%#I" print the month and hour without a leading zero.
    out += "DOB: " + patient.GetDateOfBirth().Format("%#m/%d/%Y") + "\n";
    out += "SCREENING DATE: " + patient.GetScreeningDate().Format("%#m/%d/%Y %#I:%M:%S %p") + "\n";
    const std::vector<CxComplaint>& complaints = GetComplaints();
    if (!complaints.empty()) {
        // The line ends even without a typed text, so the next heading
        // keeps its own line.
        out += "CHIEF COMPLAINT: " + complaints.front().GetText() + "\n";
    }
    // The heading appears once there are two or more complaints, even if every additional one has
    // empty text.
    if (complaints.size() >= 2) {
        out += "ADDITIONAL COMPLAINTS\n";
        for (size_t i = 1; i < complaints.size(); ++i)
            if (!complaints[i].GetText().empty())
                out += complaints[i].GetText() + "\n";
    }
    out += "\n";

    // With no complaints, -1 stands for the chief category, so only items whose category id is -1
    // are taken.
    const int32_t idChief = complaints.empty() ? -1 : complaints.front().GetQCategory().GetID();
    std::string affirms, denies;
    for (const CxResultItem& item : GetResultItems()) {
        if (item.GetQCategory().GetID() != idChief || item.IsControlQuestion())
            continue;
        const bool bScale = item.GetFlag();
        std::string* pList = nullptr;
        // A positive item goes to affirms and is not tested for denial; an item that is neither,
        // or a scale item the options exclude, is dropped.
        if (item.IsPositive() && (!bScale || IncludesPositiveScaleResponses()))
            pList = &affirms;
        else if (item.IsNegative() && (!bScale || IncludesNegativeScaleResponses()))
            pList = &denies;
        if (pList == nullptr)
            continue;
        if (!pList->empty())
            *pList += ", ";
        *pList += GetResultItemText(item);
    }
    // Both lines are always written, possibly with empty lists.
    out += "HISTORY OF PRESENT ILLNESS\nPATIENT AFFIRMS: " + affirms + "\nPATIENT DENIES: " + denies + "\n";

    AppendHistory(out);
    AppendSection(out, kOrganSystemCategory, "\n\nUnable to access organ system results (%ld)\n\n");
    AppendSection(out, kOtherCategory, "\n\nUnable to access other category results (%ld)\n\n");

    if (!GetScales().empty()) {
        out += "\n\nSELF-ASSESSMENT SCALES\n";
        for (const CxScale& scale : GetScales()) {
            out += "\nTITLE: " + scale.GetName() + "\n";
            out += "DESCRIPTION: " + scale.GetDescription() + "\n";
            out += vexa::Format("PATIENT SCORE: %d - %s\n", static_cast<int>(scale.GetScore()),
                                scale.GetBandText().c_str());
            out += "SCORING KEY AND INTERPRETATION:\n";
            std::vector<std::string> texts;
            std::vector<uint32_t> lower, upper;
            scale.GetBands(texts, lower, upper);
            // Stops at the shortest of the three band vectors so no index runs past any of them.
            for (size_t i = 0; i < texts.size() && i < lower.size() && i < upper.size(); ++i)
                out += vexa::Format("%3d - %3d: %s\n", static_cast<int>(lower[i]), static_cast<int>(upper[i]),
                                    texts[i].c_str());
            out += "REFERENCE: " + scale.GetReference() + "\n";
        }
    }
    return out;
}

bool CxScreeningOutputFileText::WriteTextFile(const std::string& text, CxCVLError& err) const
{
    std::string crlf;
    // Reserves room for one CR per 16 characters; the string grows if there are more line ends.
    crlf.reserve(text.size() + text.size() / 16);
    for (char ch : text) {
        // A CR is inserted before every LF; a CR already present stays, so "\r\n" in the text
        // becomes "\r\r\n".
        if (ch == '\n')
            crlf += '\r';
        crlf += ch;
    }
    // Whole or not at all: a report that cannot be stored keeps the last
    // one and says so.
    int error = 0;
    // On failure the OS error code in error becomes the file exception, and the context names the
    // path.
    if (!vexa::TryWriteFileReplacing(GetPath(), crlf, &error)) {
        err.SetFileException(CFileException(CFileException::OsErrorToException(error), error, GetPath()));
        err.SetContext("The report file " + GetPath() + " could not be written.");
        return false;
    }
    return true;
}

bool CxScreeningOutputFileText::Write(CxCVLError& err)
{
    return WriteTextFile(BuildReport(), err);
}

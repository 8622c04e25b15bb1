/*
 * Holds the entries of a table of contents and serves them out in several forms. Each entry has an
 * id, a parent id, a level, a text, a question-set id (kHeadingQSetId marks a heading), a gender,
 * an optional age range and an optional complaint item. The pointer array picks one level's
 * entries for a given patient (GetLevelItems). It fills flat info records in two layouts, whose
 * pointers stay valid until the next FreeOutput. It also renders the whole list as an XHTML tree
 * page in m_strHtml, which SaveHtml writes to disk. Serialize loads the age range only as a
 * back-reference, while the complaint item may become the entry's own.
 */
#include "kbfiles/CqTOCItem.h"

#include <algorithm>
#include <cstring>

#include <tinyxml2.h>

#include "platform/CArchive.h"
#include "model/CqAgeRange.h"
#include "model/CqGender.h"
#include "model/CqPatientAttributes.h"
#include "platform/StringUtil.h"
#include "platform/TextFile.h"
#include "services/CqStatus.h"
#include "terminology/CqNLQItem.h"
#include "platform/Exceptions.h"

IMPLEMENT_SERIAL(CqTOCItem, CObject, CqTOCItem::kVersion)
IMPLEMENT_SERIAL(CqTOCItemPtrArray, CObject, CqTOCItemPtrArray::kVersion)

CqTOCItem& CqTOCItem::operator=(const CqTOCItem& other)
{
    // The pointers are copied, but m_adopted is not, so the copy only borrows the complaint item
    // that the original may own.
    if (this != &other) {
        m_id = other.m_id;
        m_idParent = other.m_idParent;
        m_fValue = other.m_fValue;
        m_strText = other.m_strText;
        m_idQSet = other.m_idQSet;
        m_nGender = other.m_nGender;
        m_idAgeRange = other.m_idAgeRange;
        m_bVisible = other.m_bVisible;
        m_nLevel = other.m_nLevel;
        m_pAgeRange = other.m_pAgeRange;
        m_pNLQItem = other.m_pNLQItem;
    }
    return *this;
}

void CqTOCItem::Set(int32_t id, int32_t idParent, float fValue, const std::string& text, int32_t idQSet,
                    int32_t nGender, int32_t idAgeRange, int32_t bVisible, int32_t nLevel, CqAgeRange* pAgeRange,
                    CqNLQItem* pNLQItem)
{
    m_id = id;
    m_idParent = idParent;
    m_fValue = fValue;
    m_strText = text;
    m_idQSet = idQSet;
    m_nGender = nGender;
    m_idAgeRange = idAgeRange;
    m_bVisible = bVisible;
    m_nLevel = nLevel;
    m_pAgeRange = pAgeRange;
    m_pNLQItem = pNLQItem;
}

// Age ranges and complaint items compare by pointer identity, so two distinct but equal objects
// make the entries differ.
bool CqTOCItem::operator==(const CqTOCItem& o) const
{
    // The stored number compares by its bits, as the file holds it.
    return m_id == o.m_id && m_idParent == o.m_idParent && std::memcmp(&m_fValue, &o.m_fValue, sizeof m_fValue) == 0 &&
           m_strText == o.m_strText && m_idQSet == o.m_idQSet && m_nGender == o.m_nGender &&
           m_idAgeRange == o.m_idAgeRange && m_bVisible == o.m_bVisible && m_nLevel == o.m_nLevel &&
           m_pAgeRange == o.m_pAgeRange && m_pNLQItem == o.m_pNLQItem;
}

void CqTOCItem::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // The load below reads these fields in this same order, so the two lists must change
        // together.
        ar << kVersion << m_id << m_idParent << m_fValue << m_strText << m_idQSet << m_nGender << m_idAgeRange
           << m_bVisible << m_nLevel;
        ar << static_cast<const CqAgeRange*>(m_pAgeRange);
        ar << static_cast<const CqNLQItem*>(m_pNLQItem);
        return;
    }
    uint32_t nVersion = 0;
    ar >> nVersion;
    // Any version outside 1 to kVersion aborts the load. Version 1 carries neither pointer, so
    // both pointer fields stay untouched.
    if (nVersion < 1 || nVersion > kVersion)
        ar.ThrowArchive(CArchiveException::badSchema);
    ar >> m_id >> m_idParent >> m_fValue >> m_strText >> m_idQSet >> m_nGender >> m_idAgeRange >> m_bVisible >>
        m_nLevel;
    // The age ranges are stored before the trees, so an entry's age range
    // is always a back-reference; a new one would belong to nobody.
    if (nVersion >= 2) {
        CqAgeRange* p = nullptr;
        ar >> p;
        if (p != nullptr && !ar.LastReadWasBackReference()) {
            // The freshly built object is deleted before the throw, because nothing else holds it.
            delete p;
            ar.ThrowArchive(CArchiveException::badIndex);
        }
        m_pAgeRange = p;
    }
    if (nVersion >= 3) {
        // An item first met here is the entry's own: the complaint list comes
        // later in the file and names it by back-reference, as a borrower.
        CqNLQItem* p = nullptr;
        ar >> p;
        // The new ownership is collected in a local first. After the swap, whatever m_adopted held
        // before sits in that local until the block ends.
        CqAdoptedObjects adopted;
        if (p != nullptr && !ar.LastReadWasBackReference()) {
            ar.ClaimLastObject();
            adopted.Add(p);
        }
        m_adopted.Swap(adopted);
        m_pNLQItem = p;
    }
}

CqTOCItem* CqTOCItemPtrArray::FindById(int32_t id) const
{
    // A linear scan that skips null slots and returns the first match, or nullptr when none
    // matches.
    for (CqTOCItem* p : m_arr)
        if (p != nullptr && p->GetId() == id)
            return p;
    return nullptr;
}

// --- levels, records and the complaint-list page -------------------------------------

CqTOCItemPtrArray::CqTOCItemPtrArray() = default;
CqTOCItemPtrArray::~CqTOCItemPtrArray() = default;

namespace {

// Female entries for female patients, male ones (any other code) for male
// patients, entries for both for everyone; an age range only when the
// patient's age lies in it, unless every age is to be shown.
bool TOCItemAppliesToPatient(const CqTOCItem& item, const CqPatientAttributes& patient, bool bAnyAge)
{
    // Any code other than female or both is treated as male, so an entry with an unknown code is
    // shown only to male patients.
    const int32_t nCode = item.GetGender() == CqGender::genderFemale || item.GetGender() == CqGender::genderBoth
                              ? item.GetGender()
                              : CqGender::genderMale;
    if (nCode != CqGender::genderBoth && nCode != patient.GetGender().GetGender())
        return false;
    // An entry without an age range passes at any age, and so does every entry when bAnyAge is
    // set.
    return item.GetAgeRange() == nullptr || bAnyAge || item.GetAgeRange()->IsInRange(patient.GetAgeDays());
}

bool TOCItemPassesSpecialties(const CqTOCItem& item, const std::vector<int32_t>& specialtyIds)
{
    // An entry without a complaint item is never filtered out by specialty.
    return item.GetNLQItem() == nullptr || item.GetNLQItem()->IsAllowedForSpecialties(specialtyIds);
}

}  // namespace

void CqTOCItemPtrArray::GetLevelItems(const CqTOCItem* pStart, const CqPatientAttributes& patient, bool bAnyAge,
                                      const std::vector<int32_t>& specialtyIds, bool bTop, CqTOCItemPtrArray& out) const
{
    // The old records are always freed. The elements are deleted only when out owns them, since
    // out may hold pointers that belong to this array.
    out.FreeOutput();
    if (out.GetOwnsElements())
        out.RemoveAllAndDelete();
    else
        out.RemoveAll();
    size_t i0 = 0;
    // A null or unknown start makes the scan begin at index 0 with a baseline level of 0.
    for (size_t i = 0; pStart != nullptr && i < m_arr.size(); ++i)
        if (m_arr[i] == pStart) {
            i0 = i;
            break;
        }
    const int32_t nStartLevel = pStart != nullptr ? pStart->GetLevel() : 0;
    bool bFirstTaken = false;
    for (size_t i = i0; i < m_arr.size(); ++i) {
        CqTOCItem* p = m_arr[i];
        if (p == nullptr || !p->IsVisible() || !TOCItemAppliesToPatient(*p, patient, bAnyAge) ||
            !TOCItemPassesSpecialties(*p, specialtyIds))
            continue;
        // The first entry that passes the filters is always taken; if the start itself is filtered
        // out, that is the next passing entry. Deeper entries follow it, and with bTop so do
        // siblings at the start level. The first passing entry shallower than the start (or at the
        // same level, without bTop) ends the scan. Filtered-out entries are skipped without ending
        // it. Example: start at level 1 with level-2 children, then a level-1 sibling. Without
        // bTop the result is the start and its children; with bTop the sibling and its children
        // are added too, up to a level-0 entry.
        if (!bFirstTaken) {
            bFirstTaken = true;
            out.Add(p);
        } else if (p->GetLevel() > nStartLevel || (bTop && p->GetLevel() == nStartLevel)) {
            out.Add(p);
        } else {
            break;
        }
    }
    // Headings whose children all fell away go too; from the end, so a
    // heading emptied by this pruning goes as well.
    if (out.GetSize() > 1) {
        // Headings at the first entry's level are never pruned.
        const int32_t nFirstLevel = out[0]->GetLevel();
        // The walk runs backwards so a child is removed before its parent is checked. Example:
        // heading H at level 2 whose only child is an empty heading G at level 3. G goes first,
        // then H is no longer followed by a child and goes as well.
        for (int32_t k = out.GetSize() - 1; k >= 0; --k) {
            const CqTOCItem* p = out[k];
            const bool bFollowedByChild = k + 1 < out.GetSize() && out[k + 1]->GetParentId() == p->GetId();
            if (p->GetQSetId() == kHeadingQSetId && p->GetLevel() != nFirstLevel && !bFollowedByChild)
                out.RemoveAt(k);
        }
    }
}

std::string CqTOCItemPtrArray::MakePath(bool bNurseView, int32_t id)
{
    // For example, nurse view and id 42 give "TCN.42.I.0.QS.0"; patient view gives
    // "TCP.42.I.0.QS.0".
    return vexa::Format("%s.%d.I.0.QS.0", bNurseView ? "TCN" : "TCP", id);
}

void CqTOCItemPtrArray::FreeOutput()
{
    // Every pointer handed out by FillItemInfos or FillItemInfos2 becomes invalid here.
    m_itemInfos.clear();
    m_itemInfos2.clear();
    m_textCopies.clear();
}

bool CqTOCItemPtrArray::FillItemInfos(CqStatus& status, int32_t* pcItems, const QTOCItemInfo** ppItems)
{
    status.Reset();
    FreeOutput();
    // The texts are copied first so that the records can point into them.
    m_textCopies.reserve(m_arr.size());
    for (const CqTOCItem* p : m_arr)
        m_textCopies.push_back(p != nullptr ? p->GetText() : std::string());
    m_itemInfos.assign(m_arr.size(), QTOCItemInfo{});
    for (size_t i = 0; i < m_arr.size(); ++i) {
        QTOCItemInfo& info = m_itemInfos[i];
        info.cbSize = 0;  // elements carry no size
        // A null slot gets level 0, the heading id and an empty text, and still keeps its place in
        // the records.
        info.nLevel = m_arr[i] != nullptr ? m_arr[i]->GetLevel() : 0;
        info.idQSet = m_arr[i] != nullptr ? m_arr[i]->GetQSetId() : kHeadingQSetId;
        info.pszText = m_textCopies[i].c_str();
        // This points at a member string, so it stays valid for as long as the array itself.
        info.pszReserved = m_strEmptyText.c_str();
    }
    // The count includes null slots. Either out-parameter may be null.
    if (pcItems != nullptr)
        *pcItems = static_cast<int32_t>(m_itemInfos.size());
    // An empty array gives a null pointer, not the data pointer of an empty vector.
    if (ppItems != nullptr)
        *ppItems = m_itemInfos.empty() ? nullptr : m_itemInfos.data();
    return true;
}

bool CqTOCItemPtrArray::FillItemInfos2(bool bNurseView, bool bPatientView, int32_t* pcItems,
                                       const QTOCItemInfo2** ppItems, CqStatus& status)
{
    status.Reset();
    FreeOutput();
    // Nurse paths are used unless only the patient view is asked for: (false, true) gives "TCP",
    // and every other combination gives "TCN".
    const bool bNursePaths = bNurseView || !bPatientView;
    m_itemInfos2.assign(m_arr.size(), QTOCItemInfo2{});
    for (size_t i = 0; i < m_arr.size(); ++i) {
        const CqTOCItem* p = m_arr[i];
        if (p == nullptr)
            continue;
        QTOCItemInfo2& info = m_itemInfos2[i];
        info.idItem = p->GetId();
        info.nLevel = p->GetLevel();
        info.bNoQSet = p->GetQSetId() == kHeadingQSetId ? 1 : 0;
        info.nGender = p->GetGender();
        // Without an age range, both the minimum and the maximum are 0.
        info.lMinAgeDays = p->GetAgeRange() != nullptr ? p->GetAgeRange()->GetMinDays() : 0;
        info.lMaxAgeDays = p->GetAgeRange() != nullptr ? p->GetAgeRange()->GetMaxDays() : 0;
        vexa::CopyToField(info.szPath, sizeof info.szPath, MakePath(bNursePaths, p->GetId()));
        // The parent path is built the same way from the parent id.
        vexa::CopyToField(info.szParentPath, sizeof info.szParentPath, MakePath(bNursePaths, p->GetParentId()));
        vexa::CopyToField(info.szText, sizeof info.szText, p->GetText());
    }
    if (pcItems != nullptr)
        *pcItems = static_cast<int32_t>(m_itemInfos2.size());
    if (ppItems != nullptr)
        *ppItems = m_itemInfos2.empty() ? nullptr : m_itemInfos2.data();
    return true;
}

namespace {

constexpr const char* kComplaintListTitle = "Corvalis Complaint List";

// Lists under an li with class treehide are hidden and lists under treeshow are shown. The
// clickable .clk heading shows plus.gif or minus.gif to match, and female and male leaves get
// their own colours.
constexpr const char* kComplaintListStyle =
    "* {margin: 0; padding: 0;}\n"
    "body {font-family: Verdana, Arial, Helvetica, sans-serif; margin: 10px 10px 10px 10px;}\n"
    ".outer {text-align: left;}\n"
    ".title {text-align: left;}\n"
    "ul {margin-left: 1em; list-style-position: inside;}\n"
    "#domtree, #domtree ul, #domtree ul ul, #domtree ul ul ul, #domtree ul ul ul ul, #domtree ul ul ul ul ul {\n"
    "list-style: none outside; margin-left: 16px; line-height:2em;}\n"
    "#domtree li.treehide ul, #domtree li li.treehide ul, #domtree li li li.treehide ul, #domtree li li li li.treehide "
    "ul, #domtree li li li li li.treehide ul {\n"
    "display: none;}\n"
    "#domtree li.treeshow ul, #domtree li li.treeshow ul, #domtree li li li.treeshow ul, #domtree li li li li.treeshow "
    "ul, #domtree li li li li li.treeshow ul {\n"
    "display: block;}\n"
    "#domtree li.treehide .clk, #domtree li li.treehide .clk, #domtree li li li.treehide .clk, #domtree li li li "
    "li.treehide .clk, #domtree li li li li li.treehide .clk {\n"
    "font-weight:bold; text-decoration: underline; cursor: pointer; padding-left: 16px;\n"
    "background: url('plus.gif') no-repeat center left; }\n"
    "#domtree li.treeshow .clk, #domtree li li.treeshow .clk, #domtree li li li.treeshow .clk, #domtree li li li "
    "li.treeshow .clk, #domtree li li li li li.treeshow .clk {\n"
    "font-weight:bold; text-decoration: underline; cursor: pointer; padding-left: 16px;\n"
    "background: url('minus.gif') no-repeat center left; }\n"
    ".leaf {margin-left: 15px; line-height:1em;}\n"
    ".lastleaf {margin-bottom:10px;}\n"
    ".femaleleaf {color:#ff00ff;}\n"
    ".maleleaf {color:blue;}\n";

tinyxml2::XMLElement* AppendTOCHtmlElement(tinyxml2::XMLNode& parent, const char* name, const char* cls = nullptr,
                                           const std::string* pText = nullptr)
{
    // The element is created in the parent's document, given an optional class and text child, and
    // appended as the parent's last child.
    tinyxml2::XMLElement* p = parent.GetDocument()->NewElement(name);
    if (cls != nullptr)
        p->SetAttribute("class", cls);
    if (pText != nullptr)
        p->InsertEndChild(parent.GetDocument()->NewText(pText->c_str()));
    parent.InsertEndChild(p);
    return p;
}

}  // namespace

bool CqTOCItemPtrArray::BuildComplaintListHtml()
{
    tinyxml2::XMLDocument doc;
    tinyxml2::XMLElement* pHtml = doc.NewElement("html");
    pHtml->SetAttribute("xmlns", "http://www.w3.org/1999/xhtml");
    doc.InsertEndChild(pHtml);
    tinyxml2::XMLElement* pHead = AppendTOCHtmlElement(*pHtml, "head");
    const std::string title = kComplaintListTitle;
    AppendTOCHtmlElement(*pHead, "title", nullptr, &title);
    tinyxml2::XMLElement* pStyle = AppendTOCHtmlElement(*pHead, "style");
    pStyle->SetAttribute("type", "text/css");
    // The style and script go in as comment nodes, so the printer writes them between comment
    // markers rather than as escaped text.
    pStyle->InsertEndChild(doc.NewComment(kComplaintListStyle));
    tinyxml2::XMLElement* pScript = AppendTOCHtmlElement(*pHead, "script");
    pScript->SetAttribute("type", "text/javascript");
    pScript->InsertEndChild(doc.NewComment(
        "\nfunction toggle(x) { x.className = (x.className == 'treeshow') ? 'treehide' : 'treeshow'; }\n"));
    tinyxml2::XMLElement* pBody = AppendTOCHtmlElement(*pHtml, "body");
    tinyxml2::XMLElement* pOuter = AppendTOCHtmlElement(*pBody, "div", "outer");
    const std::string company = "Halvern Medical Software";
    AppendTOCHtmlElement(*pOuter, "h1", "title", &company);
    AppendTOCHtmlElement(*pOuter, "h1", "title", &title);
    AppendTOCHtmlElement(*pOuter, "br");
    AppendTOCHtmlElement(*pOuter, "hr");
    tinyxml2::XMLElement* pTree = AppendTOCHtmlElement(*pOuter, "ul");
    pTree->SetAttribute("id", "domtree");

    // The open list of each level; an entry deeper than the last heading
    // allows goes into the deepest list open.
    std::vector<tinyxml2::XMLElement*> open = {pTree};
    // Hidden and null entries are skipped, but they still count as the next entry of the entry
    // before them.
    for (size_t i = 0; i < m_arr.size(); ++i) {
        const CqTOCItem* p = m_arr[i];
        if (p == nullptr || !p->IsVisible())
            continue;
        const CqTOCItem* pNext = i + 1 < m_arr.size() ? m_arr[i + 1] : nullptr;
        // The entry at index 0 shows the page title in place of its own text.
        const std::string text = i == 0 ? title : p->GetText();
        // The level is clamped into the lists that are open. For example, with two open lists, an
        // entry at level 4 goes into open[1].
        const size_t nLevel = std::min(static_cast<size_t>(std::max(p->GetLevel(), 0)), open.size() - 1);
        tinyxml2::XMLElement* pList = open[nLevel];
        // An entry becomes a collapsible heading only when the entry right after it in the array
        // names it as parent. Level-0 headings start expanded, and the script's toggle swaps the
        // class on each click.
        if (pNext != nullptr && pNext->GetParentId() == p->GetId()) {
            tinyxml2::XMLElement* pItem = AppendTOCHtmlElement(*pList, "li", nLevel == 0 ? "treeshow" : "treehide");
            tinyxml2::XMLElement* pClick = AppendTOCHtmlElement(*pItem, "div", "clk", &text);
            pClick->SetAttribute("onclick", "toggle(this.parentNode)");
            // Lists deeper than this entry are closed, and the new sublist becomes the target for
            // the next level down.
            open.resize(nLevel + 1);
            open.push_back(AppendTOCHtmlElement(*pItem, "ul"));
        } else {
            std::string cls = "leaf";
            if (p->GetGender() == CqGender::genderFemale)
                cls += " femaleleaf";
            else if (p->GetGender() == CqGender::genderMale)
                cls += " maleleaf";
            // A leaf whose next entry changes level gets the lastleaf class, which adds bottom
            // margin after its group.
            if (pNext != nullptr && pNext->GetLevel() != p->GetLevel())
                cls += " lastleaf";
            AppendTOCHtmlElement(*pList, "li", cls.c_str(), &text);
        }
    }
    // The printer writes compact output into memory instead of a file, and the whole text is kept
    // in m_strHtml.
    tinyxml2::XMLPrinter printer(nullptr, true);
    doc.Print(&printer);
    m_strHtml = printer.CStr();
    return true;
}

bool CqTOCItemPtrArray::SaveHtml(const std::string& path) const
{
    // When no page has been built, nothing is written and the result is still TRUE.
    if (m_strHtml.empty())
        return true;
    // The text is converted to CR LF line endings and replaces any existing file. The write's own
    // result is returned.
    return vexa::TryWriteFileReplacing(path, vexa::ToCrLf(m_strHtml));
}

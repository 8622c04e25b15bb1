// The four built-in interview commands.
#include "interview/CqIcCommands.h"

#include <string>

#include "interview/CqScreeningData.h"
#include "interview/CqSession.h"
#include "interview/CqSessionToDo.h"
#include "model/CqComplaint.h"
#include "model/CqQSetCategory.h"
#include "platform/StringUtil.h"
#include "terminology/CqOID.h"

namespace {

// Only the space character is replaced, so tabs and other blanks stay as they are; "Chest pain"
// becomes "Chest_pain". The text is taken by value, so the caller's string is left alone.
std::string ReplaceBlanksWithUnderscores(std::string text)
{
    for (char& ch : text)
        if (ch == ' ')
            ch = '_';
    return text;
}

}  // namespace

void CqIcAddComplaint::Execute()
{
    if (m_pParameters == nullptr || m_pParameters->m_pScreeningData == nullptr)
        return;
    const std::string name = GetText("Name");
    CqQSetCategory category;
    // An unknown category id gives no complaint. So does a missing key, which GetNumber reads as
    // -1.
    if (!m_pParameters->m_pScreeningData->Categories().LookupQCategory(GetNumber("ReportCategoryId"), category))
        return;
    CqComplaint complaint;
    complaint.SetQSetCategory(category);
    complaint.SetName(name);
    complaint.SetReportName(name);
    complaint.SetId(-1);
    m_pParameters->m_pScreeningData->AddComplaint(complaint, true);
}

void CqIcAddReportCategory::Execute()
{
    if (m_pParameters == nullptr || m_pParameters->m_pScreeningData == nullptr)
        return;
    CqScreeningData& data = *m_pParameters->m_pScreeningData;
    const int32_t id = GetNumber("Id");
    const int32_t idParent = GetNumber("IdParent");
    const std::string displayName = GetText("DisplayName");
    const int32_t idInsertAfter = GetNumber("IdInsertAfter");
    CqQSetCategory parent;
    // The parent is optional; without one the category sits at level 0, and every flag taken from
    // the parent is false.
    const bool bParent = data.Categories().LookupQCategory(idParent, parent);
    CqQSetCategory category;
    // The level is one below the parent's, so a parent at level 2 gives level 3. The second name
    // is the display name after MakeUpper with its spaces replaced; the third is the display name
    // with only its spaces replaced.
    category.Set(2, id, idParent, 0.0f, displayName, ReplaceBlanksWithUnderscores(vexa::MakeUpper(displayName)),
                 ReplaceBlanksWithUnderscores(displayName), "", -1, bParent ? parent.GetLevel() + 1 : 0, 1, 10, false,
                 bParent && parent.IsFlag1(), false, bParent && parent.IsFlag3(), bParent && parent.IsFlag4(),
                 bParent && parent.IsFlag5(), "");
    category.SetOID(CqOID(GetText("OID")));
    data.Categories().InsertQCategory(category, idInsertAfter);
}

void CqIcOutputToReportCategory::Execute()
{
    if (m_pParameters == nullptr || m_pParameters->m_pScreeningData == nullptr ||
        m_pParameters->m_pResultItem == nullptr)
        return;
    // Does nothing unless both the screening data and the result item are set.
    m_pParameters->m_pScreeningData->Categories().ApplyQCategoryToResultItem(GetNumber("Id"),
                                                                             m_pParameters->m_pResultItem);
}

void CqIcSetBranchingVersion::Execute()
{
    if (m_pParameters == nullptr || m_pParameters->m_pSession == nullptr)
        return;
    const int32_t nVersion = GetNumber("Version");
    // A missing key gives -1, so a missing, zero or negative version leaves the current branching
    // version as it is.
    if (nVersion > 0)
        m_pParameters->m_pSession->ToDo().SetBranchingVersion(nVersion);
}

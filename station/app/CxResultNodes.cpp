/*
 * Implements titles and archiving for the three result node types; each archives only its
 * category, plus the who value for history nodes, and never the items or the value.
 */
#include "station/app/CxResultNodes.h"

#include "platform/CArchive.h"
#include "station/app/CxArchiveHelpers.h"

IMPLEMENT_SERIAL(CxHistoryResultNode, CObject, 1)
IMPLEMENT_SERIAL(CxOrganSystemResultNode, CObject, 1)
IMPLEMENT_SERIAL(CxOtherResultNode, CObject, 1)

std::string CxHistoryResultNode::GetTitle() const
{
    // An empty who text falls back to the category name.
    return m_who.GetText().empty() ? m_qcategory.GetName() : m_who.GetText();
}

void CxHistoryResultNode::Serialize(CArchive& ar)
{
    if (station::SerializeVersion(ar, 1) != 1)
        return;
    m_qcategory.Serialize(ar);
    m_who.Serialize(ar);
}

void CxOrganSystemResultNode::Serialize(CArchive& ar)
{
    if (station::SerializeVersion(ar, 1) == 1)
        m_qcategory.Serialize(ar);
}

void CxOtherResultNode::Serialize(CArchive& ar)
{
    if (station::SerializeVersion(ar, 1) == 1)
        m_qcategory.Serialize(ar);
}

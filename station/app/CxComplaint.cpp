/*
 * Keeps one complaint's question set, category, name and typed text. It fills the engine's
 * complaint structure from them and stores them in a versioned archive form.
 */
#include "station/app/CxComplaint.h"

#include <cstring>

#include "platform/CArchive.h"
#include "platform/StringUtil.h"
#include "vexa/vexaapi.h"

IMPLEMENT_SERIAL(CxComplaint, CObject, CxComplaint::kVersion)

void CxComplaint::Set(const CxQSet& qset, const CxQCategory& category, const std::string& name, const std::string& text)
{
    m_qset = qset;
    m_qcategory = category;
    m_strName = name;
    m_strText = text;
}

void CxComplaint::ClearTexts()
{
    m_strName.clear();
    m_strText.clear();
}

void CxComplaint::FillComplaintInfo(QComplaintInfo* pInfo) const
{
    if (pInfo == nullptr)
        return;
    // The structure is zeroed first, so any field left unfilled reaches the engine as zeros.
    std::memset(pInfo, 0, sizeof *pInfo);
    pInfo->cbSize = static_cast<int32_t>(sizeof *pInfo);
    pInfo->idQSet = m_qset.GetID();
    vexa::CopyToField(pInfo->szText, sizeof pInfo->szText, m_strText);
    if (m_strText.empty())
        vexa::CopyToField(pInfo->szName, sizeof pInfo->szName, m_strName);
}

void CxComplaint::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kVersion;
        m_qset.Serialize(ar);
        m_qcategory.Serialize(ar);
        ar << m_strName << m_strText;
        return;
    }
    uint32_t nVersion = 0;
    ar >> nVersion;
    // Any version other than 1 or 2 returns after reading the version word, leaving every field as
    // it was.
    if (nVersion != 1 && nVersion != 2)
        return;
    m_qset.Serialize(ar);
    m_qcategory.Serialize(ar);
    ar >> m_strName;
    // Version 1 archives carry no text, so m_strText keeps its earlier value.
    if (nVersion == 2)
        ar >> m_strText;
}

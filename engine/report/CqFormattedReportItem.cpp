/*
 * Implements the report line's copy, reset, HTML style lookup and archive round trip, which
 * carries only a version number.
 */
#include "report/CqFormattedReportItem.h"

#include "platform/CArchive.h"

IMPLEMENT_SERIAL(CqFormattedReportItem, CObject, CqFormattedReportItem::kVersion)

CqFormattedReportItem& CqFormattedReportItem::operator=(const CqFormattedReportItem& other)
{
    if (this != &other) {
        m_strText = other.m_strText;
        m_nLevel = other.m_nLevel;
        m_nType = other.m_nType;
        m_bFlag = other.m_bFlag;
    }
    return *this;
}

void CqFormattedReportItem::Reset()
{
    // Reset gives the same values as the member initialisers of a new item.
    m_strText.clear();
    m_nLevel = 0;
    m_nType = 0;
    m_bFlag = false;
}

std::string CqFormattedReportItem::GetStyleAttribute() const
{
    // Type 3, for example, gives bold blue text; types 10 to 12, 21 and 28, and every value
    // outside 1 to 27, reach the default and get no attribute.
    switch (m_nType) {
    case 1:
        return " style=\"text-decoration:underline;font-weight:bold;color:#0000FF\"";
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
    case 9:
        return " style=\"font-weight:bold;color:#0000FF\"";
    case 13:
    case 14:
    case 15:
    case 17:
    case 18:
    case 19:
    case 22:
    case 23:
    case 24:
    case 25:
    case 26:
        return " style=\"color:#808080\"";
    case 16:
        return " style=\"text-decoration:underline;font-weight:bold\"";
    case 20:
        return " style=\"font-weight:bold\"";
    case 27:
        return " style=\"font-style:italic;color:#808080\"";
    default:
        return {};
    }
}

void CqFormattedReportItem::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kVersion;
    } else {
        uint32_t nVersion = 0;
        // The read keeps the stream in step with the writer; the value is not checked or kept.
        ar >> nVersion;
    }
}

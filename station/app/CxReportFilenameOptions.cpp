/*
 * Reads and writes the filename options in the object's options-file section, each value going
 * through its setter on load; nothing happens until a section name is set.
 */
#include "station/app/CxReportFilenameOptions.h"

#include "platform/IniFile.h"
#include "platform/StringUtil.h"
#include "station/app/CxArchiveHelpers.h"

IMPLEMENT_SERIAL(CxReportFilenameOptions, CObject, 1)

void CxReportFilenameOptions::LoadFromIni(const vexa::IniFile& ini)
{
    if (m_strSection.empty())
        return;
    SetFilenameType(ini.GetInt(m_strSection, "FilenameType", 0));
    // A missing PatientIDRequired key gives 1; any stored value other than 1, such as 2, loads as
    // 0.
    SetPatientIDRequired(ini.GetInt(m_strSection, "PatientIDRequired", 1));
    SetFilenameExists(ini.GetInt(m_strSection, "FilenameExists", 0));
    SetDOS83Filename(ini.GetInt(m_strSection, "DOS83Filename", 0) != 0);
}

void CxReportFilenameOptions::SaveToIni(vexa::IniFile& ini) const
{
    if (m_strSection.empty())
        return;
    ini.Set(m_strSection, "FilenameType", vexa::FormatInt(m_nFilenameType));
    ini.Set(m_strSection, "PatientIDRequired", vexa::FormatInt(m_nPatientIDRequired));
    ini.Set(m_strSection, "FilenameExists", vexa::FormatInt(m_nFilenameExists));
    // Written as "1" or "0"; on load any non-zero value becomes true.
    ini.Set(m_strSection, "DOS83Filename", m_bDOS83Filename ? "1" : "0");
}

void CxReportFilenameOptions::Serialize(CArchive& ar)
{
    station::SerializeVersion(ar, 1);
}

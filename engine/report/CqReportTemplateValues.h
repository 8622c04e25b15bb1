#pragma once
// The key map of a report template: the report parameters (VEXA_PARAM_)
// and the format codes (VEXA_FMT_) by key, and the escaping of data values
// that the output format chose along with its codes.
//
// The map is shared between copies until one of them writes: a report
// copies its template, every template starts from the same defaults, and
// the map holds some 350 codes.
#include <memory>
#include <string>
#include <string_view>

#include "platform/CMapStringToString.h"

class CqReportTemplateValues {
public:
    // How data values (patient text, knowledge-base texts, names) are
    // written into a report of the output type. Format codes are markup
    // and are never escaped.
    // Html: the five characters & < > " ' as entities. Hl7: the field,
    // component, repetition, escape and subcomponent characters and line
    // breaks as HL7 escape sequences. RtfInHl7: RTF whose document goes
    // into one HL7 field, so the four HL7 delimiters | ^ ~ & are written as
    // RTF character escapes as well.
    enum class Escaping { None, Rtf, Html, Hl7, RtfInHl7 };

    // The 64 parameter defaults and the 285 format codes that have one.
    void ResetToDefaults();

    // The key's value; empty when the map has no such key. Valid until the
    // map changes.
    const std::string& Get(std::string_view key) const;
    // The value of report_keys::LevelKey(family, level, bBegin).
    const std::string& GetLevel(std::string_view family, int level, bool bBegin) const;
    bool Has(std::string_view key) const;
    void Set(std::string_view key, const std::string& value);

    const CMapStringToString& Map() const { return *m_pMap; }
    // The map for writing: a map shared with copies is copied first.
    CMapStringToString& MutableMap();

    Escaping GetEscaping() const { return m_eEscaping; }
    void SetEscaping(Escaping escaping) { m_eEscaping = escaping; }

private:
    std::shared_ptr<CMapStringToString> m_pMap;
    Escaping m_eEscaping = Escaping::None;
};

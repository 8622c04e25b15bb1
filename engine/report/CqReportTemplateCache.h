#pragma once
// Parsed report templates, one per distinct template: a host asks for the
// same few templates again and again, and reading a template's tags and
// filling its output type's codes costs more than many reports. Sessions
// run on several threads; the cache is shared by all of them and a parsed
// template is never changed once it is in.
#include <cstdint>
#include <memory>
#include <string>

class CqReportTemplate;

class CqReportTemplateCache {
public:
    // The template with its parameter tags read (CqReport::SetReportTemplate
    // on a copy), from the cache when the same kind and text were parsed
    // before.
    static std::shared_ptr<const CqReportTemplate> GetParsed(const CqReportTemplate& tmpl);
    // Drops every parsed template (tests that register output formats late).
    static void Clear();

    // The most distinct templates kept; past it the cache starts afresh.
    static constexpr size_t kMaxEntries = 64;
};

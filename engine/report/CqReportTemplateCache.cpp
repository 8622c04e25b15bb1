/*
 * Keeps one parsed copy of each distinct report template in a process-wide map guarded by a mutex.
 * The key joins the template's kind, caller text and working text with line feeds. GetParsed looks
 * the key up under the lock and, on a miss, parses a copy outside it before inserting. When the
 * map holds kMaxEntries, it is emptied before the insert.
 */
#include "report/CqReportTemplateCache.h"

#include <mutex>
#include <unordered_map>

#include "platform/StringUtil.h"
#include "report/CqReportTemplate.h"

namespace {

struct ParsedTemplates {
    std::mutex mutex;
    std::unordered_map<std::string, std::shared_ptr<const CqReportTemplate>> byKey;
};

ParsedTemplates& TheParsedTemplates()
{
    static ParsedTemplates cache;
    return cache;
}

std::string ParsedTemplateKey(const CqReportTemplate& tmpl)
{
    std::string key = vexa::FormatInt(tmpl.GetKind());
    key += '\n';
    key += tmpl.GetCallerText();
    key += '\n';
    key += tmpl.GetText();
    return key;
}

}  // namespace

std::shared_ptr<const CqReportTemplate> CqReportTemplateCache::GetParsed(const CqReportTemplate& tmpl)
{
    const std::string key = ParsedTemplateKey(tmpl);
    ParsedTemplates& cache = TheParsedTemplates();
    {
        std::lock_guard<std::mutex> lock(cache.mutex);
        auto it = cache.byKey.find(key);
        if (it != cache.byKey.end())
            return it->second;
    }
    // Parsed outside the lock: two threads may parse the same text once each.
    auto pParsed = std::make_shared<CqReportTemplate>(tmpl);
    pParsed->ParseParams();
    std::lock_guard<std::mutex> lock(cache.mutex);
    if (cache.byKey.size() >= kMaxEntries)
        cache.byKey.clear();
    // emplace keeps an entry that is already there, so when two threads parsed the same key, the
    // later one returns the earlier one's template.
    return cache.byKey.emplace(key, std::move(pParsed)).first->second;
}

void CqReportTemplateCache::Clear()
{
    ParsedTemplates& cache = TheParsedTemplates();
    std::lock_guard<std::mutex> lock(cache.mutex);
    cache.byKey.clear();
}

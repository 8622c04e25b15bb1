/*
 * Locates the forms folder and supplies the shared helpers for reading form files, parsing numbers
 * and archiving the version word. Each helper stands alone and keeps no state between calls.
 */
#include "formservices/CqFormsFolder.h"

#include <charconv>
#include <cstdlib>

#include "platform/CArchive.h"
#include "platform/ModulePath.h"
#include "platform/TextFile.h"

namespace vexa_formservices {

std::filesystem::path GetFormsFolder()
{
    const char* pszDir = std::getenv("VEXA_FORMS_DIR");
    if (pszDir != nullptr && *pszDir != '\0')
        return std::filesystem::path(pszDir);
    return vexa::GetModuleFolder();
}

std::string ReadFormFile(const std::filesystem::path& path)
{
    constexpr uint64_t kMaxFormFileBytes = 16ull * 1024 * 1024;
    std::string text;
    try {
        // A read that throws (missing file, or more than 16 MB) yields empty text instead of
        // propagating.
        text = vexa::ReadFileBytes(path, kMaxFormFileBytes);
    } catch (const std::exception&) {
        return std::string();
    }
    const size_t nul = text.find('\0');
    if (nul != std::string::npos)
        text.resize(nul);
    return text;
}

double ParseLeadingNumber(std::string_view text)
{
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r' || text[i] == '\n'))
        ++i;
    // One '+' is skipped here because from_chars does not accept a leading plus sign. It is
    // locale-independent, so "1.5kg" gives 1.5 and "abc" gives 0.
    if (i < text.size() && text[i] == '+')
        ++i;
    double value = 0.0;
    const auto result = std::from_chars(text.data() + i, text.data() + text.size(), value);
    return result.ec == std::errc() ? value : 0.0;
}

void SerializeVersionOnly(CArchive& ar, uint32_t version)
{
    if (ar.IsStoring()) {
        ar << version;
    } else {
        uint32_t ignored = 0;
        // The stored version is read and discarded, so an archive of any version loads, and the
        // object keeps whatever members it already had.
        ar >> ignored;
    }
}

}  // namespace vexa_formservices

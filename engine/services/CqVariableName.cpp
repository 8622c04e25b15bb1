/*
 * Reads typed values from string maps: decimal integers that fall back to a default, and
 * true/false words mapped to 1, 0 or -1.
 */
#include "services/CqVariableName.h"

#include "platform/CArchive.h"
#include "services/CqUtility.h"
#include "platform/StringUtil.h"

IMPLEMENT_SERIAL(CqVariableName, CObject, CqVariableName::kSchema)

namespace {

// A failed conversion never writes value, so the caller's default is returned and the local 0 is
// never seen.
int32_t ReadDecimalVariable(const std::string& text, int32_t nDefault)
{
    int32_t value = 0;
    if (CqUtility::StringToLong(value, text, 10) != CqUtility::NumberOk)
        return nDefault;
    return value;
}

}  // namespace

int32_t CqVariableName::GetInt(const StringMap& map, const std::string& key, int32_t nDefault)
{
    const auto found = map.find(key);
    if (found == map.end())
        return nDefault;
    return ReadDecimalVariable(found->second, nDefault);
}

int32_t CqVariableName::GetInt(const CMapStringToString& map, const std::string& key, int32_t nDefault)
{
    std::string text;
    if (!map.Lookup(key, text))
        return nDefault;
    return ReadDecimalVariable(text, nDefault);
}

// The lookup uses map.find, so the key must match exactly, including case. Only the value is
// compared without regard to case; " true" with a blank gives -1.
int32_t CqVariableName::GetBool(const StringMap& map, const std::string& key)
{
    const auto found = map.find(key);
    if (found == map.end())
        return -1;
    if (vexa::EqualsNoCase(found->second, "true"))
        return 1;
    if (vexa::EqualsNoCase(found->second, "false"))
        return 0;
    return -1;
}

void CqVariableName::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kSchema;
    } else {
        uint32_t schema = 0;
        ar >> schema;
    }
}

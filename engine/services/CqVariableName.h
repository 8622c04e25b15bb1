#pragma once
// Typed reads of string-to-string maps.
#include <cstdint>
#include <map>
#include <string>

#include "platform/CMapStringToString.h"
#include "platform/CObject.h"

class CqVariableName : public CObject {
    DECLARE_SERIAL(CqVariableName)
public:
    static constexpr uint32_t kSchema = 1;
    using StringMap = std::map<std::string, std::string>;

    // The value read as a decimal number (blanks around it allowed; a
    // leading 0 is no octal mark, so "010" is 10); the default when the key
    // is missing or the value is not wholly a 32-bit number.
    static int32_t GetInt(const StringMap& map, const std::string& key, int32_t nDefault);
    static int32_t GetInt(const CMapStringToString& map, const std::string& key, int32_t nDefault);
    // 1 for "true", 0 for "false" (without case), -1 otherwise.
    static int32_t GetBool(const StringMap& map, const std::string& key);

    void Serialize(CArchive& ar) override;
};

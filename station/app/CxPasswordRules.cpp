#include "station/app/CxPasswordRules.h"

#include "platform/StringUtil.h"

int32_t CxPasswordRules::MaxLength(CxPasswordKind kind)
{
    return kind == CxPasswordKind::Application ? kApplicationMaxLength : 0;
}

int32_t CxPasswordRules::Length(std::string_view utf8)
{
    int32_t nUnits = 0;
    for (size_t i = 0; i < utf8.size(); ++i) {
        const auto ch = static_cast<unsigned char>(utf8[i]);
        // Continuation bytes belong to the character already counted; a
        // four-byte sequence is a surrogate pair in the field.
        if ((ch & 0xC0) == 0x80)
            continue;
        nUnits += ch >= 0xF0 ? 2 : 1;
    }
    return nUnits;
}

std::string CxPasswordRules::AsTyped(CxPasswordKind kind, std::string_view typed)
{
    // The interview password page drops blanks around what the patient typed.
    return kind == CxPasswordKind::Login ? vexa::Trim(typed) : std::string(typed);
}

std::string CxPasswordRules::Check(CxPasswordKind kind, std::string_view password)
{
    if (password.empty())
        return {};
    const int32_t nMax = MaxLength(kind);
    if (nMax > 0 && Length(password) > nMax)
        return kTooLongText;
    if (AsTyped(kind, password) != password)
        return vexa::IsSpaceAscii(password.front()) ? kStartSpaceText : kEndSpaceText;
    return {};
}

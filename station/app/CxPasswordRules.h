#pragma once
// What a password entry may store: exactly what the prompt that later asks
// for the password can take. Entries and prompts both read their limits
// here, so that no entry can set a password its prompt refuses (which would
// lock the station's guarded commands for good).
#include <cstdint>
#include <string>
#include <string_view>

enum class CxPasswordKind {
    Application,  // the prompt of the guarded commands
    Login,        // the screening wizard's interview password page
};

class CxPasswordRules {
public:
    // The application password prompt takes at most this many characters.
    static constexpr int32_t kApplicationMaxLength = 16;
    static constexpr char kTooLongText[] = "The password can be at most 16 characters long.";
    static constexpr char kStartSpaceText[] =
        "The password cannot start with a space. Please change the password and click OK.";
    static constexpr char kEndSpaceText[] =
        "The password cannot end with a space. Please change the password and click OK.";

    // The most characters the kind's prompt field takes; 0 for no limit.
    static int32_t MaxLength(CxPasswordKind kind);
    // Characters as the edit fields count them (UTF-16 code units, so a
    // character outside the basic plane counts twice), for the limit of an
    // entry and of its prompt to agree.
    static int32_t Length(std::string_view utf8);
    // What the prompt compares with the stored password, from what was typed.
    static std::string AsTyped(CxPasswordKind kind, std::string_view typed);
    // Empty when the prompt can take the password; else the reason why not.
    // The empty password (none set) is always accepted.
    static std::string Check(CxPasswordKind kind, std::string_view password);
};

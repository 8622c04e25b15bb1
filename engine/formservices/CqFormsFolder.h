#pragma once
// Where the form files live and the small readers every form service
// shares: the folder of FORMS.INI (beside the engine library, or the one
// $VEXA_FORMS_DIR names), whole-file reads that end at a zero byte, and
// numbers read and written in the classic locale.
#include <filesystem>
#include <string>
#include <string_view>
#include <cstdint>

class CArchive;

namespace vexa_formservices {

// $VEXA_FORMS_DIR when set and not empty, else the engine library's folder.
std::filesystem::path GetFormsFolder();

// The file's bytes up to the first zero byte; empty when it cannot be read
// or is larger than a form file can sensibly be (16 MB).
std::string ReadFormFile(const std::filesystem::path& path);

// The floating-point number at the start of the text (leading blanks
// skipped, classic locale); 0 when there is none.
double ParseLeadingNumber(std::string_view text);

// Serialize of the form classes that keep nothing across an archive:
// storing writes the 32-bit version, loading reads one word and ignores it.
void SerializeVersionOnly(CArchive& ar, uint32_t version);

}  // namespace vexa_formservices

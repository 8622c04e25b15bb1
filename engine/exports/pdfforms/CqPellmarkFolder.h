#pragma once
// The partner's folder "PellmarkForms" beside the engine library, where
// both generations of the partner forms keep their configuration,
// statistics, rotation state and error log; and the small helpers they
// share: the process-wide override of that folder (hosts that keep it
// elsewhere, and tests), the check on a configuration name a session names,
// and the "%m/%d/%Y %I:%M:%S %p" time stamps, written and read in exactly
// that form whatever the process locale.
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/OleDateTime.h"

namespace vexa_partner {

// <engine library folder>/PellmarkForms, or the folder set below.
std::filesystem::path GetPellmarkFolder();
// An empty path returns to the folder beside the engine.
void SetPellmarkFolder(const std::filesystem::path& folder);

// A plain file-name stem: letters, digits, '-', '_' and '.', no "..", not
// empty and at most 100 characters. Anything else could reach outside the
// partner folder.
bool IsPlainFileStem(std::string_view name);

// "03/09/2026 02:05:00 PM"; bNoLeadingZeros drops the leading zero of the
// month and the hour ("3/09/2026 2:05:00 PM").
std::string FormatUsDateTime(const COleDateTime& time, bool bNoLeadingZeros = false);
// Exactly the form FormatUsDateTime writes (two-digit month and hour);
// anything else gives an invalid date.
COleDateTime ParseUsDateTime(std::string_view text);

}  // namespace vexa_partner

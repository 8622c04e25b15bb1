#pragma once
// The Bootstrap HTML format: an HTML5 page on the fluid grid of the
// Bootstrap 3.3.6 framework, every report block a grid row, styled by rules
// embedded in the page head under the class "hv-cvl-report". The page is
// readable without the framework: the embedded rules carry the layout, and
// the framework's style sheet and script are linked with their integrity
// digests so that a browser loads them only unchanged.
#include <string>

#include "formats/CqOutputFormat.h"

namespace bootstrap_assets {

// Where the framework's minified files are linked from, and the SHA-384
// digests the framework publishes for them.
inline constexpr const char* kStylesheetUrl = "https://maxcdn.bootstrapcdn.com/bootstrap/3.3.6/css/bootstrap.min.css";
inline constexpr const char* kStylesheetIntegrity =
    "sha384-1q8mTJOASx8j1Au+a5WDVnPi2lkFfwwEAa8hDDdjZlpLegxhjVME1fgjWPGmkzs7";
inline constexpr const char* kScriptUrl = "https://maxcdn.bootstrapcdn.com/bootstrap/3.3.6/js/bootstrap.min.js";
inline constexpr const char* kScriptIntegrity =
    "sha384-0mSbJDEHialfmuBBQP6A4Qrprq5OVfW37PRR3j5ELqxss1yVqOtnepnHVP9aJ7xS";

}  // namespace bootstrap_assets

VEXA_OUTPUT_FORMAT(CqReportTemplateHtmlBootstrap, Escaping::Html, static std::string StyleRules();)

#pragma once
// The one place where text enters an XML document: every value becomes
// UTF-8 here (text that is not UTF-8 is read as Windows-1252), characters
// XML 1.0 forbids are dropped, and values are escaped for the markup they
// go into. tinyxml2 escapes its own text and attributes; the line-built
// documents escape through Escape.
#include <string>
#include <string_view>

namespace CqXmlText {

// UTF-8 without the characters XML 1.0 forbids (controls other than tab,
// LF and CR, U+FFFE and U+FFFF).
std::string ToXml(std::string_view text);
// ToXml, then "&", "<", ">", "'" and the double quote as entities.
std::string Escape(std::string_view text);
// A valid element name made of a name from outside (a category's short
// name): ToXml, then every character a name may not hold becomes "_", and
// "_" goes in front of a name that may not begin as it does (or is empty).
// bChanged tells whether the name had to change.
std::string ToElementName(std::string_view name, bool& bChanged);
// The text as CDATA content (ToXml) in one section, or in several where the
// text holds "]]>", which is split between two sections.
std::string CData(std::string_view text);

}  // namespace CqXmlText

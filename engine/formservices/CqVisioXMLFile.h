#pragma once
// A Visio XML drawing held as plain 8-bit text and edited with string
// searches, so that every part a change does not touch stays byte for
// byte. Positions are character indexes; -1 means not found. Searches are
// case-sensitive unless named NoCase; a search from a negative position or
// beyond the end finds nothing. Where an operation takes an optional XML
// text, a null pointer means the drawing text itself.
//
// Marker keywords in templates: VEXAADSLOT (an ad slot shape, with an
// optional VEXAPREFERREDCONDITION property naming its condition),
// VEXAQUERY and VEXAOUTPUT (a query shape's properties, see CqVisioXMLForm).
#include <cstdint>
#include <string>
#include <vector>

#include "formservices/CqPellmarkAd.h"
#include "platform/CObject.h"

class CArchive;
class CqVisioXMLForm;

class CqVisioXMLFile : public CObject {
    DECLARE_SERIAL(CqVisioXMLFile)
public:
    static constexpr uint32_t kVersion = 1;

    CqVisioXMLFile() = default;
    CqVisioXMLFile(const CqVisioXMLFile& other) : CObject(), m_strXml(other.m_strXml) {}
    virtual CqVisioXMLFile& operator=(const CqVisioXMLFile& other);

    // --- text primitives ---
    int32_t Find(const std::string& pattern, int32_t start) const;
    // The largest p, 0 <= p <= start, where the text begins with the pattern
    // ignoring case; -1 when none.
    static int32_t ReverseFindNoCase(const std::string& text, const std::string& pattern, int32_t start);
    // Element texts are read with the five predefined XML entities decoded.
    // The text of the first <tag ...>...</tag> and the
    // index of its first character; -1 with an empty text when missing or
    // empty.
    static int32_t GetElementText(const std::string& xml, const std::string& tag, std::string& text);
    // Finds the keyword at or after start, the <tag element around it and
    // that element's </tag>, whose index is the result (-1 when missing);
    // the text is the element's <child> text.
    int32_t FindElementText(const std::string* pXml, const std::string& tag, const std::string& keyword,
                            const std::string& child, int32_t start, std::string& text) const;
    // The whole <tag ... </tag> element around the first occurrence of the
    // marker; empty when a piece is missing.
    std::string GetEnclosingElement(const std::string& marker, const std::string& tag) const;
    // Sets the first single-quoted name='...' at or after start; the index
    // just behind the new value, or start + 1 when not found.
    static int32_t SetAttribute(std::string& xml, int32_t start, const std::string& name, const std::string& value);
    // Replaces the text between the last ">" before the first "</tag>" at or
    // after start and that closing tag. The text goes in as given: callers
    // escape data. The change in length (0 when nothing was found).
    int32_t SetElementText(std::string* pXml, const std::string& tag, int32_t start, const std::string& text);
    void ReplaceRange(std::string* pXml, int32_t index, int32_t count, const std::string& text);
    void Delete(int32_t index, int32_t count) { ReplaceRange(nullptr, index, count, std::string()); }

    // --- whole drawings ---
    // A file that cannot be read gives an empty text; the text ends at the
    // first zero byte.
    void Load(const std::string& path);
    // Takes the file whole into an empty drawing, otherwise appends its
    // pages and renumbers all pages.
    void AppendFile(const std::string& path);
    void Append(const CqVisioXMLForm& form);
    void AppendText(const std::string& other);
    // Inserts the other drawing's <Page> elements before this one's </Pages.
    void AppendPages(const std::string& other);
    // Pages numbered 1, 2, ... in document order (ID and NameU), and the
    // document opening on the first page.
    void RenumberPages();
    void FindAdSlots(std::vector<CqPellmarkAdSlot>& slots) const;
    // Inserts the slot's ad shape at its pins; callers place slots from the
    // last to the first so earlier insert positions stay valid.
    void PlaceAdSlot(const CqPellmarkAdSlot& slot);

    std::string GetXml() const { return m_strXml; }
    const std::string& GetXmlRef() const { return m_strXml; }
    void SetXml(const std::string& xml) { m_strXml = xml; }
    void Clear() { m_strXml.clear(); }
    void Copy(const CqVisioXMLFile& other) { m_strXml = other.m_strXml; }
    int32_t GetLength() const { return static_cast<int32_t>(m_strXml.size()); }
    std::string Mid(int32_t index, int32_t count) const;

    // Only the version word.
    void Serialize(CArchive& ar) override;

private:
    std::string m_strXml;
};

#pragma once
// An RTF text buffer: loads an RTF file and merges further RTF files into
// the document it holds. The first file gives the document with its header;
// every further file contributes what follows its information group, placed
// before the document's final closing brace.
#include <cstdint>
#include <string>

#include "platform/CObject.h"

class CArchive;

class CqRTFFile : public CObject {
    DECLARE_SERIAL(CqRTFFile)
public:
    static constexpr uint32_t kVersion = 1;

    CqRTFFile() = default;
    CqRTFFile(const CqRTFFile& other) : CObject(), m_strText(other.m_strText) {}
    virtual CqRTFFile& operator=(const CqRTFFile& other);
    ~CqRTFFile() override = default;

    // A file that cannot be read leaves the document as it was. The text
    // ends at a zero byte; CR LF pairs are removed.
    void LoadFile(const std::string& path);
    // Inserts the body of a further document (what follows its "\info"
    // group up to its last closing brace) before the document's last closing
    // brace; nothing without a balanced information group.
    void MergeBody(const std::string& text);

    // The first occurrence at or after the start, or -1.
    int32_t Find(const std::string& text, int32_t nStart) const;
    // Throws std::invalid_argument outside 0 to the length (the length gives
    // the terminating zero).
    char GetAt(int32_t nIndex) const;
    int32_t GetLength() const { return static_cast<int32_t>(m_strText.size()); }
    const std::string& GetText() const { return m_strText; }
    std::string Mid(int32_t nStart, int32_t nCount) const;
    // Out-of-range parts are clamped to the text.
    void Replace(int32_t nStart, int32_t nCount, const std::string& text);
    void Delete(int32_t nStart, int32_t nCount) { Replace(nStart, nCount, std::string()); }
    void Clear() { m_strText.clear(); }

    // Only the version; nothing of the document is stored.
    void Serialize(CArchive& ar) override;

private:
    std::string m_strText;
};

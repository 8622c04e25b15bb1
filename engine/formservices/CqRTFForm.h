#pragma once
// An RTF form: an RTF document whose "[VEXA|...]" placeholders are filled
// with the answers of queries over the finished interview. A placeholder
// ends at the "]" that balances its "[" (brackets inside nest); the whole
// placeholder is the query text.
#include <cstdint>
#include <string>

#include "formservices/CqRTFFile.h"
#include "platform/CObject.h"

class CArchive;
class CqPosition;
class CqScreeningData;

// What the form needs of a screening-data query; the query of the forms
// layer implements it.
class CqRTFFieldQuery {
public:
    virtual ~CqRTFFieldQuery() = default;
    virtual void SetQuery(const std::string& text) = 0;
    virtual void Execute(const CqScreeningData& data) = 0;
    // Output mode circle-if-true with a true result.
    virtual bool IsCircleIfTrue() const = 0;
    virtual std::string GetOutputText() const = 0;
};

class CqRTFForm : public CObject {
    DECLARE_SERIAL(CqRTFForm)
public:
    static constexpr uint32_t kVersion = 1;

    CqRTFForm() = default;
    CqRTFForm(const CqRTFForm& other) : CObject(), m_file(other.m_file) {}
    virtual CqRTFForm& operator=(const CqRTFForm& other);
    ~CqRTFForm() override = default;

    void LoadFile(const std::string& path) { m_file.LoadFile(path); }
    // The next placeholder at or after the position's end: its text goes to
    // the query and its offsets (start at "[", end behind the balancing "]")
    // to the position. False when there is none or it is unbalanced.
    bool FindNextField(CqPosition& position, CqRTFFieldQuery& query) const;
    // Replaces the placeholder by the executed query's output (deleted for a
    // true circle-if-true query); the position's end moves behind what was
    // put in, so the search goes on after it.
    void ReplaceField(CqPosition& position, const CqRTFFieldQuery& query);
    // Fills every placeholder; an unbalanced one ends the filling.
    void FillFields(const CqScreeningData& data, CqRTFFieldQuery& query);
    const std::string& GetText() const { return m_file.GetText(); }
    void Clear() { m_file.Clear(); }

    // Only the version; nothing of the document is stored.
    void Serialize(CArchive& ar) override;

private:
    CqRTFFile m_file;
};

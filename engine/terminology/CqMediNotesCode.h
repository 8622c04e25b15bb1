/*
 * Declares two small serialisable code records and a list class for the first. A MediNotes code
 * pairs an integer id with four texts and can be found by id, by its texts or by its joined
 * display text. A med word pairs an id with one text and converts to and from an "id^text" string.
 * In both records id 1 marks the none record, while a cleared record holds id -1.
 */
#pragma once
// MediNotes codes and med words: small code records attached to answers.
#include <cstdint>
#include <string>

#include "platform/CObject.h"
#include "terminology/CqTermArray.h"

class CArchive;

class CqMediNotesCode : public CObject {
    DECLARE_SERIAL(CqMediNotesCode)
public:
    static constexpr uint32_t kVersion = 1;
    CqMediNotesCode() = default;
    // Goes through Copy, so the copy constructor and operator= stay in step with the member list.
    CqMediNotesCode(const CqMediNotesCode& o) : CObject() { Copy(o); }
    CqMediNotesCode& operator=(const CqMediNotesCode& o)
    {
        if (this != &o)
            Copy(o);
        return *this;
    }
    void Serialize(CArchive& ar) override;
    // Exact comparison including the id and letter case; HasSameTexts is the looser,
    // case-insensitive test.
    bool operator==(const CqMediNotesCode& o) const
    {
        return m_id == o.m_id && m_strObjectId == o.m_strObjectId && m_strObjectType == o.m_strObjectType &&
               m_strObjectText == o.m_strObjectText && m_strObjectChoice == o.m_strObjectChoice;
    }
    void Copy(const CqMediNotesCode& o)
    {
        m_id = o.m_id;
        m_strObjectId = o.m_strObjectId;
        m_strObjectType = o.m_strObjectType;
        m_strObjectText = o.m_strObjectText;
        m_strObjectChoice = o.m_strObjectChoice;
    }
    // Uses id -1 rather than the none id 1, so a cleared code is neither None nor found by
    // FindById(1).
    void Clear() { Set(-1, "", "", "", ""); }
    void Set(int32_t id, const std::string& objectId, const std::string& objectType, const std::string& objectText,
             const std::string& objectChoice)
    {
        m_id = id;
        m_strObjectId = objectId;
        m_strObjectType = objectType;
        m_strObjectText = objectText;
        m_strObjectChoice = objectChoice;
    }
    int32_t GetId() const { return m_id; }
    std::string GetObjectId() const { return m_strObjectId; }
    std::string GetObjectType() const { return m_strObjectType; }
    std::string GetObjectText() const { return m_strObjectText; }
    std::string GetObjectChoice() const { return m_strObjectChoice; }
    bool IsNone() const { return m_id == 1; }
    // Same test as IsNone: id 1.
    bool IsPlaceholder() const { return IsNone(); }
    bool HasSameTexts(const CqMediNotesCode& other) const;
    std::string GetText() const;

private:
    int32_t m_id = -1;
    std::string m_strObjectId;
    std::string m_strObjectType;
    std::string m_strObjectText;
    std::string m_strObjectChoice;
};

class CqMediNotesCodePtrArray : public CqPlainTermArray<CqMediNotesCode> {
    DECLARE_SERIAL(CqMediNotesCodePtrArray)
public:
    // Matches on the id alone and returns the first code in the list with that id.
    CqMediNotesCode* FindSameId(const CqMediNotesCode& code) const { return FindById(code.GetId()); }
    CqMediNotesCode* FindSameTexts(const CqMediNotesCode& code) const;
    CqMediNotesCode* FindById(int32_t id) const;
    CqMediNotesCode* FindByText(const char* text) const;
};

class CqMedWord : public CObject {
    DECLARE_SERIAL(CqMedWord)
public:
    static constexpr uint32_t kVersion = 1;
    CqMedWord() = default;
    CqMedWord(const CqMedWord& o) : CObject() { Copy(o); }
    void Serialize(CArchive& ar) override;
    virtual CqMedWord& operator=(const CqMedWord& o)
    {
        if (this != &o)
            Copy(o);
        return *this;
    }
    bool operator==(const CqMedWord& o) const { return m_id == o.m_id && m_strText == o.m_strText; }
    void Copy(const CqMedWord& o)
    {
        m_id = o.m_id;
        m_strText = o.m_strText;
    }
    // Resets to id -1 and empty text, which IsNone does not treat as none.
    void Clear()
    {
        m_id = -1;
        m_strText.clear();
    }
    int32_t GetId() const { return m_id; }
    void SetId(int32_t id) { m_id = id; }
    std::string GetText() const { return m_strText; }
    void Set(int32_t id, const std::string& text)
    {
        m_id = id;
        m_strText = text;
    }
    // The none id; SetNone pairs it with the text "None", and IsNone checks only the id.
    static int32_t GetNoneId() { return 1; }
    bool IsNone() const { return m_id == GetNoneId(); }
    void SetNone() { Set(GetNoneId(), "None"); }
    bool IsTextEmpty() const { return m_strText.empty(); }
    std::string Format() const;
    // Static; splits s at the caret and writes through whichever of pId and pText is not null.
    static void Parse(const std::string& s, int32_t* pId, std::string* pText);

private:
    int32_t m_id = -1;
    std::string m_strText;
};

#pragma once
// The text of a report template and its tags: the text the caller gave, and
// the working text from which the parameter tags are read out one by one.
// A tag is "<%{" key "}=" value "%>"; the key is matched exactly, case and
// all.
#include <string>
#include <string_view>
#include <unordered_set>

class CqReportTemplateText {
public:
    const std::string& Get() const { return m_strText; }
    void Set(const std::string& text) { m_strText = text; }
    // The caller's template text as given; empty when the caller gave none.
    const std::string& CallerText() const { return m_strCallerText; }
    // The caller's text becomes the working text as well.
    void SetCallerText(const std::string& text);
    void Clear();

    // Takes the first tag of the key out of the text into value (a line
    // feed right after the tag goes with it). False for no tag or an
    // unclosed one; nothing changes then.
    bool TakeTag(std::string_view key, std::string& value);
    // The value of the first tag of the key, left in the text; empty for
    // none or an unclosed one.
    std::string PeekTag(std::string_view key) const;
    // The keys of every tag in the text, closed or not.
    std::unordered_set<std::string> TagKeys() const;

private:
    std::string m_strText;
    std::string m_strCallerText;
};

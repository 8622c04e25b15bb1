/*
 * Checks JSON grammar strictly by recursive descent over a string_view, using one index m_i that
 * each step moves past what it accepted. IsObject requires an object first and only white space
 * after it. Value picks Members, String, Word or Number from the next character, and any false
 * return ends the whole check. Nothing is built or copied.
 */
#include "services/CqJsonSyntax.h"

#include <cstddef>

namespace {

class JsonSyntax {
public:
    explicit JsonSyntax(std::string_view text) : m_text(text) {}

    bool IsObject()
    {
        SkipSpace();
        if (Peek() != '{' || !Value(0))
            return false;
        SkipSpace();
        return m_i == m_text.size();
    }

private:
    // As deep as the form's reader goes; deeper texts are hostile.
    static constexpr int kMaxDepth = 256;

    // Past the end this returns '\0', which no rule accepts, so a truncated text fails wherever it
    // stops.
    char Peek() const { return m_i < m_text.size() ? m_text[m_i] : '\0'; }
    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }
    static bool IsHex(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

    void SkipSpace()
    {
        while (m_i < m_text.size() &&
               (m_text[m_i] == ' ' || m_text[m_i] == '\t' || m_text[m_i] == '\n' || m_text[m_i] == '\r'))
            ++m_i;
    }

    // depth: the containers around the value. A container is one level
    // more, whether or not it holds anything.
    bool Value(int depth)
    {
        SkipSpace();
        switch (Peek()) {
        case '{':
            // The root object is depth 0, so a container at depth 256 (the 257th nested level)
            // fails.
            return depth < kMaxDepth && Members(depth, '}', true);
        case '[':
            return depth < kMaxDepth && Members(depth, ']', false);
        case '"':
            return String();
        case 't':
            return Word("true");
        case 'f':
            return Word("false");
        case 'n':
            return Word("null");
        default:
            return Number();
        }
    }

    // An object (named members) or an array; the opening bracket is next.
    bool Members(int depth, char close, bool bNamed)
    {
        ++m_i;
        SkipSpace();
        // An empty container is accepted here. After a comma the loop requires another member, so
        // "[1,]" fails.
        if (Peek() == close) {
            ++m_i;
            return true;
        }
        for (;;) {
            SkipSpace();
            if (bNamed) {
                if (Peek() != '"' || !String())
                    return false;
                SkipSpace();
                if (Peek() != ':')
                    return false;
                ++m_i;
            }
            if (!Value(depth + 1))
                return false;
            SkipSpace();
            if (Peek() == ',') {
                ++m_i;
                continue;
            }
            if (Peek() != close)
                return false;
            ++m_i;
            return true;
        }
    }

    bool String()
    {
        ++m_i;
        while (m_i < m_text.size()) {
            const auto c = static_cast<unsigned char>(m_text[m_i++]);
            if (c == '"')
                return true;
            // Raw control characters, tabs and newlines included, must be escaped inside a string.
            if (c < 0x20)
                return false;
            if (c != '\\')
                continue;
            if (m_i >= m_text.size())
                return false;
            const char e = m_text[m_i++];
            if (e == 'u') {
                for (int k = 0; k < 4; ++k, ++m_i)
                    if (!IsHex(Peek()))
                        return false;
            } else if (std::string_view("\"\\/bfnrt").find(e) == std::string_view::npos) {
                return false;
            }
        }
        return false;
    }

    bool Number()
    {
        if (Peek() == '-')
            ++m_i;
        // A leading zero takes no more digits, so in "01" the 1 is left over and the enclosing
        // container rejects it.
        if (Peek() == '0') {
            ++m_i;
        } else if (IsDigit(Peek())) {
            while (IsDigit(Peek()))
                ++m_i;
        } else {
            return false;
        }
        if (Peek() == '.') {
            // A dot or an exponent needs at least one digit after it, so "1." and "1e" fail.
            ++m_i;
            if (!IsDigit(Peek()))
                return false;
            while (IsDigit(Peek()))
                ++m_i;
        }
        if (Peek() == 'e' || Peek() == 'E') {
            ++m_i;
            if (Peek() == '+' || Peek() == '-')
                ++m_i;
            if (!IsDigit(Peek()))
                return false;
            while (IsDigit(Peek()))
                ++m_i;
        }
        return true;
    }

    bool Word(std::string_view word)
    {
        // substr clamps at the end of the text, so a "tru" at the end compares unequal and fails.
        if (m_text.substr(m_i, word.size()) != word)
            return false;
        m_i += word.size();
        return true;
    }

    std::string_view m_text;
    size_t m_i = 0;
};

}  // namespace

bool CqJsonIsWellFormedObject(std::string_view text)
{
    return JsonSyntax(text).IsObject();
}

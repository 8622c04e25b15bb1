#pragma once
// A growing array kept in fixed-size segments: elements never move, so
// pointers to them stay valid as it grows, and growing never copies what is
// there (an archive loading millions of objects writes its records once).
#include <cstddef>
#include <memory>
#include <vector>

template <class T, size_t kSegmentBits = 12>
class CSegmentedArray {
public:
    static constexpr size_t kSegmentSize = size_t{1} << kSegmentBits;

    size_t size() const { return m_nSize; }
    bool empty() const { return m_nSize == 0; }

    T& operator[](size_t i) { return m_segments[i >> kSegmentBits][i & (kSegmentSize - 1)]; }
    const T& operator[](size_t i) const { return m_segments[i >> kSegmentBits][i & (kSegmentSize - 1)]; }
    T& back() { return (*this)[m_nSize - 1]; }

    // Room for n elements: pushing up to n allocates nothing more.
    void reserve(size_t n)
    {
        while (m_segments.size() * kSegmentSize < n)
            m_segments.push_back(std::make_unique<T[]>(kSegmentSize));
    }
    void push_back(const T& value)
    {
        reserve(m_nSize + 1);
        (*this)[m_nSize] = value;
        ++m_nSize;
    }
    void pop_back() { --m_nSize; }
    void clear()
    {
        m_segments.clear();
        m_nSize = 0;
    }

private:
    std::vector<std::unique_ptr<T[]>> m_segments;
    size_t m_nSize = 0;
};

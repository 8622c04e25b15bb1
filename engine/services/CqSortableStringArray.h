#pragma once
// A string array that sorts itself.
#include <string>
#include <vector>

class CqSortableStringArray : public std::vector<std::string> {
public:
    using std::vector<std::string>::vector;

    // Negative, zero or positive as for a three-way comparison.
    using CompareFunction = int (*)(const std::string&, const std::string&);
    // Sorts in place; equal elements may change their order.
    void Sort(CompareFunction compare);

    static int CompareAscendingNoCase(const std::string& a, const std::string& b);
    static int CompareDescendingNoCase(const std::string& a, const std::string& b);
};

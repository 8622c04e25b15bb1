#pragma once
// The "Screening Detail Level" page of the options sheet: the engine's
// question categories with the operator's detail levels (0 no questions to
// 10 all). The categories come from the engine; the stored levels are laid
// over them. When the engine gave nothing, OK keeps the stored levels.
#include <cstdint>
#include <string>
#include <vector>

#include "station/app/CxQCategory.h"

class CxOptions;
class IxVexaEngine;

class CxPageDetailLevelOptions {
public:
    static constexpr char kSetAllRangeText[] = "Please use a value from 0 to 10.";
    static constexpr char kSetAllQuestion[] = "Are you sure you want to change all categories to the new value?";

    // Loads the engine's categories and lays the stored levels over them;
    // false with the message when the engine could not give them.
    bool Load(IxVexaEngine& engine, const CxOptions& options, std::string& message);
    // The stored level of the category with the same id (the last one
    // wins); categories that are not stored keep the engine's level.
    static void ApplyStored(std::vector<CxQCategory>& categories, const std::vector<CxQCategory>& stored);
    void Store(CxOptions& options) const;

    std::vector<CxQCategory>& Categories() { return m_categories; }
    bool Loaded() const { return m_bLoaded; }
    // The tree shows every category but the first, overall one.
    bool Shown(size_t index) const { return index > 0 && index < m_categories.size(); }
    std::string ItemText(size_t index) const;
    void SetLevel(size_t index, int32_t level);
    // Gives the category's level to the categories after it that lie
    // deeper, stopping at the first that does not; returns how many.
    size_t CopyToSubcategories(size_t index);
    // A text of 0 to 10 sets every category; else the range message.
    static bool ParseSetAll(const std::string& text, int32_t& level);
    void SetAll(int32_t level);
    // The progress bar: the category's own questions at level 10, and at
    // its level.
    int32_t ProgressMaximum(size_t index) const;
    int32_t ProgressValue(size_t index) const;

private:
    std::vector<CxQCategory> m_categories;
    bool m_bLoaded = false;
};

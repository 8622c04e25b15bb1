#pragma once
// The engine's medical specialties (group, abbreviation, name) in a list of
// their own session: in check mode several are checked to form a specialty
// filter; otherwise one is selected. Checked rows are drawn in blue.
#include <string>
#include <vector>

#include "station/qt/TxListCtrl.h"

class IxVexaEngine;

class CxSpecialtiesListCtrl : public TxListCtrl {
    Q_OBJECT
public:
    explicit CxSpecialtiesListCtrl(QWidget* parent = nullptr);
    void SetCheckMode(bool b) { m_bCheckMode = b; }
    void InsertColumns();
    // Reads the specialties on a session of its own; an engine error leaves
    // the list as filled so far.
    void LoadSpecialties(IxVexaEngine& engine);
    // Checks the rows whose abbreviation equals one of the filter text's
    // (exactly, letter case included).
    void CheckAbbreviations(const std::string& text);
    std::string GetCheckedAbbreviations() const;
    // -1 when nothing is selected; else the specialty's index (0 with
    // several selected) with its group and abbreviation.
    int GetSelection(std::string& group, std::string& abbreviation) const;
    std::string GetAbbreviation(size_t i) const { return i < m_abbreviations.size() ? m_abbreviations[i] : ""; }
    std::string GetSpecialtyName(size_t i) const { return i < m_names.size() ? m_names[i] : ""; }
    std::string GetGroup(size_t i) const { return i < m_groups.size() ? m_groups[i] : ""; }

    QString GetColumnText(qint64 data, int column) const override;
    int CompareItems(qint64 a, qint64 b, int column) const override;

private:
    void Recolour();

    std::vector<std::string> m_abbreviations, m_names, m_groups;
    bool m_bCheckMode = true;
};

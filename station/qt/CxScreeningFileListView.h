#pragma once
// A list of the screening files of one output folder; a header click sorts
// by that column (again: the other way round).
#include <QTableWidget>

#include <vector>

#include "station/files/CxScreeningFileList.h"

class CxScreeningFileListView : public QTableWidget {
    Q_OBJECT
public:
    explicit CxScreeningFileListView(QWidget* parent);
    CxScreeningFileList& Model() { return m_list; }
    void SetMode(int32_t mode);
    void BuildColumns();
    // Lists the folder again, sorted by the current column.
    void RefreshFiles();
    void SortByColumn(int32_t column, bool bToggle);
    std::vector<CxScreeningOutputFile*> SelectedFiles() const;
    // The file of the one selected row, or null.
    CxScreeningOutputFile* SelectedFile() const;
    void SelectFirst();

private:
    void FillRows();

    CxScreeningFileList m_list;
};

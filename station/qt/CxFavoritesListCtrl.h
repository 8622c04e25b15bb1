#pragma once
// The favorites check lists of the complaint entry page: name,
// description and date-of-birth limit ("Any" without one); the nurse list
// shows the screenings before the date. Sorting compares the texts, ties by
// name: exactly in the nurse list, without regard to case in the patient
// list. The page owns the favorites.
#include <string>
#include <vector>

#include "station/app/CxFavorite.h"
#include "station/qt/TxListCtrl.h"

class CxFavoritesListCtrl : public TxListCtrl {
    Q_OBJECT
public:
    CxFavoritesListCtrl(bool bNurse, QWidget* parent = nullptr);
    void SetFavorites(const std::vector<CxFavorite>* pFavorites) { m_pFavorites = pFavorites; }
    void Fill();
    std::vector<CxFavorite> GetCheckedFavorites() const;

    QString GetColumnText(qint64 data, int column) const override;
    int CompareItems(qint64 a, qint64 b, int column) const override;

private:
    const CxFavorite* Favorite(qint64 data) const;

    bool m_bNurse;
    const std::vector<CxFavorite>* m_pFavorites = nullptr;
};

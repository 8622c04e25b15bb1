#pragma once
// A favorite: a ready complaint text that the nurse's or the patient's list
// offers, with an optional date-of-birth limit and when it is asked.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/OleDateTime.h"

class CxFavorite {
public:
    enum ListType : int32_t { listNurse = 1, listPatient = 2, listBoth = 3 };
    enum WhenToAsk : int32_t { askAtBeginning = 1, askAtEnd = 2 };
    // The longest screenings text typed, stored and read back.
    static constexpr size_t kMaxScreenings = 35000;

    CxFavorite() { m_dtLimit.SetStatus(COleDateTime::invalid); }

    std::string m_strName;
    std::string m_strDescription;
    std::string m_strScreenings;  // the complaint text the favorite stands for
    int32_t m_nListType = listNurse;
    // The date-of-birth limit; invalid means none.
    COleDateTime m_dtLimit;
    bool m_bAlwaysAsk = false;
    int32_t m_nWhenToAsk = askAtEnd;
    bool m_bDisabled = false;

    bool HasLimit() const { return m_dtLimit.GetStatus() != COleDateTime::invalid; }
};

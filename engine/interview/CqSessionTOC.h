#pragma once
// The session's table of contents: one level at a time, for the patient
// and the speciality filter.
#include <cstdint>
#include <string>

#include "kbfiles/CqTOCItem.h"
#include "vexa/vexaapi.h"

class CqSession;
class CqStatus;

class CqSessionTOC {
public:
    explicit CqSessionTOC(CqSession& session);
    CqSessionTOC(const CqSessionTOC&) = delete;
    CqSessionTOC& operator=(const CqSessionTOC&) = delete;

    // One level of a table of contents for the patient and the filter; the
    // records stay valid until the next table-of-contents call.
    [[nodiscard]] bool GetTOCItems(const std::string& startAt, int32_t nReaderType, int32_t* pcItemsRet,
                                   const QTOCItemInfo** ppItemsRet, CqStatus& status);
    [[nodiscard]] bool GetTOCItems2(const std::string& startAt, const std::string& readerType, int32_t* pcItemsRet,
                                    const QTOCItemInfo2** ppItemsRet, CqStatus& status);
    [[nodiscard]] bool BuildTOCLevel(std::string startAt, int32_t nReaderType, CqStatus& status);

private:
    CqSession& m_session;
    CqTOCItemPtrArray m_arrTOC;  // not owning
};

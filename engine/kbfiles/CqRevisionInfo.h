#pragma once
// The revision record of a knowledge-base object: a revision number, a
// 14-digit time stamp and a flag, and per interview language a revision and
// a time stamp. The knowledge-base file keeps four maps of them; a load
// passes over them and empties the maps, so their stored form is what
// matters.
#include <cstdint>
#include <string>

#include "common/CxLanguage.h"
#include "model/CqKeyedMap.h"
#include "platform/CMap.h"
#include "platform/CObject.h"

class COleDateTime;

class CqRevisionInfo : public CObject {
    DECLARE_SERIAL(CqRevisionInfo)
public:
    static constexpr uint32_t kVersion = 2;

    using RevisionMap = CMap<uint16_t, uint16_t, int32_t, int32_t>;
    using TimeStampMap = CMap<uint16_t, uint16_t, std::string, const std::string&>;

    CqRevisionInfo();
    CqRevisionInfo(const CqRevisionInfo& other);
    virtual CqRevisionInfo& operator=(const CqRevisionInfo& other);
    ~CqRevisionInfo() override;

    void Init();
    void Copy(const CqRevisionInfo& other);
    void Set(int32_t id, int32_t nRevision, const std::string& timeStamp, bool bFlag);

    int32_t GetId() const { return m_lId; }
    int32_t GetRevision() const { return m_lRevision; }
    void SetRevision(int32_t n) { m_lRevision = n; }
    std::string GetTimeStamp() const { return m_strTimeStamp; }
    void SetTimeStamp(const std::string& s) { m_strTimeStamp = s; }
    bool GetRevisionFlag() const { return m_bRevisionFlag != 0; }

    // "revision/time stamp/flag" with the flag as 0 or 1.
    std::string GetRevisionText() const;
    // Takes a text of that form when its revision is above 0 and its flag 0
    // or 1; anything else changes nothing.
    bool ParseRevisionText(const std::string& text);

    int32_t GetRevision(const CxLanguage& language) const;
    void SetRevision(const CxLanguage& language, int32_t nRevision);
    // The language's stamp, or the current local time when it has none.
    std::string GetTimeStamp(const CxLanguage& language) const;
    void SetTimeStamp(const CxLanguage& language, const COleDateTime& date);

    const RevisionMap& GetRevisionMap() const { return m_mapRevisionByLanguage; }
    const TimeStampMap& GetTimeStampMap() const { return m_mapTimeStampByLanguage; }

    // 14 digits, year to second; an invalid date writes -1 for each part.
    static std::string FormatTimeStamp(const COleDateTime& date);
    static std::string CurrentTimeStamp();

    // Writes version 2; reads 0 to 2, and above 2 only the two maps.
    void Serialize(CArchive& ar) override;

private:
    int32_t m_lId;
    int32_t m_lRevision;
    std::string m_strTimeStamp;
    int32_t m_bRevisionFlag;
    RevisionMap m_mapRevisionByLanguage;
    TimeStampMap m_mapTimeStampByLanguage;
};

// The knowledge-base file's maps from an object id to its revision record.
VEXA_DECLARE_KEYED_MAP(CqMapIdToRevisionInfoPtr, int32_t, CqRevisionInfo, CqMapValues::Owns, true)

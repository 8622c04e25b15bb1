#pragma once
// The record through which every engine operation reports how it ended.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/CObject.h"

// The three fields of a database failure that a status can carry.
struct CqDatabaseError {
    int16_t m_nRetCode = 0;
    std::string m_strError;
    std::string m_strStateNativeOrigin;
};

class CqStatus : public CObject {
    DECLARE_SERIAL(CqStatus)
public:
    static constexpr uint32_t kSchema = 2;

    // Error types; 1000 opens the range and is never a valid type.
    enum ErcType : int32_t {
        ercStart = 1000,
        ercNone = 1001,
        ercCreateFile = 1002,
        ercArchiveHeader = 1003,
        ercFileHeader = 1004,
        ercOpenFile = 1005,
        ercSignature = 1006,
        ercVersion = 1007,
        ercText = 1008,
        ercDatabase = 1009,
    };

    CqStatus();
    CqStatus(const CqStatus& other);
    CqStatus& operator=(const CqStatus& other);
    ~CqStatus() override;

    void Init();
    void Reset() { Init(); }
    void Copy(const CqStatus& other);

    void SetErc(int32_t erc) { m_erc = erc; }
    int32_t GetErc() const { return m_erc; }
    void SetCause(int32_t cause) { m_cause = cause; }
    int32_t GetCause() const { return m_cause; }
    void SetErcSys(int32_t ercSys) { m_ercSys = ercSys; }
    int32_t GetErcSys() const { return m_ercSys; }
    void SetText(const std::string& text) { m_strText = text; }
    std::string GetText() const { return m_strText; }
    void SetErcType(int32_t ercType) { m_ercType = ercType; }

    // Null clears the database fields.
    void SetDBException(const CqDatabaseError* pError);
    const CqDatabaseError& GetDBError() const { return m_dbError; }

    // The text of the current error type filled with the members it names;
    // empty for a type outside the range.
    std::string GetErcTypeMessage() const;

    // The engine has no screen: the text that would go into a message box is
    // handed to the sink set here (none by default) and returned; empty when
    // there is nothing to report.
    using MessageSink = std::function<void(const std::string&)>;
    static void SetReportSink(MessageSink sink);
    std::string ReportError() const;

    void Serialize(CArchive& ar) override;

    int32_t m_erc;
    int32_t m_cause;
    int32_t m_ercSys;
    std::string m_strText;
    int32_t m_ercType;
    CqDatabaseError m_dbError;
};

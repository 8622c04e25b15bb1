#pragma once
// An interview ties the interview id that complaint matches name to the
// question set with which that interview begins.
#include <cstdint>
#include <string>

#include "platform/CObject.h"
#include "model/CqTypedPtrArray.h"

class CqInterview : public CObject {
    DECLARE_SERIAL(CqInterview)
public:
    static constexpr uint32_t kVersion = 1;

    CqInterview() = default;
    CqInterview(int32_t id, std::string strText1, int32_t idQSet, std::string strText2);
    CqInterview(const CqInterview& other);
    ~CqInterview() override;
    virtual CqInterview& operator=(const CqInterview& other);

    int32_t GetId() const { return m_id; }
    int32_t GetQSetId() const { return m_idQSet; }
    // Carried and stored; nothing in the engine reads them.
    std::string GetText1() const { return m_strText1; }
    std::string GetText2() const { return m_strText2; }

    // Unknown stored versions fail with CArchiveException(badSchema).
    void Serialize(CArchive& ar) override;

private:
    int32_t m_id = -1;
    std::string m_strText1;
    int32_t m_idQSet = -1;
    std::string m_strText2;
};

class CqInterviewPtrArray : public CqTypedPtrArray<CqInterview> {
    DECLARE_SERIAL(CqInterviewPtrArray)
public:
    // The lookup table is sized once, up front, for the whole list.
    static constexpr size_t kIndexBuckets = 1171;

    CqInterviewPtrArray();
    ~CqInterviewPtrArray() override;

    // The start question set of the interview indexed under the id (the one
    // added last), or the null question set when the id is unknown.
    int32_t GetQSetId(int32_t idInterview) const;

    // Stored with the owns flag; loading appends each element with Add, so
    // elements already held stay in front.
    void Serialize(CArchive& ar) override { SerializeOwnedForm(ar, true); }
};

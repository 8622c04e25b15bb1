// The small records of the screening data, against bytes written from
// their format rules: the interview cursor, the screening property, the
// ordering of screening MedWords and the result item's API record.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "ArchiveTestUtil.h"
#include "platform/CArchive.h"
#include "platform/CFile.h"
#include "interview/CqInterviewCursor.h"
#include "interview/CqResultItem.h"
#include "interview/CqScreeningData.h"
#include "interview/CqScreeningMedWord.h"
#include "interview/InterviewRegistration.h"
#include "model/CqScreeningProperty.h"
#include "services/CqStatus.h"
#include "vexa/vexaapi.h"

namespace {

using archtest::Word;
using archtest::Word16;

// Serializes into memory through a store archive and closes it before returning the file's bytes.
template <class T>
std::vector<uint8_t> Store(T& object)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        object.Serialize(ar);
        ar.Close();
    }
    return file.GetData();
}

// Loads the object from a copy of the bytes through a load archive.
template <class T>
void Load(T& object, const std::vector<uint8_t>& bytes)
{
    CMemFile file(bytes);
    CArchive ar(&file, CArchive::load);
    object.Serialize(ar);
}

// Writes a one-byte length, then the characters. This fits only texts under 255 bytes; the
// 300-byte value below is written in its long form by hand.
void Text(std::vector<uint8_t>& out, const std::string& s)
{
    out.push_back(static_cast<uint8_t>(s.size()));
    out.insert(out.end(), s.begin(), s.end());
}

TEST(ScreeningRecords, CursorStoredForm)
{
    CqInterviewCursor cursor;
    cursor.m_iQuestionInPage = 2;
    cursor.m_iQuestionOverall = 7;
    cursor.m_bInitialized = true;
    cursor.m_bInterviewComplete = true;
    std::vector<uint8_t> expected;
    // The words are version 1, question in page 2, overall question 7 and the initialized flag 1.
    // The completion flag set above has no word.
    for (uint32_t v : {1u, 2u, 7u, 1u})
        Word(expected, v);
    EXPECT_EQ(Store(cursor), expected) << "the completion flag is not stored";

    CqInterviewCursor read;
    // The flag the stored form lacks is preset to match cursor, so the comparison turns only on
    // the stored fields.
    read.m_bInterviewComplete = true;
    Load(read, expected);
    EXPECT_EQ(read, cursor);

    // Another version reads nothing more and changes nothing.
    std::vector<uint8_t> other;
    // With version word 2, nothing is read, and the cursor keeps its default values.
    for (uint32_t v : {2u, 5u, 5u, 0u})
        Word(other, v);
    CqInterviewCursor unchanged;
    Load(unchanged, other);
    EXPECT_EQ(unchanged, CqInterviewCursor());
}

TEST(ScreeningRecords, PropertyStoredFormAndRecord)
{
    CqScreeningProperty property("Smoker", std::string(300, 'x'), "text");
    property.SetNumbers(1, 2, 3);
    std::vector<uint8_t> expected;
    // Version 1 comes first, then the three numbers 1, 2 and 3 from SetNumbers.
    for (uint32_t v : {1u, 1u, 2u, 3u})
        Word(expected, v);
    Text(expected, "Smoker");
    expected.push_back(0xFF);  // a 300-byte text: 0xFF, then a 16-bit length
    expected.push_back(300 & 0xFF);
    expected.push_back(300 >> 8);
    expected.insert(expected.end(), 300, 'x');
    Text(expected, "text");
    EXPECT_EQ(Store(property), expected);

    CqScreeningProperty read;
    Load(read, expected);
    EXPECT_TRUE(read == property);

    QScreeningPropertyInfo info;
    // The 0x55 fill shows any field the copy leaves unwritten. The checks fail in order: a wrong
    // cbSize (771) gives the size error, and a null pointer gives the null error.
    std::memset(&info, 0x55, sizeof info);
    info.cbSize = 771;
    CqStatus status;
    EXPECT_FALSE(property.ToInfo(&info, status));
    EXPECT_EQ(status.GetErc(), VEXA_ERC_SCREENING_PROPERTY_SIZE);
    EXPECT_FALSE(property.ToInfo(nullptr, status));
    EXPECT_EQ(status.GetErc(), VEXA_ERC_SCREENING_PROPERTY_NULL);
    info.cbSize = sizeof info;
    ASSERT_TRUE(property.ToInfo(&info, status));
    // The 300-character value does not fit the record. It is cut to 254 characters plus the
    // terminator.
    EXPECT_EQ(std::strlen(info.szValue), 254u) << "cut to 254 characters and terminated";
    EXPECT_STREQ(info.szName, "Smoker");
}

TEST(ScreeningRecords, MedWordsSortChiefThenOtherThenByCount)
{
    auto word = [](int32_t id, bool bChief, bool bOther, int32_t nCount) {
        CqScreeningMedWord w;
        w.Set(id, "w" + std::to_string(id));
        w.SetChiefComplaint(bChief);
        w.SetOtherComplaint(bOther);
        w.SetCount(nCount);
        return w;
    };
    CqScreeningData data;
    data.Derived().SetMedWords(
        {word(1, false, false, 3), word(2, false, true, 1), word(3, true, false, 1), word(4, false, false, 1)});
    std::vector<int32_t> order;
    for (const CqScreeningMedWord& w : data.Derived().GetMedWords())
        order.push_back(w.GetId());
    // Input order is 1, 2, 3, 4. Chief complaint 3 comes first, then other complaint 2. The rest
    // go by ascending count: 4 with count 1, then 1 with count 3.
    EXPECT_EQ(order, (std::vector<int32_t>{3, 2, 4, 1}));
}

TEST(ScreeningRecords, ResultItemRecord)
{
    CqResultItem item;
    EXPECT_EQ(item.GetQSetId(), -1);
    EXPECT_FALSE(item.IsSkipped());
    item.SetQSetId(20);
    item.SetSequence(4);
    CqAnswer answer;
    answer.Set(7, CqAnswer::catPositive, "Yes");
    item.SetAnswer(&answer);

    QResultItemInfo info;
    std::memset(&info, 0x33, sizeof info);
    // The 0x33 fill and the copy taken before the call show that a refused size (40) leaves every
    // byte of the record unwritten.
    info.cbSize = 40;
    const QResultItemInfo before = info;
    CqStatus status;
    EXPECT_FALSE(item.CopyToApiRecord(&info, status));
    EXPECT_EQ(status.GetErc(), VEXA_ERC_RESULT_INFO_SIZE);
    EXPECT_EQ(std::memcmp(&info, &before, sizeof info), 0);
    info.cbSize = sizeof info;
    ASSERT_TRUE(item.CopyToApiRecord(&info, status));
    EXPECT_EQ(info.idQSet, 20);
    EXPECT_EQ(info.idAnswer, 7);
    EXPECT_EQ(info.lAnswerCategory, 1);
    EXPECT_EQ(info.lSequence, 4);

    // The stored item reads back with the same key and answer.
    RegisterInterviewClasses();
    CqResultItem read;
    Load(read, Store(item));
    EXPECT_TRUE(read.GetQSetQAIdKey() == item.GetQSetQAIdKey());
    EXPECT_TRUE(read.IsPositive());
    EXPECT_EQ(read.GetSequence(), 4);
}

}  // namespace

// The session variables of the computed scales: the variable PED codes of
// the answered items' keys, collected in answer order with "{0}" filled by
// each item's form value.
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "interview/CqScreeningData.h"
#include "kbfiles/CqDataFile.h"
#include "model/CqAnswer.h"
#include "model/CqKnowledgeMaps.h"
#include "model/CqQuestion.h"
#include "model/CqThreadedQuestion.h"
#include "terminology/CqPEDCode.h"

namespace {

// Every code key and every item use this one set, so a code added for (q, a) is found for an item
// answered with q and a.
constexpr int32_t kQSet = 700;

// The fixture builds a small knowledge base that maps (set, question, answer) keys to PED codes,
// plus a screening record of answered items that CollectPEDCodeProperties reads against it.
class ScaleVariablesTest : public ::testing::Test {
protected:
    ScaleVariablesTest()
    {
        m_pMap = new CqMapQQAToPEDCodePtrArray;
        // NoCodeMapNoVariables clears this map again through the same setter, to show that a
        // knowledge base without it yields no variables.
        m_kb.SetQQAToPEDCodeMap(m_pMap);
        // This one shared name is paired with every value that AddCode creates.
        m_name.Set(1, CqOID("2.9"), "Variable name", 1);
    }

    // A code of the given value texts on question q, answer a.
    void AddCode(int32_t q, int32_t a, const std::vector<std::string>& texts)
    {
        auto* pCode = new CqPEDCode;
        for (const std::string& text : texts) {
            // Values live in a deque because emplace_back on a deque leaves the addresses of
            // earlier elements valid, and the codes keep pointers to them.
            m_values.emplace_back();
            // Each value's id is its 1-based position across all codes added so far, so the ids
            // never repeat.
            m_values.back().Set(static_cast<int32_t>(m_values.size()), CqOID("4.9"), text);
            pCode->Add(&m_name, &m_values.back());
        }
        // m_codes owns every code; the per-key arrays below are told not to own their elements, so
        // each code is released only once.
        m_codes.emplace_back(pCode);
        // operator[] makes a null entry for a new key; a second AddCode on the same key appends to
        // the existing array, as (2, 20) and (3, 30) do.
        CqPEDCodePtrArray*& pArray = (*m_pMap)[CqQSetQAIdKey(kQSet, q, a)];
        if (pArray == nullptr) {
            pArray = new CqPEDCodePtrArray;
            pArray->SetOwnsElements(false);
        }
        pArray->Add(pCode);
    }

    // An answered item of question q with answer a and a form value.
    void AddItem(int32_t q, int32_t a, const std::string& formValue)
    {
        m_questions.emplace_back();
        m_questions.back().SetId(q);
        m_entries.emplace_back();
        // The entry points at m_questions.back(), which the deque keeps valid while more questions
        // are added.
        m_entries.back().Set(q, &m_questions.back(), nullptr, 0, 1);
        CqAnswer answer;
        answer.Set(a, CqAnswer::catPositive, "answer");
        auto* pItem = new CqResultItem;
        pItem->SetQSetId(kQSet);
        pItem->SetThreadedQuestion(&m_entries.back());
        pItem->SetAnswer(&answer);
        pItem->SetFormValue(formValue);
        m_data.Results().AddResultItem(pItem);
    }

    CMapStringToString Collect(const std::vector<std::string>& names) const
    {
        CStringArray arrNames;
        for (const std::string& name : names)
            arrNames.Add(name);
        CMapStringToString values;
        // A leftover entry is planted so the tests can check that collecting clears the map before
        // it fills it.
        values.SetAt("stale", "1");
        m_data.Results().CollectPEDCodeProperties(&m_kb, arrNames, values);
        return values;
    }

    static std::string Value(const CMapStringToString& map, const std::string& name)
    {
        // The marker stays when Lookup finds nothing, which is how the tests tell a missing
        // variable from an empty one.
        std::string value = "<absent>";
        map.Lookup(name, value);
        return value;
    }

    CqDataFile m_kb;
    CqMapQQAToPEDCodePtrArray* m_pMap;
    CqPEDCodeName m_name;
    std::deque<CqPEDCodeValue> m_values;
    std::vector<std::unique_ptr<CqPEDCode>> m_codes;
    std::deque<CqQuestion> m_questions;
    std::deque<CqThreadedQuestion> m_entries;
    CqScreeningData m_data;
};

TEST_F(ScaleVariablesTest, VariablesOfTheAnsweredItemsInAnswerOrder)
{
    // Codes take the form ("variable", name, value): the item for (1, 10) with form value "12"
    // gives Days = "12", and a later item can overwrite it.
    AddCode(1, 10, {"variable", "Days", "{0}"});
    AddCode(2, 20, {"variable", "Days", "{0} days"});
    AddCode(2, 20, {"variable", "Driving", "1"});
    AddCode(3, 30, {"variable", "Ignored", "4", "extra"});  // four values: no variable
    AddCode(3, 30, {"Variable", "Ignored", "4"});           // the word's case counts
    AddCode(4, 40, {"variable", "Days", "99"});             // an answer not given
    // Items are added as questions 1, 3, 2, so question 2 is answered last; its "{0} days" filled
    // with "5" gives the final "5 days".
    AddItem(1, 10, "12");
    AddItem(3, 30, "");
    AddItem(2, 20, "5");

    const CMapStringToString all = Collect({"Days", "Driving", "Ignored", "Absent"});
    EXPECT_EQ(Value(all, "Days"), "5 days") << "the later item wins";
    EXPECT_EQ(Value(all, "Driving"), "1");
    EXPECT_EQ(Value(all, "Ignored"), "<absent>");
    EXPECT_EQ(Value(all, "Absent"), "<absent>");
    EXPECT_EQ(Value(all, "stale"), "<absent>") << "the map is emptied first";

    const CMapStringToString some = Collect({"days", "Driving"});
    EXPECT_EQ(Value(some, "days"), "<absent>") << "names compare exactly";
    EXPECT_EQ(some.GetCount(), 1);
    EXPECT_EQ(Collect({}).GetCount(), 0);
}

TEST_F(ScaleVariablesTest, NoCodeMapNoVariables)
{
    AddCode(1, 10, {"variable", "Days", "3"});
    AddItem(1, 10, "");
    // Both ways of lacking a map are tried: a knowledge base whose map is null, and a null
    // knowledge base.
    m_kb.SetQQAToPEDCodeMap(nullptr);
    EXPECT_EQ(Collect({"Days"}).GetCount(), 0);
    CStringArray names;
    names.Add("Days");
    CMapStringToString values;
    m_data.Results().CollectPEDCodeProperties(nullptr, names, values);
    EXPECT_EQ(values.GetCount(), 0);
}

}  // namespace

/*
 * Stamps record and compare exactly the item fields the derived lists read. Fill and Matches must
 * cover the same fields, or a change in an unchecked field would leave lists stale.
 */
#include "interview/CqDerivedChanges.h"

#include "interview/CqResultItem.h"

bool CqDerivedChanges::Matches(const CqDerivedItemStamp& stamp, const CqResultItem& item)
{
    const CqAnswer& answer = item.GetAnswerRef();
    // The item's address is compared too, so a new object with equal fields still counts as
    // changed.
    return stamp.pItem == &item && stamp.key.GetAnswerId() == answer.GetId() &&
           stamp.key.GetQuestionId() == item.GetQuestionId() && stamp.key.GetQSetId() == item.GetQSetId() &&
           stamp.nCategory == answer.GetCategory() && stamp.pEntry == item.GetThreadedQuestion() &&
           stamp.strFormValue == item.GetFormValueRef();
}

void CqDerivedChanges::Fill(CqDerivedItemStamp& stamp, const CqResultItem& item)
{
    stamp.pItem = &item;
    stamp.key = item.GetQSetQAIdKey();
    stamp.nCategory = item.GetAnswerRef().GetCategory();
    stamp.pEntry = item.GetThreadedQuestion();
    stamp.strFormValue = item.GetFormValueRef();
}

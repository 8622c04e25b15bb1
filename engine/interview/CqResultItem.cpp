/*
 * Keeps the answered questions of a screening and stores them in versioned archives.
 * SetThreadedQuestion copies the question's ids, text and control flag into a CqResultQuestion, so
 * an item read back from an archive keeps them without the live threaded question. CqResultItem
 * writes the newest layout and reads each older one by version, appending fields in version order.
 * CqResultItemPtrArray stores its items as object references, refuses a second reference to one
 * item, and flattens the items into fixed-size API records.
 */
#include "interview/CqResultItem.h"

#include <cstring>

#include "platform/CArchive.h"
#include "terminology/CqPEDCodeProperty.h"
#include "model/CqQuestion.h"
#include "services/CqStatus.h"
#include "model/CqThreadedQuestion.h"
#include "platform/Exceptions.h"
#include "services/CqRecordCheck.h"

IMPLEMENT_SERIAL(CqResultQuestion, CObject, CqResultQuestion::kVersion)
IMPLEMENT_SERIAL(CqResultItem, CObject, CqResultItem::kVersion)
IMPLEMENT_SERIAL(CqResultItemPtrArray, CObject, CqResultItemPtrArray::kVersion)

namespace {

// Bools go into the archive as a 32-bit 1 or 0.
uint32_t Flag(bool b)
{
    return b ? 1u : 0u;
}

// Any nonzero stored value reads as true.
bool ReadFlag(CArchive& ar)
{
    uint32_t n = 0;
    ar >> n;
    return n != 0;
}

}  // namespace

// --- CqResultQuestion ----------------------------------------------------------

void CqResultQuestion::Init()
{
    // -1 in both ids marks a question not yet taken from a threaded question.
    m_idThreadedQuestion = -1;
    m_idQuestion = -1;
    m_strText.clear();
    m_bControl = false;
}

void CqResultQuestion::Copy(const CqResultQuestion& other)
{
    m_idThreadedQuestion = other.m_idThreadedQuestion;
    m_idQuestion = other.m_idQuestion;
    m_strText = other.m_strText;
    m_bControl = other.m_bControl;
}

void CqResultQuestion::SetFromThreadedQuestion(const CqThreadedQuestion* pEntry)
{
    // Resetting first means a null entry leaves the snapshot cleared, and an entry without a
    // question keeps only its ids.
    Init();
    if (pEntry == nullptr)
        return;
    m_idThreadedQuestion = pEntry->GetId();
    m_idQuestion = pEntry->GetQuestionId();
    if (const CqQuestion* pQuestion = pEntry->GetQuestion()) {
        m_strText = pQuestion->GetTextRef();
        m_bControl = pQuestion->GetControl();
    }
}

void CqResultQuestion::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kVersion << m_idThreadedQuestion << m_idQuestion << m_strText << Flag(m_bControl);
        return;
    }
    uint32_t nVersion = 0;
    ar >> nVersion;
    // Only version 1 is read; for any other version the fields keep the values they had.
    if (nVersion != kVersion)
        return;
    int32_t idEntry = 0, idQuestion = 0;
    std::string text;
    uint32_t nControl = 0;
    ar >> idEntry >> idQuestion >> text >> nControl;
    m_idThreadedQuestion = idEntry;
    m_idQuestion = idQuestion;
    m_strText = std::move(text);
    // Only exactly 1 counts as a control question here, while ReadFlag takes any nonzero value.
    m_bControl = nControl == 1;
}

// --- CqResultItem ----------------------------------------------------------------

CqResultItem::CqResultItem()
{
    Clear();
}

CqResultItem::CqResultItem(const CqResultItem& other) : CObject()
{
    Clear();
    Copy(other);
}

CqResultItem& CqResultItem::operator=(const CqResultItem& other)
{
    // Without this guard, Copy would free this item's PED array before reading from it and lose
    // the array.
    if (this != &other)
        Copy(other);
    return *this;
}

CqResultItem::~CqResultItem() = default;

void CqResultItem::Clear()
{
    m_pThreadedQuestion = nullptr;
    m_idQSet = -1;
    m_nSequence = 0;
    m_bScale = false;
    m_bA4AnswerText = false;
    // Clear never deletes: the array may have been handed on.
    (void)m_pPEDCodeProperties.release();
    m_strFormLabel.clear();
    m_strFormValue.clear();
    m_arrFormVariables.RemoveAll();
}

void CqResultItem::Copy(const CqResultItem& other)
{
    m_idQSet = other.m_idQSet;
    // The threaded question is shared, not owned, so copies point at the same entry.
    m_pThreadedQuestion = other.m_pThreadedQuestion;
    m_question = other.m_question;
    m_answerOriginal = other.m_answerOriginal;
    m_answer = other.m_answer;
    // Copies share the category object; this holds because a category is never changed once an
    // item holds it.
    m_pCategory = other.m_pCategory;
    m_who = other.m_who;
    m_when = other.m_when;
    m_hvCode = other.m_hvCode;
    m_icd9cmCode = other.m_icd9cmCode;
    m_medcinCode = other.m_medcinCode;
    m_symptomModifier = other.m_symptomModifier;
    m_bScale = other.m_bScale;
    m_nSequence = other.m_nSequence;
    m_a4ComplaintCode = other.m_a4ComplaintCode;
    m_a4DetailCode = other.m_a4DetailCode;
    m_a4HVCode = other.m_a4HVCode;
    m_bA4AnswerText = other.m_bA4AnswerText;
    m_mediNotesCode = other.m_mediNotesCode;
    // The copy gets its own array that owns its elements, so each item deletes only what it holds;
    // a null source leaves none.
    m_pPEDCodeProperties.reset();
    if (other.m_pPEDCodeProperties) {
        auto pCopy = std::make_unique<CqPEDCodePropertyPtrArray>();
        pCopy->SetOwnsElements(true);
        other.m_pPEDCodeProperties->CopyTo(*pCopy);
        m_pPEDCodeProperties = std::move(pCopy);
    }
    m_strFormLabel = other.m_strFormLabel;
    m_strFormValue = other.m_strFormValue;
    m_arrFormVariables.Copy(other.m_arrFormVariables);
}

void CqResultItem::SetThreadedQuestion(CqThreadedQuestion* pEntry)
{
    // The pointer is set even to null, while the question snapshot changes only for a real entry.
    m_pThreadedQuestion = pEntry;
    if (pEntry != nullptr)
        m_question.SetFromThreadedQuestion(pEntry);
}

void CqResultItem::SetOriginalAnswer(const CqAnswer* pAnswer)
{
    if (pAnswer != nullptr)
        m_answerOriginal = *pAnswer;
}

void CqResultItem::SetAnswer(const CqAnswer* pAnswer)
{
    if (pAnswer != nullptr)
        m_answer = *pAnswer;
}

const CqQSetCategory& CqResultItem::EmptyCategory()
{
    // One static instance serves every item without a category, so GetCategory can always return a
    // reference.
    static const CqQSetCategory s_empty;
    return s_empty;
}

void CqResultItem::SetCategory(const CqQSetCategory* pCategory)
{
    // A copy is taken, so later changes to the caller's category do not reach the item.
    if (pCategory != nullptr)
        m_pCategory = std::make_shared<const CqQSetCategory>(*pCategory);
    else
        m_pCategory.reset();
}

std::string CqResultItem::GetA4AnswerText() const
{
    return m_bA4AnswerText ? m_answer.GetText() : std::string();
}

void CqResultItem::SetPEDCodeProperties(CqPEDCodePropertyPtrArray* p)
{
    // reset deletes the array held before; passing the same pointer again would delete what the
    // item keeps.
    m_pPEDCodeProperties.reset(p);
}

bool CqResultItem::CopyToApiRecord(QResultItemInfo* pInfo, CqStatus& status) const
{
    // A null record is reported as a wrong size.
    if (!CheckRecord(pInfo, VEXA_ERC_RESULT_INFO_SIZE, VEXA_ERC_RESULT_INFO_SIZE, status))
        return false;
    // Zeroes everything after the leading 32-bit size field, so the caller's size stays and fields
    // not filled below read as 0.
    std::memset(reinterpret_cast<uint8_t*>(pInfo) + sizeof(int32_t), 0, sizeof(QResultItemInfo) - sizeof(int32_t));
    pInfo->idQSet = m_idQSet;
    pInfo->idReportCategory = GetCategory().GetId();
    pInfo->bControl = m_question.IsControl() ? 1 : 0;
    pInfo->bScale = m_bScale ? 1 : 0;
    pInfo->idQuestion = m_question.GetQuestionId();
    pInfo->idAnswer = m_answer.GetId();
    pInfo->lAnswerCategory = m_answer.GetCategory();
    // The when and who categories write their codes through the pointers.
    m_when.GetCode(&pInfo->eWhen);
    m_who.GetCode(&pInfo->eWho);
    pInfo->lSequence = m_nSequence;
    return true;
}

void CqResultItem::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // The write order must match the read order below: the fields after the sequence come in
        // the order the versions 2 to 7 added them.
        ar << kVersion << m_idQSet;
        m_question.Serialize(ar);
        m_answerOriginal.Serialize(ar);
        // Storing only reads the category.
        const_cast<CqQSetCategory&>(GetCategory()).Serialize(ar);
        m_who.Serialize(ar);
        m_when.Serialize(ar);
        m_hvCode.Serialize(ar);
        m_icd9cmCode.Serialize(ar);
        m_medcinCode.Serialize(ar);
        m_symptomModifier.Serialize(ar);
        ar << Flag(m_bScale) << m_nSequence;
        m_a4ComplaintCode.Serialize(ar);
        m_a4DetailCode.Serialize(ar);
        m_a4HVCode.Serialize(ar);
        ar << Flag(m_bA4AnswerText);
        m_mediNotesCode.Serialize(ar);
        m_answer.Serialize(ar);
        // Written as an object (null allowed), so reading can tell a fresh array from a back
        // reference.
        ar.WriteObject(m_pPEDCodeProperties.get());
        ar << m_strFormLabel << m_strFormValue;
        m_arrFormVariables.Serialize(ar);
        return;
    }
    uint32_t nVersion = 0;
    ar >> nVersion;
    // Version 0 or any version above 7 stops after the version; the item keeps its current fields.
    if (nVersion < 1 || nVersion > kVersion)
        return;
    ar >> m_idQSet;
    m_question.Serialize(ar);
    m_answerOriginal.Serialize(ar);
    {
        // Read over the current category, as fields an older schema lacks keep theirs.
        auto pCategory = std::make_shared<CqQSetCategory>(GetCategory());
        pCategory->Serialize(ar);
        m_pCategory = std::move(pCategory);
    }
    m_who.Serialize(ar);
    m_when.Serialize(ar);
    m_hvCode.Serialize(ar);
    m_icd9cmCode.Serialize(ar);
    m_medcinCode.Serialize(ar);
    m_symptomModifier.Serialize(ar);
    m_bScale = ReadFlag(ar);
    ar >> m_nSequence;
    // Before version 4 the current answer was not stored, so it starts as the original; version 4
    // and later overwrite it below.
    m_answer.Set(m_answerOriginal.GetId(), m_answerOriginal.GetCategory(), m_answerOriginal.GetText());
    // Each block is read only when the stored version has it; missing fields keep their current
    // values.
    if (nVersion >= 2) {
        m_a4ComplaintCode.Serialize(ar);
        m_a4DetailCode.Serialize(ar);
        m_a4HVCode.Serialize(ar);
        m_bA4AnswerText = ReadFlag(ar);
    }
    if (nVersion >= 3)
        m_mediNotesCode.Serialize(ar);
    if (nVersion >= 4)
        m_answer.Serialize(ar);
    if (nVersion >= 5) {
        CqPEDCodePropertyPtrArray* p = nullptr;
        ar >> p;
        // A back-reference belongs to an item read earlier: take a copy.
        if (p != nullptr && ar.LastReadWasBackReference()) {
            auto pCopy = std::make_unique<CqPEDCodePropertyPtrArray>();
            pCopy->SetOwnsElements(true);
            p->CopyTo(*pCopy);
            p = pCopy.release();
        }
        // Deletes any array the item held before; a stored null leaves the item with none.
        m_pPEDCodeProperties.reset(p);
    }
    if (nVersion >= 6)
        ar >> m_strFormLabel >> m_strFormValue;
    if (nVersion >= 7)
        m_arrFormVariables.Serialize(ar);
}

// --- CqResultItemPtrArray ----------------------------------------------------------

CqResultItemPtrArray::~CqResultItemPtrArray()
{
    // An array that does not own its items leaves them to their owner.
    if (m_bOwnsElements)
        DeleteAll();
}

void CqResultItemPtrArray::DeleteFrom(int32_t n)
{
    // Negative starts clamp to 0. Items go from the back: with 5 items and n = 3, the items at
    // positions 4 and 3 are deleted and 3 remain.
    if (n < 0)
        n = 0;
    while (GetSize() > n) {
        delete m_arr.back();
        m_arr.pop_back();
    }
}

// Linear scan that skips null entries and compares the qset, question and answer id triple.
bool CqResultItemPtrArray::ContainsKey(const CqQSetQAIdKey& key) const
{
    for (const CqResultItem* p : m_arr)
        if (p != nullptr && p->GetQSetQAIdKey() == key)
            return true;
    return false;
}

const QResultItemInfo* CqResultItemPtrArray::BuildApiRecords()
{
    // Frees the previous build first, so a pointer returned earlier is no longer valid.
    m_pApiRecords.reset();
    if (m_arr.empty())
        return nullptr;
    // make_unique value-initializes the records, so a null item's record stays all zero except its
    // size.
    m_pApiRecords = std::make_unique<QResultItemInfo[]>(m_arr.size());
    for (size_t i = 0; i < m_arr.size(); ++i) {
        // The size is set before copying, so CopyToApiRecord's size check accepts the record; each
        // item's status is discarded.
        m_pApiRecords[i].cbSize = static_cast<int32_t>(sizeof(QResultItemInfo));
        CqStatus status;
        if (m_arr[i] != nullptr)
            m_arr[i]->CopyToApiRecord(&m_pApiRecords[i], status);
    }
    return m_pApiRecords.get();
}

void CqResultItemPtrArray::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // Layout: version, owns flag, count, then one object reference per item.
        ar << kVersion << Flag(m_bOwnsElements) << static_cast<uint32_t>(m_arr.size());
        for (const CqResultItem* p : m_arr)
            ar.WriteObject(p);
        return;
    }
    uint32_t nVersion = 0;
    ar >> nVersion;
    // Any version other than 1 stops here, with the array unchanged.
    if (nVersion != kVersion)
        return;
    uint32_t nOwns = 0, n = 0;
    // For example, with 10 bytes left at most 5 references fit, so a count of 6 throws endOfFile
    // before anything is read.
    ar >> nOwns >> n;
    // An object reference takes at least two bytes.
    if (n > ar.BytesRemaining() / 2)
        ar.ThrowArchive(CArchiveException::endOfFile);
    // Items already read are held here, so a throw deletes them and m_arr stays untouched.
    std::vector<std::unique_ptr<CqResultItem>> read;
    for (uint32_t i = 0; i < n; ++i) {
        CqResultItem* p = nullptr;
        ar >> p;
        // An item is owned once: a second reference to it is damage.
        if (p != nullptr && ar.LastReadWasBackReference())
            ar.ThrowArchive(CArchiveException::badIndex);
        read.emplace_back(p);
    }
    // Every item was made by this read (references back are refused), so
    // the array owns them whatever the stored flag says.
    m_bOwnsElements = nOwns == 1 || !read.empty();
    // Read items are appended after any the array already held.
    for (auto& p : read)
        m_arr.push_back(p.release());
}

// CqDataFile::Merge: a question library or questionnaire file, read into a
// data file of its own, joins the engine's knowledge base. Section by
// section its objects are either matched with an equal object already here
// or copied; every copied reference is re-linked through one pointer map
// from the other file's objects to the ones that stand for them here.
#include "kbfiles/CqDataFile.h"

#include <string>
#include <vector>

#include "kbfiles/CqTOCItem.h"
#include "kelvara/CqKelvaraEncounterInfo.h"
#include "model/CqAgeRange.h"
#include "model/CqAnswer.h"
#include "model/CqAnswerSet.h"
#include "model/CqGender.h"
#include "model/CqKnowledgeMaps.h"
#include "model/CqQQADetail.h"
#include "model/CqQSet.h"
#include "model/CqQSetCategory.h"
#include "model/CqQSetGroup.h"
#include "model/CqQSetPtrArray.h"
#include "model/CqQuestion.h"
#include "model/CqSymptomModifier.h"
#include "model/CqThreadedQuestion.h"
#include "model/CqThreadedQuestionPtrArray.h"
#include "platform/StringUtil.h"
#include "scales/CqScalePtrArray.h"
#include "terminology/CqHVCode.h"
#include "terminology/CqMediNotesCode.h"
#include "terminology/CqNLQItem.h"
#include "terminology/CqOID.h"
#include "terminology/CqPEDCode.h"
#include "terminology/CqPEDCodeNames.h"
#include "terminology/CqPEDCodeProperty.h"

namespace {

using MergePointerMap = CMap<void*, void*, void*, void*>;

// Built once on first call and shared by every later call, so both files are always asked for
// their answers, answer sets, questions and HV codes in this one language; lists held in other
// languages take no part in the merge.
const CxLanguage& MergeLanguage()
{
    static const CxLanguage enUS(1033);
    return enUS;
}

// The elements of a knowledge-base array of either array family.
template <class Array>
const auto& MergeElementsOf(const Array& arr)
{
    // The branch is picked at compile time: array types with GetData use it and all others must
    // offer GetElements, or the template does not compile.
    if constexpr (requires { arr.GetData(); })
        return arr.GetData();
    else
        return arr.GetElements();
}

// Gives the object that stands here for p, or null when p is null or has no entry in the map. The
// map holds untyped pointers, so T must be the type the entry was stored under.
template <class T>
T* MergeMapped(const MergePointerMap& map, T* p)
{
    void* pMapped = nullptr;
    if (p != nullptr && map.Lookup(static_cast<void*>(p), pMapped))
        return static_cast<T*>(pMapped);
    return nullptr;
}

// The first element whose text (as get gives it) equals the text, letter
// case ignored; null for a missing list.
template <class Array, class Get>
auto MergeFindNoCase(const Array* pList, const std::string& strText, Get get)
    -> std::remove_cvref_t<decltype(*MergeElementsOf(*pList).begin())>
{
    // A null list gives null. The first match in array order wins, so a later element with the
    // same text is never returned.
    if (pList != nullptr)
        for (auto* p : MergeElementsOf(*pList))
            if (p != nullptr && vexa::EqualsNoCase(get(*p), strText))
                return p;
    return nullptr;
}

// Matches on the display name, not the reference name; used as the last fallback when a name
// cannot be resolved among the sets this run added.
CqQSet* MergeFindQSetByName(const CqQSetPtrArray* pQSets, const std::string& strName)
{
    return MergeFindNoCase(pQSets, strName, [](const CqQSet& q) { return q.GetNameRef(); });
}

// Matches on the reference name; MergeFollowups uses it to find a placeholder's set among the
// other file's own sets.
CqQSet* MergeFindQSetByRefName(const CqQSetPtrArray* pQSets, const std::string& strRefName)
{
    return MergeFindNoCase(pQSets, strRefName, [](const CqQSet& q) { return q.GetRefNameRef(); });
}

// Categories match by short name; the callers fall back to other keys or to a catch-all category
// when this finds nothing.
CqQSetCategory* MergeFindCategoryByShortName(const CqQSetCategoryPtrArray* pList, const std::string& strName)
{
    return MergeFindNoCase(pList, strName, [](const CqQSetCategory& c) { return c.GetShortName(); });
}

// Removes and deletes the value a keyed map holds for the key, if any.
template <class Map>
void MergeDropEntry(Map& map, const CqQSetQAIdKey& key)
{
    // The map owns its values. The key is removed before the old value is deleted, and a key with
    // no entry is left untouched, so a value stored afterwards under the key never leaks the one
    // it replaces.
    std::remove_pointer_t<typename Map::mapped_type>* pOld = nullptr;
    if (map.Lookup(key, pOld)) {
        map.RemoveKey(key);
        delete pOld;
    }
}

// One Merge call: the two data files and the pointer map between them.
class CqDataFileMergeRun {
public:
    // A new run, with an empty pointer map, is made for every Merge call, so no mapping carries
    // over from one merge to the next.
    CqDataFileMergeRun(CqDataFile& self, CqDataFile& other) : m_self(self), m_other(other) {}

    void Run(std::unordered_map<std::string, CqQSet*>& mergedByRefName)
    {
        // The caller's map is refilled on every run, so it names only the sets added by the latest
        // merge.
        mergedByRefName.clear();
        // Order matters. Genders, age ranges and answers must be mapped before answer sets are
        // remapped, answer sets before questions, questions before thread entries and sets, sets
        // before follow-ups and groups, and answers and questions before the keyed maps that
        // RemapKey translates.
        MergeGenders();
        MergeAgeRanges();
        MergeAnswers();
        MergeAnswerSets();
        MergeQuestions();
        MergeThreadedQuestions();
        MergeQSets(mergedByRefName);
        MergeThreadFollowups(mergedByRefName);
        MergeGroups(mergedByRefName);
        MergeNLQItems();
        MergeTOC(2);
        MergeTOC(3);
        MergeHVCodes();
        MergeMediNotesCodes();
        MergeDetails();
        MergeFollowups();
        MergePEDCodeProperties();
        MergePEDCodes();
        // Complaint look-ups search the phrases by halving: they must be in
        // phrase order again after the additions.
        if (CqNLQItemPtrArray* pItems = m_self.GetNLQItems())
            pItems->Sort();
    }

private:
    // Each non-null source element is either paired with an equal target element or copied into
    // the target, and the pair is recorded in m_map. If either array is missing, the whole section
    // is skipped and its objects stay unmapped, so later look-ups of them give null.
    template <class Array, class FindEqual>
    void MergeMatched(Array* pSource, Array* pTarget, FindEqual findEqual)
    {
        if (pSource == nullptr || pTarget == nullptr)
            return;
        for (auto* p : MergeElementsOf(*pSource)) {
            if (p == nullptr)
                continue;
            auto* pHere = findEqual(*pTarget, *p);
            if (pHere == nullptr) {
                // The copy is plain: any pointers it holds still lead into the other file.
                pHere = new std::remove_pointer_t<decltype(p)>(*p);
                pTarget->Add(pHere);
            }
            // Recorded for matches and copies alike, so later sections can re-link every reference
            // to this kind of object.
            m_map[p] = pHere;
        }
    }

    void MergeGenders()
    {
        MergeMatched(m_other.GetGenders(), m_self.GetGenders(),
                     [](const CqGenderPtrArray& a, const CqGender& g) { return a.FindEqual(g); });
    }

    void MergeAgeRanges()
    {
        MergeMatched(m_other.GetAgeRanges(), m_self.GetAgeRanges(),
                     [](const CqAgeRangePtrArray& a, const CqAgeRange& r) { return a.FindEqual(r); });
    }

    void MergeAnswers()
    {
        MergeMatched(m_other.GetAnswers(MergeLanguage()), m_self.GetAnswers(MergeLanguage()),
                     [](const CqAnswerPtrArray& a, const CqAnswer& x) { return a.FindEqual(x); });
    }

    void MergeAnswerSets()
    {
        CqAnswerSetPtrArray* pSource = m_other.GetAnswerSets(MergeLanguage());
        CqAnswerSetPtrArray* pTarget = m_self.GetAnswerSets(MergeLanguage());
        if (pSource == nullptr || pTarget == nullptr)
            return;
        for (CqAnswerSet* p : *pSource) {
            if (p == nullptr)
                continue;
            // Compared with the answers they stand for here.
            CqAnswerSet probe(*p);
            // The probe is remapped first so that the comparison is between sets of this file's
            // answers.
            probe.Remap(m_map);
            // If remapping changed the answer count, the set is never matched; the remapped probe
            // is added as a new set in its changed form.
            CqAnswerSet* pHere = probe.GetAnswerCount() == p->GetAnswerCount() ? pTarget->FindEqual(probe) : nullptr;
            if (pHere == nullptr) {
                pHere = new CqAnswerSet(probe);
                pTarget->Add(pHere);
            }
            m_map[p] = pHere;
        }
    }

    void MergeQuestions()
    {
        CqQuestionPtrArray* pSource = m_other.GetQuestions(MergeLanguage());
        CqQuestionPtrArray* pTarget = m_self.GetQuestions(MergeLanguage());
        if (pSource == nullptr || pTarget == nullptr)
            return;
        for (CqQuestion* p : *pSource) {
            if (p == nullptr)
                continue;
            CqQuestion* pHere = nullptr;
            // Questions match by id alone. An existing question with the same id is reused as it
            // is, and the incoming question's content is dropped; only unmatched questions are
            // copied and re-linked to this file's answer sets.
            if (!pTarget->Lookup(p->GetId(), pHere) || pHere == nullptr) {
                pHere = new CqQuestion(*p);
                pHere->Remap(m_map);
                pTarget->Add(pHere);
            }
            m_map[p] = pHere;
        }
    }

    void MergeThreadedQuestions()
    {
        CqThreadedQuestionPtrArray* pSource = m_other.GetThreadedQuestions();
        CqThreadedQuestionPtrArray* pTarget = m_self.GetThreadedQuestions();
        if (pSource == nullptr || pTarget == nullptr)
            return;
        for (CqThreadedQuestion* p : *pSource) {
            if (p == nullptr)
                continue;
            // Thread entries are always copied, never matched, so merging the same file twice adds
            // them twice.
            auto* pCopy = new CqThreadedQuestion(*p);
            pCopy->RemapQuestion(m_map);
            pTarget->Add(pCopy);
            m_map[p] = pCopy;
            // Sets are not merged yet, so the copy still points at the other file's set;
            // MergeThreadFollowups fixes these entries after MergeQSets.
            if (p->GetFollowupQSet() != nullptr)
                m_threadFollowups.push_back(pCopy);
        }
    }

    void MergeQSets(std::unordered_map<std::string, CqQSet*>& mergedByRefName)
    {
        CqQSetPtrArray* pSource = m_other.GetQSets();
        CqQSetPtrArray* pTarget = m_self.GetQSets();
        if (pSource == nullptr || pTarget == nullptr)
            return;
        CqMapQSetIdToKelvaraEncounterInfoPtr* pKelvara = m_self.GetQSetIdToKelvaraEncounterInfoMap();
        CqScalePtrArray* pScales = m_self.GetScales();
        for (CqQSet* p : *pSource) {
            if (p == nullptr)
                continue;
            // Sets are always copied, even when a set with the same name already exists here.
            auto* pCopy = new CqQSet(*p);
            pCopy->RemapQuestions(m_map);
            pTarget->Add(pCopy);
            m_map[p] = pCopy;
            // The key is the exact reference name, so a later set with the same name replaces an
            // earlier one in the map.
            mergedByRefName[pCopy->GetRefName()] = pCopy;
            // Each copied set is registered with the encounter information and, when it names
            // scales to activate, with those scales too.
            if (pKelvara != nullptr)
                pKelvara->AddQSet(pCopy);
            if (pScales != nullptr) {
                std::vector<std::string> scales;
                pCopy->GetActivateScales(scales);
                if (!scales.empty())
                    pScales->AddActivatingQSet(pCopy->GetId(), scales);
            }
        }
    }

    // A thread entry's follow-up set of the other file names its set only
    // by reference name; it is the other file's object and goes with it, so
    // the copy points at the set that stands for it here, or at none.
    void MergeThreadFollowups(const std::unordered_map<std::string, CqQSet*>& mergedByRefName)
    {
        for (CqThreadedQuestion* pEntry : m_threadFollowups) {
            CqQSet* pPlaceholder = pEntry->GetFollowupQSet();
            // The placeholder is first looked up as an object that was merged; if it is not one,
            // its reference name is resolved. A null result clears the link instead of leaving it
            // pointing into the other file.
            CqQSet* pHere = MergeMapped(m_map, pPlaceholder);
            if (pHere == nullptr && pPlaceholder != nullptr)
                pHere = ResolveQSetName(mergedByRefName, pPlaceholder->GetRefName());
            pEntry->SetFollowupQSet(pHere);
        }
    }

    CqQSet* ResolveQSetName(const std::unordered_map<std::string, CqQSet*>& mergedByRefName,
                            const std::string& strName) const
    {
        // An empty name resolves to no set.
        if (strName.empty())
            return nullptr;
        // Names that differ only in letter case both match, and which one wins follows the
        // unordered map's iteration order. The fallback searches all sets here by display name,
        // including the ones this run just added.
        for (const auto& [name, pQSet] : mergedByRefName)
            if (vexa::EqualsNoCase(name, strName))
                return pQSet;
        return MergeFindQSetByName(m_self.GetQSets(), strName);
    }

    void MergeGroups(const std::unordered_map<std::string, CqQSet*>& mergedByRefName)
    {
        CqQSetGroupPtrArray* pSource = m_other.GetQSetGroups();
        CqQSetGroupPtrArray* pTarget = m_self.GetQSetGroups();
        if (pSource == nullptr || pTarget == nullptr)
            return;
        // Two passes: every group is added before any member name is resolved, so a group can name
        // another group from the same file.
        std::vector<CqQSetGroup*> added;
        for (CqQSetGroup* p : *pSource) {
            if (p == nullptr)
                continue;
            auto* pCopy = new CqQSetGroup(*p);
            pTarget->Add(pCopy);
            m_map[p] = pCopy;
            added.push_back(pCopy);
        }
        for (CqQSetGroup* pGroup : added) {
            std::vector<std::string> names;
            pGroup->GetMemberNames(names);
            for (const std::string& strName : names) {
                int32_t id = 0;
                bool bFound = false;
                // The loop runs to the end but keeps only the first match.
                for (const auto& [name, pQSet] : mergedByRefName)
                    if (!bFound && vexa::EqualsNoCase(name, strName)) {
                        id = pQSet->GetId();
                        bFound = true;
                    }
                // Resolution order: sets added by this run, by reference name; then groups here by
                // name, including the ones just added; then any set here by display name. A name
                // that resolves to nothing is skipped, and a group's id goes into the same id list
                // as a set's.
                if (!bFound)
                    if (CqQSetGroup* pOtherGroup =
                            MergeFindNoCase(pTarget, strName, [](const CqQSetGroup& g) { return g.GetName(); })) {
                        id = pOtherGroup->GetId();
                        bFound = true;
                    }
                if (!bFound)
                    if (CqQSet* pQSet = MergeFindQSetByName(m_self.GetQSets(), strName)) {
                        id = pQSet->GetId();
                        bFound = true;
                    }
                if (bFound)
                    pGroup->AddQSetId(id);
            }
        }
    }

    void MergeNLQItems()
    {
        CqNLQItemPtrArray* pSource = m_other.GetNLQItems();
        CqNLQItemPtrArray* pTarget = m_self.GetNLQItems();
        if (pSource == nullptr || pTarget == nullptr)
            return;
        CqQSetCategoryPtrArray* pOtherCategories = m_other.GetQSetCategories();
        CqQSetCategoryPtrArray* pOtherQCategories = m_other.GetQCategories();
        CqQSetCategoryPtrArray* pCategories = m_self.GetQSetCategories();
        for (CqNLQItem* p : pSource->GetData()) {
            if (p == nullptr)
                continue;
            // A question library files its phrases' categories in its second
            // list, a questionnaire file in neither: both lists are asked.
            CqQSetCategory* pOtherCategory = nullptr;
            if (pOtherCategories != nullptr)
                pOtherCategories->Lookup(p->GetReportCategoryId(), pOtherCategory);
            if (pOtherCategory == nullptr && pOtherQCategories != nullptr)
                pOtherQCategories->Lookup(p->GetReportCategoryId(), pOtherCategory);
            if (pOtherCategory != nullptr) {
                // The category is carried over by short name, falling back to the catch-all
                // category. If neither exists here, the other file's id stays as it is. The source
                // item itself is rewritten, so the copy or assignment below carries the new id.
                CqQSetCategory* pHere = MergeFindCategoryByShortName(pCategories, pOtherCategory->GetShortName());
                if (pHere == nullptr)
                    pHere = MergeFindCategoryByShortName(pCategories, "MISCELLANEOUS");
                if (pHere != nullptr)
                    p->SetReportCategoryId(pHere->GetId());
            }
            // An item with the same phrase is overwritten in place, so pointers to it elsewhere in
            // this file stay valid. New items are appended unsorted, and Run sorts the list
            // afterwards.
            CqNLQItem* pHere = pTarget->FindSamePhrase(*p);
            if (pHere != nullptr) {
                *pHere = *p;
            } else {
                pHere = new CqNLQItem(*p);
                pTarget->Add(pHere);
            }
            m_map[p] = pHere;
        }
    }

    void MergeTOC(int32_t nReaderType)
    {
        // A reader type of 2 selects the first list; any other value selects the third.
        CqTOCItemPtrArray* pSource = nReaderType == 2 ? m_other.GetTOCItems1() : m_other.GetTOCItems3();
        CqTOCItemPtrArray* pTarget = nReaderType == 2 ? m_self.GetTOCItems1() : m_self.GetTOCItems3();
        if (pSource == nullptr || pTarget == nullptr)
            return;
        // The entries are worked on as copies because the parent ids of later entries are
        // rewritten as matches are found.
        std::vector<CqTOCItem> work;
        for (const CqTOCItem* p : *pSource)
            if (p != nullptr)
                work.push_back(*p);
        for (size_t i = 0; i < work.size(); ++i) {
            const CqTOCItem& e = work[i];
            const CqTOCItem* pMatch = nullptr;
            int32_t iParent = -1;
            for (int32_t j = 0; j < pTarget->GetSize(); ++j) {
                const CqTOCItem* p = pTarget->GetAt(j);
                if (p == nullptr)
                    continue;
                // A match has the same parent id and the same text, ignoring case. When several
                // items qualify, the last one scanned wins, and the same holds for the parent
                // index.
                if (p->GetParentId() == e.GetParentId() && vexa::EqualsNoCase(p->GetText(), e.GetText()))
                    pMatch = p;
                if (p->GetId() == e.GetParentId())
                    iParent = j;
            }
            if (pMatch != nullptr) {
                // Entries under the matched one are re-parented to the existing node, so they can
                // match its children in turn. Example: other entry 7 "Head" under 0 matches item 3
                // here, and its children under 7 move under 3. This helps only children that come
                // later in the list.
                for (size_t k = 0; k < work.size(); ++k)
                    if (work[k].GetParentId() == e.GetId())
                        work[k].SetParentId(pMatch->GetId());
                continue;
            }
            // The copy keeps ids and levels; its age range is the one of
            // this knowledge base with the same id, its phrase item none
            // (the other file's objects go with it).
            CqAgeRange* pAgeRange = nullptr;
            if (CqAgeRangePtrArray* pRanges = m_self.GetAgeRanges())
                pRanges->FindById(e.GetAgeRangeId(), &pAgeRange);
            auto* pCopy = new CqTOCItem;
            pCopy->Set(e.GetId(), e.GetParentId(), e.GetValue(), e.GetText(), e.GetQSetId(), e.GetGender(),
                       e.GetAgeRangeId(), e.IsVisible() ? 1 : 0, e.GetLevel(), pAgeRange, nullptr);
            int32_t iInsert = -1;
            // Example: the parent is at index 4 with level 1, items 5 and 6 have level 2, and item
            // 7 has level 1, so the copy goes in at 7, the end of the parent's subtree. Roots,
            // entries whose parent is not found and subtrees that run to the end are appended.
            if (e.GetParentId() != 0 && iParent >= 0) {
                const int32_t nParentLevel = pTarget->GetAt(iParent)->GetLevel();
                for (int32_t j = iParent + 1; j < pTarget->GetSize(); ++j) {
                    const CqTOCItem* p = pTarget->GetAt(j);
                    if (p != nullptr && p->GetLevel() <= nParentLevel) {
                        iInsert = j;
                        break;
                    }
                }
            }
            if (iInsert >= 0)
                pTarget->InsertAt(iInsert, pCopy);
            else
                pTarget->Add(pCopy);
        }
    }

    void MergeHVCodes()
    {
        // HV codes use FindSame, and MediNotes codes match on their texts only; both are copied
        // when unmatched.
        MergeMatched(m_other.GetHVCodes(MergeLanguage()), m_self.GetHVCodes(MergeLanguage()),
                     [](const CqHVCodePtrArray& a, const CqHVCode& c) { return a.FindSame(c); });
    }

    void MergeMediNotesCodes()
    {
        MergeMatched(m_other.GetMediNotesCodes(), m_self.GetMediNotesCodes(),
                     [](const CqMediNotesCodePtrArray& a, const CqMediNotesCode& c) { return a.FindSameTexts(c); });
    }

    // The key of the other file in this file's answer and question ids.
    CqQSetQAIdKey RemapKey(const CqQSetQAIdKey& key) const
    {
        // The set id passes through unchanged. The question and answer ids are translated through
        // the other file's object and m_map, and each keeps its old value when the object or its
        // mapping is missing. Example: (5, 42, 9) with answer 9 matched to answer 17 here gives
        // (5, 42, 17).
        int32_t idQuestion = key.GetQuestionId();
        int32_t idAnswer = key.GetAnswerId();
        if (CqAnswerPtrArray* pAnswers = m_other.GetAnswers(MergeLanguage())) {
            CqAnswer* pAnswer = nullptr;
            if (pAnswers->Lookup(key.GetAnswerId(), pAnswer))
                if (CqAnswer* pHere = MergeMapped(m_map, pAnswer))
                    idAnswer = pHere->GetId();
        }
        if (CqQuestionPtrArray* pQuestions = m_other.GetQuestions(MergeLanguage())) {
            CqQuestion* pQuestion = nullptr;
            if (pQuestions->Lookup(key.GetQuestionId(), pQuestion))
                if (CqQuestion* pHere = MergeMapped(m_map, pQuestion))
                    idQuestion = pHere->GetId();
        }
        return CqQSetQAIdKey(key.GetQSetId(), idQuestion, idAnswer);
    }

    void MergeDetails()
    {
        CqMapQSetQAToDetailPtr* pSource = m_other.GetQSetQAToDetailMap();
        CqMapQSetQAToDetailPtr* pTarget = m_self.GetQSetQAToDetailMap();
        if (pSource == nullptr || pTarget == nullptr)
            return;
        CqQSetCategoryPtrArray* pCategories = m_self.GetQCategories();
        CqSymptomModifierPtrArray* pModifiers = m_self.GetSymptomModifiers();
        pSource->ForEach([&](const CqQSetQAIdKey& keyOther, CqQQADetail* const& pDetail) {
            if (pDetail == nullptr)
                return;
            const CqQSetQAIdKey key = RemapKey(keyOther);
            // An existing detail under the translated key is replaced, and the old one is deleted.
            MergeDropEntry(*pTarget, key);
            auto* pCopy = new CqQQADetail(*pDetail);
            if (CqQSetCategory* pCategory = pDetail->GetReportCategory()) {
                CqQSetCategory* pHere = nullptr;
                // A category with a short name is looked up by short name, then by settings key.
                // One without a short name is looked up by full name. The search is in this file's
                // second category list.
                if (!pCategory->GetShortName().empty()) {
                    pHere = MergeFindCategoryByShortName(pCategories, pCategory->GetShortName());
                    if (pHere == nullptr)
                        pHere = MergeFindNoCase(pCategories, pCategory->GetShortName(),
                                                [](const CqQSetCategory& c) { return c.GetSettingsKey(); });
                } else if (!pCategory->GetName().empty()) {
                    pHere = MergeFindNoCase(pCategories, pCategory->GetName(),
                                            [](const CqQSetCategory& c) { return c.GetName(); });
                }
                // The entry is written even when nothing matched, so the category is recorded with
                // a null counterpart.
                m_map[pCategory] = pHere;
            }
            if (CqSymptomModifier* pModifier = pDetail->GetSymptomModifier()) {
                // A modifier is mapped only when one with the same text exists here; otherwise no
                // entry is made.
                if (CqSymptomModifier* pHere = MergeFindNoCase(pModifiers, pModifier->GetText(),
                                                               [](const CqSymptomModifier& m) { return m.GetText(); }))
                    m_map[pModifier] = pHere;
            }
            pCopy->RemapReferences(m_map);
            // Codes the re-linking does not cover: the finding's code, and
            // the ones no library file sets (never left pointing into the
            // other file).
            pCopy->SetHVCode(MergeMapped(m_map, pDetail->GetHVCode()));
            pCopy->SetA4ComplaintCode(nullptr);
            pCopy->SetA4DetailCode(nullptr);
            pCopy->SetICD9CMCode(nullptr);
            pCopy->SetLogicianCode(nullptr);
            pCopy->SetMedicalCondition(nullptr);
            pCopy->SetMedWord(nullptr);
            (*pTarget)[key] = pCopy;
        });
    }

    void MergeFollowups()
    {
        CqMapQSetQAToFollowupQSetPtr* pSource = m_other.GetQSetQAToFollowupQSetMap();
        CqMapQSetQAToFollowupQSetPtr* pTarget = m_self.GetQSetQAToFollowupQSetMap();
        if (pSource == nullptr || pTarget == nullptr)
            return;
        pSource->ForEach([&](const CqQSetQAIdKey& keyOther, CqQSet* const& pPlaceholder) {
            const CqQSetQAIdKey key = RemapKey(keyOther);
            // The key is cleared first, so a null placeholder or an unresolved set leaves the
            // translated key with no follow-up at all.
            pTarget->RemoveKey(key);
            if (pPlaceholder == nullptr)
                return;
            CqQSet* pHere = nullptr;
            // The placeholder's reference name is first sought among the other file's sets and
            // followed through m_map; only when no such set exists is the name sought among this
            // file's sets by display name.
            if (CqQSet* pOtherQSet = MergeFindQSetByRefName(m_other.GetQSets(), pPlaceholder->GetRefName()))
                pHere = MergeMapped(m_map, pOtherQSet);
            else
                pHere = MergeFindQSetByName(m_self.GetQSets(), pPlaceholder->GetRefName());
            if (pHere != nullptr)
                (*pTarget)[key] = pHere;
        });
    }

    void MergePEDCodeProperties()
    {
        CqMapQQAToPEDCodePropertyPtrArray* pSource = m_other.GetQQAToPEDCodePropertyMap();
        CqMapQQAToPEDCodePropertyPtrArray* pTarget = m_self.GetQQAToPEDCodePropertyMap();
        CqPEDCodeNamePtrArray* pNames = m_self.GetPEDCodeNames();
        CqPEDCodeValuePtrArray* pValues = m_self.GetPEDCodeValues();
        // All four maps and lists must exist, or the section is skipped.
        if (pSource == nullptr || pTarget == nullptr || pNames == nullptr || pValues == nullptr)
            return;
        pSource->ForEach([&](const CqQSetQAIdKey& keyOther, CqPEDCodePropertyPtrArray* const& pList) {
            const CqQSetQAIdKey key = RemapKey(keyOther);
            // The old list under the key is dropped even if the new list turns out empty, so a
            // source entry whose properties all fail still clears the entry here.
            MergeDropEntry(*pTarget, key);
            if (pList == nullptr)
                return;
            auto* pNew = new CqPEDCodePropertyPtrArray;
            for (const CqPEDCodeProperty* pProperty : pList->GetData()) {
                if (pProperty == nullptr || pProperty->GetName() == nullptr || pProperty->GetValue() == nullptr)
                    continue;
                const std::string strName = pProperty->GetName()->GetName();
                // Names and values match by text, ignoring case. Missing ones are created with the
                // other file's id and the next object id under this list's prefix, so later
                // properties in the run reuse them.
                CqPEDCodeName* pName =
                    MergeFindNoCase(pNames, strName, [](const CqPEDCodeName& n) { return n.GetName(); });
                if (pName == nullptr) {
                    pName = new CqPEDCodeName;
                    pName->Set(pProperty->GetName()->GetId(), pNames->NextOid(CqOID("2.3.1")), strName, 1);
                    pNames->Add(pName);
                }
                const std::string strValue = pProperty->GetValue()->GetText();
                CqPEDCodeValue* pValue =
                    MergeFindNoCase(pValues, strValue, [](const CqPEDCodeValue& v) { return v.GetText(); });
                if (pValue == nullptr) {
                    pValue = new CqPEDCodeValue;
                    pValue->Set(pProperty->GetValue()->GetId(), pValues->NextOid(CqOID("4.2.1")), strValue);
                    pValues->Add(pValue);
                }
                auto* pNewProperty = new CqPEDCodeProperty;
                pNewProperty->Set(pName, pValue);
                // Every new property starts with flag 0, whatever the source property had.
                pNewProperty->SetFlag(0);
                pNew->Add(pNewProperty);
            }
            if (pNew->GetSize() > 0)
                (*pTarget)[key] = pNew;
            else
                delete pNew;
        });
    }

    void MergePEDCodes()
    {
        CqMapQQAToPEDCodePtrArray* pSource = m_other.GetQQAToPEDCodeMap();
        CqMapQQAToPEDCodePtrArray* pTarget = m_self.GetQQAToPEDCodeMap();
        CqPEDCodePtrArray* pCodes = m_self.GetPEDCodes();
        if (pSource == nullptr || pTarget == nullptr || pCodes == nullptr)
            return;
        pSource->ForEach([&](const CqQSetQAIdKey& keyOther, CqPEDCodePtrArray* const& pList) {
            const CqQSetQAIdKey key = RemapKey(keyOther);
            MergeDropEntry(*pTarget, key);
            if (pList == nullptr)
                return;
            auto* pNew = new CqPEDCodePtrArray;
            // The codes belong to this file's code list, so this list is marked as not owning
            // them.
            pNew->SetOwnsElements(false);
            for (const CqPEDCode* pCode : pList->GetData()) {
                CqPEDCode* pHere = nullptr;
                // Codes match by id among this file's codes only; a code not present here is left
                // out.
                if (pCode != nullptr && pCodes->LookupById(pCode->GetId(), pHere) && pHere != nullptr)
                    pNew->Add(pHere);
            }
            if (pNew->GetSize() > 0)
                (*pTarget)[key] = pNew;
            else
                delete pNew;
        });
    }

    CqDataFile& m_self;
    CqDataFile& m_other;
    // Keys are the other file's objects, and values are the objects standing for them here.
    MergePointerMap m_map{10};
    // Copied thread entries that still point at a set of the other file, waiting for
    // MergeThreadFollowups.
    std::vector<CqThreadedQuestion*> m_threadFollowups;
};

}  // namespace

void CqDataFile::Merge(CqDataFile* pOther)
{
    // A null file or the file itself is ignored. Otherwise its content is added to this one, and
    // its phrase items' category ids are rewritten along the way.
    if (pOther == nullptr || pOther == this)
        return;
    CqDataFileMergeRun(*this, *pOther).Run(m_mapMergedQSetsByRefName);
}

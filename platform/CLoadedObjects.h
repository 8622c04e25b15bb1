#pragma once
// The objects one loading archive created, in the order of creation, and
// which of them are still alive (every CObject reports its deletion here).
// It outlives the archive when its holder wants that: after a failed load
// the objects read may be held partly by collections that are kept, partly
// by nothing (read into a parent that failed before taking them, or held by
// an array that does not own them until a later part of the file takes
// them over). FreeAll then frees every one of them exactly once.
#include <cstddef>
#include <functional>
#include <unordered_map>
#include <vector>

class CObject;

class CLoadedObjects {
public:
    CLoadedObjects();
    ~CLoadedObjects();

    CLoadedObjects(const CLoadedObjects&) = delete;
    CLoadedObjects& operator=(const CLoadedObjects&) = delete;

    // Records a new object; the result is its place for IsAlive.
    size_t Add(CObject* p);
    // The object at nPlace has read itself whole.
    void Completed(size_t nPlace) noexcept;
    // Whether the object recorded at nPlace has not been deleted (an address
    // can come back for a later object, hence the place).
    bool IsAlive(const CObject* p, size_t nPlace) const;

    // Runs dropOwners, which deletes whatever holds the recorded objects
    // (collections kept after the failure); then deletes each recorded
    // object still alive, the last one read whole first. An object can only
    // take another while reading itself, one read whole before it (new or
    // by back-reference), so an owner always goes before what it owns and
    // takes it along; nothing is deleted twice, and objects no owner held
    // (read into a parent that failed before taking them, or held by an
    // array that does not own them) are freed as well. No recorded object
    // may be deleted on another thread meanwhile. Afterwards nothing is
    // recorded.
    void FreeAll(const std::function<void()>& dropOwners);

    // From every CObject as it goes.
    static void NoteObjectDeleted(const CObject* p) noexcept;

private:
    // Guarded by the registry lock, since objects may go on any thread.
    std::vector<CObject*> m_created;
    std::vector<size_t> m_completed;  // places, in the order read whole
    std::unordered_map<const CObject*, size_t> m_live;
};

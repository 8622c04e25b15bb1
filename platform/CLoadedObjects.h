#pragma once
// The objects one loading archive created, in load order, with a flag per
// object that tells whether it is still alive: each recorded object points
// at its own flag and clears it as it goes (CObject's destructor), so
// nothing global is looked up or locked on any creation or deletion.
//
// The record outlives the archive when its holder wants that: after a
// failed load the objects read may be held partly by collections that are
// kept, partly by nothing (read into a parent that failed before taking
// them, or held by an array that does not own them until a later part of
// the file takes them over). FreeAll then frees every one of them exactly
// once. A record that goes while objects it recorded live on lets go of
// them first: they are plain objects again.
//
// A record and the objects it recorded belong to one thread while the
// record lives (the loading one, or whoever took over a failed load); a
// recorded object must not be deleted on another thread meanwhile.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/CSegmentedArray.h"

class CObject;

class CLoadedObjects {
public:
    CLoadedObjects() = default;
    ~CLoadedObjects();

    CLoadedObjects(const CLoadedObjects&) = delete;
    CLoadedObjects& operator=(const CLoadedObjects&) = delete;

    // Records a new object; the result is its place in load order.
    size_t Add(CObject* p);
    // The object at nPlace has read itself whole.
    void Completed(size_t nPlace) noexcept;
    // Whether the object recorded at nPlace has not been deleted (an address
    // can come back for a later object, hence the place).
    bool IsAlive(size_t nPlace) const { return nPlace < m_alive.size() && m_alive[nPlace] != 0; }

    // Runs dropOwners, which deletes whatever holds the recorded objects
    // (collections kept after the failure); then deletes each recorded
    // object still alive, the last one read whole first. An object can only
    // take another while reading itself, one read whole before it (new or
    // by back-reference), so an owner always goes before what it owns and
    // takes it along; nothing is deleted twice, and objects no owner held
    // (read into a parent that failed before taking them, or held by an
    // array that does not own them) are freed as well. Afterwards nothing
    // is recorded.
    void FreeAll(const std::function<void()>& dropOwners);

private:
    // Lets go of every object still alive and forgets them all.
    void Release() noexcept;

    CSegmentedArray<CObject*> m_created;  // by place
    CSegmentedArray<size_t> m_completed;  // places, in the order read whole
    // By place; an object's flag stays where it is as more come.
    CSegmentedArray<uint8_t> m_alive;
};

#pragma once
// The one notice of changes to a session's result items other than new
// items appended by a page (and of health risks merged from outside the
// derived results): every cache kept between pages (derived
// results, scales, care plans, the stop rule's tally) subscribes to it when
// it is made, and only the cache's owner resets what the cache holds. The
// paths that remove, change or replace items publish it.
#include <functional>
#include <utility>
#include <vector>

enum class CqResultItemChange {
    kRemoved,        // items cut from the end (an undo)
    kAnswerChanged,  // items already processed took another answer
    kReplaced,       // the whole screening data was replaced
    kRisksMerged,    // a group's smart node merged health risks (no item changed)
};

class CqResultItemNotice {
public:
    using Listener = std::function<void(CqResultItemChange)>;

    CqResultItemNotice() = default;
    CqResultItemNotice(const CqResultItemNotice&) = delete;
    CqResultItemNotice& operator=(const CqResultItemNotice&) = delete;

    void Subscribe(Listener listener) { m_listeners.push_back(std::move(listener)); }
    void Publish(CqResultItemChange change) const
    {
        for (const Listener& listener : m_listeners)
            listener(change);
    }

private:
    std::vector<Listener> m_listeners;
};

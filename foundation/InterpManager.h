#pragma once
// The scheduler of the juvInterp interpolators.
//
// InterpManager owns every started interpolator, advances them once a frame with the script clock
// (seconds), deletes those that ended, and lets scene code find, finish or cancel the interpolator
// that drives a given target. It holds at most one running interpolator per target (callbacks
// compared with equals()); starting another for an equal target deletes the first.
//
// Deletion is never done under a caller's feet: while update() walks the running interpolators,
// every interpolator that is replaced, cancelled or ends is only taken out of the walk and
// deleted when the walk is over, so a target callback may start, finish or cancel interpolators
// (its own included). Starting an interpolator that is already running re-registers it and never
// deletes it. GUI thread only; no locks.

#include <foundation/Interpolator.h>

#include <cstddef>
#include <vector>

namespace juvInterp {

// Told when the scheduler adopts an interpolator and when any interpolator is deleted, so that a
// scripting layer can give up its ownership of an adopted object and forget deleted ones. The
// listener must outlive every interpolator or be unset first.
class InterpLifetimeListener {
public:
    virtual ~InterpLifetimeListener() = default;
    // The scheduler now owns `interp` (called once, when it is first registered).
    virtual void adopted(InterpBase* interp) = 0;
    // `interp` is being deleted (by the scheduler or by its owner).
    virtual void destroyed(InterpBase* interp) = 0;
};

class InterpManager {
public:
    // The one scheduler, made on first use. Its clock starts at 0.
    static InterpManager& instance();

    InterpManager(const InterpManager&) = delete;
    InterpManager& operator=(const InterpManager&) = delete;

    // The time of the last update, in seconds of the script clock; start() takes it.
    double getClock() const { return m_clock; }

    // Registers a started interpolator and takes ownership of it. Null does nothing. A different
    // running interpolator with an equal target is removed and deleted first (during an update:
    // at the end of the update). Re-registering a running interpolator keeps it and clears a
    // pending end.
    void add(InterpBase* interp);
    // Cancels the interpolator that drives the probe's target: outside an update it is deleted at
    // once; during an update nothing is removed (a setter called by the interpolator's own
    // callback must not end it). Deletes the probe when deleteProbe is true.
    void remove(CBFuncBase* probe, bool deleteProbe);
    // Marks the interpolator whose target equals `target` to end at the end of the current or
    // next update. Deletes `target` when deleteProbe is true.
    void removeLater(CBFuncBase* target, bool deleteProbe);
    // The running interpolator whose target equals the probe; null for a null probe or none.
    InterpBase* find(const CBFuncBase* probe) const;
    // Whether find() gives an interpolator for the probe. The probe is always deleted.
    bool isRunning(CBFuncBase* probe);
    // Calls finish() of the interpolator that find() gives, if any; the probe stays the caller's.
    void finish(const CBFuncBase* probe);

    // Advances every running interpolator to `now` (seconds), then deletes those that ended.
    // Returns whether any interpolator was running as the update began. A call from inside an
    // update (a callback) does nothing and returns false.
    bool update(double now);

    // Ownership hooks for a scripting layer.
    // Whether the scheduler holds `interp`.
    bool holds(const InterpBase* interp) const;
    // Ends a held interpolator without handing a value: deleted at once, or at the end of the
    // update in progress. Does nothing for an interpolator the scheduler does not hold.
    void cancel(InterpBase* interp);
    // Deletes every held interpolator (for shutting down); not during an update.
    void clear();
    std::size_t runningCount() const { return m_running.size(); }

    static void setLifetimeListener(InterpLifetimeListener* listener);
    static InterpLifetimeListener* lifetimeListener();

    // While one of these lives, interpolators that are replaced, cancelled or end are deleted only
    // when the last guard goes (and no update is walking). Interpolators hold one while they call
    // their target, so that a callback can never delete the interpolator that is calling it.
    class DeferGuard {
    public:
        DeferGuard() { ++instance().m_deferDepth; }
        ~DeferGuard() { instance().leaveDeferred(); }
        DeferGuard(const DeferGuard&) = delete;
        DeferGuard& operator=(const DeferGuard&) = delete;
    };

private:
    friend class InterpBase;
    InterpManager() = default;
    ~InterpManager();

    // Marks a held interpolator to end at the end of the current or next update.
    void markToEnd(InterpBase* interp);
    // Forgets an interpolator that is being deleted by someone else.
    void detach(InterpBase* interp);
    // Takes a held interpolator out of the running set and deletes it, now or when deferral ends.
    void retire(InterpBase* interp);
    void leaveDeferred();
    void deleteRetired();

    std::vector<InterpBase*> m_running; // in the order they were registered
    std::vector<InterpBase*> m_toEnd; // marked to end at the end of the current or next update
    std::vector<InterpBase*> m_retired; // taken out during the walk, deleted after it
    double m_clock = 0.0;
    bool m_updating = false;
    int m_deferDepth = 0;
};

} // namespace juvInterp

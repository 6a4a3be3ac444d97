/*
 * Keeps three lists: running interpolators, those marked to end after the walk, and those retired
 * while deletion is deferred. start() feeds the running list through add(). update() walks a
 * snapshot of that list, then retires the marked ones. Retired interpolators are deleted only once
 * no walk is in progress and no DeferGuard lives. retire() is the scheduler's own path to
 * deletion, while detach() serves an interpolator whose destructor runs elsewhere and takes it out
 * of every list. The lifetime listener is one file-level pointer.
 */
#include <foundation/InterpManager.h>

#include <algorithm>

namespace juvInterp {

namespace {

InterpLifetimeListener* g_listener = nullptr;

bool contains(const std::vector<InterpBase*>& list, const InterpBase* interp)
{
    return std::find(list.begin(), list.end(), interp) != list.end();
}

void eraseFrom(std::vector<InterpBase*>& list, const InterpBase* interp)
{
    list.erase(std::remove(list.begin(), list.end(), interp), list.end());
}

} // namespace

InterpManager& InterpManager::instance()
{
    static InterpManager manager;
    return manager;
}

InterpManager::~InterpManager()
{
    clear();
}

void InterpManager::setLifetimeListener(InterpLifetimeListener* listener)
{
    g_listener = listener;
}

InterpLifetimeListener* InterpManager::lifetimeListener()
{
    return g_listener;
}

void InterpManager::add(InterpBase* interp)
{
    if (interp == nullptr)
        return;
    if (const CBFuncBase* target = interp->getTarget()) {
        for (std::size_t i = 0; i < m_running.size();) {
            InterpBase* other = m_running[i];
            // other != interp keeps a restarted interpolator from retiring itself; retire() erases
            // m_running[i], so i stays put and the next element is examined.
            if (other != interp && other->getTarget() && other->getTarget()->equals(target))
                retire(other); // erases m_running[i]
            else
                ++i;
        }
    }
    // A restart clears a pending end, and rescues an interpolator retired earlier in this walk.
    eraseFrom(m_toEnd, interp);
    eraseFrom(m_retired, interp);
    if (!contains(m_running, interp)) {
        m_running.push_back(interp);
        // m_scheduled stays true across restarts and is cleared only on deletion or detach, so the
        // listener hears adopted() once per interpolator.
        if (!interp->m_scheduled) {
            interp->m_scheduled = true;
            if (g_listener)
                g_listener->adopted(interp);
        }
    }
}

void InterpManager::remove(CBFuncBase* probe, bool deleteProbe)
{
    if (!m_updating) {
        if (InterpBase* interp = find(probe))
            retire(interp);
    }
    if (deleteProbe)
        delete probe;
}

void InterpManager::removeLater(CBFuncBase* target, bool deleteProbe)
{
    if (InterpBase* interp = find(target))
        markToEnd(interp);
    if (deleteProbe)
        delete target;
}

InterpBase* InterpManager::find(const CBFuncBase* probe) const
{
    if (probe == nullptr)
        return nullptr;
    for (InterpBase* interp : m_running) {
        if (interp->getTarget() && interp->getTarget()->equals(probe))
            return interp;
    }
    return nullptr;
}

bool InterpManager::isRunning(CBFuncBase* probe)
{
    const bool running = find(probe) != nullptr;
    // The probe is deleted whether or not a match was found; a null probe passes through find()
    // and delete without effect.
    delete probe;
    return running;
}

void InterpManager::finish(const CBFuncBase* probe)
{
    if (InterpBase* interp = find(probe))
        interp->finish();
}

bool InterpManager::update(double now)
{
    if (m_updating)
        return false;
    m_clock = now;
    const bool ran = !m_running.empty();
    m_updating = true;
    // Walk a copy: callbacks may start, replace or end interpolators. Nothing is deleted during
    // the walk, so a pointer of the copy that is no longer running is skipped, never followed.
    const std::vector<InterpBase*> walk = m_running;
    for (InterpBase* interp : walk) {
        if (contains(m_running, interp))
            interp->update(now);
    }
    // Iterates a copy because retire() erases from m_toEnd; the contains check skips entries a
    // callback already cancelled or replaced.
    for (InterpBase* interp : std::vector<InterpBase*>(m_toEnd)) {
        if (contains(m_running, interp))
            retire(interp);
    }
    m_toEnd.clear();
    m_updating = false;
    if (m_deferDepth == 0)
        deleteRetired();
    return ran;
}

void InterpManager::leaveDeferred()
{
    // Deletion waits for both conditions: with a walk in progress, update() itself calls
    // deleteRetired() at its end when the depth is zero.
    if (--m_deferDepth == 0 && !m_updating)
        deleteRetired();
}

void InterpManager::deleteRetired()
{
    std::vector<InterpBase*> retired;
    // Swapping empties m_retired before any destructor runs, so a destructor that cancels or
    // detaches other interpolators works on a consistent list.
    retired.swap(m_retired);
    for (InterpBase* interp : retired) {
        // Cleared so the destructor skips detach(); the interpolator is already out of every list.
        interp->m_scheduled = false;
        delete interp;
    }
}

bool InterpManager::holds(const InterpBase* interp) const
{
    return interp != nullptr && (contains(m_running, interp) || contains(m_retired, interp));
}

void InterpManager::cancel(InterpBase* interp)
{
    if (interp != nullptr && contains(m_running, interp))
        retire(interp);
}

void InterpManager::clear()
{
    // Deleting now would pull interpolators out from under the walk or a guarded callback, so
    // clear() is simply ignored then.
    if (m_updating || m_deferDepth > 0)
        return;
    // retire() erases the back element each pass, so the loop ends when m_running is empty.
    while (!m_running.empty())
        retire(m_running.back());
    m_toEnd.clear();
}

void InterpManager::markToEnd(InterpBase* interp)
{
    if (contains(m_running, interp) && !contains(m_toEnd, interp))
        m_toEnd.push_back(interp);
}

void InterpManager::detach(InterpBase* interp)
{
    eraseFrom(m_running, interp);
    eraseFrom(m_toEnd, interp);
    eraseFrom(m_retired, interp);
    interp->m_scheduled = false;
}

void InterpManager::retire(InterpBase* interp)
{
    eraseFrom(m_running, interp);
    eraseFrom(m_toEnd, interp);
    // While deferred, the interpolator leaves the running list at once, so it is neither updated
    // nor found again, but its memory lives until deleteRetired().
    if (m_updating || m_deferDepth > 0) {
        if (!contains(m_retired, interp))
            m_retired.push_back(interp);
        return;
    }
    interp->m_scheduled = false;
    delete interp;
}

} // namespace juvInterp

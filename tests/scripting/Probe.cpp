/*
 * Implements the probe classes. A probe's take methods start an interpolator on one of its
 * setters, from its present values; its destructor asks the interpolator manager to remove
 * callbacks built the same way. Each container constructed becomes the instance and joins a
 * process-wide list. Its destructor leaves that list and clears the instance only if it was that
 * one, so the next instance() call builds a new container.
 */
#include "Probe.h"

#include <foundation/InterpManager.h>
#include <foundation/LuaQuote.h>

namespace probe {

namespace {

// The latest container constructed, or null once it is destroyed; instance() builds one while it
// is null.
Container* s_container = nullptr;

// The containers there are: the list (never destroyed) keeps reachable those that no script gave
// up, which the program never destroys.
std::vector<Container*>& allContainers()
{
    // Allocated and never freed, so the list outlives static destruction.
    static auto* containers = new std::vector<Container*>;
    return *containers;
}

} // namespace

Probe::~Probe()
{
    forgetProbe(this);
}

bool Probe::order(std::string& s1, double* n1, std::string& s2, int* n2)
{
    s1 += "1";
    s2 += "2";
    *n1 += 10;
    *n2 += 20;
    return true;
}

void Probe::take1(juvInterp::Interp1* interp)
{
    if (interp)
        interp->start(new juvInterp::CBFuncMem1<Probe>(this, &Probe::setValue1), values[0]);
}

void Probe::take3(juvInterp::Interp3* interp)
{
    if (interp)
        interp->start(
            new juvInterp::CBFuncMem3<Probe>(this, &Probe::setValue3), values[0], values[1], values[2]);
}

void Probe::take4(juvInterp::Interp4* interp)
{
    if (interp) {
        interp->start(new juvInterp::CBFuncMem4<Probe>(this, &Probe::setValue4), values[0], values[1],
            values[2], values[3]);
    }
}

void Probe::takeQuat(juvInterp::InterpQuat* interp)
{
    if (interp) {
        // The quaternion interpolator drives setValue4 as take4 does, starting from all four
        // values.
        interp->start(new juvInterp::CBFuncMemQuat<Probe>(this, &Probe::setValue4), values[0], values[1],
            values[2], values[3]);
    }
}

void forgetProbe(Probe* probe)
{
    juvInterp::InterpManager& manager = juvInterp::InterpManager::instance();
    // Each remove gets a fresh callback built like the one its take method starts, with the same
    // probe and setter.
    manager.remove(new juvInterp::CBFuncMem1<Probe>(probe, &Probe::setValue1), true);
    manager.remove(new juvInterp::CBFuncMem3<Probe>(probe, &Probe::setValue3), true);
    manager.remove(new juvInterp::CBFuncMem4<Probe>(probe, &Probe::setValue4), true);
    manager.remove(new juvInterp::CBFuncMemQuat<Probe>(probe, &Probe::setValue4), true);
}

Container::Container()
{
    s_container = this;
    allContainers().push_back(this);
}

Container::~Container()
{
    std::erase(allContainers(), this);
    // A newer container may already be the instance; clearing only when it is this one keeps that
    // newer instance.
    if (s_container == this)
        s_container = nullptr;
}

Container* Container::instance()
{
    if (!s_container)
        new Container(); // becomes the instance
    return s_container;
}

std::string Container::getState()
{
    // The name goes through luaQuote before it joins the text; the count line is appended after
    // it.
    std::string text = "ProbeState.name = " + luaQuote(name) + ";\n";
    appendStateLine(text, "ProbeState.count = %i;", count);
    return text;
}

} // namespace probe

#pragma once
// Test-only classes bound to Lua in release mode like the scene containers (Probe.pkg): a plain
// class whose methods hand their arguments back (conversions, defaults, results, overloads,
// object arguments, interpolators started on its setters), and a state container with a text
// and a number in its state text.

#include <scripting/StateContainer.h>

#include <foundation/Interpolator.h>

#include <array>
#include <string>
#include <vector>

namespace probe {

class Probe {
public:
    Probe() = default;
    ~Probe();

    double passDouble(double v) { return v; }
    float passFloat(float v) { return v; }
    int passInt(int v) { return v; }
    bool passBool(bool v) { return v; }
    std::string passString(std::string v) { return v; }
    // The second argument, which defaults to -1.
    double withDefault(double a, double b = -1) { return b; }
    // Returns true; hands back s1 and s2 changed, then n1 and n2 changed.
    bool order(std::string& s1, double* n1, std::string& s2, int* n2);
    // Overloads, tried from the last: which one ran.
    std::string pick(double v) { return "number"; }
    std::string pick(std::string s) { return "string"; }
    std::string pick(Probe* other) { return "object"; }
    // Object arguments: the probe given (null for nil), and one taken by reference.
    Probe* other(Probe* p) { return p; }
    int refTag(const Probe& p) { return p.tag; }
    int getTag() const { return tag; }
    void setTag(int t) { tag = t; }

    // Targets of interpolators: each take starts the interpolator on the matching setter with the
    // present value(s) (nothing for null).
    void take1(juvInterp::Interp1* interp);
    void take3(juvInterp::Interp3* interp);
    void take4(juvInterp::Interp4* interp);
    void takeQuat(juvInterp::InterpQuat* interp);
    void setValue1(double v) { values[0] = v; }
    void setValue3(double x, double y, double z) { values = { x, y, z, values[3] }; }
    void setValue4(double x, double y, double z, double w) { values = { x, y, z, w }; }
    double getValue(int i) const { return i >= 0 && i < 4 ? values[i] : 0.0; }
    void setValues(double x, double y, double z, double w) { values = { x, y, z, w }; }

    int tag = 0;
    std::array<double, 4> values {};
};

class Container final : public vln::StateContainer {
public:
    // The new container becomes the instance. The containers made are listed for the process until
    // they go (one that scripts gave up).
    Container();
    ~Container();
    static Container* instance();

    // "ProbeState.name = <name quoted>;" and "ProbeState.count = <count>;".
    std::string getState() override;

    std::string getName() const { return name; }
    void setName(const std::string& n) { name = n; }
    int getCount() const { return count; }
    void setCount(int c) { count = c; }

    std::string name;
    int count = 0;
};

// Stops the interpolators running on a probe that goes away.
void forgetProbe(Probe* probe);

} // namespace probe

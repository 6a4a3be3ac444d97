/*
 * Checks numbers against their domains and turns each outside value into a clamp, a wrap or a
 * refusal. apply is the single rule used by checkedValue and checkedFloat. allInside only accepts
 * or refuses. Every refusal goes through refuse, which reports a domain once. Every acceptance
 * goes through accept, which clears that domain's report.
 */
#include <core/model/ValueDomains.h>

#include <core/host/ConsoleLine.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <vector>

namespace {

// The names of the domains whose last value was refused and reported.
std::vector<const char*>& reportedDomains()
{
    // Names are kept as pointers but always compared with strcmp, so two domains with equal names
    // share one report.
    static std::vector<const char*> names;
    return names;
}

bool isReported(const char* name)
{
    const auto& names = reportedDomains();
    return std::any_of(names.begin(), names.end(), [&](const char* n) { return std::strcmp(n, name) == 0; });
}

void refuse(const ValueDomain& domain, double value)
{
    // A second refusal in a row for the same domain name prints nothing.
    if (isReported(domain.name))
        return;
    reportedDomains().push_back(domain.name);
    char text[256];
    if (!std::isfinite(value))
        std::snprintf(text, sizeof text, "%s %g refused: not a finite number", domain.name, value);
    else
        std::snprintf(text, sizeof text, "%s %.9g refused: outside %.9g..%.9g%s%s", domain.name, value,
            domain.low, domain.high, *domain.unit ? " " : "", domain.unit);
    consoleLine(text);
}

// Any value the domain stores re-enables its next refusal line.
void accept(const ValueDomain& domain)
{
    auto& names = reportedDomains();
    names.erase(std::remove_if(names.begin(), names.end(),
                    [&](const char* n) { return std::strcmp(n, domain.name) == 0; }),
        names.end());
}

// The value in [low, high) by whole turns of high - low.
template <typename T> T wrapped(T value, T low, T high)
{
    // Example: 190 in -180..180 gives turn 360, fmod(370, 360) = 10, result -170; -190 gives
    // fmod(-10, 360) = -10, plus 360 = 350, result 170.
    const T turn = high - low;
    T r = std::fmod(value - low, turn);
    if (r < T(0))
        r += turn;
    // A tiny negative remainder plus a turn rounds to the turn itself.
    if (r >= turn)
        r = T(0);
    return low + r;
}

// The value after the domain's rule for a value outside the limits, or none when refused; T is the
// stored type, whose limits are compared.
template <typename T> std::optional<T> apply(const ValueDomain& domain, T value)
{
    // The limits are cast to T, so a float value is compared against float limits, as the header
    // promises.
    const T low = T(domain.low);
    const T high = T(domain.high);
    // The positive rule refuses zero and negatives before `below` is consulted.
    if (!std::isfinite(value) || (domain.positive && !(value > T(0)))) {
        refuse(domain, double(value));
        return std::nullopt;
    }
    T result = value;
    const bool wraps = domain.below == OutOfRange::Wrap;
    // The wrap case is chosen by `below` alone and then handles values past either limit.
    // Otherwise fontScale (Clamp, Refuse) turns 0.05 into 0.1 and refuses 5.
    if (wraps ? (value < low || value >= high) : value < low) {
        if (domain.below == OutOfRange::Refuse) {
            refuse(domain, double(value));
            return std::nullopt;
        }
        result = wraps ? wrapped(value, low, high) : low;
    } else if (value > high) {
        if (domain.above == OutOfRange::Refuse) {
            refuse(domain, double(value));
            return std::nullopt;
        }
        result = high;
    }
    accept(domain);
    return result;
}

} // namespace

void forgetRefusedValues()
{
    reportedDomains().clear();
}

float narrowToFloat(double value)
{
    // Comparing as doubles before converting avoids the undefined float conversion of an
    // out-of-range double.
    constexpr double most = std::numeric_limits<float>::max();
    if (value > most)
        return std::numeric_limits<float>::infinity();
    if (value < -most)
        return -std::numeric_limits<float>::infinity();
    return float(value);
}

std::optional<double> checkedValue(const ValueDomain& domain, double value)
{
    return apply<double>(domain, value);
}

std::optional<float> checkedFloat(const ValueDomain& domain, double value)
{
    return apply<float>(domain, narrowToFloat(value));
}

bool allInside(const ValueDomain& domain, std::initializer_list<double> values)
{
    for (double v : values) {
        // Unlike apply, nothing is clamped or wrapped here: a value past a Clamp limit is refused
        // too.
        if (!std::isfinite(v) || (domain.positive && !(v > 0.0)) || v < domain.low || v > domain.high) {
            refuse(domain, v);
            return false;
        }
    }
    accept(domain);
    return true;
}

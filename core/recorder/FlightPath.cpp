/*
 * Keeps the flight-path keyframes in a vector of kSlots slots that never changes size: the first
 * m_count slots are keyframes and slot m_count is the working slot, where the next view is stored.
 * Every change to the stored keyframes bumps m_revision. buildSplines copies the keyframes into
 * m_keys and derives knot times, camera path lengths, slopes and a brightness spline from them.
 * interpolateView, playbackTime and recordingTime read only these built copies, so startPlayback
 * and startRecording rebuild them first. Keyframes also go to and from text in the "path.dat"
 * format, where each keyframe is a record of nine tagged lines.
 */
#include <core/recorder/FlightPath.h>

#include <core/model/Viewpoint.h>
#include <foundation/RegularFile.h>
#include <foundation/SaveFile.h>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <string_view>

const char* interpolationTypeName(int type)
{
    switch (type) {
    case PATH_LINEAR:
        return "Linear";
    case PATH_CUBIC:
        return "Cubic";
    case PATH_LOG_CUBIC:
        return "Log Cubic";
    default:
        return "";
    }
}

const char* fixModeName(int fix)
{
    switch (fix) {
    case FIX_TARGET:
        return "Target";
    case FIX_CAMERA:
        return "Camera";
    default:
        return "";
    }
}

// The scale is screenW × 11.111 / zoom, and the camera sits objZ / scale behind the target along
// the view's forward axis. For example, screenW 400 and zoom 1 give scale 4444.4, so objZ 1000
// puts the camera 0.225 units behind. NaN fails both checks and returns the target, and so does a
// width that is not positive.
Vector3d cameraForView(
    const Vector3d& target, const Quaterniond& orientation, double zoom, const ScreenGeometry& geometry)
{
    if (!(zoom > 0.0) || !std::isfinite(zoom))
        return target;
    const double scale = double(geometry.screenW) * 11.111111111111111 / zoom;
    if (!(scale > 0.0) || !std::isfinite(scale))
        return target;
    Viewpoint pose;
    pose.setOrientation(orientation);
    return target - pose.forward() * (double(geometry.objZ) / scale);
}

// All kSlots slots start as default keyframes, and insert and remove keep this size.
FlightPath::FlightPath()
    : m_slots(kSlots)
{
}

void FlightPath::initIntervals()
{
    for (Keyframe& k : m_slots)
        k.interval = kDefaultInterval;
}

// On success the selection always moves forward by one, either to the new working slot or to the
// next stored keyframe. *applyNext tells the caller to load that keyframe's view.
bool FlightPath::store(const Keyframe& view, bool* applyNext)
{
    if (applyNext)
        *applyNext = false;
    const bool working = workingSlotSelected();
    // Appending needs a slot after the working slot.
    if (working && m_count + 1 >= int(m_slots.size()))
        return false;
    Keyframe& k = m_slots[size_t(m_selected)];
    k = view;
    k.interval = m_interval;
    k.type = m_type;
    k.fix = m_fix;
    k.startTime = 0;
    ++m_revision;
    if (working) {
        ++m_count;
        ++m_selected;
        // The new working slot starts as a copy of the keyframe just stored, but with the default
        // interval.
        m_slots[size_t(m_selected)] = k;
        m_interval = kDefaultInterval;
        m_slots[size_t(m_selected)].interval = m_interval;
    } else {
        ++m_selected;
        m_interval = m_slots[size_t(m_selected)].interval;
        if (applyNext)
            *applyNext = true;
    }
    return true;
}

// The new keyframe takes the selected index, and the keyframes from there on move up by one. The
// working interval is left unchanged.
bool FlightPath::insert(const Keyframe& view)
{
    if (m_count + 1 >= int(m_slots.size()))
        return false;
    Keyframe k = view;
    k.interval = m_interval;
    k.type = m_type;
    k.fix = m_fix;
    k.startTime = 0;
    m_slots.insert(m_slots.begin() + m_selected, k);
    // The list keeps its number of slots: the last one (beyond the working slot) goes.
    m_slots.pop_back();
    ++m_count;
    ++m_revision;
    return true;
}

// Erasing shifts the later slots down by one, and a default slot is appended so the size stays
// kSlots. The selection then points at the slot that followed, which may be the working slot, and
// the working interval is taken from it.
bool FlightPath::remove()
{
    if (m_count == 0 || m_selected >= m_count)
        return false;
    m_slots.erase(m_slots.begin() + m_selected);
    Keyframe fresh;
    m_slots.push_back(fresh);
    --m_count;
    ++m_revision;
    m_interval = m_slots[size_t(m_selected)].interval;
    return true;
}

// The working slot (k == m_count) can be selected.
bool FlightPath::select(int k)
{
    if (k < 0 || k > m_count)
        return false;
    m_selected = k;
    m_interval = m_slots[size_t(k)].interval;
    return true;
}

bool FlightPath::changeInterval(int64_t delta)
{
    // The sum is done in 64 bits so a large delta cannot overflow. For example, interval 50 with
    // delta -50 gives 0, which is refused.
    const int64_t next = int64_t(m_interval) + delta;
    if (next <= 0 || next > INT_MAX)
        return false;
    m_interval = int(next);
    return true;
}

void FlightPath::cycleType()
{
    // The check resets a negative remainder to 0.
    m_type = (m_type + 1) % 3;
    if (m_type < 0)
        m_type = 0;
}

// The slot contents and the working settings are kept; only the count, the selection and playback
// are reset.
void FlightPath::clear()
{
    m_count = 0;
    m_selected = 0;
    m_playing = false;
    ++m_revision;
}

// --- "path.dat" ---

namespace {

void appendNumber(std::string& out, double v, int precision)
{
    char buf[64];
    // Seventeen significant digits are enough for a double to read back exactly, and nine for a
    // float. The general format picks fixed or exponent notation.
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, precision);
    out.append(buf, r.ptr);
}

void appendNumbers(std::string& out, const char* tag, std::initializer_list<double> values)
{
    out += tag;
    bool first = true;
    for (double v : values) {
        if (!first)
            out += ' ';
        first = false;
        appendNumber(out, v, 17);
    }
    out += '\n';
}

std::string_view trimmed(std::string_view s)
{
    // Carriage returns are stripped as well, so files with CRLF line ends read the same.
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// The non-blank lines of the text, trimmed.
std::vector<std::string_view> contentLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    size_t pos = 0;
    // The <= lets a last line with no final newline be read. A trailing newline yields one empty
    // piece, which is dropped. The returned views point into `text`, so `text` must outlive them.
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view line = trimmed(text.substr(pos, end - pos));
        if (!line.empty())
            lines.push_back(line);
        pos = end + 1;
    }
    return lines;
}

// Numbers separated by blanks that make up the whole text.
template <typename T> bool parseNumbers(std::string_view s, T* out, int n)
{
    const char* p = s.data();
    const char* end = s.data() + s.size();
    for (int i = 0; i < n; ++i) {
        while (p < end && (*p == ' ' || *p == '\t'))
            ++p;
        // from_chars takes no leading '+'.
        if (p < end && *p == '+')
            ++p;
        // from_chars reports integer overflow as an error. It does accept "inf" and "nan" for
        // floating types, which the check below rejects. Only trailing blanks may follow the n
        // numbers, so "1 2 3x" fails for n = 3.
        const auto r = std::from_chars(p, end, out[i]);
        if (r.ec != std::errc())
            return false;
        if constexpr (std::is_floating_point_v<T>) {
            if (!std::isfinite(out[i]))
                return false;
        }
        p = r.ptr;
    }
    while (p < end && (*p == ' ' || *p == '\t'))
        ++p;
    return p == end;
}

template <typename T> bool parseTagged(std::string_view line, std::string_view tag, T* out, int n)
{
    // The tag must start the trimmed line exactly. Blanks after it are skipped by parseNumbers, so
    // "JD =  2451545" reads.
    if (line.substr(0, tag.size()) != tag)
        return false;
    return parseNumbers(line.substr(tag.size()), out, n);
}

} // namespace

// Only the m_count stored keyframes are written, not the working slot. Zoom and brightness are
// floats and get nine digits; everything else gets seventeen.
std::string FlightPath::pathText(double jd) const
{
    std::string out = "JD = ";
    appendNumber(out, jd, 17);
    out += "\n\n";
    for (int k = 0; k < m_count; ++k) {
        const Keyframe& f = m_slots[size_t(k)];
        out += "Frame = " + std::to_string(k) + "\n";
        appendNumbers(out, "tp:", { f.target.x, f.target.y, f.target.z });
        appendNumbers(out, "cm:", { f.camera.x, f.camera.y, f.camera.z });
        appendNumbers(out, "or:", { f.orientation.w, f.orientation.x, f.orientation.y, f.orientation.z });
        out += "sc:";
        appendNumber(out, f.zoom, 9);
        out += "\nLr:";
        appendNumber(out, f.starBrightness, 9);
        out += "\nit:" + std::to_string(f.interval) + "\nty:" + std::to_string(f.type)
            + "\nfx:" + std::to_string(f.fix) + "\n\n";
    }
    return out;
}

bool FlightPath::parsePathText(
    const std::string& text, double& jd, std::vector<Keyframe>& keyframes, std::string& error)
{
    // Blank lines were dropped by contentLines, so each record is any nine non-blank lines, which
    // must carry the tags in this fixed order. Results go into locals, so jd and keyframes stay as
    // they were on every failure.
    const std::vector<std::string_view> lines = contentLines(text);
    std::vector<Keyframe> parsed;
    double time = 0.0;
    if (lines.empty() || !parseTagged(lines[0], "JD =", &time, 1)) {
        error = "no \"JD =\" line";
        return false;
    }
    constexpr size_t kRecordLines = 9;
    size_t i = 1;
    while (i < lines.size()) {
        const int record = int(parsed.size());
        // The check runs before a record is parsed, so exactly kSlots - 1 (999) records pass and
        // only a 1000th one fails.
        if (record >= kSlots - 1) {
            error = "more than " + std::to_string(kSlots - 1) + " keyframes";
            return false;
        }
        if (lines.size() - i < kRecordLines) {
            error = "keyframe " + std::to_string(record) + " is cut short";
            return false;
        }
        Keyframe k;
        int frameNumber = 0;
        double v[4];
        float f = 0.0f;
        // The frame number must parse but is not compared with the record index. startTime stays 0
        // until buildSplines sets it.
        bool ok = parseTagged(lines[i], "Frame =", &frameNumber, 1);
        ok = ok && parseTagged(lines[i + 1], "tp:", v, 3);
        if (ok)
            k.target = Vector3d(v[0], v[1], v[2]);
        ok = ok && parseTagged(lines[i + 2], "cm:", v, 3);
        if (ok)
            k.camera = Vector3d(v[0], v[1], v[2]);
        ok = ok && parseTagged(lines[i + 3], "or:", v, 4);
        if (ok)
            k.orientation = Quaterniond(v[0], v[1], v[2], v[3]);
        ok = ok && parseTagged(lines[i + 4], "sc:", &f, 1);
        // A failed read still assigns f here, but the record is then thrown away.
        k.zoom = f;
        ok = ok && parseTagged(lines[i + 5], "Lr:", &f, 1);
        k.starBrightness = f;
        ok = ok && parseTagged(lines[i + 6], "it:", &k.interval, 1);
        ok = ok && parseTagged(lines[i + 7], "ty:", &k.type, 1);
        ok = ok && parseTagged(lines[i + 8], "fx:", &k.fix, 1);
        if (!ok) {
            error = "keyframe " + std::to_string(record) + " does not read";
            return false;
        }
        // An interval below 1 is refused because buildSplines divides by the difference of
        // consecutive knots.
        if (k.interval < 1 || k.type < PATH_LINEAR || k.type > PATH_LOG_CUBIC || k.fix < FIX_TARGET
            || k.fix > FIX_CAMERA) {
            error = "keyframe " + std::to_string(record) + " has an interval, type or fix out of range";
            return false;
        }
        parsed.push_back(k);
        i += kRecordLines;
    }
    jd = time;
    keyframes = std::move(parsed);
    return true;
}

bool FlightPath::writeFile(const std::string& path, double jd) const
{
    // With no keyframes nothing is written and false is returned.
    if (m_count == 0)
        return false;
    const std::string text = pathText(jd);
    return saveFile(path, text);
}

bool FlightPath::readFile(const std::string& path, double& jd, std::string& error)
{
    // A path file is small: anything beyond a few megabytes is not one.
    constexpr std::size_t kMaxBytes = 8 << 20;
    std::string text;
    std::string why;
    if (!readRegularFile(path, kMaxBytes, text, &why)) {
        error = "is not read (" + why + ")";
        return false;
    }
    std::vector<Keyframe> keyframes;
    double time = 0.0;
    // The list is replaced only after the whole text has parsed.
    if (!parsePathText(text, time, keyframes, error))
        return false;
    setKeyframes(keyframes);
    jd = time;
    return true;
}

void FlightPath::setKeyframes(const std::vector<Keyframe>& keyframes)
{
    // Slots past n keep their old contents, including the working slot n, whose interval becomes
    // the working interval. n is at most 999, so slot n always exists.
    const int n = std::min(int(keyframes.size()), kSlots - 1);
    for (int i = 0; i < n; ++i)
        m_slots[size_t(i)] = keyframes[size_t(i)];
    m_count = n;
    m_selected = n;
    ++m_revision;
    m_interval = m_slots[size_t(n)].interval;
    m_playing = false;
}

// --- Splines ---

void FlightPath::buildSplines(const ScreenGeometry& geometry)
{
    // The knots are cumulative start times, so intervals 50, 30, 40 give knots 0, 50, 80. The last
    // keyframe's interval is never added. Start times are also written back into m_slots. Cameras
    // are recomputed from target, orientation and zoom, and the stored camera is ignored.
    // m_distance is the running length of the camera polyline.
    const size_t n = size_t(m_count);
    m_keys.assign(m_slots.begin(), m_slots.begin() + m_count);
    m_knots.assign(n, 0.0);
    m_distance.assign(n, 0.0);
    m_logDistance.assign(n, 0.0);
    m_slope.assign(n, 0.0);
    m_logSlope.assign(n, 0.0);
    m_brightness.assign(n, 0.0);
    m_brightness2.assign(n, 0.0);
    int64_t time = 0;
    for (size_t i = 0; i < n; ++i) {
        Keyframe& k = m_keys[i];
        k.startTime = time;
        m_slots[i].startTime = time;
        m_knots[i] = double(time);
        time += k.interval;
        k.camera = cameraForView(k.target, k.orientation, k.zoom, geometry);
        if (i > 0)
            m_distance[i] = m_distance[i - 1] + (k.camera - m_keys[i - 1].camera).length();
        m_logDistance[i] = std::log(m_distance[i] + 1.0);
    }
    if (n >= 2) {
        // Secant slopes of each segment, then node slopes weighted by the neighbouring lengths.
        std::vector<double> s(n - 1), sl(n - 1);
        for (size_t j = 0; j + 1 < n; ++j) {
            const double dt = m_knots[j + 1] - m_knots[j];
            s[j] = (m_distance[j + 1] - m_distance[j]) / dt;
            sl[j] = (m_logDistance[j + 1] - m_logDistance[j]) / dt;
        }
        const auto nodeSlopes
            = [&](const std::vector<double>& d, const std::vector<double>& sec, std::vector<double>& m) {
                  // The end nodes take their neighbouring secant. Each inner node averages the two
                  // secants, each weighted by the length of the other segment: lengths 2 and 6
                  // with secants 0.04 and 0.12 give (6·0.04 + 2·0.12) / 8 = 0.06. When both
                  // lengths are zero the slope is 0.
                  m[0] = sec[0];
                  m[n - 1] = sec[n - 2];
                  for (size_t j = 1; j + 1 < n; ++j) {
                      const double d0 = d[j] - d[j - 1];
                      const double d1 = d[j + 1] - d[j];
                      const double den = d0 + d1;
                      m[j] = den > 0.0 ? (d1 * sec[j - 1] + d0 * sec[j]) / den : 0.0;
                  }
              };
        nodeSlopes(m_distance, s, m_slope);
        nodeSlopes(m_logDistance, sl, m_logSlope);
    }
    // Star brightness: a natural cubic spline of log10, or of the values themselves when one is not
    // positive.
    m_brightnessLog = std::all_of(
        m_keys.begin(), m_keys.end(), [](const Keyframe& k) { return k.starBrightness > 0.0f; });
    for (size_t i = 0; i < n; ++i)
        m_brightness[i] = m_brightnessLog ? std::log10(double(m_keys[i].starBrightness))
                                          : double(m_keys[i].starBrightness);
    // The second derivatives come from a tridiagonal solve with zero second derivative at both
    // ends. Entry 0 and u[0] stay 0, and the backward loop runs k from n-2 down to 0. With fewer
    // than three keys every second derivative stays 0, so brightness is linear in time.
    if (n >= 3) {
        std::vector<double> u(n, 0.0);
        for (size_t i = 1; i + 1 < n; ++i) {
            const double sig = (m_knots[i] - m_knots[i - 1]) / (m_knots[i + 1] - m_knots[i - 1]);
            const double p = sig * m_brightness2[i - 1] + 2.0;
            m_brightness2[i] = (sig - 1.0) / p;
            const double du = (m_brightness[i + 1] - m_brightness[i]) / (m_knots[i + 1] - m_knots[i])
                - (m_brightness[i] - m_brightness[i - 1]) / (m_knots[i] - m_knots[i - 1]);
            u[i] = (6.0 * du / (m_knots[i + 1] - m_knots[i - 1]) - sig * u[i - 1]) / p;
        }
        m_brightness2[n - 1] = 0.0;
        for (size_t k = n - 1; k-- > 0;)
            m_brightness2[k] = m_brightness2[k] * m_brightness2[k + 1] + u[k];
    }
}

// t is clamped to the knot range, and a bisection finds lo and hi with knots[lo] <= t <=
// knots[hi]. The result is the linear blend plus the cubic correction from the second derivatives.
double FlightPath::brightnessAt(double t) const
{
    const size_t n = m_knots.size();
    if (n == 1)
        return m_brightness[0];
    t = std::clamp(t, m_knots.front(), m_knots.back());
    size_t lo = 0, hi = n - 1;
    while (hi - lo > 1) {
        const size_t mid = (hi + lo) / 2;
        if (m_knots[mid] > t)
            hi = mid;
        else
            lo = mid;
    }
    const double h = m_knots[hi] - m_knots[lo];
    const double a = (m_knots[hi] - t) / h;
    const double b = (t - m_knots[lo]) / h;
    return a * m_brightness[lo] + b * m_brightness[hi]
        + ((a * a * a - a) * m_brightness2[lo] + (b * b * b - b) * m_brightness2[hi]) * h * h / 6.0;
}

double FlightPath::cubicProgress(
    int i, double a, double dt, const std::vector<double>& d, const std::vector<double>& slope) const
{
    // The result is the Hermite cubic of distance over the segment, with end slopes h0 and h1 in
    // distance per frame, divided by the segment length dS. At a = 0 it gives 0. At a = dt the
    // cubic equals m·dt = dS, so it gives 1.
    const double dS = d[size_t(i)] - d[size_t(i - 1)];
    // A segment whose camera does not move has no length to distribute: linear progress.
    if (!(std::abs(dS) > 1e-12 * std::max(1.0, std::abs(d[size_t(i)]))))
        return a / dt;
    const double h0 = slope[size_t(i - 1)];
    const double h1 = slope[size_t(i)];
    const double m = dS / dt;
    const double s
        = ((h0 + h1 - 2.0 * m) / (dt * dt) * a * a * a + (3.0 * m - h1 - 2.0 * h0) / dt * a * a + h0 * a)
        / dS;
    return std::isfinite(s) ? s : a / dt;
}

Keyframe FlightPath::interpolateView(double t, const ScreenGeometry& geometry) const
{
    const int n = int(m_keys.size());
    if (n == 0)
        return Keyframe {};
    // The !(t < …) form also sends NaN to the last view.
    if (n == 1 || !(t < m_knots.back())) {
        // Beyond the last knot (or a path of one keyframe): the last view.
        return m_keys.back();
    }
    // A linear search finds the first knot greater than t. A negative t stays in segment 1, and
    // its negative progress is clamped to 0 below.
    int i = 1;
    while (i < n - 1 && !(m_knots[size_t(i)] > t))
        ++i;
    const Keyframe& k0 = m_keys[size_t(i - 1)];
    const Keyframe& k1 = m_keys[size_t(i)];
    const double dt = m_knots[size_t(i)] - m_knots[size_t(i - 1)];
    const double a = t - m_knots[size_t(i - 1)];
    double s = a / dt;
    // The type of the segment's starting keyframe decides how progress runs; the linear type uses
    // a / dt.
    if (k0.type == PATH_CUBIC)
        s = cubicProgress(i, a, dt, m_distance, m_slope);
    else if (k0.type == PATH_LOG_CUBIC)
        s = cubicProgress(i, a, dt, m_logDistance, m_logSlope);
    s = std::clamp(s, 0.0, 1.0);

    Keyframe view = k0;
    // Orientation: spherical interpolation along the shorter arc.
    Quaterniond q0 = k0.orientation;
    Quaterniond q1 = k1.orientation;
    double dot = q0.w * q1.w + q0.x * q1.x + q0.y * q1.y + q0.z * q1.z;
    // q and -q are the same rotation, so flipping q1 makes the blend take the shorter arc. Below
    // 1e-7 rad the linear weights are used to avoid dividing by a tiny sine.
    if (dot < 0.0) {
        q1 = Quaterniond(-q1.w, -q1.x, -q1.y, -q1.z);
        dot = -dot;
    }
    dot = std::min(dot, 1.0);
    const double angle = std::acos(dot);
    double w0 = 1.0 - s, w1 = s;
    if (angle >= 1e-7) {
        const double sinAngle = std::sin(angle);
        w0 = std::sin((1.0 - s) * angle) / sinAngle;
        w1 = std::sin(s * angle) / sinAngle;
    }
    view.orientation = Quaterniond(
        w0 * q0.w + w1 * q1.w, w0 * q0.x + w1 * q1.x, w0 * q0.y + w1 * q1.y, w0 * q0.z + w1 * q1.z);

    // Zoom in log space (linear when a zoom is not positive).
    if (k0.zoom > 0.0f && k1.zoom > 0.0f)
        view.zoom = float(
            std::pow(10.0, s * std::log10(double(k1.zoom)) + (1.0 - s) * std::log10(double(k0.zoom))));
    else
        view.zoom = float((1.0 - s) * k0.zoom + s * k1.zoom);
    // Brightness follows its own spline over frame time t, not the segment progress s. Non-log
    // values are floored at 0 because the spline can overshoot.
    const double b = brightnessAt(t);
    view.starBrightness = float(m_brightnessLog ? std::pow(10.0, b) : std::max(b, 0.0));

    const Vector3d target = k0.target * (1.0 - s) + k1.target * s;
    const Vector3d camera = cameraForView(target, view.orientation, view.zoom, geometry);
    view.target = target;
    view.camera = camera;
    // With the camera fixed, the camera stays at the segment start's position. The target moves by
    // the same offset, so the camera-to-target vector still matches the interpolated view.
    if (k0.fix == FIX_CAMERA) {
        const Vector3d fixed = cameraForView(k0.target, k0.orientation, k0.zoom, geometry);
        view.target = target + (fixed - camera);
        view.camera = fixed;
    }
    return view;
}

int64_t FlightPath::pathLength() const
{
    // This is the sum of every interval except the last keyframe's.
    return m_keys.empty() ? 0 : m_keys.back().startTime;
}

// --- Playback ---

bool FlightPath::startPlayback(const ScreenGeometry& geometry)
{
    if (m_count == 0)
        return false;
    // The splines are rebuilt first, since playbackTime and the views of the played frames come
    // from them.
    buildSplines(geometry);
    m_playSegment = 0;
    m_playFrame = 0;
    // One keyframe is its own whole path: it plays and ends at once.
    m_playing = m_count >= 2;
    return true;
}

int FlightPath::segmentFrameCount() const
{
    if (m_keys.empty())
        return 0;
    // This is the interval of the segment's starting keyframe. The clamp guards against a segment
    // index from before a rebuild.
    return m_keys[size_t(std::clamp(m_playSegment, 0, int(m_keys.size()) - 1))].interval;
}

bool FlightPath::nextSegment()
{
    // Segments run from 0 to size - 2. With three keys, moving on from segment 1 gives 2 >= 2, so
    // playback stops.
    if (!m_playing || m_playSegment + 1 >= int(m_keys.size()) - 1) {
        m_playing = false;
        return false;
    }
    ++m_playSegment;
    m_playFrame = 0;
    return true;
}

double FlightPath::playbackTime() const
{
    if (m_keys.empty())
        return 0.0;
    const int seg = std::clamp(m_playSegment, 0, int(m_keys.size()) - 1);
    // For example, segment 1 starting at 50 with frame 10 gives time 60.
    return double(m_keys[size_t(seg)].startTime) + double(m_playFrame);
}

// --- Recording ---

bool FlightPath::startRecording(const ScreenGeometry& geometry)
{
    // Recording is switched off first, so a failed start leaves it off.
    m_recording = false;
    if (m_count == 0)
        return false;
    buildSplines(geometry);
    m_movieFrame = 0;
    m_recordSegment = 0;
    m_recordFrame = 0;
    m_recording = true;
    return true;
}

double FlightPath::recordingTime() const
{
    if (m_keys.empty())
        return 0.0;
    const int seg = std::clamp(m_recordSegment, 0, int(m_keys.size()) - 1);
    return double(m_keys[size_t(seg)].startTime) + double(m_recordFrame);
}

bool FlightPath::advanceRecording()
{
    if (!m_recording)
        return false;
    ++m_movieFrame;
    ++m_recordFrame;
    // With intervals 2 and 3 and a third key, frames are written at times 0 to 4. The step into
    // segment 2 then ends the recording, so time 5 itself is never written. With a single
    // keyframe, one frame is written and the recording ends.
    if (m_recordFrame >= m_keys[size_t(m_recordSegment)].interval) {
        ++m_recordSegment;
        m_recordFrame = 0;
    }
    if (m_recordSegment >= int(m_keys.size()) - 1) {
        m_recording = false;
        return false;
    }
    return true;
}

FlightPath& flightPath()
{
    // A function-local static, created on the first call.
    static FlightPath recorder;
    return recorder;
}

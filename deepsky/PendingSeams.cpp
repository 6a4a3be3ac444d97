/*
 * Scales a colour by its largest channel, so (2, 1, 0.5) becomes (1, 0.5, 0.25); a colour whose
 * largest channel is zero or less is returned unchanged.
 */
#include <deepsky/PendingSeams.h>

#include <algorithm>

namespace pending {

Vector3f normalizeColorMax(const Vector3f& c, bool force)
{
    const float m = std::max({ c.x, c.y, c.z });
    if ((force || m > 1.0f) && m > 0.0f)
        return c / m;
    return c;
}

} // namespace pending

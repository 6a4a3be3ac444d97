#pragma once
// The one helper the deep-sky drawing needs that the foundation does not have yet: replace the
// call with the foundation's once it exists.

#include <foundation/Vector3.h>

namespace pending {

// The colour divided by its largest component when forced or when that exceeds 1. Pure.
Vector3f normalizeColorMax(const Vector3f& colour, bool force);

} // namespace pending

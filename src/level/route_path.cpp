/*
 * Converts between distances along the route and places on the ground by searching `distances`,
 * which must match `points` one for one and never decrease. Positions keep their height, while
 * headings and nearness are measured flat. MissionRoute picks the leg in hand from the hospital
 * object's switch.
 */
#include "level/route_path.h"

#include <algorithm>
#include <limits>

namespace game {

namespace {
// Gives the index of the segment's end point and needs at least two points. With distances 0, 2,
// 4, a distance of 2 gives index 2, the segment beginning there; -1 is clamped to 1 and 9 to 2.
size_t segmentAfter(const std::vector<float>& distances, float d) {
    auto it = std::upper_bound(distances.begin(), distances.end(), d);
    return std::clamp<size_t>(static_cast<size_t>(it - distances.begin()), 1, distances.size() - 1);
}
}  // namespace

rt::Vec3 RoutePath::pointAt(float distance) const {
    if (points.empty()) return {};
    if (points.size() == 1 || distance <= 0) return points.front();
    if (distance >= length()) return points.back();
    size_t i = segmentAfter(distances, distance);
    float span = distances[i] - distances[i - 1];
    return rt::lerp(points[i - 1], points[i], span > 0 ? (distance - distances[i - 1]) / span : 0);
}

rt::Vec3 RoutePath::directionAt(float distance) const {
    if (points.size() < 2) return rt::Vec3::forward();
    return segmentDirection(segmentAfter(distances, distance));
}

rt::Vec3 RoutePath::directionAt(float distance, size_t& hint) const {
    if (points.size() < 2) return rt::Vec3::forward();
    // Only the first call searches; later ones walk forward from the hint. A smaller distance than
    // before would not move it back, so each new path or restart needs a hint of 0.
    if (hint == 0) hint = std::upper_bound(distances.begin(), distances.end(), distance) - distances.begin();
    while (hint < distances.size() && distances[hint] <= distance) ++hint;
    return segmentDirection(std::clamp<size_t>(hint, 1, distances.size() - 1));
}

rt::Vec3 RoutePath::segmentDirection(size_t i) const {
    rt::Vec3 d = points[i] - points[i - 1];
    // Dropping the height keeps slopes out of the heading.
    d.y = 0;
    return d.normalized();
}

// After both ends are limited to the path, `from` must not exceed `to`.
float RoutePath::nearest(rt::Vec3 p, float from, float to) const {
    if (points.size() < 2) return 0;
    from = std::max(from, 0.0f), to = std::min(to, length());
    size_t first = segmentAfter(distances, from), last = segmentAfter(distances, to);
    float best = from, bestSqr = std::numeric_limits<float>::max();
    for (size_t i = first; i <= last; ++i) {
        rt::Vec3 a = points[i - 1], b = points[i];
        rt::Vec3 ab{b.x - a.x, 0, b.z - a.z}, ap{p.x - a.x, 0, p.z - a.z};
        float len = ab.sqrLength();
        float t = len > 0 ? std::clamp(rt::dot(ap, ab) / len, 0.0f, 1.0f) : 0;
        rt::Vec3 off = ap - ab * t;
        if (off.sqrLength() < bestSqr) {
            bestSqr = off.sqrLength();
            best = distances[i - 1] + (distances[i] - distances[i - 1]) * t;
        }
    }
    // Whole segments are searched, so the spot can fall outside the range: with points at 2 and 4
    // and `from` at 3, a spot at 2.5 becomes 3.
    return std::clamp(best, from, to);
}

void MissionRoute::describe(rt::Describer<MissionRoute>& d) {
    d.base<rt::Component>()
        .field("casualty", &MissionRoute::casualty)
        .field("hospital", &MissionRoute::hospital)
        .field("casualtyLine", &MissionRoute::casualtyLine)
        .field("hospitalLine", &MissionRoute::hospitalLine)
        .property("length", &MissionRoute::length)
        .property("accident", &MissionRoute::accident)
        .property("toHospital", &MissionRoute::toHospital);
}

// Reads the object's own switch, not its parents'. With no hospital set, the leg stays the one to
// the casualty.
bool MissionRoute::toHospital() const {
    const rt::SceneObject* way = hospital.get();
    return way && way->activeSelf();
}

}  // namespace game

/*
 * Works out the longer vector and quaternion operations: blends between directions or rotations, a
 * damped glide, and conversions from axes, Euler angles and view directions to quaternions and
 * back. No state is kept here; the glide's velocity belongs to the caller, who passes the same
 * variable back at the next step. Blends of nearly equal directions go through a straight blend,
 * since dividing by a tiny sine or length would lose precision.
 */
#include "platform/math.h"

namespace rt {

Vec3 slerp(Vec3 a, Vec3 b, float t) {
    // The ends are exact: a glide that has reached its end sits on it.
    if (t <= 0) return a;
    if (t >= 1) return b;
    float la = a.length(), lb = b.length();
    // A vector of no length has no direction to turn from, so the blend is straight.
    if (la < 1e-9f || lb < 1e-9f) return lerp(a, b, t);
    Vec3 na = a / la, nb = b / lb;
    float cosine = std::clamp(dot(na, nb), -1.0f, 1.0f);
    // Nearly the same direction: the angle is too small to measure in floats, and a straight blend of
    // the directions is as good.
    if (cosine > 0.9995f) return lerp(na, nb, t).normalized() * lerp(la, lb, t);
    // From here the turn runs in the plane of na and ortho. Lengths 2 and 4 at a right angle, with
    // t = 0.5, give a direction 45 degrees along and a length of 3.
    float theta = std::acos(cosine) * t;
    Vec3 ortho = nb - na * cosine;
    if (ortho.sqrLength() < 1e-12f) {
        // Opposite: any perpendicular axis turns one into the other.
        ortho = std::fabs(na.x) < 0.9f ? cross(na, Vec3::right()) : cross(na, Vec3::up());
    }
    ortho = ortho.normalized();
    Vec3 dir = na * std::cos(theta) + ortho * std::sin(theta);
    return dir * lerp(la, lb, t);
}

float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    if (dt <= 0) return current;
    float omega = 2.0f / std::max(smoothTime, 1e-4f);
    float x = omega * dt;
    // Approximates exp(-x): a smoothTime of 0.5 and dt of 0.1 give x = 0.4 and a decay of about
    // 0.670.
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float out = target + (change + temp) * decay;
    // The step has reached or crossed the target from the side it started on; land there and drop
    // the velocity, or the next call would carry on past it.
    if ((target - current > 0) == (out > target)) {
        out = target;
        velocity = 0;
    }
    return out;
}

Quat Quat::axisAngle(Vec3 axis, float degrees) {
    Vec3 n = axis.normalized();
    float half = degrees * kDegToRad * 0.5f;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quat Quat::euler(float xDeg, float yDeg, float zDeg) {
    return axisAngle(Vec3::up(), yDeg) * axisAngle(Vec3::right(), xDeg) * axisAngle(Vec3::forward(), zDeg);
}

Quat Quat::lookRotation(Vec3 forward, Vec3 up) {
    Vec3 f = forward.normalized();
    if (f.sqrLength() < 1e-12f) return identity();
    Vec3 r = cross(up, f);
    // When up is parallel to the view, another reference has to supply the right axis: looking
    // straight up yields -X. If the view also lies along Z, the next line takes +X.
    if (r.sqrLength() < 1e-12f) r = cross(Vec3::forward(), f);
    if (r.sqrLength() < 1e-12f) r = Vec3::right();
    r = r.normalized();
    Vec3 u = cross(f, r);
    // Rotation matrix with columns r, u, f to quaternion.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    // The branches divide by a component known to be large. A half turn about Y has trace -1 and w
    // = 0, so it goes by m11, where s = 4 and y = 1.
    float trace = m00 + m11 + m22;
    Quat q;
    if (trace > 0) {
        float s = std::sqrt(trace + 1.0f) * 2;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.normalized();
}

namespace {
float wrapDegrees(float d) {
    d = std::fmod(d, 360.0f);
    if (d < 0) d += 360.0f;
    // Adding 360 to a tiny negative angle can round to 360 itself; -0.0001 ends as 0, which keeps
    // the result below 360.
    if (d >= 359.9995f) d = 0;
    return d;
}
}  // namespace

Vec3 Quat::eulerAngles() const {
    // Inverse of euler(): q = Ry * Rx * Rz.
    Quat q = normalized();
    float sinX = 2 * (q.w * q.x - q.y * q.z);
    sinX = std::clamp(sinX, -1.0f, 1.0f);
    float ex = std::asin(sinX);
    float ey, ez;
    if (std::fabs(sinX) < 0.9999f) {
        ey = std::atan2(2 * (q.w * q.y + q.x * q.z), 1 - 2 * (q.x * q.x + q.y * q.y));
        ez = std::atan2(2 * (q.w * q.z + q.x * q.y), 1 - 2 * (q.x * q.x + q.z * q.z));
    } else {
        // Within about 0.8 degrees of straight up or down, yaw and roll turn about the same axis.
        // Yaw takes the whole turn: euler(90, 30, 10) comes back as about (90, 20, 0).
        ey = std::atan2(-2 * (q.x * q.z - q.w * q.y), 1 - 2 * (q.y * q.y + q.z * q.z));
        ez = 0;
    }
    return {wrapDegrees(ex * kRadToDeg), wrapDegrees(ey * kRadToDeg), wrapDegrees(ez * kRadToDeg)};
}

float angle(Quat a, Quat b) {
    // q and -q are the same rotation, hence the absolute value. Angles under about 0.16 degrees
    // count as 0.
    float d = std::min(std::fabs(dot(a.normalized(), b.normalized())), 1.0f);
    return d > 0.999999f ? 0.0f : 2.0f * std::acos(d) * kRadToDeg;
}

Quat slerp(Quat a, Quat b, float t) {
    t = clamp01(t);
    float d = dot(a, b);
    // Negating b keeps its rotation but takes the shorter way round.
    if (d < 0) b = {-b.x, -b.y, -b.z, -b.w}, d = -d;
    if (d > 0.9995f) return nlerp(a, b, t);
    float theta = std::acos(d);
    float s = std::sin(theta);
    float wa = std::sin((1 - t) * theta) / s, wb = std::sin(t * theta) / s;
    return Quat{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}
        .normalized();
}

Quat nlerp(Quat a, Quat b, float t) {
    t = clamp01(t);
    if (dot(a, b) < 0) b = {-b.x, -b.y, -b.z, -b.w};
    return Quat{lerp(a.x, b.x, t), lerp(a.y, b.y, t), lerp(a.z, b.z, t), lerp(a.w, b.w, t)}.normalized();
}

}  // namespace rt

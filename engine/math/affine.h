#pragma once

#include <cmath>

#include "engine/math/mathf.h"
#include "engine/math/vector.h"

namespace engine {

// A 3D affine map, p' = m p + t, for composing the poses of a hierarchy. The screen shows x and y:
// an object turned about x or y is seen narrowed along the other axis, and mirrored past 90 degrees.
struct Affine3 {
    float m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    Vector3 t{};

    // Translation, then rotation, then scale; the rotation turns about z first, then x, then y
    // (Euler angles in degrees).
    static Affine3 Pose(Vector3 position, Vector3 euler_degrees, Vector3 scale) {
        const float x = euler_degrees.x * Mathf::Deg2Rad, y = euler_degrees.y * Mathf::Deg2Rad,
                    z = euler_degrees.z * Mathf::Deg2Rad;
        const float cx = std::cos(x), sx = std::sin(x), cy = std::cos(y), sy = std::sin(y), cz = std::cos(z),
                    sz = std::sin(z);
        // R = Ry * Rx * Rz
        const float r[3][3] = {{cy * cz + sy * sx * sz, -cy * sz + sy * sx * cz, sy * cx},
                               {cx * sz, cx * cz, -sx},
                               {-sy * cz + cy * sx * sz, sy * sz + cy * sx * cz, cy * cx}};
        Affine3 a;
        const float s[3] = {scale.x, scale.y, scale.z};
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) a.m[i][j] = r[i][j] * s[j];
        a.t = position;
        return a;
    }

    Affine3 operator*(const Affine3& o) const {
        Affine3 out;
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) out.m[i][j] = m[i][0] * o.m[0][j] + m[i][1] * o.m[1][j] + m[i][2] * o.m[2][j];
        out.t = Apply(o.t);
        return out;
    }

    Vector3 ApplyVector(Vector3 v) const {
        return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
                m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
    }
    Vector3 Apply(Vector3 p) const { return ApplyVector(p) + t; }

    // The inverse map. A map that flattens depth only (a zero z scale) is inverted in the plane;
    // one that flattens the plane answers a plain shift back.
    Affine3 Inverse() const {
        Affine3 inv;
        const float det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                          m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                          m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
        if (std::fabs(det) > 1e-12f) {
            inv.m[0][0] = (m[1][1] * m[2][2] - m[1][2] * m[2][1]) / det;
            inv.m[0][1] = (m[0][2] * m[2][1] - m[0][1] * m[2][2]) / det;
            inv.m[0][2] = (m[0][1] * m[1][2] - m[0][2] * m[1][1]) / det;
            inv.m[1][0] = (m[1][2] * m[2][0] - m[1][0] * m[2][2]) / det;
            inv.m[1][1] = (m[0][0] * m[2][2] - m[0][2] * m[2][0]) / det;
            inv.m[1][2] = (m[0][2] * m[1][0] - m[0][0] * m[1][2]) / det;
            inv.m[2][0] = (m[1][0] * m[2][1] - m[1][1] * m[2][0]) / det;
            inv.m[2][1] = (m[0][1] * m[2][0] - m[0][0] * m[2][1]) / det;
            inv.m[2][2] = (m[0][0] * m[1][1] - m[0][1] * m[1][0]) / det;
        } else if (const float plane = m[0][0] * m[1][1] - m[0][1] * m[1][0]; std::fabs(plane) > 1e-12f) {
            inv.m[0][0] = m[1][1] / plane;
            inv.m[0][1] = -m[0][1] / plane;
            inv.m[1][0] = -m[1][0] / plane;
            inv.m[1][1] = m[0][0] / plane;
        } else {
            inv.t = -t;
            return inv;
        }
        inv.t = -inv.ApplyVector(t);
        return inv;
    }
};

}  // namespace engine

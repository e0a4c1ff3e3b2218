#include "platform/core/Math.h"

#include <cmath>

namespace eng {
namespace {

float Wrap360(float deg) {
    float r = std::fmod(deg, 360.f);
    if (r < 0) r += 360.f;
    if (r >= 360.f) r -= 360.f;
    return r;
}

}  // namespace

Quat QuatFromEuler(const Vec3& d) {
    // Applied to a vector: z first, then x, then y, so the product reads y * x * z.
    Quat qx = glm::angleAxis(glm::radians(d.x), Vec3(1, 0, 0));
    Quat qy = glm::angleAxis(glm::radians(d.y), Vec3(0, 1, 0));
    Quat qz = glm::angleAxis(glm::radians(d.z), Vec3(0, 0, 1));
    return qy * qx * qz;
}

Vec3 EulerFromQuat(const Quat& q) {
    // R = Ry * Rx * Rz; glm matrices are column-major, m[c][r].
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    float m12 = m[2][1];
    float x = std::asin(glm::clamp(-m12, -1.f, 1.f));
    float y, z;
    if (std::fabs(m12) < 0.9999999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Looking straight up or down: z and y turn about the same axis; put it all in y.
        z = 0;
        y = std::atan2(-m[0][2], m[0][0]);
    }
    return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

Quat AngleAxis(float degrees, const Vec3& axis) {
    float len = glm::length(axis);
    if (len <= 0.f) return Quat(1, 0, 0, 0);
    return glm::angleAxis(glm::radians(degrees), axis / len);
}

Color Color::FromHex(uint32_t rgba) {
    return Color{((rgba >> 24) & 0xff) / 255.f, ((rgba >> 16) & 0xff) / 255.f, ((rgba >> 8) & 0xff) / 255.f,
                 (rgba & 0xff) / 255.f};
}

bool Color::FromHexText(std::string s, Color& out) {
    if (!s.empty() && s[0] == '#') s = s.substr(1);
    if (s.size() == 6) s += "ff";
    if (s.size() != 8 || s.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) return false;
    out = FromHex(static_cast<uint32_t>(std::stoul(s, nullptr, 16)));
    return true;
}

}  // namespace eng

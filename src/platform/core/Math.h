#pragma once
// Math types of the engine: glm, with Euler angles in degrees applied Z, then X, then Y.
#define GLM_FORCE_DEPTH_ZERO_TO_ONE_OFF
#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

namespace eng {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

// Euler angles (degrees) -> rotation: roll about z first, then pitch about x, then yaw about y.
Quat QuatFromEuler(const Vec3& degrees);
// Inverse of QuatFromEuler; each angle in [0, 360).
Vec3 EulerFromQuat(const Quat& q);
Quat AngleAxis(float degrees, const Vec3& axis);

struct Ray {
    Vec3 origin;
    Vec3 direction;  // unit length
    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;  // x, y: lower-left corner
    bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    Vec2 min() const { return {x, y}; }
    Vec2 size() const { return {width, height}; }
};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    static Color FromHex(uint32_t rgba);  // 0xRRGGBBAA
    // "#rrggbb" or "#rrggbbaa" (the '#' may be left out); false, and out unchanged, for anything else.
    static bool FromHexText(std::string s, Color& out);
    bool operator==(const Color&) const = default;
};

}  // namespace eng

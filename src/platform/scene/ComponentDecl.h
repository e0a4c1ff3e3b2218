#pragma once
// Declaring a component for templates: its template name and its fields, written once, beside the
// class. Inside the class body:
//
//   class Spinner : public eng::Component {
//       ENG_COMPONENT(Spinner, speed, axis, target)   // name "Spinner"; fields "speed", "axis", "target"
//   public:
//       float speed = 90.f;
//       eng::Vec3 axis{0, 1, 0};
//       eng::Node* target = nullptr;                    // {"ref": "path"} in the template
//   };
//
//   class FastSpinner : public Spinner {
//       ENG_COMPONENT_OF(FastSpinner, Spinner, boost)  // Spinner's fields first, then "boost"
//   ...
//
// The template key of a field is its member name. How a field is read follows from its type (see
// TemplateContext::Field): values, colours and vectors; Node* and component pointers as references;
// lists of them; sprites, textures, clips and materials by resource path; easings by name.
// A field that needs more (a resource plus a size, names of an enum, a nested object) is read in an
// optional member `void ReadTemplate(const eng::Json& j, eng::TemplateContext& ctx)`, called after
// the table; a derived class that declares its own calls its base's.
//
// Each layer registers its components with eng::RegisterComponents<A, B, ...>() in one function
// (RegisterCubeComponents() and the like) that the start-up code calls explicitly.
// The macros leave the class in a public section.
#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <type_traits>
#include <typeinfo>

namespace eng {
using Json = nlohmann::ordered_json;
class TemplateContext;
}  // namespace eng

#define ENG_COMPONENT(Type, ...)                                   \
public:                                                            \
    static constexpr const char* kTypeName = #Type;                \
    const char* typeName() const override {                        \
        return kTypeName;                                          \
    }                                                              \
    ENG_CALL_INS_(Type)                                            \
    template <class Visit>                                         \
    void VisitFields([[maybe_unused]] Visit&& visit) {             \
        ENG_FOR_EACH_(ENG_VISIT_FIELD_ __VA_OPT__(, ) __VA_ARGS__) \
    }

#define ENG_COMPONENT_OF(Type, Base, ...)                          \
public:                                                            \
    static constexpr const char* kTypeName = #Type;                \
    const char* typeName() const override {                        \
        return kTypeName;                                          \
    }                                                              \
    ENG_CALL_INS_(Type)                                            \
    template <class Visit>                                         \
    void VisitFields(Visit&& visit) {                              \
        Base::VisitFields(visit);                                  \
        ENG_FOR_EACH_(ENG_VISIT_FIELD_ __VA_OPT__(, ) __VA_ARGS__) \
    }

// Fields of an abstract base that is not itself in templates (its subclasses use ENG_COMPONENT_OF).
#define ENG_FIELDS(...)                                            \
public:                                                            \
    template <class Visit>                                         \
    void VisitFields([[maybe_unused]] Visit&& visit) {             \
        ENG_FOR_EACH_(ENG_VISIT_FIELD_ __VA_OPT__(, ) __VA_ARGS__) \
    }

// ---- helpers ----

// Which per-frame call-ins the class has, its own or inherited: the World walks a class only in
// those passes. A subclass that does not declare itself is taken to have them all.
#define ENG_CALL_IN_BIT_(Type, fn, bit) \
    (std::is_same_v<decltype(&Type::fn), void (::eng::Component::*)()> ? 0 : ::eng::detail::bit)
#define ENG_CALL_INS_(Type)                                                                                  \
private:                                                                                                     \
    uint8_t callInsOfClass() const override {                                                                \
        if (typeid(*this) != typeid(Type)) return ::eng::detail::kAllCallIns;                                \
        return ENG_CALL_IN_BIT_(Type, FixedUpdate, kFixedUpdate) | ENG_CALL_IN_BIT_(Type, Update, kUpdate) | \
               ENG_CALL_IN_BIT_(Type, LateUpdate, kLateUpdate) | ENG_CALL_IN_BIT_(Type, OnGUI, kOnGUI);      \
    }                                                                                                        \
                                                                                                             \
public:

// Apply a macro to each argument (up to 256).
#define ENG_VISIT_FIELD_(f) visit(#f, f);
#define ENG_PARENS_ ()
#define ENG_EXPAND_(...) ENG_EXPAND3_(ENG_EXPAND3_(ENG_EXPAND3_(ENG_EXPAND3_(__VA_ARGS__))))
#define ENG_EXPAND3_(...) ENG_EXPAND2_(ENG_EXPAND2_(ENG_EXPAND2_(ENG_EXPAND2_(__VA_ARGS__))))
#define ENG_EXPAND2_(...) ENG_EXPAND1_(ENG_EXPAND1_(ENG_EXPAND1_(ENG_EXPAND1_(__VA_ARGS__))))
#define ENG_EXPAND1_(...) __VA_ARGS__
#define ENG_FOR_EACH_(m, ...) __VA_OPT__(ENG_EXPAND_(ENG_FOR_EACH_STEP_(m, __VA_ARGS__)))
#define ENG_FOR_EACH_STEP_(m, a, ...) m(a) __VA_OPT__(ENG_FOR_EACH_AGAIN_ ENG_PARENS_(m, __VA_ARGS__))
#define ENG_FOR_EACH_AGAIN_() ENG_FOR_EACH_STEP_

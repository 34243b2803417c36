// Colliders: the shapes physics sees. A collider belongs to the nearest enabled Rigidbody on its object or
// above it; without one it is static. A trigger reports enter, stay and leave instead of pushing back.
// Sizes are in the object's local units and follow its scale. A static collider that game code moves is
// followed, unless its object's MeshRenderer is marked static (a building): such a one is taken never to
// move, and moving it needs refresh().
#pragma once

#include "platform/component.h"
#include "platform/math.h"
#include "platform/mesh.h"

namespace rt {

class Rigidbody;

class Collider : public Component {
public:
    static constexpr std::string_view kClassName = "Collider";
    static void describe(Describer<Collider>& d);
    const ClassInfo& classInfo() const override;

    bool isTrigger = false;
    Vec3 center;  // offset of the shape in the object's local space

    // The body this collider moves with, or none for a static one.
    Rigidbody* attachedRigidbody() const;
    // Tells physics that the shape fields or the trigger flag changed while enabled.
    void refresh();

    void onEnable() override;
    void onDisable() override;
};

class BoxCollider final : public Collider {
    RT_CLASS(BoxCollider)
public:
    static void describe(Describer<BoxCollider>& d);
    Vec3 size = Vec3::one();
};

class SphereCollider final : public Collider {
    RT_CLASS(SphereCollider)
public:
    static void describe(Describer<SphereCollider>& d);
    float radius = 0.5f;
};

enum class Axis { X, Y, Z };

class CapsuleCollider final : public Collider {
    RT_CLASS(CapsuleCollider)
public:
    static void describe(Describer<CapsuleCollider>& d);
    float radius = 0.5f;
    float height = 2;  // end to end, caps included
    Axis direction = Axis::Y;
};

// A triangle mesh: static geometry as it is; on a rigid body its convex hull (bodies need a solid shape).
class MeshCollider final : public Collider {
    RT_CLASS(MeshCollider)
public:
    static void describe(Describer<MeshCollider>& d);
    MeshPtr mesh;  // none: the object's MeshFilter mesh when the collider is enabled
    bool convex = false;
};

}  // namespace rt

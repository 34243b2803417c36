// The Bullet world the back end steps: Bullet's own, with the passes that walk every collision object
// each step narrowed to what moves. A city holds hundreds of static colliders and a handful of bodies;
// Bullet would refresh the bounds of all of them, walk all of them for kinematic bodies and twice more
// for the simulation islands. The results are Bullet's to the bit: only objects whose state a pass can
// change are visited.
#pragma once

#include <memory>
#include <vector>

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>

#include "platform/physics/bullet_parts.h"

namespace rt::bullet {

class MovingWorld final : public btDiscreteDynamicsWorld {
public:
    MovingWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                btCollisionConfiguration* config, const std::vector<std::unique_ptr<BodyEntry>>& bodies,
                const std::vector<ColliderEntry*>& followers);
    ~MovingWorld() override;

    void updateAabbs() override;
    void saveKinematicState(btScalar timeStep) override;
    void addCollisionObject(btCollisionObject* object, int group, int mask) override;

private:
    // Bullet numbers the dynamic bodies in the order of the world's object array, unites those in
    // contact and leaves static and kinematic objects out of every island; it finds them by walking
    // the whole array. This one walks the bodies only, in the same order, with the same results.
    class Islands final : public btSimulationIslandManager {
    public:
        explicit Islands(const btAlignedObjectArray<btRigidBody*>& bodies) : bodies_(bodies) {}
        void updateActivationState(btCollisionWorld* world, btDispatcher* dispatcher) override;
        void storeIslandActivationState(btCollisionWorld* world) override;

    private:
        const btAlignedObjectArray<btRigidBody*>& bodies_;
        std::vector<btRigidBody*> dynamic_;  // in the order of the world's object array
    };

    const std::vector<std::unique_ptr<BodyEntry>>& bodies_;
    const std::vector<ColliderEntry*>& followers_;
    std::unique_ptr<Islands> islands_;
};

}  // namespace rt::bullet

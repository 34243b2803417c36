#include "platform/physics/bullet_world.h"

#include <algorithm>

namespace rt::bullet {

MovingWorld::MovingWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
                         btConstraintSolver* solver, btCollisionConfiguration* config,
                         const std::vector<std::unique_ptr<BodyEntry>>& bodies,
                         const std::vector<ColliderEntry*>& followers)
    : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, config),
      bodies_(bodies),
      followers_(followers),
      islands_(std::make_unique<Islands>(m_nonStaticRigidBodies)) {
    // Bullet made an island manager of its own; it goes, and the world keeps ours without owning it.
    if (m_ownsIslandManager) {
        m_islandManager->~btSimulationIslandManager();
        btAlignedFree(m_islandManager);
    }
    m_islandManager = islands_.get();
    m_ownsIslandManager = false;
}

MovingWorld::~MovingWorld() = default;

// Only what can have moved is refreshed: the bodies awake and the triggers that ride on them. A static
// collider that moves is refreshed where it is moved.
void MovingWorld::updateAabbs() {
    for (const auto& b : bodies_)
        if (b->inWorld && b->body->isActive()) updateSingleAabb(b->body.get());
    for (ColliderEntry* e : followers_) updateSingleAabb(e->object.get());
}

void MovingWorld::saveKinematicState(btScalar timeStep) {
    for (const auto& b : bodies_) {
        btRigidBody& body = *b->body;
        if (b->inWorld && body.isKinematicObject() && body.getActivationState() != ISLAND_SLEEPING)
            body.saveKinematicState(timeStep);
    }
}

// What Bullet's island passes leave on a static or kinematic object every step, given it once: nothing
// else changes these on such an object.
void MovingWorld::addCollisionObject(btCollisionObject* object, int group, int mask) {
    btDiscreteDynamicsWorld::addCollisionObject(object, group, mask);
    if (object->isStaticOrKinematicObject()) {
        object->setIslandTag(-1);
        object->setCompanionId(-2);
        object->setHitFraction(1);
    }
}

void MovingWorld::Islands::updateActivationState(btCollisionWorld* world, btDispatcher* dispatcher) {
    dynamic_.clear();
    for (int i = 0; i < bodies_.size(); ++i) {
        btRigidBody* body = bodies_[i];
        body->setCompanionId(-1);
        body->setHitFraction(1);
        if (!body->isStaticOrKinematicObject()) dynamic_.push_back(body);
    }
    std::sort(dynamic_.begin(), dynamic_.end(), [](const btRigidBody* a, const btRigidBody* b) {
        return a->getWorldArrayIndex() < b->getWorldArrayIndex();
    });
    for (size_t k = 0; k < dynamic_.size(); ++k) dynamic_[k]->setIslandTag(static_cast<int>(k));
    initUnionFind(static_cast<int>(dynamic_.size()));
    findUnions(dispatcher, world);
}

void MovingWorld::Islands::storeIslandActivationState(btCollisionWorld*) {
    for (size_t k = 0; k < dynamic_.size(); ++k) {
        int index = static_cast<int>(k);
        dynamic_[k]->setIslandTag(getUnionFind().find(index));
        getUnionFind().getElement(index).m_sz = dynamic_[k]->getWorldArrayIndex();
        dynamic_[k]->setCompanionId(-1);
    }
    for (int i = 0; i < bodies_.size(); ++i)
        if (bodies_[i]->isStaticOrKinematicObject()) {
            bodies_[i]->setIslandTag(-1);
            bodies_[i]->setCompanionId(-2);
        }
}

}  // namespace rt::bullet

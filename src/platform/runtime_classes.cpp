/*
 * Puts the runtime's scene, UI, audio, physics, rendering and video types into the given registry,
 * under the single folder name "platform". It is one chain of calls with no branches and keeps no
 * state of its own.
 */
#include "platform/runtime_classes.h"

#include "platform/animation.h"
#include "platform/audio.h"
#include "platform/camera.h"
#include "platform/describe.h"
#include "platform/mesh.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene_object.h"
#include "platform/scroll_rect.h"
#include "platform/ui.h"
#include "platform/video_player.h"

namespace rt {

void registerRuntimeClasses(ClassRegistry& classes) {
    // Each `add` is called on what the call before it returned, so a further class is one more
    // link ahead of the semicolon, with its type declared by an include above.
    classes.folder("platform")
        .add<SceneObject>()
        .add<AudioSource>()
        .add<RectTransform>()
        .add<Canvas>()
        .add<CanvasGroup>()
        .add<Graphic>()
        .add<Text>()
        .add<RichText>()
        .add<Image>()
        .add<Slider>()
        .add<Button>()
        .add<SpriteRenderer>()
        .add<ScreenTexture>()
        .add<Animation>()
        .add<Collider>()
        .add<BoxCollider>()
        .add<SphereCollider>()
        .add<CapsuleCollider>()
        .add<MeshCollider>()
        .add<Rigidbody>()
        .add<Camera>()
        .add<PostProcessing>()
        .add<Sky>()
        .add<DirectionalLight>()
        .add<MeshFilter>()
        .add<MeshRenderer>()
        .add<VideoPlayer>()
        .add<RectMask>()
        .add<ScrollRect>();
}

}  // namespace rt

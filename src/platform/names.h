// Names that scene data holds and code looks for: tags, preference keys, scene names and animation clip
// names. Code names them by constants; what a scene builder puts into a scene is checked against them as
// the scene is loaded, so a misspelt name is an error in the log at the load, not a silent miss later.
//
// - Tags and preference keys: the game declares its own (`world.names().declare(NameKind::Tag, …)`);
//   once a kind has declarations, every name of that kind in a loaded scene must be one of them.
// - Scene names: fields and arguments that hold one must name a scene of the scene list.
// - Clips: a field described `.clips({...})` refers to objects whose Animation must have those clips;
//   `ownClips({...})` asks it of the component's own object; a field `.names(NameKind::Clip)` holds a
//   clip of the Animation on its own object.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

class SceneObject;
class World;

enum class NameKind { None, Tag, Key, Scene, Clip };

const char* nameKindText(NameKind kind);

class NameRegistry {
public:
    NameRegistry();
    void declare(NameKind kind, std::string_view name);
    // True when the kind has declarations and the name is one of them, or when it has none.
    bool accepts(NameKind kind, std::string_view name) const;

private:
    std::set<std::string, std::less<>> tags_, keys_;
    bool gameTags_ = false;  // beyond the runtime's own
};

// The runtime's own tags.
inline constexpr std::string_view kUntaggedTag = "Untagged";
inline constexpr std::string_view kMainCameraTag = "MainCamera";

// Every name the new scene's objects hold, against the lists; each miss is one error in the log.
void checkSceneNames(World& world, std::string_view scene,
                     const std::vector<std::unique_ptr<SceneObject>>& objects);

}  // namespace rt

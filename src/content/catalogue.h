// The game's scene list and the classes it describes, handed to a world by the front ends.
#pragma once

namespace rt {
class ClassRegistry;
class NameRegistry;
class Scenes;
}  // namespace rt
namespace rt::scenario {
class CommandSet;
}

namespace content {

// The start-up scene first, the main menu at position 1, then the rest.
void addScenes(rt::Scenes& scenes);
// Every game folder's component classes, which a scenario script may name (the runtime's are there as a
// world is made).
void registerClasses(rt::ClassRegistry& classes);
// The game's tags and preference keys, which the names in a loaded scene are checked against.
void declareNames(rt::NameRegistry& names);
// Scenario commands of the game's own features (ad fills, served downloads), beside the standard ones.
void addScenarioCommands(rt::scenario::CommandSet& commands);

}  // namespace content

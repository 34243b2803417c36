/*
 * Adds one script command that switches the level's autopilot. Its argument is checked while the
 * script is parsed, so a wrong word stops the script there; the scene is searched only when the
 * step runs, because the level may be loaded by an earlier step.
 */
#include "content/level_commands.h"

#include "level/autopilot.h"
#include "platform/scenario/commands.h"
#include "platform/scenario/session.h"
#include "platform/world.h"

namespace content {

namespace {

using rt::scenario::Args;
using rt::scenario::ParseContext;
using rt::scenario::ScriptError;
using rt::scenario::Session;
using rt::scenario::Step;

// The autopilot of the current level drives from the next frame on, or hands back to the player.
Step autopilot(Args args, const ParseContext&) {
    args.expectCount(1, 1, "autopilot on|off");
    if (args[0].quoted || (args[0].text != "on" && args[0].text != "off"))
        throw ScriptError("expects on or off, not " + args[0].source());
    bool on = args[0].text == "on";
    // Captures only the flag, by value, since the arguments need not outlive parsing.
    return [on](Session& s) {
        auto* pilot = s.world().findObjectOfType<game::Autopilot>(true);
        if (!pilot) {
            // Scenes without an autopilot, such as the menus, fail the step.
            s.fail("autopilot " + std::string(on ? "on" : "off"),
                   "no level to drive in scene \"" + s.world().scenes().current() + "\"");
            return;
        }
        pilot->setEnabled(on);
        s.pass();
    };
}

}  // namespace

void addLevelScenarioCommands(rt::scenario::CommandSet& commands) {
    commands.addCommand("autopilot", autopilot);
}

}  // namespace content

/*
 * Adds a scenario condition that looks for one named file in the run's data folder. The name is
 * checked while the script is parsed, and the folder is consulted when the condition runs.
 */
#include "platform/scenario/data_folder_conditions.h"

#include "platform/scenario/commands.h"
#include "platform/scenario/session.h"
#include "platform/world.h"

namespace rt {

namespace {
using scenario::Args;
using scenario::Check;
using scenario::Condition;
using scenario::ParseContext;
using scenario::ScriptError;
using scenario::Session;

Condition fileExists(Args args, const ParseContext&) {
    args.expectCount(1, 1, "file \"NAME\"");
    if (!args[0].quoted) throw ScriptError("expects the file's name in quotes, not " + args[0].source());
    std::string name = args[0].text;
    // The name must be a single entry of the folder: "save.json" passes, while "a/b" and ".." are
    // refused.
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos)
        throw ScriptError("expects the name of a file in the data folder, not " + args[0].source());
    return [name](Session& s) {
        DataFiles& files = s.world().files();
        // The last true marks the check as broken, so `expect not file` fails too when there is no
        // folder.
        if (!files.available()) return Check{false, "a run without a data folder", true};
        bool there = files.exists(name);
        return Check{there, there ? "the file" : "no such file in " + files.folder()};
    };
}
}  // namespace

void addDataFolderConditions(scenario::CommandSet& commands) {
    commands.addCondition("file", fileExists);
}

}  // namespace rt

// Fuzz target: the scenario parser with every command and class of the game. Any text is either a
// script or a list of errors, each naming its line (or the file, for one that expects nothing); never a
// crash, a hang or an exception let loose.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "content/catalogue.h"
#include "fuzz_check.h"
#include "platform/scenario/script.h"
#include "platform/world.h"

namespace {

struct Parser {
    Parser() {
        content::addScenes(world.scenes());
        content::registerClasses(world.classes());
        content::declareNames(world.names());
        content::addScenarioCommands(commands);
    }
    rt::World world;
    rt::scenario::CommandSet commands = rt::scenario::CommandSet::standard();
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Parser parser;  // parsing only reads the world: one serves every input
    std::string_view text(reinterpret_cast<const char*>(data), size);
    rt::scenario::ParseResult parsed =
        rt::scenario::parseScript("fuzz.scenario", text, parser.commands, parser.world);
    for (const std::string& error : parsed.errors) {
        FUZZ_CHECK(error.rfind("fuzz.scenario:", 0) == 0 ||
                   error.rfind("fuzz.scenario expects nothing", 0) == 0);
        for (unsigned char c : error) FUZZ_CHECK(c >= 0x20 && c != 0x7f);  // printable: safe on a terminal
    }
    return 0;
}

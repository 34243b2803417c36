// The writer of the preference kill test: says "opening" on stdout, opens the store at PATH and writes
// round ROUND's values one after another, printing each write's number on stdout once its call has
// returned (the acknowledgement), until it is killed. Every 97 writes it syncs, as a scene change does, so
// that kills land in checkpoints too; every write also repeats a value the store already holds, as the bay
// does.
//
//     prefs_writer PATH ROUND
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/log.h"
#include "platform/prefs.h"
#include "prefs_kill_values.h"

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    const std::string path = argv[1];
    const int round = std::atoi(argv[2]);
    rt::Log log;
    const std::string opening = std::string(prefs_kill::kOpening) + "\n";
    if (write(STDOUT_FILENO, opening.data(), opening.size()) != static_cast<ssize_t>(opening.size()))
        return 4;
    auto prefs = rt::openSqlitePrefs(path, log);
    if (!prefs) return 3;
    for (int32_t i = 0; i < prefs_kill::kMostWrites; ++i) {
        prefs_kill::writeValue(*prefs, round, i);
        prefs->setInt(prefs_kill::lastKeyOf(round), i);  // an overwrite, not only new rows
        prefs->setInt("Position1", 1);                   // unchanged: no commit
        if (i % 97 == 96) prefs->sync();
        const std::string ack = std::to_string(i) + "\n";
        if (write(STDOUT_FILENO, ack.data(), ack.size()) != static_cast<ssize_t>(ack.size())) return 4;
    }
    return 0;
}

/*
 * Turns script words about ads into closures that run against a session. adSetting and adClose
 * return steps that write to the ad sandbox's settings, and adShown returns a condition that reads
 * the sandbox's record of shows. Words are converted while the step or condition is being made, so
 * a misspelt network or kind throws ScriptError at that point and the closures only assign or
 * compare ready values. The helpers share one rule: a quoted word is not accepted as a name, a
 * keyword or a number.
 */
#include "platform/ads/ad_commands.h"

#include <charconv>
#include <limits>
#include <string>

#include "platform/ads/ad_networks.h"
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
using scenario::Step;
using scenario::Word;

constexpr std::string_view kUsage =
    "ad NETWORK KIND fill yes|no, ad NETWORK KIND delay SECONDS, ad NETWORK KIND result "
    "completed|skipped|failed, ad NETWORK KIND rewards N or ad NETWORK init yes|no";

std::string networkList() {
    std::string names;
    for (AdNetworkId n : {AdNetworkId::Main, AdNetworkId::Video, AdNetworkId::Backup})
        names += (names.empty() ? "" : ", ") + std::string(adNetworkName(n));
    return names;
}

// The error quotes the word as the script wrote it and lists the accepted names, so networkList
// must name each network that parseAdNetwork knows.
AdNetworkId network(const Word& word) {
    auto n = word.quoted ? std::nullopt : parseAdNetwork(word.text);
    if (!n) throw ScriptError("unknown ad network " + word.source() + " (one of " + networkList() + ")");
    return *n;
}

// Refuses a kind that exists but that this network does not offer, as well as an unknown one. For
// AdNetworkId::Video, "banner" parses and is still an error, and the message lists only video and
// rewardedVideo. The loop casts 0 to kAdKindCount - 1 to AdKind, so the kinds must be numbered
// from zero without gaps.
AdKind kind(AdNetworkId net, const Word& word) {
    auto k = word.quoted ? std::nullopt : parseAdKind(word.text);
    if (!k || !adNetworkOffers(net, *k)) {
        std::string kinds;
        for (int i = 0; i < kAdKindCount; ++i)
            if (adNetworkOffers(net, AdKind(i)))
                kinds += (kinds.empty() ? "" : ", ") + std::string(adKindName(AdKind(i)));
        throw ScriptError(std::string(adNetworkName(net)) + " has no ad kind " + word.source() + " (it has " +
                          kinds + ")");
    }
    return *k;
}

bool yesNo(const Word& word) {
    if (word.quoted || (word.text != "yes" && word.text != "no"))
        throw ScriptError("expects yes or no, not " + word.source());
    return word.text == "yes";
}

// A whole number from 0 to `most`; anything else, a number too large for an int included, is named.
int count(const Word& word, int most) {
    int n = -1;
    const char* end = word.text.data() + word.text.size();
    // from_chars reports an overflow or a text without digits through ec, and stops early at a
    // stray character, so "3x" leaves ptr short of end. "-1" does parse and is caught by n < 0.
    // With a `most` of 10, "10" passes and "11" does not.
    auto [ptr, ec] = std::from_chars(word.text.data(), end, n);
    if (word.quoted || ec != std::errc() || ptr != end || n < 0 || n > most) {
        std::string range =
            most == std::numeric_limits<int>::max() ? "of 0 or more" : "from 0 to " + std::to_string(most);
        throw ScriptError("expects a whole number " + range + ", not " + word.source());
    }
    return n;
}

Step adSetting(Args args, const ParseContext&) {
    // Both forms have at least three words, so this must come before args[0] and args[1] are read.
    // The exact count is checked once the second word has told the forms apart.
    if (args.size() < 3) throw ScriptError("expects " + std::string(kUsage));
    AdNetworkId net = network(args[0]);
    if (!args[1].quoted && args[1].text == "init") {
        args.expectCount(3, 3, kUsage);
        bool initialises = yesNo(args[2]);
        return [net, initialises](Session& s) {
            s.world().ads().sandbox().settings().initialisesOf(net) = initialises;
        };
    }
    args.expectCount(4, 4, kUsage);
    AdKind k = kind(net, args[1]);
    // A quoted setting becomes an empty text, which matches none of the names below and ends in
    // the usage error. The reference keeps the temporary string alive to the end of the function.
    const std::string& setting = args[2].quoted ? std::string() : args[2].text;
    // Wraps a change to one AdBehaviour in a Step. The behaviour is looked up when the step runs,
    // in that session's sandbox, so nothing here refers to a world at parse time.
    auto on = [net, k](auto change) {
        return [net, k, change](Session& s) { change(s.world().ads().sandbox().settings().of(net, k)); };
    };
    if (setting == "fill") return on([fills = yesNo(args[3])](AdBehaviour& b) { b.fills = fills; });
    if (setting == "delay")
        return on(
            [delay = float(scenario::parseSeconds(args[3]))](AdBehaviour& b) { b.delaySeconds = delay; });
    if (setting == "result") {
        auto outcome = args[3].quoted ? std::nullopt : parseAdOutcome(args[3].text);
        if (!outcome) throw ScriptError("expects completed, skipped or failed, not " + args[3].source());
        return on([o = *outcome](AdBehaviour& b) { b.outcome = o; });
    }
    if (setting == "rewards")
        return on([n = count(args[3], kMostRewardEvents)](AdBehaviour& b) { b.rewardEvents = n; });
    throw ScriptError("expects " + std::string(kUsage));
}

// Who closes a full-screen ad: the player with its close button, as at the window, or the ad itself
// when its time is up, as in every other run.
Step adClose(Args args, const ParseContext&) {
    args.expectCount(1, 1, "ad-close player|itself");
    if (args[0].quoted || (args[0].text != "player" && args[0].text != "itself"))
        throw ScriptError("expects ad-close player|itself, not ad-close " + args[0].source());
    bool player = args[0].text == "player";
    return [player](Session& s) { s.world().ads().sandbox().settings().playerCloses = player; };
}

std::string showsText(int n) {
    return n == 1 ? "1 show" : std::to_string(n) + " shows";
}

Condition adShown(Args args, const ParseContext&) {
    args.expectCount(2, 3, "ad NETWORK KIND [COUNT]");
    AdNetworkId net = network(args[0]);
    AdKind k = kind(net, args[1]);
    // -1 stands for "no COUNT given" and cannot clash with a script's number, because count()
    // refuses negatives. After two shows the condition holds without COUNT and with 2, but not
    // with 1; a COUNT of 0 demands that none was shown.
    int wanted = args.size() == 3 ? count(args[2], std::numeric_limits<int>::max()) : -1;
    return [net, k, wanted](Session& s) {
        const AdSandbox& sandbox = s.world().ads().sandbox();
        int n = sandbox.shownCount(net, k);
        std::string found =
            showsText(n) + " of " + std::string(adNetworkName(net)) + " " + std::string(adKindName(k));
        // When the wanted ad never appeared but another did, naming the latest one helps to
        // explain the failure. back() needs the test for an empty list.
        if (n == 0 && !sandbox.shows().empty()) {
            const AdShowRecord& last = sandbox.shows().back();
            found += " (the last ad shown: " + std::string(adNetworkName(last.network)) + " " +
                     std::string(adKindName(last.kind)) + ")";
        }
        return Check{wanted < 0 ? n > 0 : n == wanted, found};
    };
}
}  // namespace

// "ad" is registered twice on purpose of its two uses: as a command it changes settings, as a
// condition it checks shows.
void addAdScenarioCommands(scenario::CommandSet& commands) {
    commands.addCommand("ad", adSetting);
    commands.addCommand("ad-close", adClose);
    commands.addCondition("ad", adShown);
}

}  // namespace rt

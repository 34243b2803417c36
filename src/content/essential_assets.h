// The files the game cannot play without: the level table and the menus' data, the ambulances' speeds
// among it. Without them every level is a drive in an ambulance that does not move; a missing or
// broken one is a broken install, not something to play round.
#pragma once

#include <string>

namespace content {

// The first problem of those files, naming the file, as their loaders report it; empty when every
// one is there and reads without an error.
std::string checkEssentialAssets(const std::string& assetDir);

}  // namespace content

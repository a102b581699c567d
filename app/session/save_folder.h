// The per-user folder a game keeps its settings and saves in.
#pragma once
#include <optional>
#include <string>

namespace qm::game {

// The maker's per-user folder for `name` (the product's name when empty), followed by "saves". The name
// comes from game data that anyone can write, so anything but one plain folder name gives no save folder
// and one logged warning, never another game's folder. Nothing when the system gives no per-user folder.
std::optional<std::string> saveFolder(const std::string& name);

}  // namespace qm::game

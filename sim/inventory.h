// The operations every place that counts, gives or takes items uses on a plain list of stacks. A list's
// order is the order its stacks were made in (the panels show it so); nothing here sorts or merges.
// Item ids compare as exact bytes.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "content/schema/config_kit.h"

namespace qm {

struct ContentDB;

int32_t countItem(const std::vector<ItemStack>& stacks, const std::string& item);
// Tops up the list's part-filled stacks of the item first to last, then appends new stacks. An unknown item
// or a stack size below 2 makes single-item stacks.
void addItem(std::vector<ItemStack>& stacks, const ContentDB& content, const std::string& item, int32_t n);
// Takes up to n from the newest stacks first and returns how many it took.
int32_t removeItem(std::vector<ItemStack>& stacks, const std::string& item, int32_t n);
// In units of 0.1 kg; unknown items weigh nothing.
int32_t totalWeight(const std::vector<ItemStack>& stacks, const ContentDB& content);

}  // namespace qm

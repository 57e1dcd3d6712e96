#pragma once

#include <string_view>

namespace fuzz {

// Makes a store file from the input's recipe (see StoreRecipe), damages it as the recipe says,
// then opens it as the game does: reads every key of the recipe, writes one alone and two in a
// transaction, closes and opens it once more. A store must always open, and a file it moves
// aside must be kept byte for byte. True when the file was kept and the write read back.
bool StoreTarget(std::string_view recipeText);

}  // namespace fuzz

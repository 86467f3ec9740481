#pragma once
#include <string_view>

namespace game {

// Opens the store page of a game by its package identifier through the URL opener (the
// Android store's page on Android and on the desktop). An identifier with characters that
// no package has opens nothing.
bool openStorePage(std::string_view package);

}  // namespace game

#pragma once
#include <string>
#include <vector>

#include "game/ads/Get_Data_From_Server.h"

namespace game {

// Copies every downloaded game of the feed (index 1 on) that has its icon and is not this
// very app over the display's own entries; entries the feed lacks keep the scene's values.
// The lists grow to the feed's size when shorter.
void takeDownloadedGames(const Get_Data_From_Server& feed, std::vector<std::string>& links,
                         std::vector<std::string>& names,
                         std::vector<Get_Data_From_Server::TexturePtr>& images);

}  // namespace game

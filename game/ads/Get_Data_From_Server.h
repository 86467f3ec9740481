#pragma once
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/class_state.h"
#include "engine/core/reflection.h"
#include "engine/core/routine.h"
#include "engine/services/feed_settings.h"
#include "engine/services/texture.h"

namespace game {

enum class screen_type { landscape = 0, potrait = 1 };
enum class account_type { local_account = 0, global_account = 1 };

// The cross-promotion feed: downloads the publisher's promoted games (full-screen images and
// their links, the game list, each game's details and icon) for the display components. It
// lives on the resident object tagged "ads_obj". Without configured servers it stays empty
// and contacts nothing; a failed download leaves the slots it would fill empty.
class Get_Data_From_Server : public qv::Behaviour {
  public:
    using TexturePtr = std::shared_ptr<const qv::Texture>;

    screen_type screen_type_is = screen_type::landscape;
    account_type account_nature_is = account_type::global_account;
    std::string account_name_is;
    std::string my_package_id;

    // Full-screen promotion; slots 1..how_many_inst_games_have_to_fetch are used.
    std::string inst_images_account_string;
    std::string inst_links_account_string;
    std::vector<TexturePtr> Inst_images;
    std::vector<std::string> inst_links;
    int how_many_inst_games_have_to_fetch = 4;
    int total_inst_ads = 8;
    int ImagesToRecoverOnPreloading = 3;
    std::vector<std::string> top_new_games_links;
    int dummy_inst_var = 0;  // full-screen images asked for so far: the slot of the next one

    // Icon tiles; index 0 is not used.
    std::string native_links_account_string;
    std::vector<std::string> native_game_id;
    std::vector<std::string> native_game_id_part1;
    std::vector<std::string> native_game_id_part2;
    std::vector<std::string> native_links;
    std::vector<std::string> native_names;
    std::vector<TexturePtr> native_images;
    int total_native_ads = 5;
    int how_many_native_games_have_to_fetch = 5;
    int NativeGamesDownloaded = 1;
    std::string native_images_account_string;

    inline static qv::ClassWide<int> inst_random_no{0};
    inline static qv::ClassWide<int> inst_counter{0};
    inline static qv::ClassWide<int> native_counter{0};
    inline static qv::ClassWide<int> native_random_no{0};

    void awake() override;

    TexturePtr get_inst_image(int index) const;
    std::optional<std::string> get_inst_link(int index) const;
    std::optional<std::string> get_me_random_inst_link();
    void check_more_inst_images();
    void CallToDownloadNativeLinksAndNativeImages(int count);
    void reassign_string();

    // A server is configured: the feed downloads (and the promotions may show).
    bool online() const { return !server().empty(); }
    // True when a link promotes this very game (such a game is never shown).
    bool isOwnGame(const std::string& link) const;
    // The configured privacy-policy address of the promotions ("" when none).
    const std::string& privacyPolicyAddress() const { return settings_.privacyPolicy; }

    static void describe(qv::TypeBuilder<Get_Data_From_Server>& t);

  private:
    const std::string& server() const;
    void lookUpCountry();
    void downloadGameList();
    void downloadInstLinks();
    void downloadInstImage();
    qv::Routine downloadNativeGames(int first, int last);

    qv::FeedSettings settings_;
    std::set<int> nativeAsked_;  // games whose details were asked for
};

}  // namespace game

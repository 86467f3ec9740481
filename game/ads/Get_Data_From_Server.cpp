/*
 * Fills fixed slot tables with promoted games' links, names and pictures. awake() sizes the
 * tables, builds the addresses and starts the downloads; replies come later and write into slots
 * chosen by number. Addresses are derived from the server, the screen type and the class-wide
 * random numbers, so reassign_string() has to run after any of these change and before the next
 * request. Game details need the game list first, so that list's reply starts them.
 * check_more_inst_images() and CallToDownloadNativeLinksAndNativeImages() fetch further entries on
 * demand.
 */
#include "game/ads/Get_Data_From_Server.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/services/application.h"
#include "engine/services/prefs.h"
#include "engine/services/web_requests.h"
#include "game/ads/feed_lookup.h"
#include "game/ads/feed_text.h"

namespace game {

namespace {

// One slot more than the count, because entries are numbered from 1: a count of 5 gives 6 slots, 0
// to 5. A negative count is taken as 0 and still gives one slot.
size_t slots(int count) {
    return static_cast<size_t>(std::max(count, 0)) + 1;
}

// Null stands for an index outside the table, including a table not sized yet. The pointer holds
// only as long as the vector is not resized.
template <class T>
T* at(std::vector<T>& v, int index) {
    return index >= 0 && static_cast<size_t>(index) < v.size() ? &v[static_cast<size_t>(index)]
                                                               : nullptr;
}

}  // namespace

// Order matters here: the settings and package identifier go into the addresses, and the tables
// must have their full size before a reply can write to them.
void Get_Data_From_Server::awake() {
    // A copy in a scene loaded again leaves the resident feed and its counters alone.
    if (Get_Data_From_Server* resident = findFeed(runtime()); resident && resident != this) {
        runtime().destroy(gameObject());
        return;
    }
    // An identifier set in the scene wins; it names the folder of the game list and is what
    // isOwnGame() compares with.
    if (my_package_id.empty()) my_package_id = qv::Application::identifier();
    gameObject()->tag = "ads_obj";
    settings_ = qv::FeedSettings::fromDataFolder();
    reassign_string();
    runtime().keepAcrossLoads(*gameObject());

    // Replies never grow these tables, they only fill slots that exist, so the sizes set here are
    // also the limits of what is kept.
    top_new_games_links.assign(slots(total_inst_ads), std::string());
    Inst_images.assign(slots(how_many_inst_games_have_to_fetch), nullptr);
    inst_links.assign(slots(how_many_inst_games_have_to_fetch), std::string());
    for (auto* list : {&native_game_id, &native_game_id_part1, &native_game_id_part2, &native_links,
                       &native_names})
        list->assign(slots(total_native_ads), std::string());
    native_images.assign(slots(total_native_ads), nullptr);

    // The country lookup has its own address in the settings, so it is started before the test for
    // a feed server.
    lookUpCountry();
    if (server().empty()) {
        qv::log::dev("Cross-promotion feed offline: no server in " +
                     std::string(qv::FeedSettings::kFileName));
        return;
    }
    downloadGameList();
    // The upper bound is exclusive: 8 images give a number from 1 to 8. The inner max keeps the
    // range from being empty when the total is 0.
    inst_random_no = runtime().random().range(1, std::max(total_inst_ads, 1) + 1);
    // Puts the number just drawn into the image address that downloadInstImage() reads.
    reassign_string();
    downloadInstLinks();
    downloadInstImage();
    native_random_no = 1;
    reassign_string();
}

// An empty result means the feed is offline; online() and the download entry points test for
// exactly that.
const std::string& Get_Data_From_Server::server() const {
    return account_nature_is == account_type::local_account ? settings_.regionalServer
                                                            : settings_.globalServer;
}

// Rebuilds all four addresses from the current state. Parts are joined to the server address
// without adding a slash, so that address has to end in one. In landscape with inst_random_no 3
// the image address is the server address plus "inst/3.jpg".
void Get_Data_From_Server::reassign_string() {
    const std::string& base = server();
    // Clearing them keeps addresses of an earlier server from being used.
    if (base.empty()) {
        inst_images_account_string.clear();
        inst_links_account_string.clear();
        native_links_account_string.clear();
        native_images_account_string.clear();
        return;
    }
    const std::string inst = screen_type_is == screen_type::potrait ? "potrait/inst/" : "inst/";
    inst_images_account_string = base + inst + std::to_string(inst_random_no) + ".jpg";
    inst_links_account_string = base + inst + "inst_links.html";
    native_links_account_string = base + my_package_id + "/links.html";
    // Both lookups give null while the tables are unsized, as on the first call from awake().
    const std::string* part1 = at(native_game_id_part1, native_random_no);
    const std::string* part2 = at(native_game_id_part2, native_random_no);
    // The part after the dash is the folder and the part before it the file: entry "icon-folder"
    // becomes "folder/icon.jpg". The address stays empty until the game list has filled the slot.
    native_images_account_string =
        part1 && part2 && !part1->empty() ? base + *part2 + "/" + *part1 + ".jpg" : std::string();
}

void Get_Data_From_Server::lookUpCountry() {
    if (settings_.countryLookup.empty()) return;
    qv::WebRequests::of(runtime()).getText(
        settings_.countryLookup, this, [this](const qv::WebResponse& r) {
            // Only a real answer names the country; a failure stores nothing.
            if (!r.ok()) {
                qv::log::warn("Country lookup failed: " + r.error);
                return;
            }
            // With exceptions turned off, bad JSON gives a discarded value, which is not an object
            // and so ends as an empty country. The parse only checks the form; the country is then
            // cut from the raw text.
            nlohmann::json j = nlohmann::json::parse(r.text, nullptr, false);
            std::string country = j.is_object() ? countryOfLookup(r.text) : std::string();
            if (country.empty()) {
                qv::log::warn("Country lookup gave no country");
                return;
            }
            qv::Prefs::of(runtime()).setString("which_country", country);
        });
}

// Token i of the list goes to slot i, so a skipped entry leaves a gap and does not shift the games
// after it.
void Get_Data_From_Server::downloadGameList() {
    qv::WebRequests::of(runtime()).getText(
        native_links_account_string, this, [this](const qv::WebResponse& r) {
            if (!r.ok()) {
                qv::log::warn("Game list: " + r.error);
                return;
            }
            std::vector<std::string> tokens = feedTokens(r.text);
            // Tokens beyond the table are ignored: with 5 games the table has 6 slots, and the
            // seventh token and later ones are dropped.
            for (size_t i = 0; i < tokens.size() && i < native_game_id.size(); ++i) {
                native_game_id[i] = tokens[i];
                if (i == 0) continue;  // the list's first token names nothing to show
                // Only the first dash divides: "a-b-c" gives "a" and "b-c".
                size_t dash = tokens[i].find('-');
                if (dash == std::string::npos) continue;
                std::string part1 = tokens[i].substr(0, dash), part2 = tokens[i].substr(dash + 1);
                // Both go into addresses: nothing else may ride in with them.
                if (!isAddressPart(part1) || !isAddressPart(part2)) {
                    qv::log::warn("Game list entry \"" + tokens[i] + "\" is not a game; skipped");
                    continue;
                }
                native_game_id_part1[i] = part1;
                native_game_id_part2[i] = part2;
            }
            // Has to wait for this reply, since the details' addresses are made of the two parts
            // stored above. With NativeGamesDownloaded at 1, it asks for games 1 and 2.
            CallToDownloadNativeLinksAndNativeImages(2);
        });
}

void Get_Data_From_Server::downloadInstLinks() {
    qv::WebRequests::of(runtime()).getText(
        inst_links_account_string, this, [this](const qv::WebResponse& r) {
            if (!r.ok()) {
                qv::log::warn("Full-screen link list: " + r.error);
                return;
            }
            // Refused tokens are blanked, not erased, because a token's position is tied to its
            // image number. Erasing one would pair later links with the wrong pictures.
            std::vector<std::string> tokens = feedTokens(r.text);
            // Anything but a store or web link stays an empty place.
            for (std::string& token : tokens)
                if (!isPromotionLink(token)) token.clear();
            for (size_t i = 0; i < tokens.size() && i + 1 < top_new_games_links.size(); ++i)
                top_new_games_links[i] = tokens[i];
            // Slot k holds the link of the k-th image fetched, counting on from the first
            // image's number and wrapping after the last image on the server.
            const int total = std::max(total_inst_ads, 1);
            // With 8 images and inst_random_no at 7, slots 1 to 4 take tokens 6, 7, 0 and 1, which
            // belong to images 7, 8, 1 and 2. A list too short for a token leaves that slot empty.
            for (int k = 1; static_cast<size_t>(k) < inst_links.size(); ++k) {
                const size_t token = static_cast<size_t>((inst_random_no - 1 + k - 1) % total);
                if (token < tokens.size()) inst_links[static_cast<size_t>(k)] = tokens[token];
            }
        });
}

// The slot is reserved before the request and captured by its reply, so images may arrive in any
// order. A failed image has used up its slot, which stays null.
void Get_Data_From_Server::downloadInstImage() {
    const int slot = ++dummy_inst_var;
    qv::WebRequests::of(runtime()).getImage(inst_images_account_string, this,
                                            [this, slot](const qv::WebResponse& r) {
                                                if (!r.ok()) {
                                                    qv::log::warn("Full-screen image: " + r.error);
                                                    return;
                                                }
                                                // Counts images that arrived, while dummy_inst_var
                                                // counts those asked for.
                                                inst_counter = inst_counter + 1;
                                                if (TexturePtr* place = at(Inst_images, slot))
                                                    *place = r.texture;
                                            });
}

// Asks for the next image in number order, until how_many_inst_games_have_to_fetch requests have
// been made.
void Get_Data_From_Server::check_more_inst_images() {
    reassign_string();
    if (server().empty() || dummy_inst_var >= how_many_inst_games_have_to_fetch) return;
    // Wraps to 0 so that the step below lands on 1: with 8 images, number 8 is followed by 1.
    if (inst_random_no >= total_inst_ads) inst_random_no = 0;
    inst_random_no = inst_random_no + 1;
    reassign_string();
    downloadInstImage();
}

// NativeGamesDownloaded is the next slot to ask for, not a tally, which is why it starts at 1. At
// 3, a count of 2 asks for games 3 and 4; with a limit of 5, calls stop having an effect once it
// reaches 6.
void Get_Data_From_Server::CallToDownloadNativeLinksAndNativeImages(int count) {
    if (server().empty() || NativeGamesDownloaded > how_many_native_games_have_to_fetch) return;
    startCoroutine(downloadNativeGames(NativeGamesDownloaded, NativeGamesDownloaded + count - 1));
}

// Takes the games one after another: waits for the details, then starts the icon download and goes
// on without waiting for its reply.
qv::Routine Get_Data_From_Server::downloadNativeGames(int first, int last) {
    for (int i = first; i <= last; ++i) {
        // Both pointers are used again after a wait, which relies on the tables keeping the size
        // awake() gave them.
        const std::string* part1 = at(native_game_id_part1, i);
        const std::string* part2 = at(native_game_id_part2, i);
        // The insert comes last so that only a slot with a game is marked as asked. It also keeps
        // overlapping calls from fetching the same game twice.
        if (!part1 || part1->empty() || !nativeAsked_.insert(i).second) continue;
        auto details = qv::WebRequests::of(runtime()).getText(
            server() + *part2 + "/" + *part1 + ".html", this);
        co_await details->done();
        std::optional<GameDetails> parsed;
        if (details->response().ok()) parsed = parseGameDetails(details->response().text);
        // Covers a failed request, a body without tokens and a first token that is not an allowed
        // link.
        if (!parsed) {
            qv::log::warn("Game details of " + *part1 + ": " +
                          (details->response().ok() ? "empty" : details->response().error));
            // Moves past the failed game so that a later call continues behind it. The max keeps
            // the number from going back when replies come out of order.
            NativeGamesDownloaded = std::max(NativeGamesDownloaded, i + 1);
            continue;
        }
        native_links[static_cast<size_t>(i)] = parsed->link;
        native_names[static_cast<size_t>(i)] = parsed->name;
        // reassign_string() builds the icon address for this number. There is no wait between here
        // and the request, so no other reply can change the address in between.
        native_random_no = i;
        reassign_string();
        qv::WebRequests::of(runtime()).getImage(
            native_images_account_string, this, [this, i](const qv::WebResponse& r) {
                if (r.ok()) {
                    native_images[static_cast<size_t>(i)] = r.texture;
                    native_counter = native_counter + 1;
                } else {
                    qv::log::warn("Game icon: " + r.error);
                }
                // Done after a failed icon too, or later calls would start at this game again.
                NativeGamesDownloaded = std::max(NativeGamesDownloaded, i + 1);
                reassign_string();
            });
        // The icon may still be on its way when the next game begins, so its reply uses the
        // captured i and not native_random_no.
        co_await qv::waitRealSeconds(1);
    }
}

// Null means either an index out of range or a picture that has not arrived, so callers can ask
// again later.
Get_Data_From_Server::TexturePtr Get_Data_From_Server::get_inst_image(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= Inst_images.size()) return nullptr;
    return Inst_images[static_cast<size_t>(index)];
}

// An empty slot is reported like a bad index, so a returned link is never empty.
std::optional<std::string> Get_Data_From_Server::get_inst_link(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= inst_links.size()) return std::nullopt;
    const std::string& link = inst_links[static_cast<size_t>(index)];
    if (link.empty()) return std::nullopt;
    return link;
}

// Draws from slot 1 up to the last slot, which needs at least two slots. An empty slot is not
// drawn again; the caller gets nothing and uses its own fallback.
std::optional<std::string> Get_Data_From_Server::get_me_random_inst_link() {
    if (top_new_games_links.size() < 2) return std::nullopt;
    const int pick = runtime().random().range(1, static_cast<int>(top_new_games_links.size()));
    const std::string& link = top_new_games_links[static_cast<size_t>(pick)];
    if (link.empty()) return std::nullopt;
    return link;
}

// Compares the value after the link's first "=". A link without one gives an empty package, which
// does not match a set identifier.
bool Get_Data_From_Server::isOwnGame(const std::string& link) const {
    return packageOfLink(link) == my_package_id;
}

// The downloaded pictures and the class-wide numbers are not registered, so they cannot be reached
// by name through this table.
void Get_Data_From_Server::describe(qv::TypeBuilder<Get_Data_From_Server>& t) {
    t.base<qv::Behaviour>();
    t.field("screen_type_is", &Get_Data_From_Server::screen_type_is)
        .field("account_nature_is", &Get_Data_From_Server::account_nature_is)
        .field("account_name_is", &Get_Data_From_Server::account_name_is)
        .field("my_package_id", &Get_Data_From_Server::my_package_id)
        .field("inst_images_account_string", &Get_Data_From_Server::inst_images_account_string)
        .field("inst_links_account_string", &Get_Data_From_Server::inst_links_account_string)
        .field("inst_links", &Get_Data_From_Server::inst_links)
        .field("how_many_inst_games_have_to_fetch",
               &Get_Data_From_Server::how_many_inst_games_have_to_fetch)
        .field("total_inst_ads", &Get_Data_From_Server::total_inst_ads)
        .field("ImagesToRecoverOnPreloading", &Get_Data_From_Server::ImagesToRecoverOnPreloading)
        .field("top_new_games_links", &Get_Data_From_Server::top_new_games_links)
        .field("dummy_inst_var", &Get_Data_From_Server::dummy_inst_var)
        .field("native_links_account_string", &Get_Data_From_Server::native_links_account_string)
        .field("native_game_id", &Get_Data_From_Server::native_game_id)
        .field("native_game_id_part1", &Get_Data_From_Server::native_game_id_part1)
        .field("native_game_id_part2", &Get_Data_From_Server::native_game_id_part2)
        .field("native_links", &Get_Data_From_Server::native_links)
        .field("native_names", &Get_Data_From_Server::native_names)
        .field("total_native_ads", &Get_Data_From_Server::total_native_ads)
        .field("how_many_native_games_have_to_fetch",
               &Get_Data_From_Server::how_many_native_games_have_to_fetch)
        .field("NativeGamesDownloaded", &Get_Data_From_Server::NativeGamesDownloaded)
        .field("native_images_account_string", &Get_Data_From_Server::native_images_account_string)
        .method("check_more_inst_images", &Get_Data_From_Server::check_more_inst_images)
        .method("CallToDownloadNativeLinksAndNativeImages",
                &Get_Data_From_Server::CallToDownloadNativeLinksAndNativeImages)
        .method("reassign_string", &Get_Data_From_Server::reassign_string);
}

}  // namespace game

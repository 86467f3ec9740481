#include "game/model/AudioItem.h"

namespace game {

void AudioItem::describe(qv::TypeBuilder<AudioItem>& t) {
    // lastTimePlayed is run-time state, not content.
    t.field("name", &AudioItem::name)
        .field("volume", &AudioItem::volume)
        .field("MinTimeBetweenCall", &AudioItem::MinTimeBetweenCall)
        .field("loop", &AudioItem::loop)
        .field("clip", &AudioItem::clip);
}

}  // namespace game

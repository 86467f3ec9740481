#pragma once

namespace qv {

// Sprites and fonts are names: the front end decides how each is drawn (an icon, a colour,
// later a picture). Content lists the names it may use, so that a misspelt one is a content
// error: content/ui/sprites.json {"sprites": [NAME, ...]} and content/ui/fonts.json
// {"fonts": [NAME, ...]}. A folder without a list knows no names of that kind.
void registerUiNameLists();

}  // namespace qv

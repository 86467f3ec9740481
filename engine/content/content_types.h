#pragma once

namespace qv {
// Describes the content module's records and asset kinds: the tags-and-layers settings,
// text assets. Idempotent.
void registerContentTypes();
}  // namespace qv

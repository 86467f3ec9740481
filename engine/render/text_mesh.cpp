/*
 * Describes the text component's base and its fields to the reflection builder under their member
 * names.
 */
#include "engine/render/text_mesh.h"

namespace qv {

void TextMesh::describe(TypeBuilder<TextMesh>& t) {
    t.base<Behaviour>();
    t.field("text", &TextMesh::text)
        .field("color", &TextMesh::color)
        .field("characterSize", &TextMesh::characterSize)
        .field("fontSize", &TextMesh::fontSize);
}

}  // namespace qv

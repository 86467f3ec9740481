/*
 * Turns a content problem into one line of text: the file, or "content" when none is given, then
 * object, field and message.
 */
#include "engine/content/content_error.h"

namespace qv {

std::string ContentError::describe() const {
    std::string out = file.empty() ? std::string("content") : file;
    std::string where;
    if (!objectPath.empty()) where = "object \"" + objectPath + "\"";
    if (!field.empty())
        where += (where.empty() ? "" : ", ") + std::string("field \"") + field + "\"";
    if (!where.empty()) out += ": " + where;
    return out + ": " + message;
}

}  // namespace qv

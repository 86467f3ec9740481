#pragma once
#include <string>
#include <vector>

namespace qv {

// One problem found in content: the file, the object path inside it, the field, and what is
// wrong. Empty parts are left out of the description.
struct ContentError {
    std::string file;
    std::string objectPath;
    std::string field;
    std::string message;

    // e.g. `content/scenes/1.json: object "Player/Hand", field "PlayerCombat.attackNum":
    // expected int, got string "two"`.
    std::string describe() const;
};

// Every problem found while loading, in the order found.
struct ContentReport {
    std::vector<ContentError> errors;
    int filesRead = 0;

    void add(ContentError e) { errors.push_back(std::move(e)); }
    bool ok() const { return errors.empty(); }
};

}  // namespace qv

/*
 * Keeps reflected records as raw bytes in one file and reads them back. putValue and getValue are
 * mirror images that switch on the field's kind and recurse through putFields and getFields, so a
 * change to one side needs the same change on the other. open loads the entries whose stored key
 * matches, read decodes one entry, remember encodes a new one, and save writes them all out if any
 * were added. The bytes are in the machine's own order and sizes and carry no field names, so they
 * only make sense to a program with the same type descriptions.
 */
#include "engine/content/record_cache.h"

#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <system_error>

#include "engine/content/json_file.h"
#include "engine/core/reflection.h"
#include "engine/math/color.h"
#include "engine/math/quat.h"
#include "engine/math/vec.h"

namespace qv {

namespace {

// Names the layout, so a file from another layout is never read as this one.
constexpr std::string_view kMagic = "quorvane records 1\n";

// Counts and lengths take four bytes in the machine's own byte order.
void putSize(std::string& out, uint32_t n) {
    out.append(reinterpret_cast<const char*>(&n), sizeof n);
}
void putBytes(std::string& out, const void* p, size_t n) {
    out.append(static_cast<const char*>(p), n);
}
// The length goes first, so the text may hold any bytes, zeros included. This also lets save store
// whole encoded entries as strings.
void putString(std::string& out, std::string_view s) {
    putSize(out, static_cast<uint32_t>(s.size()));
    out.append(s);
}

// A cursor over encoded bytes. It holds only a view, so the buffer must outlive it. Each read
// checks what is left first and returns false when too little remains.
class Reader {
  public:
    explicit Reader(std::string_view bytes) : rest_(bytes) {}
    bool bytes(void* to, size_t n) {
        if (rest_.size() < n) return false;
        std::memcpy(to, rest_.data(), n);
        rest_.remove_prefix(n);
        return true;
    }
    bool size(uint32_t& n) { return bytes(&n, sizeof n); }
    bool string(std::string& s) {
        uint32_t n = 0;
        if (!size(n) || rest_.size() < n) return false;
        s.assign(rest_.data(), n);
        rest_.remove_prefix(n);
        return true;
    }
    bool done() const { return rest_.empty(); }

  private:
    std::string_view rest_;
};

// Copies the value's memory as it is, so T must be plain data that holds no pointers.
template <class T>
void putPlain(std::string& out, const void* field) {
    putBytes(out, field, sizeof(T));
}

// Declared ahead because records and values nest in each other.
bool putFields(std::string& out, const TypeInfo& type, const void* record);

bool putValue(std::string& out, const FieldType& t, const void* v) {
    switch (t.kind) {
        case FieldKind::Bool:
            putPlain<bool>(out, v);
            return true;
        case FieldKind::Int:
            putPlain<int>(out, v);
            return true;
        case FieldKind::Float:
            putPlain<float>(out, v);
            return true;
        case FieldKind::Vec2:
            putPlain<Vec2>(out, v);
            return true;
        case FieldKind::Vec3:
            putPlain<Vec3>(out, v);
            return true;
        case FieldKind::Quat:
            putPlain<Quat>(out, v);
            return true;
        case FieldKind::Color:
            putPlain<Color>(out, v);
            return true;
        case FieldKind::String:
            putString(out, *static_cast<const std::string*>(v));
            return true;
        // An Asset<K> is a standard-layout struct whose only member is its name.
        case FieldKind::Asset:
            putString(out, *static_cast<const std::string*>(v));
            return true;
        case FieldKind::Enum: {
            // Stored as an int through the accessor, whatever width the enum itself has in memory.
            const int value = t.getEnum(v);
            putBytes(out, &value, sizeof value);
            return true;
        }
        case FieldKind::Array: {
            const size_t n = t.size(v);
            putSize(out, static_cast<uint32_t>(n));
            for (size_t i = 0; i < n; ++i)
                if (!putValue(out, *t.element, t.at(const_cast<void*>(v), i))) return false;
            return true;
        }
        case FieldKind::Record: {
            const TypeInfo* rec = t.record();
            return rec && putFields(out, *rec, v);
        }
        case FieldKind::SharedRecord: {
            const TypeInfo* rec = t.record();
            const void* shared = t.sharedGet(const_cast<void*>(v));
            // One presence byte comes before the fields, so an unset record can be told from one
            // whose fields follow.
            const bool present = shared != nullptr;
            putBytes(out, &present, sizeof present);
            return rec && (!present || putFields(out, *rec, shared));
        }
        case FieldKind::ObjectRef:
        case FieldKind::ComponentRef:
            // A reference is an address in this run and means nothing in the next. The false
            // travels up through every caller, so remember drops the whole record.
            return false;
    }
    return false;
}

// Fields are written in the order of type.fields with nothing between them, and getFields must
// walk them in that same order.
bool putFields(std::string& out, const TypeInfo& type, const void* record) {
    for (const FieldInfo& f : type.fields)
        if (!putValue(out, f.type, f.access(const_cast<void*>(record)))) return false;
    return true;
}

template <class T>
bool getPlain(Reader& in, void* field) {
    return in.bytes(field, sizeof(T));
}

bool getFields(Reader& in, const TypeInfo& type, void* record);

bool getValue(Reader& in, const FieldType& t, void* v) {
    switch (t.kind) {
        case FieldKind::Bool: {
            // Read as a byte and checked first, because a bool whose memory holds anything but 0
            // or 1 is undefined behaviour.
            unsigned char b = 0;
            if (!in.bytes(&b, 1) || b > 1) return false;
            *static_cast<bool*>(v) = b != 0;
            return true;
        }
        case FieldKind::Int:
            return getPlain<int>(in, v);
        case FieldKind::Float:
            return getPlain<float>(in, v);
        case FieldKind::Vec2:
            return getPlain<Vec2>(in, v);
        case FieldKind::Vec3:
            return getPlain<Vec3>(in, v);
        case FieldKind::Quat:
            return getPlain<Quat>(in, v);
        case FieldKind::Color:
            return getPlain<Color>(in, v);
        case FieldKind::String:
        case FieldKind::Asset:
            return in.string(*static_cast<std::string*>(v));
        case FieldKind::Enum: {
            int value = 0;
            if (!in.bytes(&value, sizeof value)) return false;
            // Goes through the setter because the field may be narrower than the stored int;
            // copying the int's bytes into it could overwrite its neighbours.
            t.setEnum(v, value);
            return true;
        }
        case FieldKind::Array: {
            uint32_t n = 0;
            if (!in.size(n)) return false;
            // The elements must exist before at() can give their addresses. Resizing also replaces
            // whatever length the fresh record started with.
            t.resize(v, n);
            for (size_t i = 0; i < n; ++i)
                if (!getValue(in, *t.element, t.at(v, i))) return false;
            return true;
        }
        case FieldKind::Record: {
            const TypeInfo* rec = t.record();
            return rec && getFields(in, *rec, v);
        }
        case FieldKind::SharedRecord: {
            const TypeInfo* rec = t.record();
            unsigned char present = 0;
            if (!rec || !in.bytes(&present, 1) || present > 1) return false;
            // Content gives a shared record or leaves one unset only where it starts unset.
            if (!present) return t.sharedGet(v) == nullptr;
            // Creates the shared record in the field, then fills it in place.
            return getFields(in, *rec, t.sharedCreate(v));
        }
        case FieldKind::ObjectRef:
        case FieldKind::ComponentRef:
            return false;
    }
    return false;
}

bool getFields(Reader& in, const TypeInfo& type, void* record) {
    for (const FieldInfo& f : type.fields)
        if (!getValue(in, f.type, f.access(record))) return false;
    return true;
}

}  // namespace

void RecordCache::open(std::filesystem::path file, std::string key) {
    file_ = std::move(file);
    key_ = std::move(key);
    entries_.clear();
    changed_ = false;
    // Without a file there is nowhere to save, so the key is dropped too. isOpen then returns
    // false, and remember and save do nothing.
    if (file_.empty()) key_.clear();
    if (key_.empty()) return;
    std::optional<std::string> bytes = readTextFile(file_);
    // On this and the later early returns the key stays set and the entries stay empty, so the
    // cache still counts as open and this run's records can replace the file.
    if (!bytes || bytes->compare(0, kMagic.size(), kMagic) != 0) return;
    Reader in(std::string_view(*bytes).substr(kMagic.size()));
    std::string key2;
    uint32_t count = 0;
    if (!in.string(key2) || key2 != key_ || !in.size(count)) return;
    // Collected in a local map and moved over only once everything has been read. A file cut short
    // in its last entry therefore gives no entries at all, not some of them.
    std::map<std::string, std::string, std::less<>> entries;
    for (uint32_t i = 0; i < count; ++i) {
        std::string source, entry;
        if (!in.string(source) || !in.string(entry)) return;
        entries.emplace(std::move(source), std::move(entry));
    }
    // Bytes left after the last entry mean the file isn't what its count says, so it is ignored.
    if (in.done()) entries_ = std::move(entries);
}

bool RecordCache::read(const std::string& source, const TypeInfo& type, void* record) const {
    auto it = entries_.find(source);
    if (it == entries_.end()) return false;
    Reader in(it->second);
    std::string typeName;
    // The stored type name must match before any field is decoded, since the bytes themselves
    // don't say what they are. Leftover bytes count as failure, as they show that the fields and
    // the entry disagree.
    return in.string(typeName) && typeName == type.name && getFields(in, type, record) && in.done();
}

void RecordCache::remember(const std::string& source, const TypeInfo& type, const void* record) {
    if (!isOpen()) return;
    std::string entry;
    putString(entry, type.name);
    // Encoding finishes before the map is touched, so a record that can't be stored leaves no
    // partial entry.
    if (!putFields(entry, type, record)) return;
    // The first entry for a source stays. A source already held, loaded or added earlier, doesn't
    // set changed_, so a run that adds nothing leaves the file alone.
    auto [it, added] = entries_.try_emplace(source, std::move(entry));
    if (!added) return;
    changed_ = true;
}

void RecordCache::save() const {
    if (!changed_ || !isOpen()) return;
    std::string out(kMagic);
    putString(out, key_);
    putSize(out, static_cast<uint32_t>(entries_.size()));
    for (const auto& [source, entry] : entries_) {
        putString(out, source);
        putString(out, entry);
    }
    std::error_code ec;
    std::filesystem::path part = file_;
    // The process id keeps two running programs from writing the same temporary file. It sits
    // beside the real one, so the rename stays within one directory.
    part += "." + std::to_string(::getpid());
    {
        // The inner scope closes the stream, and so flushes its buffer, before the rename below.
        std::ofstream file(part, std::ios::binary | std::ios::trunc);
        file.write(out.data(), static_cast<std::streamsize>(out.size()));
        if (!file) return (void)std::filesystem::remove(part, ec);
    }
    // The error code form doesn't throw. If the rename fails, the old file stays and the temporary
    // one is removed.
    std::filesystem::rename(part, file_, ec);
    if (ec) std::filesystem::remove(part, ec);
}

}  // namespace qv

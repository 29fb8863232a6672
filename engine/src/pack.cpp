// Packs (zip archives) and plain files, both matched case-insensitively with '\' and '/'
// alike, and the FilePack entries.
#include <zip.h>

#include <algorithm>
#include <cstdio>
#include <iterator>

#include "engine.h"

namespace velmaron {

bool ResolvePath(CompatFile use, const std::string& path, std::string* resolved) {
    return CompatMatchPath(CompatFilePath(use, path), resolved);
}

CompatFileRead ReadGameFile(CompatFile use, const std::string& path, uint64_t bound, CompatContent content,
                            std::vector<uint8_t>* bytes, std::string* why, std::string* found) {
    bytes->clear();
    std::string resolved;
    if (!ResolvePath(use, path, &resolved)) return CompatFileRead::Missing;
    if (found) *found = resolved;
    const CompatFileRead read = CompatReadFile(resolved, bound, content, bytes, why);
    if (read == CompatFileRead::Refused) {
        std::string named = resolved;
        named += ": ";
        named += *why;
        *why = named;
    }
    return read;
}

std::string NormalizeEntryName(const std::string& name) {
    std::string out;
    std::string part;
    const auto take = [&out, &part] {
        if (!part.empty() && part != ".") out += (out.empty() ? "" : "/") + part;
        part.clear();
    };
    for (char c : name) {
        if (c == '/' || c == '\\') {
            take();
        } else {
            part += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        }
    }
    take();
    return out;
}

namespace {

std::string ZipError(zip_error_t* error) {
    const std::string text = zip_error_strerror(error);
    zip_error_fini(error);
    return text;
}

// The entry at `index` whole, its CRC checked; false with *why ("is damaged or cut short").
bool ReadIndex(zip_t* zip, uint64_t index, std::vector<uint8_t>* bytes, std::string* why) {
    bytes->clear();
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(zip, index, 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE) || st.size > (1ull << 31)) {
        *why = "unreadable";
        return false;
    }
    zip_file_t* file = zip_fopen_index(zip, index, 0);
    if (!file) {
        *why = std::string("cannot be opened: ") + zip_strerror(zip);
        return false;
    }
    // The buffer grows with the bytes that really arrive, not with the size the archive
    // claims: a few damaged header bytes must not cost gigabytes.
    zip_int64_t total = 0;
    uint8_t chunk[65536];
    while (total < static_cast<zip_int64_t>(st.size)) {
        const zip_uint64_t want =
            std::min<zip_uint64_t>(sizeof chunk, st.size - static_cast<zip_uint64_t>(total));
        const zip_int64_t n = zip_fread(file, chunk, want);
        if (n <= 0) break;
        bytes->insert(bytes->end(), chunk, chunk + n);
        total += n;
    }
    // Reading to the end checks the CRC of the entry.
    uint8_t extra;
    const zip_int64_t tail = total == static_cast<zip_int64_t>(st.size) ? zip_fread(file, &extra, 1) : -1;
    zip_fclose(file);
    if (total != static_cast<zip_int64_t>(st.size) || tail != 0) {
        *why = "is damaged or cut short";
        bytes->clear();
        return false;
    }
    return true;
}

}  // namespace

// The archive is opened through a descriptor of a regular file within a pack's bound: a FIFO
// or a device in a pack's place is refused at once, never waited on.
bool Pack::OpenArchive(const std::string& file, Archive* archive, std::string* why) {
    FILE* stream = CompatOpenRegularStream(file, kCompatPackBound, why);
    if (!stream) return false;
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_filep_create(stream, 0, -1, &error);
    if (!source) {
        std::fclose(stream);
        *why = ZipError(&error);
        return false;
    }
    zip_t* zip = zip_open_from_source(source, ZIP_RDONLY, &error);
    if (!zip) {
        zip_source_free(source);  // and the stream with it
        *why = ZipError(&error);
        return false;
    }
    zip_error_fini(&error);
    archive->archive = zip;
    archive->file = file;
    archive->index.clear();
    const zip_int64_t count = zip_get_num_entries(zip, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* name = zip_get_name(zip, static_cast<zip_uint64_t>(i), 0);
        if (!name) continue;
        const std::string key = NormalizeEntryName(name);
        if (!key.empty() && key.back() != '/') archive->index.emplace(key, static_cast<uint64_t>(i));
    }
    return true;
}

void Pack::CloseArchive(Archive* archive) {
    if (archive->archive) zip_discard(archive->archive);
    *archive = Archive{};
}

bool Pack::Open(const std::string& path) {
    Close();
    m_Path = path;
    std::string resolved;
    if (!ResolvePath(CompatFile::Data, path, &resolved)) {
        LogNote("pack %s: not found", path.c_str());
        return false;
    }
    // A pack of the player's own: the installed one of that name stands in for it, whole or an
    // entry at a time.
    std::string installed;
    if (ResolvePath(CompatFile::InstalledData, path, &installed) && installed != resolved)
        m_Installed = installed;
    std::string why;
    if (OpenArchive(resolved, &m_Own, &why)) return true;
    LogNote("pack %s: cannot be opened: %s: %s", path.c_str(), resolved.c_str(), why.c_str());
    if (m_Installed.empty()) return false;
    if (!OpenArchive(m_Installed, &m_Own, &why)) {
        LogNote("pack %s: the installed %s cannot be opened either: %s", path.c_str(), m_Installed.c_str(),
                why.c_str());
        m_Installed.clear();
        return false;
    }
    LogNote("pack %s: the installed %s is read in its place", path.c_str(), m_Installed.c_str());
    m_Installed.clear();  // read already
    return true;
}

void Pack::Close() {
    if (!m_Installed.empty() && m_Own.archive)
        LogNote("pack %s: %d entries read from the player's %s, %d from the installed %s", m_Path.c_str(),
                m_ReadOwn, m_Own.file.c_str(), m_ReadInstalled, m_Installed.c_str());
    CloseArchive(&m_Own);
    CloseArchive(&m_InstalledArchive);
    m_Installed.clear();
    m_InstalledTried = false;
    m_ReadOwn = 0;
    m_ReadInstalled = 0;
}

// Numbered entries ("NNN_NAME.WAV") whose name part differs between the asker and the pack:
// the one entry of the same folder and number stands in.
bool Pack::Find(const Archive& archive, const std::string& key, uint64_t* index) const {
    const std::map<std::string, uint64_t>& entries = archive.index;
    auto exact = entries.find(key);
    if (exact != entries.end()) {
        *index = exact->second;
        return true;
    }
    const size_t slash = key.find_last_of('/');
    const size_t start = slash == std::string::npos ? 0 : slash + 1;
    if (key.size() < start + 4 || key[start + 3] != '_') return false;
    for (size_t i = start; i < start + 3; ++i) {
        if (key[i] < '0' || key[i] > '9') return false;
    }
    const std::string prefix = key.substr(0, start + 4);
    auto it = entries.lower_bound(prefix);
    if (it == entries.end() || it->first.compare(0, prefix.size(), prefix) != 0) return false;
    auto next = std::next(it);
    if (next != entries.end() && next->first.compare(0, prefix.size(), prefix) == 0) return false;
    if (it->first.find('/', prefix.size()) != std::string::npos) return false;
    LogNote("pack %s: %s read as %s", m_Path.c_str(), key.c_str(), it->first.c_str());
    *index = it->second;
    return true;
}

bool Pack::Read(const std::string& entry, std::vector<uint8_t>* bytes) const {
    if (!m_Own.archive) return false;
    const std::string key = NormalizeEntryName(entry);
    uint64_t index = 0;
    std::string why;
    const bool own = Find(m_Own, key, &index);
    if (own && ReadIndex(m_Own.archive, index, bytes, &why)) {
        ++m_ReadOwn;
        return true;
    }
    if (m_Installed.empty()) {
        if (own) {
            LogNote("pack %s: entry %s of %s %s", m_Path.c_str(), entry.c_str(), m_Own.file.c_str(),
                    why.c_str());
        } else {
            LogNote("pack %s: no entry %s", m_Path.c_str(), entry.c_str());
        }
        return false;
    }
    // An entry the player's pack lacks is the installed one's, as is one it holds damaged; only
    // the damaged one is named here, the rest are counted at Close.
    if (own)
        LogNote("pack %s: entry %s of %s %s; it is read from the installed %s", m_Path.c_str(), entry.c_str(),
                m_Own.file.c_str(), why.c_str(), m_Installed.c_str());
    if (!m_InstalledTried) {
        m_InstalledTried = true;
        std::string problem;
        if (!OpenArchive(m_Installed, &m_InstalledArchive, &problem))
            LogNote("pack %s: the installed %s cannot be opened: %s", m_Path.c_str(), m_Installed.c_str(),
                    problem.c_str());
    }
    if (!m_InstalledArchive.archive) return false;
    if (!Find(m_InstalledArchive, key, &index)) {
        if (own) {
            LogNote("pack %s: the installed %s has no entry %s", m_Path.c_str(), m_Installed.c_str(),
                    entry.c_str());
        } else {
            LogNote("pack %s: no entry %s in %s or in the installed %s", m_Path.c_str(), entry.c_str(),
                    m_Own.file.c_str(), m_Installed.c_str());
        }
        return false;
    }
    if (ReadIndex(m_InstalledArchive.archive, index, bytes, &why)) {
        ++m_ReadInstalled;
        return true;
    }
    LogNote("pack %s: entry %s of the installed %s %s", m_Path.c_str(), entry.c_str(), m_Installed.c_str(),
            why.c_str());
    return false;
}

// ---- FilePack ---------------------------------------------------------------------------

class FilePack : public Object {
public:
    ~FilePack() override {
        if (Engine().currentPack == this) Engine().currentPack = nullptr;
    }
    Pack pack;
};

bool ReadResource(const std::string& path, std::vector<uint8_t>* bytes) {
    FilePack* current = Engine().currentPack;
    if (current) {
        // Inside a Begin/End bracket: the open pack only. A pack that failed to open was
        // logged at Begin; its entries are logged here.
        if (!current->pack.IsOpen()) {
            LogNote("pack %s: not open, %s not read", current->pack.Path().c_str(), path.c_str());
            return false;
        }
        return current->pack.Read(path, bytes);
    }
    std::string why;
    switch (ReadGameFile(CompatFile::Data, path, kCompatPackBound, CompatContent::Bytes, bytes, &why)) {
        case CompatFileRead::Read:
            return true;
        case CompatFileRead::Missing:
            LogNote("file %s: not found", path.c_str());
            return false;
        case CompatFileRead::Refused:
            LogNote("file %s: %s", path.c_str(), why.c_str());
            return false;
    }
    return false;
}

}  // namespace velmaron

using namespace velmaron;

extern "C" {

long VelmaronFilePackConstructor(VHANDLE* handle, int reserved) {
    Construct<FilePack>(handle);
    return 0;
}

long VelmaronFilePackDestructor(VHANDLE* handle) {
    return Destruct(handle);
}

long VelmaronFilePackBegin(VHANDLE h, const char* packPath) {
    FilePack* p = Find<FilePack>(h);
    if (!p) return -1;
    Engine().currentPack = p;
    return p->pack.Open(packPath ? packPath : "") ? 0 : -1;
}

long VelmaronFilePackEnd(VHANDLE h) {
    FilePack* p = Find<FilePack>(h);
    if (!p) return -1;
    p->pack.Close();
    if (Engine().currentPack == p) Engine().currentPack = nullptr;
    return 0;
}

}  // extern "C"

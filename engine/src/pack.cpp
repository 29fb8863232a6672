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

zip_t* OpenZip(const std::string& path, std::string* why) {
    int error = 0;
    zip_t* zip = zip_open(path.c_str(), ZIP_RDONLY, &error);
    if (!zip) {
        zip_error_t ze;
        zip_error_init_with_code(&ze, error);
        *why = zip_error_strerror(&ze);
        zip_error_fini(&ze);
    }
    return zip;
}

}  // namespace

bool ReadWholeFile(const std::string& path, std::vector<uint8_t>* bytes) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    bytes->clear();
    uint8_t buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes->insert(bytes->end(), buffer, buffer + n);
    const bool ok = !std::ferror(f);
    std::fclose(f);
    return ok;
}

bool Pack::Open(const std::string& path) {
    Close();
    m_Path = path;
    std::string resolved;
    if (!ResolvePath(CompatFile::Data, path, &resolved)) {
        LogNote("pack %s: not found", path.c_str());
        return false;
    }
    std::string why;
    m_Zip = OpenZip(resolved, &why);
    if (!m_Zip) {
        LogNote("pack %s: cannot be opened: %s: %s", path.c_str(), resolved.c_str(), why.c_str());
        // A pack of the player's own that cannot be read: the installed one of that name instead.
        std::string installed;
        if (!ResolvePath(CompatFile::InstalledData, path, &installed) || installed == resolved) return false;
        m_Zip = OpenZip(installed, &why);
        if (!m_Zip) {
            LogNote("pack %s: the installed %s cannot be opened either: %s", path.c_str(), installed.c_str(),
                    why.c_str());
            return false;
        }
        LogNote("pack %s: the installed %s is read in its place", path.c_str(), installed.c_str());
    }
    const zip_int64_t count = zip_get_num_entries(m_Zip, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* name = zip_get_name(m_Zip, static_cast<zip_uint64_t>(i), 0);
        if (!name) continue;
        const std::string key = NormalizeEntryName(name);
        if (!key.empty() && key.back() != '/') m_Index.emplace(key, static_cast<uint64_t>(i));
    }
    return true;
}

void Pack::Close() {
    if (m_Zip) zip_discard(m_Zip);
    m_Zip = nullptr;
    m_Index.clear();
}

// Numbered entries ("NNN_NAME.WAV") whose name part differs between the asker and the pack:
// the one entry of the same folder and number stands in.
std::map<std::string, uint64_t>::const_iterator Pack::FindNumbered(const std::string& key) const {
    const size_t slash = key.find_last_of('/');
    const size_t start = slash == std::string::npos ? 0 : slash + 1;
    if (key.size() < start + 4 || key[start + 3] != '_') return m_Index.end();
    for (size_t i = start; i < start + 3; ++i) {
        if (key[i] < '0' || key[i] > '9') return m_Index.end();
    }
    const std::string prefix = key.substr(0, start + 4);
    auto it = m_Index.lower_bound(prefix);
    if (it == m_Index.end() || it->first.compare(0, prefix.size(), prefix) != 0) return m_Index.end();
    auto next = std::next(it);
    if (next != m_Index.end() && next->first.compare(0, prefix.size(), prefix) == 0) return m_Index.end();
    if (it->first.find('/', prefix.size()) != std::string::npos) return m_Index.end();
    LogNote("pack %s: %s read as %s", m_Path.c_str(), key.c_str(), it->first.c_str());
    return it;
}

bool Pack::Read(const std::string& entry, std::vector<uint8_t>* bytes) const {
    if (!m_Zip) return false;
    const std::string key = NormalizeEntryName(entry);
    auto it = m_Index.find(key);
    if (it == m_Index.end()) it = FindNumbered(key);
    if (it == m_Index.end()) {
        LogNote("pack %s: no entry %s", m_Path.c_str(), entry.c_str());
        return false;
    }
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(m_Zip, it->second, 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE) ||
        st.size > (1ull << 31)) {
        LogNote("pack %s: entry %s unreadable", m_Path.c_str(), entry.c_str());
        return false;
    }
    zip_file_t* file = zip_fopen_index(m_Zip, it->second, 0);
    if (!file) {
        LogNote("pack %s: entry %s cannot be opened: %s", m_Path.c_str(), entry.c_str(), zip_strerror(m_Zip));
        return false;
    }
    // The buffer grows with the bytes that really arrive, not with the size the archive
    // claims: a few damaged header bytes must not cost gigabytes.
    bytes->clear();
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
        LogNote("pack %s: entry %s is damaged or cut short", m_Path.c_str(), entry.c_str());
        bytes->clear();
        return false;
    }
    return true;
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
    std::string resolved;
    if (!ResolvePath(CompatFile::Data, path, &resolved) || !ReadWholeFile(resolved, bytes)) {
        LogNote("file %s: not found", path.c_str());
        return false;
    }
    return true;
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

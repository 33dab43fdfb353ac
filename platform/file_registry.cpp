#include "platform/file_registry.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "platform/file_replace.h"
#include "platform/file_system.h"

namespace velquor {

namespace {

// Key paths and value names compare without regard to case, as in the Windows registry.
bool SameText(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Tabs, newlines and backslashes in names are escaped so that one value stays one line.
std::string Escape(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\\') out += "\\\\";
        else if (c == '\t') out += "\\t";
        else if (c == '\n') out += "\\n";
        else if (c == '\r') out += "\\r";
        else out += c;
    }
    return out;
}

std::string Unescape(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        char c = text[++i];
        out += c == 't' ? '\t' : c == 'n' ? '\n' : c == 'r' ? '\r' : c;
    }
    return out;
}

std::string Hex(const std::vector<uint8_t>& data) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (uint8_t b : data) {
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

bool FromHex(const std::string& text, std::vector<uint8_t>& out) {
    if (text.size() % 2) return false;
    out.clear();
    for (size_t i = 0; i < text.size(); i += 2) {
        auto nibble = [](char c) -> int {
            if (c >= '0' && c <= '9') return c - '0';
            if (c >= 'a' && c <= 'f') return c - 'a' + 10;
            if (c >= 'A' && c <= 'F') return c - 'A' + 10;
            return -1;
        };
        int hi = nibble(text[i]), lo = nibble(text[i + 1]);
        if (hi < 0 || lo < 0) return false;
        out.push_back(uint8_t(hi << 4 | lo));
    }
    return true;
}

const char* HiveName(RegistryHive hive) {
    switch (hive) {
        case RegistryHive::LocalMachine: return "HKLM";
        case RegistryHive::Users: return "HKU";
        case RegistryHive::ClassesRoot: return "HKCR";
        case RegistryHive::CurrentUser: break;
    }
    return "HKCU";
}

bool FileExists(const std::string& path) {
    uint64_t size = 0;
    return FileSizeByName(path.c_str(), size);
}

RegistryHive HiveFromName(const std::string& name) {
    if (name == "HKLM") return RegistryHive::LocalMachine;
    if (name == "HKU") return RegistryHive::Users;
    if (name == "HKCR") return RegistryHive::ClassesRoot;
    return RegistryHive::CurrentUser;
}

// Every field, empty ones included: a value of no bytes ends its line in a tab.
std::vector<std::string> SplitTabs(const std::string& line) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
        parts.push_back(line.substr(start, tab - start));
    parts.push_back(line.substr(start));
    return parts;
}

}  // namespace

FileRegistry::FileRegistry(std::string path, unsigned lockWaitMs) : path_(std::move(path)), lockWaitMs_(lockWaitMs) {
    // Reading needs no lock (every write replaces the file in one move): the lock is taken only to let a change in
    // progress finish first, and when it cannot be had in time the file is read as it is.
    const FileLock lock(lockPath(), lockWaitMs_);
    load();
}

bool FileRegistry::lockedForWrite(const FileLock& lock, const std::string& name) {
    if (path_.empty() || lock.held()) {
        lastError_.clear();
        return true;
    }
    lastError_ = "The value \"" + name + "\" was not saved: ";
    if (lock.timedOut())
        lastError_ += "the settings file " + path_ + " is being changed by another program (its lock " + lockPath() +
                      " was not released within " + std::to_string(lockWaitMs_) + " ms). Try again.";
    else
        lastError_ += "the lock file " + lockPath() + " of the settings file could not be opened.";
    return false;
}

FileRegistry::Entry* FileRegistry::find(RegistryHive hive, const std::string& key, const std::string& name) {
    for (Entry& e : entries_)
        if (e.hive == hive && SameText(e.key, key) && SameText(e.name, name)) return &e;
    return nullptr;
}

bool FileRegistry::put(RegistryHive hive, const std::string& key, const std::string& name, Type type,
                       const uint8_t* data, size_t size) {
    const FileLock lock(lockPath(), lockWaitMs_);
    if (!lockedForWrite(lock, name) || !reload()) return false;
    Entry* e = find(hive, key, name);
    if (!e) {
        entries_.push_back(Entry{hive, key, name, type, {}});
        e = &entries_.back();
    }
    e->type = type;
    e->data.assign(data, data + size);
    return save();
}

bool FileRegistry::readBinary(RegistryHive hive, const std::string& key, const std::string& name,
                              std::vector<uint8_t>& out) {
    Entry* e = find(hive, key, name);
    if (!e || e->type != Type::Binary) return false;
    out = e->data;
    return true;
}

bool FileRegistry::readString(RegistryHive hive, const std::string& key, const std::string& name, std::string& out) {
    Entry* e = find(hive, key, name);
    if (!e || e->type != Type::String) return false;
    out.assign(e->data.begin(), e->data.end());
    size_t zero = out.find('\0');
    if (zero != std::string::npos) out.resize(zero);
    return true;
}

bool FileRegistry::writeBinary(RegistryHive hive, const std::string& key, const std::string& name,
                               const uint8_t* data, size_t size) {
    return put(hive, key, name, Type::Binary, data, size);
}

bool FileRegistry::writeString(RegistryHive hive, const std::string& key, const std::string& name,
                               const std::string& value) {
    std::vector<uint8_t> bytes(value.begin(), value.end());
    bytes.push_back(0);
    return put(hive, key, name, Type::String, bytes.data(), bytes.size());
}

bool FileRegistry::deleteValue(RegistryHive hive, const std::string& key, const std::string& name) {
    const FileLock lock(lockPath(), lockWaitMs_);
    if (!lockedForWrite(lock, name) || !reload()) return false;
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        if (it->hive == hive && SameText(it->key, key) && SameText(it->name, name)) {
            entries_.erase(it);
            return save();
        }
    }
    return false;
}

std::vector<std::string> FileRegistry::valueNames(RegistryHive hive, const std::string& key) {
    std::vector<std::string> names;
    for (const Entry& e : entries_)
        if (e.hive == hive && SameText(e.key, key)) names.push_back(e.name);
    return names;
}

std::vector<std::string> FileRegistry::subkeyNames(RegistryHive hive, const std::string& key) {
    std::vector<std::string> names;
    const std::string prefix = key.empty() ? std::string() : key + '\\';
    for (const Entry& e : entries_) {
        if (e.hive != hive || e.key.size() <= prefix.size() || !SameText(e.key.substr(0, prefix.size()), prefix))
            continue;
        const size_t end = e.key.find('\\', prefix.size());
        std::string name = e.key.substr(prefix.size(), end == std::string::npos ? std::string::npos : end - prefix.size());
        if (name.empty()) continue;
        bool seen = false;
        for (const std::string& n : names) seen = seen || SameText(n, name);
        if (!seen) names.push_back(std::move(name));
    }
    return names;
}

std::string FileRegistry::lockPath() const { return path_.empty() ? std::string() : path_ + ".lock"; }

bool FileRegistry::reload() {
    if (path_.empty()) return true;
    std::vector<Entry> kept;
    kept.swap(entries_);
    if (load()) return true;
    entries_.swap(kept);
    return false;
}

bool FileRegistry::load() {
    entries_.clear();
    if (path_.empty()) return true;
    std::FILE* in = OpenFileByName(path_.c_str(), "r");
    // No file yet is an empty registry; a file that is there but cannot be read is not.
    if (!in) return !FileExists(path_);
    std::string line;
    bool more = true;
    while (more) {
        // One line at a time; a last line without its newline counts as well.
        line.clear();
        int c;
        while ((c = std::getc(in)) != EOF && c != '\n') line += char(c);
        more = c != EOF;
        if (!more && line.empty()) break;
        std::vector<std::string> f = SplitTabs(line);
        if (f.size() != 5) continue;  // a damaged line is skipped; the others stay usable
        Entry e;
        e.hive = HiveFromName(f[0]);
        e.key = Unescape(f[1]);
        e.name = Unescape(f[2]);
        e.type = f[3] == "sz" ? Type::String : Type::Binary;
        if (!FromHex(f[4], e.data)) continue;
        if (!find(e.hive, e.key, e.name)) entries_.push_back(std::move(e));
    }
    const bool read = !std::ferror(in);
    std::fclose(in);
    return read;
}

bool FileRegistry::save() const {
    if (path_.empty()) return true;
    // Written beside the file and then moved over it, so that a failed write never loses the values already stored.
    std::string text;
    for (const Entry& e : entries_) {
        text += std::string(HiveName(e.hive)) + '\t' + Escape(e.key) + '\t' + Escape(e.name) + '\t' +
                (e.type == Type::String ? "sz" : "bin") + '\t' + Hex(e.data) + '\n';
    }
    return WriteFileBeside(path_, reinterpret_cast<const uint8_t*>(text.data()), text.size(), true);
}

std::string DefaultRegistryFile() {
    std::string base;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) {
        base = xdg;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        base = std::string(home) + "/.config";
    } else {
        return std::string();
    }
    std::string folder = base + "/velquor";
#ifdef _WIN32
    (void)folder;
    return std::string();
#else
    CreateFolder(base.c_str());
    CreateFolder(folder.c_str());
    return folder + "/registry.txt";
#endif
}

}  // namespace velquor

/*
 * Reads named streams out of a compound file held in memory. Opening gathers the sector allocation
 * table, then the directory, then the mini table and mini stream; each step reads through what the
 * ones before it stored, so their order matters. Reading a stream finds its directory entry by
 * name and follows a chain of units through one of two tables. Streams under 4096 bytes sit in
 * 64-byte units of the mini stream, larger ones in whole sectors of the file.
 */
#include "containers/cfb.h"

#include <algorithm>

#include "errors.h"
#include "containers/little_endian.h"
#include "bounds.h"

namespace pagemill {
namespace {

constexpr std::uint32_t end_of_chain = 0xfffffffe;
constexpr std::uint32_t free_sector = 0xffffffff;
constexpr std::uint32_t mini_cutoff = 4096;
constexpr std::size_t max_sectors = 1u << 20;

}  // namespace

// The 512-byte minimum covers the whole header, so the unchecked reads at fixed offsets in open,
// the last ending at 76 + 109 * 4 = 512, stay in bounds.
bool CompoundFile::has_signature(Bytes data) {
    static constexpr std::uint8_t magic[8] = {0xd0, 0xcf, 0x11, 0xe0, 0xa1, 0xb1, 0x1a, 0xe1};
    return data.size() >= 512 && std::equal(magic, magic + 8, data.begin());
}

std::string_view CompoundFile::sector_bytes(std::uint32_t sector) const {
    // The header fills the first slot, so sector 0 starts one sector in: with 512-byte sectors,
    // sector 2 starts at byte 1536.
    std::size_t at = (std::size_t{sector} + 1) * sector_size_;
    if (at >= data_.size()) return {};
    return {reinterpret_cast<const char*>(data_.data() + at), std::min(sector_size_, data_.size() - at)};
}

Result<std::string> CompoundFile::chain(std::uint32_t start, std::uint64_t size, bool mini) const {
    const auto& table = mini ? mini_fat_ : fat_;
    std::size_t unit = mini ? 64 : sector_size_;
    if (size > limits::max_entry) return resource_limit("compound file: stream over the limit");
    std::string out;
    std::size_t steps = 0;
    bool cut_short = false;
    for (std::uint32_t sector = start; sector != end_of_chain && out.size() < size;) {
        // A walk with more steps than the table has entries must have come back to a sector, so
        // the count ends loops. A size of zero skips the walk and ignores the start sector.
        if (sector >= table.size() || ++steps > table.size()) return malformed("compound file: broken sector chain");
        // A file cut short in its last sector gives what it holds of it, as office suites read it.
        std::string_view held = mini ? std::string_view(mini_stream_).substr(std::min<std::size_t>(std::size_t{sector} * unit, mini_stream_.size()), unit)
                                     : sector_bytes(sector);
        if (held.empty()) return malformed(mini ? "compound file: mini sector beyond the end" : "compound file: sector beyond the end");
        out.append(held);
        // A unit that comes back short ends the data, so the walk stops here and the length check
        // below lets the shorter result through.
        cut_short = held.size() < unit;
        if (cut_short) break;
        sector = table[sector];
    }
    if (out.size() < size && !cut_short) return malformed("compound file: stream ends early");
    // Whole units were appended: a 700-byte stream in 512-byte sectors gathers 1024 bytes and is
    // trimmed here.
    out.resize(std::min<std::size_t>(out.size(), size));
    return out;
}

Result<CompoundFile> CompoundFile::open(Bytes data) {
    if (!has_signature(data)) return malformed("compound file: no signature");
    CompoundFile file;
    file.data_ = data;
    unsigned shift = u16le(data, 30);
    if (shift != 9 && shift != 12) return malformed("compound file: bad sector size");
    file.sector_size_ = std::size_t{1} << shift;
    // The header takes the first sector's place; a short last sector counts.
    std::size_t sectors_total = (data.size() + file.sector_size_ - 1) / file.sector_size_;
    // The sectors of the allocation table: 109 listed in the header, more in the DIFAT chain. Entries
    // past the file's own sectors describe nothing, so the table ends there: a damaged list that
    // repeats sectors cannot make chains longer than the file.
    std::size_t entries_per_sector = file.sector_size_ / 4;
    std::vector<std::uint32_t> fat_sectors;
    // Each table sector describes 128 sectors when sectors are 512 bytes, so a 1 MiB file of 2048
    // sectors needs 16 of them and later list entries are ignored.
    auto covered = [&] { return fat_sectors.size() * entries_per_sector >= sectors_total; };
    for (std::size_t i = 0; i < 109 && !covered(); ++i) {
        std::uint32_t s = u32le(data, 76 + i * 4);
        // Drops unused slots, whose marker is far above a real sector number, along with damaged
        // ones.
        if (s < sectors_total) fat_sectors.push_back(s);
    }
    std::uint32_t difat = u32le(data, 68);
    for (std::size_t guard = 0; difat < sectors_total && guard < sectors_total && !covered(); ++guard) {
        std::size_t at = (std::size_t{difat} + 1) * file.sector_size_;
        // u32le checks no bounds, so a list sector that is cut off ends the list with what has
        // been gathered.
        if (at + file.sector_size_ > data.size()) break;
        // The last four bytes of a list sector link to the next one, so only 127 of the 128 values
        // in a 512-byte sector name table sectors.
        for (std::size_t i = 0; i + 4 < file.sector_size_ && !covered(); i += 4) {
            std::uint32_t s = u32le(data, at + i);
            if (s < sectors_total) fat_sectors.push_back(s);
        }
        difat = u32le(data, at + file.sector_size_ - 4);
    }
    for (std::uint32_t s : fat_sectors) {
        std::string_view held = file.sector_bytes(s);
        // Possible even after the range checks: sectors_total counts the header's slot, so its
        // highest number starts at or past the end of the data.
        if (held.empty()) return malformed("compound file: table beyond the end");
        // Entries a short sector lost describe free sectors.
        for (std::size_t i = 0; i < file.sector_size_; i += 4) file.fat_.push_back(i + 4 <= held.size() ? u32le(held, i) : free_sector);
        if (file.fat_.size() > max_sectors) return resource_limit("compound file: too many sectors");
    }
    // The directory's length is not recorded: its chain is read to its end.
    std::string dir;
    std::uint32_t sector = u32le(data, 48);
    // The end mark lies outside the table and ends the loop, as does a damaged link; the step
    // count ends a chain that circles.
    for (std::size_t steps = 0; sector < file.fat_.size() && steps < file.fat_.size(); ++steps) {
        std::string_view held = file.sector_bytes(sector);
        dir.append(held);
        if (held.size() < file.sector_size_) break;
        sector = file.fat_[sector];
    }
    Bytes entries(reinterpret_cast<const std::uint8_t*>(dir.data()), dir.size());
    for (std::size_t at = 0; at + 128 <= entries.size(); at += 128) {
        if (file.entries_.size() > limits::max_entries) return resource_limit("compound file: too many entries");
        // The length is stored in bytes and is capped at the 64-byte name field, so a damaged
        // value cannot reach into the fields after it.
        std::size_t name_bytes = std::min<std::size_t>(u16le(entries, at + 64), 64);
        std::string name;
        for (std::size_t i = 0; i + 2 <= name_bytes; i += 2) {
            std::uint32_t unit = u16le(entries, at + i);
            if (unit == 0) break;
            // Names outside ASCII lose their letters here, so lookups can only tell streams apart
            // by their ASCII characters.
            name.push_back(unit < 0x80 ? static_cast<char>(unit) : '?');
        }
        int type = entries[at + 66];
        std::uint64_t size = u32le(entries, at + 120);
        // The upper half of the size counts only with 4096-byte sectors; with smaller ones that
        // field is not dependable.
        if (file.sector_size_ == 4096) size |= std::uint64_t{u32le(entries, at + 124)} << 32;
        file.entries_.push_back({name, type, u32le(entries, at + 116), size});
    }
    // The root entry must come first because its start and size locate the mini stream below.
    if (file.entries_.empty() || file.entries_[0].type != 5) return malformed("compound file: no root entry");
    std::uint32_t mini_fat_start = u32le(data, 60);
    std::uint32_t mini_fat_count = u32le(data, 64);
    if (mini_fat_count > 0 && mini_fat_start != end_of_chain && mini_fat_start != free_sector) {
        auto mini = file.chain(mini_fat_start, std::uint64_t{mini_fat_count} * file.sector_size_, false);
        if (!mini) return mini.error();
        Bytes table(reinterpret_cast<const std::uint8_t*>(mini.value().data()), mini.value().size());
        for (std::size_t i = 0; i + 4 <= table.size(); i += 4) file.mini_fat_.push_back(u32le(table, i));
        const Entry& root = file.entries_[0];
        // The mini stream is itself an ordinary stream, so it is read through the main table
        // whatever its size.
        auto stream = file.chain(root.start, root.size, false);
        if (!stream) return stream.error();
        file.mini_stream_ = std::move(stream.value());
    }
    return file;
}

bool CompoundFile::contains(std::string_view name) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.type == 2 && e.name == name; });
}

Result<std::string> CompoundFile::read(std::string_view name) const {
    // Type 2 marks a stream. The directory is searched as a flat list, so storages play no part
    // and the first of several equal names wins.
    for (const Entry& e : entries_)
        if (e.type == 2 && e.name == name) return chain(e.start, e.size, e.size < mini_cutoff);
    return missing_part("compound file: no stream " + std::string(name));
}

}  // namespace pagemill

// The asset provider over the embedded table: every get decodes afresh.
#include <webshell/assets.h>

namespace webshell {
namespace {

// The span points into the table's blob and copies nothing, so it is valid only as long as the
// blob is.
std::span<const std::uint8_t> stream_of(const EmbeddedAssetTable& table, const AssetEntry& entry) {
    return {table.blob + entry.offset, static_cast<std::size_t>(entry.size)};
}

}  // namespace

std::optional<std::vector<std::uint8_t>> EmbeddedAssets::get(std::string_view key) const {
    // An unknown key gives nullopt. A known one is decompressed on the spot, with the recorded
    // decoded size passed along.
    const AssetEntry* entry = table_.paths.find(key);
    if (!entry) return std::nullopt;
    return brotli_decode(stream_of(table_, *entry), static_cast<std::size_t>(entry->decoded_size));
}

void EmbeddedAssets::iterate(
    const std::function<void(std::string_view, std::span<const std::uint8_t>)>& visit) const {
    // Unlike get, this hands the visitor the stored bytes, still compressed.
    for (const AssetEntry& entry : table_.paths.entries) visit(entry.path, stream_of(table_, entry));
}

std::vector<ScriptHash> EmbeddedAssets::script_hashes(std::string_view page_key) const {
    // The table-wide hashes come first, then those of the page. A page without an entry gets the
    // table-wide ones alone, and duplicates are kept.
    std::vector<ScriptHash> hashes(table_.script_hashes.begin(), table_.script_hashes.end());
    if (const PageHashEntry* page = table_.page_hashes.find(page_key))
        hashes.insert(hashes.end(), page->hashes.begin(), page->hashes.end());
    return hashes;
}

}  // namespace webshell

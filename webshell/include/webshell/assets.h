#pragma once
// The embedded asset table: brotli streams in read-only data, found through a
// hash-and-displace perfect hash keyed with SipHash-1-3-128, and how the custom
// scheme serves them to pages.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace webshell {

// One file of the table: its request path ("/index.html"), where its brotli
// stream lies in the blob, and how many bytes the stream decodes to.
struct AssetEntry {
    std::string_view path;
    std::uint64_t offset;
    std::uint64_t size;
    std::uint64_t decoded_size;
};

// A content-security-policy script source: "'sha256-<base64>'" (53 characters).
struct ScriptHash {
    std::string_view text;
};

struct PageHashEntry {
    std::string_view path;
    std::span<const ScriptHash> hashes;
};

using Displacement = std::pair<std::uint32_t, std::uint32_t>;

template <class Entry>
struct PerfectHashMap {
    std::uint64_t key = 0;
    std::span<const Displacement> displacements;
    std::span<const Entry> entries;

    // The only entry that can hold `path`, or null when it is absent.
    const Entry* find(std::string_view path) const;
};

extern template struct PerfectHashMap<AssetEntry>;
extern template struct PerfectHashMap<PageHashEntry>;

// The record the start-up routine fills from the generated constants.
struct EmbeddedAssetTable {
    PerfectHashMap<AssetEntry> paths;
    const std::uint8_t* blob = nullptr;  // start of the concatenated brotli streams
    std::span<const ScriptHash> script_hashes;
    PerfectHashMap<PageHashEntry> page_hashes;
};

// SipHash-1-3 with 128-bit output: the two 64-bit words h1, h2.
std::array<std::uint64_t, 2> siphash13_128(std::uint64_t k0, std::uint64_t k1,
                                            std::span<const std::uint8_t> message);

// Index of the only slot that may hold `key`, or nothing when there are no displacements.
std::optional<std::size_t> perfect_hash_index(std::uint64_t hash_key,
                                              std::span<const Displacement> displacements,
                                              std::size_t entry_count, std::string_view key);

// What the web-view shell asks of an asset provider.
class AssetProvider {
public:
    virtual ~AssetProvider() = default;
    virtual void setup() {}
    virtual std::optional<std::vector<std::uint8_t>> get(std::string_view key) const = 0;
    virtual void iterate(
        const std::function<void(std::string_view path, std::span<const std::uint8_t> compressed)>&
            visit) const = 0;
    virtual std::vector<ScriptHash> script_hashes(std::string_view page_key) const = 0;
};

class EmbeddedAssets final : public AssetProvider {
public:
    explicit EmbeddedAssets(EmbeddedAssetTable table) : table_(table) {}
    std::optional<std::vector<std::uint8_t>> get(std::string_view key) const override;
    void iterate(const std::function<void(std::string_view, std::span<const std::uint8_t>)>& visit)
        const override;
    std::vector<ScriptHash> script_hashes(std::string_view page_key) const override;

private:
    EmbeddedAssetTable table_;
};

// Decodes one complete brotli stream; nothing when it is damaged or truncated.
// `expected_size` is the room set aside for the result at once; a stream that
// decodes to more still decodes.
std::optional<std::vector<std::uint8_t>> brotli_decode(std::span<const std::uint8_t> stream,
                                                       std::size_t expected_size);

struct AssetResponse {
    int status = 200;
    std::vector<std::pair<std::string, std::string>> headers;
    std::vector<std::uint8_t> body;
};

// The path part of a request address after `origin`, cut at "?" or "#".
std::string request_path(std::string_view uri, std::string_view origin);

// The lookup key for a request path: trailing "/" removed, percent escapes
// decoded (bad UTF-8 replaced), empty -> "index.html", components re-joined
// behind one leading "/".
std::string asset_key(std::string_view path);

// Serves a page's request on the application's origin from `assets`.
AssetResponse serve_asset(const AssetProvider& assets, std::string_view uri,
                          std::string_view origin);

// Content type from the content's signature, then the path's extension.
std::string content_type(std::string_view path, std::span<const std::uint8_t> content);

}  // namespace webshell

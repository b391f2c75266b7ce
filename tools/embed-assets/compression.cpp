/*
 * Turns files into brotli streams, reusing those already in a cache folder. Each file's content
 * and the settings give a cache name; a stream found under it is read back, otherwise it is
 * compressed and stored. Workers draw file indices from a shared counter and write only to the
 * elements of their own index, so the result vectors need no lock. Once all workers have ended,
 * the first error is returned, or else unused cache files are removed.
 */
#include "compression.h"

#include "write_if_changed.h"

#include <brotli/encode.h>
#include <sodium.h>

#include <algorithm>
#include <atomic>
#include <set>
#include <system_error>
#include <thread>

namespace fs = std::filesystem;

namespace {

constexpr int window_bits = 22;

webshell::Result<std::vector<std::uint8_t>> brotli_compress(std::span<const std::uint8_t> input,
                                                            int quality) {
    // The size function returns 0 when the bound does not fit, hence the test for an empty buffer.
    // `size` goes in as the capacity and comes back as the real length.
    std::vector<std::uint8_t> stream(BrotliEncoderMaxCompressedSize(input.size()));
    std::size_t size = stream.size();
    if (stream.empty() ||
        !BrotliEncoderCompress(quality, window_bits, BROTLI_MODE_GENERIC, input.size(),
                               input.data(), &size, stream.data()))
        return webshell::error("brotli could not compress " + std::to_string(input.size()) +
                               " bytes");
    stream.resize(size);
    return stream;
}

// The name holds everything that shapes the stream, for example 64 hex digits followed by
// "-q11-w22.br". A changed setting therefore misses the old entries, and a renamed file still
// hits.
std::string cache_name(std::span<const std::uint8_t> content, int quality) {
    unsigned char digest[crypto_hash_sha256_BYTES];
    crypto_hash_sha256(digest, content.data(), content.size());
    char hex[crypto_hash_sha256_BYTES * 2 + 1];
    sodium_bin2hex(hex, sizeof hex, digest, sizeof digest);
    return std::string(hex) + "-q" + std::to_string(quality) + "-w" +
           std::to_string(window_bits) + ".br";
}

webshell::Result<std::vector<std::uint8_t>> cached_stream(const DistFile& file,
                                                          const CompressionSettings& settings,
                                                          const fs::path& cached) {
    std::error_code ec;
    if (fs::exists(cached, ec)) return read_file(cached);
    auto stream = brotli_compress(file.content, settings.quality);
    if (!stream) return webshell::error(file.path + ": " + stream.error());
    if (auto written = write_atomically(cached, stream.value()); !written)
        return webshell::error(written.error());
    return stream;
}

// Deletes whatever is not in `used`, so the folder must hold nothing but cached streams. Failures
// are ignored because a leftover file costs only space.
void remove_unused(const fs::path& folder, const std::set<std::string>& used) {
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (!used.contains(it->path().filename().string())) fs::remove(it->path(), ec);
}

}  // namespace

webshell::Result<std::vector<std::vector<std::uint8_t>>> compress_files(
    std::span<const DistFile> files, const CompressionSettings& settings) {
    std::error_code ec;
    fs::create_directories(settings.cache_folder, ec);
    if (ec) return webshell::error("cannot create " + settings.cache_folder.string());

    std::vector<std::string> names(files.size());
    std::vector<std::vector<std::uint8_t>> streams(files.size());
    std::vector<std::string> errors(files.size());
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t i = next++; i < files.size(); i = next++) {
            names[i] = cache_name(files[i].content, settings.quality);
            auto stream = cached_stream(files[i], settings, settings.cache_folder / names[i]);
            if (stream)
                streams[i] = std::move(stream).value();
            else
                errors[i] = stream.error();
        }
    };
    {
        // hardware_concurrency() may return 0, so at least one worker is started. The block's end
        // joins the threads, which must happen before the vectors are read.
        std::vector<std::jthread> workers(std::max(1u, std::thread::hardware_concurrency()));
        for (std::jthread& worker : workers) worker = std::jthread(work);
    }
    // Goes by file order, so the reported failure does not depend on which worker finished first.
    for (const std::string& failure : errors)
        if (!failure.empty()) return webshell::error(failure);

    remove_unused(settings.cache_folder, {names.begin(), names.end()});
    return streams;
}

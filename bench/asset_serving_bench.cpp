// Serving from the embedded table against the floor of its work: brotli's
// one-shot decode of the same stream into a buffer of exactly the decoded
// size; and, for scale, reading the same file from the front-end folder.
// Each run interleaves the three so the ratios compare like with like.
#include "embedded_assets.h"

#include <webshell/assets.h>

#include <benchmark/benchmark.h>
#include <brotli/decode.h>

#include <chrono>
#include <filesystem>
#include <fstream>

namespace {

using Clock = std::chrono::steady_clock;

// Built on first use and kept for the whole run. serve_against_parts reaches it through stream_of
// before its loop starts, so no timed part pays for the construction.
const webshell::EmbeddedAssets& front_end() {
    static const webshell::EmbeddedAssets assets(korvel::embedded_asset_table());
    return assets;
}

// Finds a stream by walking the table and keeping the match. The result is a view, not a copy, and
// is empty when no path equals the wanted one.
std::span<const std::uint8_t> stream_of(std::string_view wanted) {
    std::span<const std::uint8_t> stream;
    front_end().iterate([&](std::string_view path, std::span<const std::uint8_t> compressed) {
        if (path == wanted) stream = compressed;
    });
    return stream;
}

// Gives 0 for a path that the table does not hold.
std::size_t decoded_size_of(std::string_view path) {
    const webshell::AssetEntry* entry = korvel::embedded_asset_table().paths.find(path);
    return entry ? static_cast<std::size_t>(entry->decoded_size) : 0;
}

// The baseline: nothing but brotli, told the size it decodes to.
std::vector<std::uint8_t> one_shot_decode(std::span<const std::uint8_t> stream, std::size_t size) {
    std::vector<std::uint8_t> decoded(size);
    // Goes in as the buffer's capacity and comes back as the number of bytes written.
    std::size_t written = size;
    if (BrotliDecoderDecompress(stream.size(), stream.data(), &written, decoded.data()) !=
        BROTLI_DECODER_RESULT_SUCCESS)
        return {};
    return decoded;
}

// Compares stored sizes, not decoded ones. On a tie the first script met stays, and the result is
// empty when no script is found.
std::string largest_script() {
    std::string largest;
    std::size_t largest_size = 0;
    front_end().iterate([&](std::string_view path, std::span<const std::uint8_t> compressed) {
        if (path.ends_with(".js") && compressed.size() > largest_size) {
            largest = path;
            largest_size = compressed.size();
        }
    });
    return largest;
}

std::vector<char> read_from_disk(const std::string& file) {
    std::error_code ec;
    std::vector<char> bytes(std::filesystem::file_size(file, ec));
    if (ec) return {};
    std::ifstream(file, std::ios::binary).read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

// Measures elapsed time on a clock that does not go backwards. Results that the work makes and
// drops are freed inside the call, so that cost is counted too.
template <class Work>
double seconds(Work&& work) {
    const auto start = Clock::now();
    work();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The path serves as table key, as tail of the file name and as tail of the address, so it must
// begin with a slash.
void serve_against_parts(benchmark::State& state, const std::string& path) {
    const std::span<const std::uint8_t> stream = stream_of(path);
    const std::size_t decoded_size = decoded_size_of(path);
    const std::string file = std::string(KORVEL_WEB_DIST) + path;
    // Checked once before the loop, because a missing file or a failed decode would finish early
    // and make the ratios meaningless.
    if (stream.empty() || read_from_disk(file).empty() ||
        one_shot_decode(stream, decoded_size).size() != decoded_size) {
        state.SkipWithError(("not in the table and the front-end folder: " + path).c_str());
        return;
    }
    const std::string uri = "korvel://localhost" + path;
    double serve = 0, decode = 0, disk = 0;
    bool serve_first = true;
    for (auto _ : state) {
        // Whichever runs right after the disk read finds the caches cold, so serving
        // and the decode take that place in turn.
        const auto timed_serve = [&] {
            const double served = seconds([&] {
                benchmark::DoNotOptimize(webshell::serve_asset(front_end(), uri, "korvel://localhost"));
            });
            // Only the serving is reported as the benchmark's time; the decode and the disk read
            // reach the output through the counters alone.
            state.SetIterationTime(served);
            serve += served;
        };
        const auto timed_decode = [&] {
            decode += seconds([&] { benchmark::DoNotOptimize(one_shot_decode(stream, decoded_size)); });
        };
        if (serve_first) {
            timed_serve();
            timed_decode();
        } else {
            timed_decode();
            timed_serve();
        }
        serve_first = !serve_first;
        disk += seconds([&] { benchmark::DoNotOptimize(read_from_disk(file)); });
    }
    state.SetLabel(path);
    // These are ratios of totals, not means of ratios: 3 ms of serving against 2 ms of decoding
    // gives 1.5.
    state.counters["serve_per_one_shot_decode"] = serve / decode;
    state.counters["serve_per_disk_read"] = serve / disk;
    state.counters["decoded_bytes"] = static_cast<double>(decoded_size);
    state.counters["stored_bytes"] = static_cast<double>(stream.size());
}

void serve_main_page(benchmark::State& state) { serve_against_parts(state, "/index.html"); }
void serve_largest_script(benchmark::State& state) {
    // Static because the library may call this function several times while it settles the
    // iteration count, and the search need run only once.
    static const std::string script = largest_script();
    serve_against_parts(state, script);
}

BENCHMARK(serve_main_page)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(serve_largest_script)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

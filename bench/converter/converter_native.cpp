// Converts one document natively and reports the time per conversion and the process's peak
// memory, as one JSON line: {"ms": ..., "peak_kib": ..., "chars": ...}. Used by converter-bench.mjs.
// A fourth argument names a folder of tables to supply: the character collections' (NAME.cidu),
// the predefined CMaps' (NAME.cmap) and the double-byte code pages' (NAME.dbcs).
#include <sys/resource.h>

#include <chrono>
#include <filesystem>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "pagemill/pagemill.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s FILE NAME [RUNS]\n", argv[0]);
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    int runs = argc > 3 ? std::stoi(argv[3]) : 5;
    pagemill::Bytes bytes(reinterpret_cast<const std::uint8_t*>(data.data()), data.size());
    pagemill::OutsideTables collections;
    if (argc > 4)
        for (const auto& entry : std::filesystem::directory_iterator(argv[4]))
            if (entry.path().extension() == ".cidu" || entry.path().extension() == ".cmap" || entry.path().extension() == ".dbcs") {
                std::ifstream table(entry.path(), std::ios::binary);
                collections.tables[entry.path().stem().string()] =
                    std::string((std::istreambuf_iterator<char>(table)), std::istreambuf_iterator<char>());
            }
    std::size_t chars = 0;
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < runs; ++i) {
        auto format = pagemill::detect_from_bytes(bytes);
        if (format == pagemill::Format::unknown) format = pagemill::detect_from_name(argv[2]);
        auto result = pagemill::convert(bytes, format, collections);
        if (!result) {
            std::fprintf(stderr, "%s\n", result.error().message.c_str());
            return 1;
        }
        chars = result.value().size();
    }
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / runs;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("{\"ms\": %.2f, \"peak_kib\": %ld, \"bytes\": %zu}\n", ms, usage.ru_maxrss, chars);
    return 0;
}

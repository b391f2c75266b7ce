// The cost of reading a child's output: 64 MiB without a line end against the
// same amount in 100-byte lines. The figure is the shell's own CPU time (its
// reading threads included, the writing child not), and the counter
// long_per_short is the ratio of the two, measured in the same run.
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <webshell/child_process.h>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

constexpr const char* kOneLongLine = "head -c 67108864 /dev/zero | tr '\\0' a\n";
constexpr const char* kShortLines =
    "yes aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"
    "aaaa | head -c 67108864\n";

std::filesystem::path write_script(const std::string& name, const char* body) {
    auto path = std::filesystem::temp_directory_path() / ("korvel-bench-" + std::to_string(::getpid()) + name);
    std::ofstream(path) << "#!/bin/sh\n" << body;
    ::chmod(path.c_str(), 0755);
    return path;
}

double process_cpu_seconds() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](timeval t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Reads everything the script writes; answers the CPU time it took here.
double read_all(const std::filesystem::path& script) {
    const double start = process_cpu_seconds();
    auto spawned = webshell::Command(script).spawn();
    if (!spawned) return -1;
    std::size_t lines = 0;
    while (auto event = spawned->first.recv()) lines += event->kind == webshell::CommandEvent::Kind::Stdout;
    benchmark::DoNotOptimize(lines);
    return process_cpu_seconds() - start;
}

void read_64_mib_without_line_ends(benchmark::State& state) {
    const auto long_line = write_script("-long", kOneLongLine);
    const auto short_lines = write_script("-short", kShortLines);
    double long_total = 0, short_total = 0;
    for (auto _ : state) {
        const double long_cpu = read_all(long_line);
        const double short_cpu = read_all(short_lines);
        if (long_cpu < 0 || short_cpu < 0) {
            state.SkipWithError("cannot start the writing script");
            break;
        }
        state.SetIterationTime(long_cpu);
        long_total += long_cpu;
        short_total += short_cpu;
    }
    state.counters["short_lines_cpu_s"] = short_total / static_cast<double>(state.iterations());
    state.counters["long_per_short"] = short_total > 0 ? long_total / short_total : 0;
    std::filesystem::remove(long_line);
    std::filesystem::remove(short_lines);
}

BENCHMARK(read_64_mib_without_line_ends)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

// The converter's face inside the WebAssembly module: the page's worker copies the bytes and
// the name into memory from pagemill_alloc, detects, converts, then reads the answer.
#include <cstdlib>
#include <string>

#include "pagemill/pagemill.h"

#define PAGEMILL_EXPORT(name) extern "C" __attribute__((export_name(#name)))

namespace {

std::string answer;  // the Markdown, or the message of the last failure
pagemill::OutsideTables outside;  // the tables the worker supplied, and what the last conversion wanted
std::string wanted;                 // those names, one a line

pagemill::Bytes bytes_at(const std::uint8_t* data, std::size_t size) { return {data, size}; }

}  // namespace

PAGEMILL_EXPORT(pagemill_alloc) void* pagemill_alloc(std::size_t size) { return std::malloc(size == 0 ? 1 : size); }

PAGEMILL_EXPORT(pagemill_free) void pagemill_free(void* pointer) { std::free(pointer); }

PAGEMILL_EXPORT(pagemill_detect_bytes) int pagemill_detect_bytes(const std::uint8_t* data, std::size_t size) {
    return static_cast<int>(pagemill::detect_from_bytes(bytes_at(data, size)));
}

PAGEMILL_EXPORT(pagemill_detect_name) int pagemill_detect_name(const char* name, std::size_t size) {
    return static_cast<int>(pagemill::detect_from_name({name, size}));
}

// 0 when the answer is Markdown; otherwise the answer is the message and the code is
// pagemill_error_code's text.
PAGEMILL_EXPORT(pagemill_convert) int pagemill_convert(const std::uint8_t* data, std::size_t size, int format) {
    outside.wanted.clear();
    auto result = pagemill::convert(bytes_at(data, size), static_cast<pagemill::Format>(format), outside);
    wanted.clear();
    for (const auto& name : outside.wanted) wanted += name + "\n";
    if (result) {
        answer = std::move(result.value());
        return 0;
    }
    answer = result.error().message;
    return 1 + static_cast<int>(result.error().code);
}

PAGEMILL_EXPORT(pagemill_answer) const char* pagemill_answer() { return answer.data(); }

PAGEMILL_EXPORT(pagemill_answer_size) std::size_t pagemill_answer_size() { return answer.size(); }

// Frees the answer's memory once the worker has read it.
PAGEMILL_EXPORT(pagemill_clear) void pagemill_clear() { std::string().swap(answer); }

// Keeps a character collection's table (copied) for the conversions that follow.
PAGEMILL_EXPORT(pagemill_add_collection)
void pagemill_add_collection(const char* name, std::size_t name_size, const char* table, std::size_t table_size) {
    outside.tables[std::string(name, name_size)] = std::string(table, table_size);
}

// The tables the last conversion needed and did not have, one name a line.
PAGEMILL_EXPORT(pagemill_wanted) const char* pagemill_wanted() { return wanted.data(); }

PAGEMILL_EXPORT(pagemill_wanted_size) std::size_t pagemill_wanted_size() { return wanted.size(); }
